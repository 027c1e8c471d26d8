#pragma once
// The suite's decimal fields: TmyFF (float), TmyCF (currency) and TmyBCDF (decimal), the
// last two on the access layer's decimal field with its exact four decimals. All three take
// their formats from the display kind (SetFormatW).

#include <string>
#include <string_view>

#include "data/FieldFormats.h"
#include "data/SuiteField.h"
#include "db/access/FIBBCDField.h"
#include "platform/dataset/Fields.h"

namespace kv {

// "Przekroczony zakres liczb." in the error box, then the silent abort.
[[noreturn]] void PrzekroczonyZakres();

// TmyBCDF's own display forms of an exact value: the hours of rwIloscCzas, rwIloscCzasZero
// and rwIloscCzasSec, the tree position of rwLPTree; false for other kinds.
bool TekstDziesietnej(platform::Currency value, TrodzajWysw kind, std::string& text);

class TmyFF : public TmyPole<platform::TFloatField> {
public:
    PLATFORM_COMPONENT_CLASS(TmyFF, platform::TFloatField)
    explicit TmyFF(platform::TComponent* owner = nullptr) : TmyPole(owner) {}

    void SetFormatW() { UstawFormatyW(*this, IsCurrency, PoleExtInfo().rodzajWysw); }
    double asCurrency_N() const { return AsFloat(); }
    void SetAsCurrency_N(platform::Currency value);  // 0 clears
};

// Shared by TmyCF and TmyBCDF.
class TmyPoleKwoty : public TmyPole<TFIBBCDField> {
public:
    using TmyPole::TmyPole;

    void SetFormatW() { UstawFormatyW(*this, IsCurrency, PoleExtInfo().rodzajWysw); }

    // A value beyond the currency range: PrzekroczonyZakres.
    platform::Currency AsCurrency() const override;
    void SetAsFloat(double value) override;

    platform::Currency asCurrency_N() const { return AsCurrency(); }
    void SetAsCurrency_N(platform::Currency value);  // 0 clears
    void Zeruj() { SetAsCurrency({}); }
    void Inc(platform::Currency oile);
    void Dec(platform::Currency oile);

protected:
    // Zero shows empty for rwWartoscZero, rwIloscZero, rwCenaBezWalZero, rwIloscZeroGM and
    // formatted for rwIloscZZerem.
    std::string TekstPola(bool displayText) const override;
    // With an edit format: an empty text is 0, the decimals are cut to the format's count;
    // a text that is no number is the access layer's conversion error.
    void UstawTekstPola(std::string_view text) override;
};

class TmyCF : public TmyPoleKwoty {
public:
    PLATFORM_COMPONENT_CLASS(TmyCF, TFIBBCDField)
    explicit TmyCF(platform::TComponent* owner = nullptr) : TmyPoleKwoty(owner) {}
};

class TmyBCDF : public TmyPoleKwoty {
public:
    PLATFORM_COMPONENT_CLASS(TmyBCDF, TFIBBCDField)
    explicit TmyBCDF(platform::TComponent* owner = nullptr) : TmyPoleKwoty(owner) {}

protected:
    std::string TekstPola(bool displayText) const override;
};

}  // namespace kv
