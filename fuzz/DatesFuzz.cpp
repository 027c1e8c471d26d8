// Date texts and date values. Input: a text line, a part letter, a two-byte part value and a
// flags byte, then eight bytes read as a date-time value. A date text that is read is a real
// calendar date and reads back from every text the framework writes for it; a value decodes into
// parts in their ranges that encode back to it (to the millisecond); date arithmetic raises
// nothing but EConvertError.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/Global.h"
#include "fuzz/FuzzInput.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/dataset/TextFormat.h"

namespace {

using kv::fuzz::Check;
using platform::DateTimeParts;
using platform::TDateTime;

// Seventeen significant digits are enough to tell any two doubles apart, so a failing check names
// the exact value that was tested.
std::string Text(TDateTime value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", value);
    return buf;
}

// The calendar as published: Gregorian months and leap years.
bool RealDate(int year, int month, int day) {
    // Worked case: 1900 is divisible by 100 but not by 400, so it is not leap and 29-02-1900 gives
    // 29 > 28, false; 2000 is divisible by 400, so February allows 28 + 1 = 29 days.
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Three levels of agreement: texts whose format drops the milliseconds are compared only down to
// the second.
bool SameDay(const DateTimeParts& a, const DateTimeParts& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}
bool SameSecond(const DateTimeParts& a, const DateTimeParts& b) {
    return SameDay(a, b) && a.hour == b.hour && a.minute == b.minute && a.second == b.second;
}
bool SameMillisecond(const DateTimeParts& a, const DateTimeParts& b) {
    return SameSecond(a, b) && a.millisecond == b.millisecond;
}

// A text that does not read at all ends the run here, so callers compare parts only of a text that
// was read.
DateTimeParts ReadBack(const std::string& text, const char* what) {
    TDateTime back = 0;
    Check(platform::TryStrToDateTime(text, back), what, text);
    return platform::DecodeDateTime(back);
}

void CheckText(const std::string& text) {
    TDateTime value = 0;
    const bool read = platform::TryStrToDateTime(text, value);

    // "dd-mm-yyyy" written out in full: read exactly when it is a real date.
    int day = 0, month = 0, year = 0, used = 0;
    // The check applies only to ten-character texts laid out as two digits, dash, two digits,
    // dash, four digits, all consumed by sscanf; "31-04-2023" fits the layout, but April has 30
    // days, so it must not read.
    if (text.size() == 10 && text[2] == '-' && text[5] == '-' &&
        text.find_first_not_of("0123456789-") == std::string::npos &&
        std::sscanf(text.c_str(), "%2d-%2d-%4d%n", &day, &month, &year, &used) == 3 && used == 10) {
        Check(read == RealDate(year, month, day), "a full date is read exactly when it is real", text);
        if (read) {
            const DateTimeParts p = platform::DecodeDateTime(value);
            Check(p.year == year && p.month == month && p.day == day && p.hour == 0 && p.minute == 0 &&
                      p.second == 0 && p.millisecond == 0,
                  "a full date reads as written", text);
        }
    }
    // The remaining checks need a value, so a text that was refused stops here.
    if (!read) return;

    Check(std::isfinite(value), "a date text reads as a finite value", text);
    const DateTimeParts p = platform::DecodeDateTime(value);
    Check(RealDate(p.year, p.month, p.day), "a date text reads as a real date", text);
    // The full format keeps the milliseconds and is compared to the millisecond, while
    // DateTimeToStr is compared to the second.
    const std::string full = platform::FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", value);
    Check(SameMillisecond(ReadBack(full, "the full text reads back"), p), "the full text reads as the same time", full);
    const std::string shown = platform::DateTimeToStr(value);
    Check(SameSecond(ReadBack(shown, "DateTimeToStr reads back"), p), "DateTimeToStr reads as the same time", shown);
    const std::string common = kv::DateTimeText(value);
    // DateTimeText is read back only for nonzero values with a four-digit year; other values are
    // not compared.
    if (value != 0 && p.year >= 1000)
        Check(SameSecond(ReadBack(common, "DateTimeText reads back"), p), "DateTimeText reads as the same time",
              common);
    char sql[32];
    // The expected text is built from the decoded parts, month first and zero-padded, quotes
    // included: 5 March 2021 gives '03-05-2021'.
    std::snprintf(sql, sizeof sql, "'%02d-%02d-%04d'", p.month, p.day, p.year);
    Check(kv::SqlDateText("", value) == sql, "SqlDateText writes month-day-year", text);
}

// Days since day 0 on a straight line: for negative values the fraction is the time of day.
double Linear(TDateTime value) {
    // Worked case: -1.25 gives trunc -1 plus 0.25, that is -0.75, so values on both sides of zero
    // are compared on one scale.
    const double whole = std::trunc(value);
    return whole + std::fabs(value - whole);
}

void CheckValue(TDateTime value, char letter, std::uint16_t part, std::uint8_t flags) {
    DateTimeParts p{};
    try {
        p = platform::DecodeDateTime(value);
    } catch (const platform::EConvertError&) {
        // 2958465 is 31 December 9999.
        Check(!std::isfinite(value) || std::fabs(value) > 2958466, "only values beyond the calendar are refused",
              Text(value));
        return;
    }
    // Day is only bounded by 31 here; the month's own length is checked by RealDate below, and
    // only for years 1..9999.
    Check(p.month >= 1 && p.month <= 12 && p.day >= 1 && p.day <= 31 && p.hour >= 0 && p.hour < 24 &&
              p.minute >= 0 && p.minute < 60 && p.second >= 0 && p.second < 60 && p.millisecond >= 0 &&
              p.millisecond < 1000,
          "decoded parts lie in their ranges", Text(value));
    const int weekday = platform::DayOfTheWeek(value);
    Check(weekday >= 1 && weekday <= 7, "the day of the week is 1..7", Text(value));
    (void)kv::DurationText(value, (flags & 1) != 0, (flags & 2) != 0);
    // RealDate and the encoding round trip are checked only inside years 1..9999, so parts outside
    // that range stop here.
    if (p.year < 1 || p.year > 9999) return;

    Check(RealDate(p.year, p.month, p.day), "a value decodes into a real date", Text(value));
    const TDateTime again =
        platform::EncodeDateTime(p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond);
    // The tolerance is half a millisecond expressed in days, plus 1e-9 of slack, because the
    // decoded parts hold only whole milliseconds.
    Check(std::fabs(Linear(again) - Linear(value)) <= 0.5 / 86400000.0 + 1e-9,
          "decoded parts encode back to the value", Text(value));
    (void)kv::DateTimeText(value);
    (void)kv::SqlDateText("-n", value);
    (void)kv::IsPublicHoliday((flags & 4) != 0, value);
    Check(kv::DatePart(letter, value) <= 9999, "a date part is a part", Text(value));

    TDateTime changed = 0;
    try {
        changed = kv::SetDatePart(part, letter, value);
    } catch (const platform::EConvertError&) {
        return;  // a year or month outside the calendar
    }
    const DateTimeParts q = platform::DecodeDateTime(changed);
    // Clearing bit 0x20 folds ASCII lower case onto upper case, so 'y' and 'Y' share a branch. A
    // day is checked only for 1..28, which every month holds, and an hour only below 24.
    switch (letter & ~0x20) {
        case 'R': case 'Y': Check(q.year == part, "SetDatePart sets the year", Text(value)); break;
        case 'M': Check(q.month == part, "SetDatePart sets the month", Text(value)); break;
        case 'D': if (part >= 1 && part <= 28) Check(q.day == part, "SetDatePart sets the day", Text(value)); break;
        case 'G': case 'H': if (part < 24) Check(q.hour == part, "SetDatePart sets the hour", Text(value)); break;
        case 'O': Check(q.day == kv::DaysInMonth(value), "SetDatePart O goes to the month's end", Text(value)); break;
        default: break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kv::fuzz::FuzzInput in(data, size);
    CheckText(std::string(in.Line()));
    const char letter = static_cast<char>(in.Byte());
    // The part value is taken from the next two input bytes; once the input is used up, Byte gives
    // 0 for the missing ones.
    const auto part = static_cast<std::uint16_t>(in.Byte() | (in.Byte() << 8));
    const std::uint8_t flags = in.Byte();
    const std::string_view rest = in.Rest();
    TDateTime value = 0;
    // At most eight bytes are copied, so a shorter rest leaves the remaining bytes of the
    // zero-initialised value at zero, and an empty rest tests the value 0.
    std::memcpy(&value, rest.data(), std::min(rest.size(), sizeof value));
    CheckValue(value, letter, part, flags);
    return 0;
}
