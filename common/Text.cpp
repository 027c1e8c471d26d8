// Text replacement, comparison, padding and conversions.

#include <string>
#include <type_traits>
#include <utility>

#include "common/Global.h"
#include "platform/core/Locale.h"
#include "platform/core/TextCase.h"
#include "platform/core/Win1250.h"

namespace kv {

int ReplaceAll(std::string_view oldText, std::string_view newText, std::string& text) {
    if (oldText.empty() || oldText == newText) return 0;
    std::size_t found = text.find(oldText);
    if (found == std::string::npos) return 0;
    std::string result;
    std::size_t rest = 0;  // start of the remaining text
    int count = 0;
    while (found != std::string::npos) {
        result.append(text, rest, found - rest);
        result += newText;
        rest = found + oldText.size();
        ++count;
        found = text.find(oldText, rest);
    }
    result.append(text, rest, std::string::npos);
    text = std::move(result);
    return count;
}

std::string ReplaceText(std::string_view oldText, std::string_view newText, std::string_view source) {
    std::string text(source);
    ReplaceAll(oldText, newText, text);
    return text;
}

bool SameTextCI(std::string_view a, std::string_view b) { return platform::AnsiSameText(a, b); }

int PosCI(std::string_view sub, std::string_view text) {
    if (sub.empty()) return 0;
    const std::string upperText = platform::AnsiUpperCase(text);
    const std::size_t found = upperText.find(platform::AnsiUpperCase(sub));
    if (found == std::string::npos) return 0;
    return static_cast<int>(platform::Utf8Length(std::string_view(upperText).substr(0, found))) + 1;
}

std::string PadText(std::string_view text, int width, char side, char32_t padChar) {
    if (width < 1) return std::string();
    const std::size_t wanted = static_cast<std::size_t>(width);
    const std::size_t length = platform::Utf8Length(text);
    if (length >= wanted) return platform::Utf8Left(text, wanted);
    if (side != 'L' && side != 'P') return std::string(text);
    std::string padding;
    const std::string one = platform::U32ToUtf8(std::u32string(1, padChar));
    for (std::size_t i = length; i < wanted; ++i) padding += one;
    return side == 'L' ? std::string(text) + padding : padding + std::string(text);
}

std::string VariantToText(const Variant& value) {
    if (value.IsNullOrEmpty() || value.IsArray()) return std::string();
    return value.AsString();
}

std::string AnsiToText(std::string_view ansi) { return platform::Win1250ToUtf8(ansi); }

std::string TextToAnsi(std::string_view text) {
    std::string out;
    if (platform::TryUtf8ToWin1250(text, out)) return out;
    // Like the platform's narrowing conversion: what has no byte becomes "?".
    out.clear();
    for (char32_t c : platform::Utf8ToU32(text)) {
        std::string one;
        if (platform::TryUtf8ToWin1250(platform::U32ToUtf8(std::u32string(1, c)), one))
            out += one;
        else
            out += '?';
    }
    return out;
}

}  // namespace kv
