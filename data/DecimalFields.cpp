/*
 * Handles the display text, entry and range limits of the suite's decimal fields. TekstDziesietnej
 * reads a Currency's raw scaled integer and writes it as hours and minutes, hours with seconds, or
 * a tree position. TmyPoleKwoty turns access-layer conversion errors and overflow in Inc and Dec
 * into PrzekroczonyZakres, which shows the error box and aborts. TmyBCDF handles the duration and
 * tree kinds itself and leaves every other kind to TmyPoleKwoty.
 */
#include "data/DecimalFields.h"

#include <cstdint>

#include "common/Global.h"
#include "common/GlobalInterface.h"
#include "platform/core/TextCase.h"
#include "platform/dataset/TextFormat.h"

namespace kv {

using platform::Currency;

// Abort raises the silent exception, so callers never resume after this call.
void PrzekroczonyZakres() {
    ShowErrorMsg("Przekroczony zakres liczb.");
    platform::Abort();
}

namespace {

// num / den rounded to the nearest whole number, halves to even.
std::uint64_t RoundHalfEven(std::uint64_t num, std::uint64_t den) {
    // den must not be zero. With num 150 and den 100, q is 1 and r2 is 100, a tie with odd q, so q
    // becomes 2; with num 250, q stays 2.
    std::uint64_t q = num / den;
    const std::uint64_t r2 = 2 * (num % den);
    if (r2 > den || (r2 == den && (q & 1) != 0)) ++q;
    return q;
}

std::string Two(std::uint64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

void Checked(bool overflow) {
    if (overflow) PrzekroczonyZakres();
}

}  // namespace

bool TekstDziesietnej(Currency value, TrodzajWysw kind, std::string& text) {
    const bool negative = value.raw < 0;
    // The sign is removed in unsigned arithmetic, so the most negative raw value still has a
    // magnitude that fits.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value.raw) : static_cast<std::uint64_t>(value.raw);
    // Taking Scale as 10000 (four decimals), a raw value of 15000 gives 1 hour and a fraction of
    // 5000, and 5000 * 60 / 10000 rounds to 30 minutes, so the text is "1:30".
    std::uint64_t hours = magnitude / Currency::Scale;
    const std::uint64_t fraction = magnitude % Currency::Scale;
    const std::string sign = negative ? "-" : "";
    switch (kind) {
        case rwIloscCzas:
        case rwIloscCzasZero: {
            // fraction is below Scale, so multiplying by 60 or 3600 cannot overflow 64 bits.
            std::uint64_t minutes = RoundHalfEven(fraction * 60, Currency::Scale);
            // Rounding can reach a full hour: a fraction of 9999 gives 59.994 minutes, which
            // rounds to 60 and is carried into hours.
            if (minutes == 60) ++hours, minutes = 0;
            text = sign + std::to_string(hours) + ":" + Two(minutes);
            return true;
        }
        case rwIloscCzasSec: {
            std::uint64_t seconds = RoundHalfEven(fraction * 3600, Currency::Scale);
            if (seconds == 3600) ++hours, seconds = 0;
            text = sign + std::to_string(hours) + ":" + Two(seconds / 60) + ":" + Two(seconds % 60);
            return true;
        }
        case rwLPTree:
            // The whole part and the raw remainder are printed as two numbers joined by a point; a
            // zero remainder adds no point.
            text = sign + FormatNumber(0, "", static_cast<double>(hours));
            if (fraction != 0) text += "." + FormatNumber(0, "", static_cast<double>(fraction));
            return true;
        default:
            return false;
    }
}

// ---- TmyFF -------------------------------------------------------------------------------

void TmyFF::SetAsCurrency_N(Currency value) {
    // Zero clears the field to NULL instead of storing 0.
    if (value.raw == 0) return Clear();
    SetAsCurrency(value);
}

// ---- TmyCF and TmyBCDF --------------------------------------------------------------------

Currency TmyPoleKwoty::AsCurrency() const {
    try {
        // Any conversion error while reading becomes the range message and abort, which does not
        // return.
        return TmyPole::AsCurrency();
    } catch (const platform::EConvertError&) {
        PrzekroczonyZakres();
    }
}

void TmyPoleKwoty::SetAsFloat(double value) {
    Currency c;
    try {
        // A double beyond the currency range aborts before the field is changed.
        c = Currency::FromDouble(value);
    } catch (const platform::EConvertError&) {
        PrzekroczonyZakres();
    }
    SetAsCurrency(c);
}

void TmyPoleKwoty::SetAsCurrency_N(Currency value) {
    if (value.raw == 0) return Clear();
    SetAsCurrency(value);
}

void TmyPoleKwoty::Inc(Currency oile) {
    Currency sum;
    // Checks the raw sum for 64-bit overflow; on overflow it aborts and the stored value stays as
    // it was.
    Checked(__builtin_add_overflow(AsCurrency().raw, oile.raw, &sum.raw));
    SetAsCurrency(sum);
}

void TmyPoleKwoty::Dec(Currency oile) {
    Currency rest;
    Checked(__builtin_sub_overflow(AsCurrency().raw, oile.raw, &rest.raw));
    SetAsCurrency(rest);
}

std::string TmyPoleKwoty::TekstPola(bool displayText) const {
    // NULL shows as empty text in both display and edit modes.
    if (IsNull()) return {};
    const Currency value = AsCurrency();  // out of range: the message and the abort
    // The special zero forms apply only to display text; the edit text of zero stays with the base
    // field.
    if (displayText && value.raw == 0) {
        switch (PoleExtInfo().rodzajWysw) {
            case rwWartoscZero:
            case rwIloscZero:
            case rwCenaBezWalZero:
            case rwIloscZeroGM: return {};
            case rwIloscZZerem:
                // Without a display format, rwIloscZZerem shows zero as a bare "0".
                return DisplayFormat().empty() ? "0" : platform::FormatCurr(DisplayFormat(), value);
            default: break;
        }
    }
    return TmyPole::TekstPola(displayText);
}

void TmyPoleKwoty::UstawTekstPola(std::string_view text) {
    // Without an edit format, text entry is left to the base field.
    if (EditFormat().empty()) return TmyPole::UstawTekstPola(text);
    const std::string trimmed = platform::Trim(text);
    // Blank text stores zero, not NULL.
    if (trimmed.empty()) return SetAsCurrency({});
    Currency value;
    if (!platform::TryStrToCurr(trimmed, value)) return TmyPole::UstawTekstPola(text);  // the conversion error
    std::int64_t step = 1;
    // Cuts the value to the edit format's decimals, toward zero. For "##0.00", d is 2 and step is
    // 100, so raw 12345 becomes 12300 and -12345 becomes -12300.
    for (int d = MiejscaDziesietne(EditFormat()); d < 4; ++d) step *= 10;
    value.raw -= value.raw % step;
    SetAsCurrency(value);
}

std::string TmyBCDF::TekstPola(bool displayText) const {
    const TrodzajWysw kind = PoleExtInfo().rodzajWysw;
    std::string text;
    // Only display text of the duration and tree kinds is handled here.
    if (displayText && (kind == rwIloscCzas || kind == rwIloscCzasZero || kind == rwIloscCzasSec || kind == rwLPTree)) {
        if (IsNull()) return {};
        const Currency value = AsCurrency();
        // rwIloscCzasZero shows zero as empty text.
        if (kind == rwIloscCzasZero && value.raw == 0) return {};
        TekstDziesietnej(value, kind, text);
        return text;
    }
    return TmyPoleKwoty::TekstPola(displayText);
}

}  // namespace kv
