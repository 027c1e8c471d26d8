#pragma once
// The suite's BLOB fields: TmyMF (memo and plain BLOB) and TmyGF (pictures). TmyGF knows the
// picture formats and the size a picture takes in a frame; drawing lives in data/qt.

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

#include "data/SuiteField.h"
#include "platform/dataset/Fields.h"

namespace kv {

class TmyMF : public TmyPole<platform::TMemoField> {
public:
    PLATFORM_COMPONENT_CLASS(TmyMF, platform::TMemoField)
    explicit TmyMF(platform::TComponent* owner = nullptr, platform::TFieldType type = platform::ftMemo)
        : TmyPole(owner, type) {}

    // A stored single space reads as the empty text.
    std::string AsString() const override;
    // Trailing blanks removed (one final CR LF kept); the empty text is stored as one space.
    void SetAsString(std::string_view value) override;
    // The text up to the first line break.
    std::string FirstLine() const;

protected:
    // Display: the first three lines joined by spaces; edit: the text.
    std::string TekstPola(bool displayText) const override;
};

enum class TRodzajObrazu { Brak, BMP, JPEG, PNG, Inny };

// By the signature: "BM", FF D8 FF, the PNG header.
TRodzajObrazu RozpoznajObraz(std::string_view bytes);

struct TRozmiarObrazu {
    int Width = 0, Height = 0;
    friend bool operator==(const TRozmiarObrazu&, const TRozmiarObrazu&) = default;
};

// The size a picture takes in a frame of at most maxWidth x maxHeight: its own size when it
// fits, else scaled down with its proportions kept (each side at least 1).
TRozmiarObrazu RozmiarDopasowany(TRozmiarObrazu picture, int maxWidth, int maxHeight);
// Width and height from a BMP's or JPEG's header; false when the header cannot be read.
bool RozmiarZNaglowka(std::string_view bytes, TRozmiarObrazu& size);

class TmyGF : public TmyPole<platform::TGraphicField> {
public:
    PLATFORM_COMPONENT_CLASS(TmyGF, platform::TGraphicField)
    explicit TmyGF(platform::TComponent* owner = nullptr) : TmyPole(owner) {}

    TRodzajObrazu RodzajObrazu() const;
    // Stores the whole stream as the picture.
    void LoadFromStream(std::istream& stream);
    // The same for a BMP; other data: platform::Exception "Dane nie są obrazem BMP.".
    void LoadBMPFromStream(std::istream& stream);
    // The picture's size in a frame of the given maximum (RozmiarDopasowany of its header).
    bool SizeToImage(int maxWidth, int maxHeight, TRozmiarObrazu& size) const;
};

}  // namespace kv
