#pragma once
// TkvKonwerterTextToRtf: writes a text with the suite's small angle-bracket mark-up
// into a rich-text edit. The mark-up is parsed once into a TRtfDocument; the edit
// behind IkvRichEdit only has to show it.
//
// Mark-up: "^" and CR start a new left-aligned paragraph (LF is dropped); a font header
// "<FONT:name>" / "<SIZE:n>" at the very start (n kept to kMinFontSize..kMaxFontSize); <B> <I> <U> <S> and their closing
// forms; <COLOR:value> (<C:value>); <ALIGN:LEFT|CENTER|RIGHT> (<A:...>) starts a
// paragraph. Anything else in brackets is written literally.

#include <string>
#include <string_view>

#include "ui/report/TextFormat.h"

namespace kv {

// The rich-text edit the converter writes into.
class IkvRichEdit {
public:
    virtual ~IkvRichEdit() = default;
    virtual void Clear() = 0;
    virtual void Write(const TRtfDocument& document) = 0;
};

class TkvKonwerterTextToRtf {
public:
    // The rich edit is not owned; it must outlive the converter. aProcSize 100 = normal.
    TkvKonwerterTextToRtf(IkvRichEdit& richEdit, int aProcSize);

    // Clears the rich edit and writes the formatted text into it.
    void WyswietlZformatowanyTekst(std::string_view aText);

    // The parsing step alone, for callers that measure or strip the text.
    static TRtfDocument Konwertuj(std::string_view aText, int aProcSize);
    // The text as the reader sees it, without mark-up; paragraphs separated by "\n".
    static std::string BezZnacznikow(std::string_view aText);

private:
    IkvRichEdit& FRichEdit;
    int FProcSize;
};

}  // namespace kv
