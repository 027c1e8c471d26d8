// Number and amount parsing over any text, and number formatting over any double. Input: a byte
// choosing the locale (Polish, or "." with "," groups), a precision and a digits byte (signed, so
// that out-of-range values come too), then the text; the text's first eight bytes are also read
// as a double. A number read back from its own text is the same
// number; parsers agree with the C library where both read a text; formatting rounds within half a
// unit of its last digit; only EConvertError escapes, and only where it is documented.

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/Global.h"
#include "fuzz/FuzzInput.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Locale.h"

namespace {

using kv::fuzz::Check;
using platform::Currency;
using platform::FloatFormat;
using platform::FormatSettings;

const FormatSettings& Settings(std::uint8_t choice) {
    static const FormatSettings dot = [] {
        FormatSettings fs;
        fs.DecimalSeparator = ".";
        fs.ThousandSeparator = ",";
        return fs;
    }();
    return choice % 2 == 0 ? platform::PolishFormatSettings() : dot;
}

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return std::string(s);
}

std::string WithoutGroups(std::string text, const FormatSettings& fs) {
    if (!fs.ThousandSeparator.empty()) kv::ReplaceAll(fs.ThousandSeparator, "", text);
    return text;
}

double Ulp(double x) { return std::nextafter(std::fabs(x), INFINITY) - std::fabs(x); }

// ---- integers ----

void CheckIntegers(const std::string& text) {
    std::int32_t v = 0;
    if (platform::TryStrToInt(text, v)) {
        std::int32_t back = 0;
        Check(platform::TryStrToInt(platform::IntToStr(v), back) && back == v, "an integer reads back", text);
        Check(kv::TextToInt(text) == v && platform::StrToInt(text) == v, "the integer readers agree", text);
    } else {
        Check(kv::TextToInt(text) == 0, "TextToInt gives 0 for a bad text", text);
        bool raised = false;
        try {
            (void)platform::StrToInt(text);
        } catch (const platform::EConvertError&) {
            raised = true;
        }
        Check(raised, "StrToInt raises EConvertError for a bad text", text);
    }

    // Plain decimal texts of up to 18 digits: the C library reads them too.
    const std::string t = TrimBlanks(text);
    std::size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
    const std::size_t digits = t.size() - i;
    if (digits == 0 || digits > 18 || t.find_first_not_of("0123456789", i) != std::string::npos) return;
    if (IsBlank(text.back())) return;  // trailing blanks are not part of the integer syntax
    const long long reference = std::strtoll(t.c_str(), nullptr, 10);
    std::int64_t w = 0;
    Check(platform::TryStrToInt64(text, w) && w == reference, "TryStrToInt64 reads what strtoll reads", text);
    const bool fits = reference >= INT32_MIN && reference <= INT32_MAX;
    Check(platform::TryStrToInt(text, v) == fits && (!fits || v == reference), "TryStrToInt reads what fits",
          text);
}

// ---- floats and amounts in text ----

// The text in C notation when it is made only of digits, signs, exponent letters and the
// locale's decimal separator; empty otherwise.
std::string CNotation(const std::string& text, const FormatSettings& fs) {
    std::string t = TrimBlanks(text);
    if (t.find('.') != std::string::npos && fs.DecimalSeparator != ".") return {};
    if (fs.DecimalSeparator != ".") kv::ReplaceAll(fs.DecimalSeparator, ".", t);
    if (t.empty() || t.find_first_not_of("0123456789+-eE.") != std::string::npos) return {};
    return t;
}

void CheckFloats(const std::string& text, const FormatSettings& fs) {
    double d = 0;
    const bool ok = platform::TryStrToFloat(text, d, fs);
    if (!ok) {
        bool raised = false;
        try {
            (void)platform::StrToFloat(text, fs);
        } catch (const platform::EConvertError&) {
            raised = true;
        }
        Check(raised, "StrToFloat raises EConvertError for a bad text", text);
    } else {
        Check(!std::isnan(d), "no text reads as NaN", text);
        Check(platform::StrToFloat(text, fs) == d, "StrToFloat agrees", text);
        if (std::isfinite(d)) {
            double back = 0;
            const std::string exact = platform::FloatToStrF(d, FloatFormat::Exponent, 17, 0, fs);
            Check(platform::TryStrToFloat(exact, back, fs) && back == d, "17 digits read back exactly", exact);
            const std::string general = platform::FloatToStr(d, fs);
            Check(platform::TryStrToFloat(general, back, fs), "the general format reads back", general);
            Check(std::fabs(back - d) <= std::fabs(d) * 1e-14 + Ulp(d), "15 digits read back closely", general);
        }
    }

    const std::string c = CNotation(text, fs);
    if (!c.empty()) {
        errno = 0;
        char* end = nullptr;
        const double reference = std::strtod(c.c_str(), &end);
        if (end == c.c_str() + c.size() && errno == 0)
            Check(ok && d == reference, "TryStrToFloat reads what strtod reads", text);
    }

    Currency amount;
    if (!platform::TryStrToCurr(text, amount, fs)) return;
    Currency back;
    const std::string general = platform::ToString(amount, fs);
    Check(platform::TryStrToCurr(general, back, fs) && back == amount, "an amount reads back", general);
    const std::string fixed = platform::CurrToStrF(amount, FloatFormat::Fixed, 4, fs);
    Check(platform::TryStrToCurr(fixed, back, fs) && back == amount, "a fixed amount reads back", fixed);
    const std::string grouped = platform::CurrToStrF(amount, FloatFormat::Number, 4);
    Check(kv::TextToAmount(grouped) == amount, "TextToAmount reads a grouped amount", grouped);
    if (ok && std::fabs(d) < 9e14)
        Check(std::fabs(amount.ToDouble() - d) <= 0.00005 + 4 * Ulp(d) + 4 * Ulp(amount.ToDouble()),
              "the amount is the number rounded to four decimals", text);
}

// ---- a double in text ----

double Bound(FloatFormat format, int precision, int digits, double x) {
    const int p = std::clamp(precision, 1, 18);
    const int n = std::clamp(digits, 0, 18);
    const double relative = 0.5 * std::pow(10.0, 1 - p) * std::fabs(x);
    const double half = format == FloatFormat::Fixed || format == FloatFormat::Number
                            ? std::max(0.5 * std::pow(10.0, -n), relative)
                            : relative;
    return half * 1.0001 + 8 * Ulp(x);
}

void CheckFormatting(double x, std::uint8_t precisionByte, std::uint8_t digitsByte, const FormatSettings& fs) {
    const int precision = static_cast<std::int8_t>(precisionByte);
    const int digits = static_cast<std::int8_t>(digitsByte);
    for (const FloatFormat format : {FloatFormat::General, FloatFormat::Exponent, FloatFormat::Fixed, FloatFormat::Number}) {
        const std::string text = platform::FloatToStrF(x, format, precision, digits, fs);
        if (!std::isfinite(x)) continue;
        double back = 0;
        if (!platform::TryStrToFloat(WithoutGroups(text, fs), back, fs)) {
            // Rounded up past the largest double ("-2E308" for -1.7E308 at one digit).
            Check(std::fabs(x) > 1e307, "a formatted number reads back", text);
            continue;
        }
        Check(std::fabs(back - x) <= Bound(format, precision, digits, x), "formatting rounds to its last digit",
              text);
    }

    if (!std::isfinite(x)) return;
    try {
        const Currency c = Currency::FromDouble(x);
        Check(std::fabs(c.ToDouble() - x) <= 0.00005 + 4 * Ulp(x) + 4 * Ulp(c.ToDouble()),
              "FromDouble rounds to four decimals", platform::FloatToStr(x));
    } catch (const platform::EConvertError&) {
        Check(std::fabs(x) >= 9.2e14, "FromDouble refuses only values beyond the currency range",
              platform::FloatToStr(x));
    }

    // Rounding and formatting to the same decimals agree (both take the default locale).
    const int decimals = std::clamp(digits, 0, 4);
    const std::string formatted = kv::FormatNumber(decimals, "", x);
    const std::string plain = kv::FormatNumber(decimals, "-s", x);
    try {
        const Currency rounded = kv::RoundToPrecision(decimals, x);
        Check(kv::TextToAmount(formatted) == rounded, "FormatNumber and RoundToPrecision agree", formatted);
        Check(kv::TextToAmount(plain) == rounded, "FormatNumber -s and RoundToPrecision agree", plain);
    } catch (const platform::EConvertError&) {
        Check(std::fabs(x) >= 9.2e14, "RoundToPrecision refuses only values beyond the currency range", formatted);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kv::fuzz::FuzzInput in(data, size);
    const FormatSettings& fs = Settings(in.Byte());
    const std::uint8_t precision = in.Byte();
    const std::uint8_t digits = in.Byte();
    const std::string text(in.Rest());

    CheckIntegers(text);
    CheckFloats(text, fs);

    double x = 0;
    std::memcpy(&x, text.data(), std::min(text.size(), sizeof x));
    CheckFormatting(x, precision, digits, fs);
    return 0;
}
