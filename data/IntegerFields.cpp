/*
 * Display and change rules for the integer fields. TekstCalkowitej turns a value and a display
 * kind into text. Each TekstPola override consults it only for non-null values in display mode,
 * otherwise falling back to the inherited text. TmyPoleChronione routes every setter through
 * SprawdzZmiane, which asserts while MozliwaZmiana is false unless WymusAsInteger has raised
 * wymuszone_ for its own call.
 */
#include "data/IntegerFields.h"

#include <cstdlib>

#include "common/Global.h"
#include "platform/core/ScopeGuard.h"

namespace kv {

bool TekstCalkowitej(std::int64_t value, TrodzajWysw kind, std::string& text) {
    switch (kind) {
        case rwIloscZero:
        case rwIloscZeroGM:
            // A nonzero quantity has no rule here, so the caller uses its default text.
            if (value != 0) return false;
            text.clear();
            return true;
        case rwIloscZZerem:
            if (value != 0) return false;
            text = "0";
            return true;
        case rwCzasInt: {
            if (value == 0) {
                text.clear();
                return true;
            }
            // The magnitude is negated as unsigned so that the smallest int64 does not overflow.
            const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
            const std::uint64_t seconds = magnitude % 60;
            // Example: -125 gives magnitude 125, that is 2 minutes and 5 seconds, so "-2:05"; 600
            // gives "10:00".
            text = (value < 0 ? "-" : "") + std::to_string(magnitude / 60) + ":" + (seconds < 10 ? "0" : "") +
                   std::to_string(seconds);
            return true;
        }
        default:
            return false;
    }
}

std::string TekstDoDruku(std::string text) {
    // For example "12 zł" becomes "12" and "5 %" becomes "5".
    ReplaceAll(" zł", "", text);
    ReplaceAll(" %", "", text);
    return text;
}

// ---- TmySIF ----------------------------------------------------------------------------

void TmySIF::SetAsID(std::int32_t value) {
    // Zero stores NULL rather than the number 0.
    if (value == 0) return Clear();
    SetAsInteger(value);
}

std::string TmySIF::TekstPola(bool displayText) const {
    const TrodzajWysw kind = PoleExtInfo().rodzajWysw;
    // Only the zero kinds are handled here; rwIloscZZerem and rwCzasInt keep the inherited text
    // for a smallint.
    if (displayText && !IsNull() && (kind == rwIloscZero || kind == rwIloscZeroGM) && AsLargeInt() == 0) return {};
    return TmyPole::TekstPola(displayText);
}

// ---- the guard ---------------------------------------------------------------------------

template <class Base>
void TmyPoleChronione<Base>::SprawdzZmiane() const {
    // Passes when changes are allowed or while WymusAsInteger runs.
    if (!MozliwaZmiana && !wymuszone_)
        platform::AssertFailed("Zabroniona bezpośrednia zmiana pola " + this->FieldName(), __FILE__, __LINE__);
}

template <class Base>
void TmyPoleChronione<Base>::SetAsLargeInt(std::int64_t value) {
    SprawdzZmiane();
    TmyPole<Base>::SetAsLargeInt(value);
}

template <class Base>
void TmyPoleChronione<Base>::SetAsString(std::string_view value) {
    SprawdzZmiane();
    TmyPole<Base>::SetAsString(value);
}

template <class Base>
void TmyPoleChronione<Base>::SetAsVariant(const platform::TVariant& value) {
    SprawdzZmiane();
    TmyPole<Base>::SetAsVariant(value);
}

template <class Base>
void TmyPoleChronione<Base>::SetAsFloat(double value) {
    SprawdzZmiane();
    TmyPole<Base>::SetAsFloat(value);
}

template <class Base>
void TmyPoleChronione<Base>::SetAsCurrency(platform::Currency value) {
    SprawdzZmiane();
    TmyPole<Base>::SetAsCurrency(value);
}

template <class Base>
void TmyPoleChronione<Base>::WymusAsInteger(std::int64_t value) {
    // ScopedValue sets wymuszone_ for this call and puts back the previous value when the scope
    // ends.
    const platform::ScopedValue forced(wymuszone_, true);
    // The virtual setter runs SprawdzZmiane, which now passes.
    SetAsLargeInt(value);
}

// The members are defined only in this file, so both bases are instantiated here to match the
// extern declarations in the header.
template class TmyPoleChronione<platform::TIntegerField>;
template class TmyPoleChronione<TFIBBCDField>;

// ---- TmyIF --------------------------------------------------------------------------------

void TmyIF::SetAsID(std::int32_t value) {
    if (value == 0) {
        // Clear goes past the guarded setters, so the guard is checked here by hand.
        SprawdzZmiane();
        return Clear();
    }
    SetAsInteger(value);
}

std::string TmyIF::TekstPola(bool displayText) const {
    std::string text;
    if (displayText && !IsNull() && TekstCalkowitej(AsLargeInt(), PoleExtInfo().rodzajWysw, text)) return text;
    return TmyPoleChronione::TekstPola(displayText);
}

// ---- TmyIF64 ------------------------------------------------------------------------------

TmyIF64::TmyIF64(platform::TComponent* owner) : TmyPoleChronione(owner) { SetFullCompForLargeInt(true); }

std::int32_t TmyIF64::AsInteger() const {
    platform::AssertFailed("Odwołujesz się do pola int64, funkcją asInteger", __FILE__, __LINE__);
}

std::string TmyIF64::TekstPola(bool displayText) const {
    const TrodzajWysw kind = PoleExtInfo().rodzajWysw;
    std::string text;
    // Unlike TmyIF, only rwIloscZero and rwCzasInt get their own text; rwIloscZeroGM and
    // rwIloscZZerem keep the inherited one.
    if (displayText && !IsNull() && (kind == rwIloscZero || kind == rwCzasInt) &&
        TekstCalkowitej(AsLargeInt(), kind, text))
        return text;
    return TmyPoleChronione::TekstPola(displayText);
}

}  // namespace kv
