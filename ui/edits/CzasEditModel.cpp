/*
 * Reads the quick forms typed into the time edit and turns them into a signed "hh:mm" text, with
 * the clamps of the chosen kind applied. Normalise does all the reading and clamping. Numeric and
 * DateTime read the value back from its result, and the setters build a text and pass it through
 * Normalise, so every value ends up in the same form.
 */
#include "ui/edits/CzasEditModel.h"

#include <cmath>
#include <optional>

#include "common/Global.h"
#include "platform/core/Exceptions.h"

namespace kv {
namespace {

// Digits only (no sign, no blanks), within 32 bits.
std::optional<std::int64_t> Digits(std::string_view text) {
    // Ten digits are the most that can still fit under 2147483647.
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::int64_t n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n > 2147483647) return std::nullopt;
    return n;
}

std::string TwoDigits(std::int64_t n) {
    std::string text = std::to_string(n);
    // Only one digit gets a leading zero; 123 hours stay "123".
    return text.size() < 2 ? "0" + text : text;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

// a / b rounded to the nearest whole number, halves to even (a, b >= 0).
std::int64_t DivideHalfEven(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    const std::int64_t twice = 2 * (a % b);
    // 5 / 2: q = 2, twice = 2 equals b and q is even, so the result is 2. 7 / 2 rounds up to 4.
    if (twice > b || (twice == b && q % 2 != 0)) ++q;
    return q;
}

}  // namespace

void TCzasEditModel::SetRodzajCzasu(TkvRodzaj value) {
    if (value == rodzaj_) return;
    rodzaj_ = value;
    // A 24-hour time has no hour limit, so the flag is switched off before the text is normalised
    // again.
    if (rodzaj_ == rCzas24h) MaxIlosc = false;
    // Normalising again applies the new kind's clamps to the text already typed.
    Text = Normalise(Text);
}

void TCzasEditModel::SetMaxIloscGodzin(std::uint16_t value) {
    if (value == maxGodzin_) return;
    maxGodzin_ = value;
    Text = Normalise(Text);
}

std::string TCzasEditModel::Normalise(std::string_view input) const {
    if (input.empty()) return {};
    std::string text(input);
    bool decimal = false;
    // Only the first comma, or failing that the first dot, becomes the separator. It marks the
    // part after it as a decimal fraction of an hour, not minutes.
    if (const auto comma = text.find(','); comma != std::string::npos) {
        text[comma] = ':';
        decimal = true;
    } else if (const auto dot = text.find('.'); dot != std::string::npos) {
        text[dot] = ':';
        decimal = true;
    }
    const bool minus = !text.empty() && text.front() == '-';
    if (minus) text.erase(0, 1);
    if (text.find(':') == std::string::npos) {
        // In this mode the last two digits are minutes: "5" becomes ":05", that is 00:05, and
        // "1230" becomes "12:30".
        if (RodzajWpisywania == rwDwaMiejscOdKonMin) {
            if (text.size() == 1) text.insert(0, "0");
            if (text.size() >= 2) text.insert(text.size() - 2, ":");
        } else if ((text.size() == 3 || text.size() == 4) && rodzaj_ == rCzas24h) {
            text.insert(2, ":");
        }
    }
    const auto colon = text.find(':');
    std::optional<std::int64_t> hours =
        colon == 0 ? std::optional<std::int64_t>(0) : Digits(std::string_view(text).substr(0, colon));
    if (!hours) return {};
    std::int64_t minutes = 0;
    if (colon != std::string::npos && colon + 1 < text.size()) {
        std::string part(Trimmed(std::string_view(text).substr(colon + 1)));
        // A single digit is tens: "1:5" means 50 minutes, and "7,5" means 0.50 hours.
        if (part.size() == 1) part += '0';
        // Fractions are cut to four digits before scaling. "7,5" becomes 50 * 60 / 100 = 30
        // minutes, giving 07:30.
        if (decimal && part.size() > 4) part.resize(4);
        const auto read = Digits(part);
        if (!read) return {};
        minutes = *read;
        if (decimal) {
            std::int64_t scale = 1;
            for (std::size_t i = 0; i < part.size(); ++i) scale *= 10;
            minutes = DivideHalfEven(minutes * 60, scale);
        }
    }
    // Minutes over 59, including a fraction that rounds to 60, stay at 59 rather than carry into
    // the hours.
    if (minutes > 59) minutes = 59;
    if (rodzaj_ == rCzas24h) {
        if (*hours > 23) hours = 23;
    } else if (MaxIlosc) {
        const std::int64_t limit = maxGodzin_;
        // With a limit of 10, "12:00" becomes 10:00. "10:30" becomes 09:30, because a limit is
        // reached only with zero minutes.
        if (*hours > limit && minutes == 0) {
            hours = limit;
        } else if (*hours >= limit && minutes > 0) {
            hours = limit - 1;
            if (*hours < 0) hours = minutes = 0;  // a limit of 0 hours allows 00:00 only
        }
    }
    return (minus ? "-" : "") + TwoDigits(*hours) + ":" + TwoDigits(minutes);
}

platform::Currency TCzasEditModel::Numeric() {
    // Reading goes through Normalise, so the clamps apply to the value even when Text itself was
    // never normalised.
    std::string text = Normalise(Text);
    if (text.empty()) {
        Text.clear();
        return {};
    }
    const bool minus = text.front() == '-';
    if (minus) text.erase(0, 1);
    const auto colon = text.find(':');
    const auto hours = Digits(text.substr(0, colon));
    const auto minutes = Digits(text.substr(colon + 1));
    if (!hours || !minutes) {
        Text.clear();
        return {};
    }
    const platform::Currency value =
        RoundToPrecision(4, static_cast<double>(*hours) + static_cast<double>(*minutes) / 60.0);
    return minus ? -value : value;
}

void TCzasEditModel::SetNumeric(platform::Currency value) {
    const std::int64_t raw = value.raw < 0 ? -value.raw : value.raw;
    std::int64_t hours = raw / platform::Currency::Scale;
    // The fraction of an hour is turned back into minutes with half-even rounding, the reverse of
    // Numeric.
    std::int64_t minutes = DivideHalfEven((raw % platform::Currency::Scale) * 60, platform::Currency::Scale);
    if (minutes == 60) {  // 1,99999 is two hours, not 01:60 cut to 01:59
        ++hours;
        minutes = 0;
    }
    Text = Normalise((value.raw < 0 ? "-" : "") + TwoDigits(hours) + ":" + TwoDigits(minutes));
}

platform::TDateTime TCzasEditModel::DateTime() {
    const platform::Currency numeric = Numeric();
    const std::int64_t raw = numeric.raw < 0 ? -numeric.raw : numeric.raw;
    const std::int64_t hours = raw / platform::Currency::Scale;
    const std::int64_t minutes = DivideHalfEven((raw % platform::Currency::Scale) * 60, platform::Currency::Scale);
    // Whole days come out of the hours. 26:15 gives 1 day plus the time 02:15.
    const double value = static_cast<double>(hours / 24) +
                         platform::EncodeTime(static_cast<int>(hours % 24), static_cast<int>(std::min<std::int64_t>(minutes, 59)), 0, 0);
    return numeric.raw < 0 ? -value : value;
}

void TCzasEditModel::SetDateTime(platform::TDateTime value) {
    const double a = std::fabs(value);
    // A non-finite value or more than 1e8 days gives the empty text rather than an overflowing
    // hour count.
    if (!std::isfinite(a) || a > 1e8) {
        Text.clear();
        return;
    }
    const double days = std::floor(a);
    int hour = 0, minute = 0, second = 0, msec = 0;
    platform::DecodeTime(a, hour, minute, second, msec);
    // 1.5 days gives 36:00. Seconds are dropped, and for a 24-hour time Normalise then clamps the
    // hours to 23.
    const auto hours = static_cast<std::int64_t>(days) * 24 + hour;
    Text = Normalise((value < 0 ? "-" : "") + TwoDigits(hours) + ":" + TwoDigits(minute));
}

bool TCzasEditModel::Step(TCzasKey key, bool ctrl) {
    const platform::Currency step = ctrl ? platform::Currency::FromInt(1) : platform::Currency::FromRaw(167);
    const platform::Currency now = Numeric();
    // The step goes through Numeric and SetNumeric, so an unreadable text counts as 0 and the
    // result is clamped.
    SetNumeric(key == TCzasKey::PadPlus ? now + step : now - step);
    return true;
}

bool TCzasEditModel::Accepts(char32_t ch) const {
    // Only one separator of any of the three kinds is allowed in the text.
    if (ch == U',' || ch == U'.' || ch == U':') return Text.find_first_of(",.:") == std::string::npos;
    // Character 8 is Backspace.
    return ch == 8 || ch == U'-' || (ch >= U'0' && ch <= U'9');
}

}  // namespace kv
