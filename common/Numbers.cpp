// Number conversion, rounding and formatting under the locale settings.

#include <algorithm>
#include <string>

#include "common/Global.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Locale.h"
#include "platform/core/TextCase.h"

namespace kv {
namespace {

// Decimals beyond the platform's 18 digits mean nothing.
int ClampDecimals(int decimals) { return std::clamp(decimals, 0, 18); }

// The correction applied before rounding: a value printed as ...5 or ...0 at the
// 16th character (2.675 is really 2.67499999...) gets one unit of that position
// added with its own sign, so that a decimal half rounds away from zero.
double Corrected(double x, const platform::FormatSettings& fs) {
    const std::u32string decimalSep = platform::Utf8ToU32(fs.DecimalSeparator);
    std::u32string kept = platform::Utf8ToU32(platform::FloatToStrF(x, platform::FloatFormat::Fixed, 15, 15, fs));
    const std::size_t keep = (!kept.empty() && kept[0] == U'-') ? 17 : 16;
    if (kept.size() > keep) kept.resize(keep);
    if (kept.empty() || (kept.back() != U'0' && kept.back() != U'5')) return x;

    std::u32string correction;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const bool isSeparator = kept.compare(i, decimalSep.size(), decimalSep) == 0 && !decimalSep.empty();
        if (isSeparator) {
            correction += decimalSep;
            i += decimalSep.size() - 1;
        } else if (kept[i] == U'-') {
            correction += U'-';
        } else {
            correction += U'0';
        }
    }
    correction.back() = U'1';
    double unit = 0.0;
    if (!platform::TryStrToFloat(platform::U32ToUtf8(correction), unit, fs)) return x;
    return x + unit;
}

}  // namespace

std::int32_t TextToInt(std::string_view text) {
    std::int32_t value = 0;
    return platform::TryStrToInt(text, value) ? value : 0;
}

platform::Currency TextToAmount(std::string_view text) {
    return TextToAmount(text, platform::DefaultFormatSettings());
}

platform::Currency TextToAmount(std::string_view text, const platform::FormatSettings& fs) {
    if (text.empty()) return platform::Currency{};
    std::string plain(text);
    if (!fs.ThousandSeparator.empty()) ReplaceAll(fs.ThousandSeparator, "", plain);
    platform::Currency amount;
    return platform::TryStrToCurr(plain, amount, fs) ? amount : platform::Currency{};
}

platform::Currency RoundToPrecision(int decimals, double x) {
    return RoundToPrecision(decimals, x, platform::DefaultFormatSettings());
}

platform::Currency RoundToPrecision(int decimals, double x, const platform::FormatSettings& fs) {
    const std::string text =
        platform::FloatToStrF(Corrected(x, fs), platform::FloatFormat::Fixed, 18, ClampDecimals(decimals), fs);
    platform::Currency amount;
    if (!platform::TryStrToCurr(text, amount, fs))
        throw platform::EConvertError("'" + text + "' nie jest prawidłową wartością zmiennoprzecinkową");
    return amount;
}

std::string FormatNumber(int decimals, std::string_view options, double x) {
    return FormatNumber(decimals, options, x, platform::DefaultFormatSettings());
}

std::string FormatNumber(int decimals, std::string_view options, double x, const platform::FormatSettings& fs) {
    const platform::FloatFormat format = options.find("-s") != std::string_view::npos
                                             ? platform::FloatFormat::Fixed
                                             : platform::FloatFormat::Number;
    return platform::FloatToStrF(Corrected(x, fs), format, 18, ClampDecimals(decimals), fs);
}

}  // namespace kv
