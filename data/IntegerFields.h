#pragma once
// The suite's integer fields: TmySIF (small integer), TmyIF (integer) and TmyIF64 (64-bit,
// on the access layer's decimal field). TmyIF and TmyIF64 may be protected against direct
// changes (MozliwaZmiana false): only WymusAsInteger then sets them.

#include <cstdint>
#include <string>
#include <string_view>

#include "data/SuiteField.h"
#include "db/access/FIBBCDField.h"
#include "platform/dataset/Fields.h"

namespace kv {

// The display text of an integer by display kind, or false when the kind has no rule of its
// own (rwIloscZero/rwIloscZeroGM: 0 empty; rwCzasInt: seconds as m:ss, 0 empty; rwIloscZZerem).
bool TekstCalkowitej(std::int64_t value, TrodzajWysw kind, std::string& text);
// The print-out text: the display text without " zł" and " %".
std::string TekstDoDruku(std::string text);

class TmySIF : public TmyPole<platform::TSmallintField> {
public:
    PLATFORM_COMPONENT_CLASS(TmySIF, platform::TSmallintField)
    explicit TmySIF(platform::TComponent* owner = nullptr) : TmyPole(owner) {}

    std::int32_t asID() const { return AsInteger(); }
    void SetAsID(std::int32_t value);  // 0 clears
    bool AsBoolean() const override { return AsLargeInt() != 0; }
    std::string asdruk() const override { return TekstDoDruku(DisplayText()); }

protected:
    std::string TekstPola(bool displayText) const override;
};

// Shared by TmyIF and TmyIF64: the guard against direct changes.
template <class Base>
class TmyPoleChronione : public TmyPole<Base> {
public:
    using TmyPole<Base>::TmyPole;

    bool MozliwaZmiana = true;

    void SetAsLargeInt(std::int64_t value) override;
    void SetAsString(std::string_view value) override;
    void SetAsVariant(const platform::TVariant& value) override;
    void SetAsFloat(double value) override;
    void SetAsCurrency(platform::Currency value) override;
    // Sets the value with the guard lifted for this one call.
    void WymusAsInteger(std::int64_t value);

protected:
    void SprawdzZmiane() const;

private:
    bool wymuszone_ = false;
};

class TmyIF : public TmyPoleChronione<platform::TIntegerField> {
public:
    PLATFORM_COMPONENT_CLASS(TmyIF, platform::TIntegerField)
    explicit TmyIF(platform::TComponent* owner = nullptr) : TmyPoleChronione(owner) {}

    std::int32_t asID() const { return AsInteger(); }
    void SetAsID(std::int32_t value);  // 0 clears
    std::string asdruk() const override { return TekstDoDruku(DisplayText()); }

protected:
    std::string TekstPola(bool displayText) const override;
};

class TmyIF64 : public TmyPoleChronione<TFIBBCDField> {
public:
    PLATFORM_COMPONENT_CLASS(TmyIF64, TFIBBCDField)
    explicit TmyIF64(platform::TComponent* owner = nullptr);

    // A 64-bit field read as a 32-bit integer: the programming error
    // "Odwołujesz się do pola int64, funkcją asInteger".
    std::int32_t AsInteger() const override;

protected:
    std::string TekstPola(bool displayText) const override;
};

extern template class TmyPoleChronione<platform::TIntegerField>;
extern template class TmyPoleChronione<TFIBBCDField>;

}  // namespace kv
