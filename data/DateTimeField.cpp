/*
 * Formats date-time values by display kind, shows durations stored as date-times as hours and
 * minutes with optional seconds, and turns typed time text into a form the platform can parse.
 * When a non-null value is shown as display text, TmyDTF gets it from TekstDatyCzasu; other
 * requests go to the base field. For the two time-of-day kinds, typed text passes through Trim,
 * NormalizujCzas and TryStrToDateTime; other kinds use the base field's entry.
 */
#include "data/DateTimeField.h"

#include <cmath>
#include <cstdint>

#include "common/GlobalInterface.h"
#include "platform/core/TextCase.h"
#include "platform/dataset/TextFormat.h"

namespace kv {

using platform::TDateTime;

namespace {

// Pads to two digits only below 10, so it expects a non-negative value.
std::string Two(std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// Uses the framework's message service when one exists, otherwise a plain message box.
void Informacja(const std::string& text) {
    if (const auto messages = GlobalMessages())
        messages->Inf_OLite(text);
    else
        PlainMessageBox(text);
}

}  // namespace

std::string TekstOkresu(TDateTime value, bool withSeconds) {
    int h, m, s, ms;
    platform::DecodeTime(value, h, m, s, ms);
    if (value >= 0) {
        // Whole days become hours, so 1.5 shows as 24 + 12 = "36:00".
        const std::int64_t hours = static_cast<std::int64_t>(std::trunc(value)) * 24 + h;
        std::string text = std::to_string(hours) + ":" + Two(m);
        if (withSeconds) text += ":" + Two(s);
        return text;
    }
    // Full days below zero, counted from value + 1; a value between -1 and 0 gives 0.
    const std::int64_t days = static_cast<std::int64_t>(std::trunc(std::fabs(value + 1)));
    if (withSeconds) {
        // A full day of seconds minus the decoded time of day; with days 0 and a decoded 06:00:00,
        // total is 86400 - 21600 = 64800, shown as "-18:00:00".
        const std::int64_t total = (days + 1) * 86400 - (3600 * h + 60 * m + s);
        return "-" + std::to_string(total / 3600) + ":" + Two(total / 60 % 60) + ":" + Two(total % 60);
    }
    // Without seconds the same count is done in hours and minutes, and the seconds are dropped.
    std::int64_t hours = days * 24 + (23 - h);
    std::int64_t minutes = 60 - m;
    // Carries a full hour: with h 6 and m 0, hours goes from 17 to 18 and minutes from 60 to 0,
    // giving "-18:00".
    if (minutes == 60) minutes = 0, ++hours;
    return "-" + std::to_string(hours) + ":" + Two(minutes);
}

std::string TekstDatyCzasu(TDateTime value, TrodzajWysw kind, const std::string& displayFormat) {
    const auto formatted = [&] { return platform::FormatDateTime(displayFormat, value); };
    switch (kind) {
        case rwCzasGodzMin:
        case rwCzasGodzMinSek:
            // The no-date marker shows as empty text for time-of-day kinds.
            return value == kBrakDaty ? std::string() : formatted();
        case rwIloscCzas:
        case rwIloscCzasZero:
            // rwIloscCzasZero hides zero; rwIloscCzas shows it as "0:00".
            return kind == rwIloscCzasZero && value == 0 ? std::string() : TekstOkresu(value, false);
        case rwIloscCzasSec:
            return TekstOkresu(value, true);
        default: {
            // For date kinds, both the marker and zero show as empty text.
            if (value == kBrakDaty || value == 0) return {};
            const bool seconds = kind == rwDataCzasGodzMinSek;
            // A value with a time part ignores the field's display format, so the time is still
            // shown.
            if (platform::TimeOf(value) != 0)
                return platform::FormatDateTime(seconds ? "yyyy-mm-dd hh:nn:ss" : "yyyy-mm-dd hh:nn", value);
            return formatted();
        }
    }
}

// Without a colon, the first two characters become hours and the next two become minutes: "0930"
// becomes "09:30" and "9" becomes "9:". Extra characters are dropped.
std::string NormalizujCzas(std::string_view input) {
    std::string text(input);
    const auto colon = text.find(':');
    if (colon == std::string::npos)
        text = text.substr(0, 2) + ":" + (text.size() > 2 ? text.substr(2, 2) : std::string());
    else if (colon == text.size() - 1)
        text += "0";
    // A long hour part is cut too: "123:45" becomes "123:4".
    if (text.size() > 5) text.resize(5);
    return text;
}

// ---- TmyDTF --------------------------------------------------------------------------------

TmyDTF::TmyDTF(platform::TComponent* owner) : TmyPole(owner) {
    SetDisplayFormat("yyyy-mm-dd");
    SetAlignment(platform::taRightJustify);
}

void TmyDTF::SetAsDateTime_N(TDateTime value) {
    // Zero means no value, so the field becomes NULL and no date is stored.
    if (value == 0) return Clear();
    SetAsDateTime(value);
}

std::string TmyDTF::TekstPola(bool displayText) const {
    // Edit text and NULL values are left to the base field.
    if (!displayText || IsNull()) return TmyPole::TekstPola(displayText);
    return TekstDatyCzasu(AsDateTime(), PoleExtInfo().rodzajWysw, DisplayFormat());
}

void TmyDTF::UstawTekstPola(std::string_view text) {
    const TrodzajWysw kind = PoleExtInfo().rodzajWysw;
    // Only the time-of-day kinds are parsed here.
    if (kind != rwCzasGodzMin && kind != rwCzasGodzMinSek) return TmyPole::UstawTekstPola(text);
    // Blank text clears the field.
    if (platform::Trim(text).empty()) return Clear();
    TDateTime time;
    // After the message, the field is cleared and Abort ends the action, so SetAsDateTime only
    // gets a parsed time.
    if (!platform::TryStrToDateTime(NormalizujCzas(platform::Trim(text)), time)) {
        Informacja("Podany czas nie jest prawidłowy. \rNależy podać czas w formacie \"godzina:minuta\".");
        Clear();
        platform::Abort();
    }
    SetAsDateTime(time);
}

}  // namespace kv
