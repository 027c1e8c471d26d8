/*
 * Converts text between the program's UTF-8 and a connection's wire coding. The coding is chosen
 * from the lc_ctype name, or, for server texts whose coding is unknown, from whether the bytes are
 * valid UTF-8.
 */
#include "platform/firebird/Text.h"

#include "platform/core/TextCase.h"
#include "platform/core/Utf8.h"
#include "platform/core/Win1250.h"

namespace platform::fb {

WireText WireTextOf(std::string_view lcCtype) {
    // The name is trimmed and upper-cased first, so " utf8 " also gives Utf8.
    const std::string name = platform::UpperCaseAscii(platform::Trim(lcCtype));
    return (name == "UTF8" || name == "UNICODE_FSS") ? WireText::Utf8 : WireText::Win1250;
}

std::string ToWire(WireText coding, std::string_view utf8) {
    return coding == WireText::Utf8 ? std::string(utf8) : platform::Utf8ToWin1250(utf8);
}

std::string FromWire(WireText coding, std::string_view bytes) {
    return coding == WireText::Utf8 ? std::string(bytes) : platform::Win1250ToUtf8(bytes);
}

bool IsWin1250CharSet(unsigned charSet) noexcept {
    // NONE and ASCII count as Windows-1250 here too.
    return charSet != charsets::kOctets && charSet != charsets::kUtf8 && charSet != charsets::kUnicodeFss;
}

bool IsValidUtf8(std::string_view bytes) {
    std::size_t pos = 0;
    char32_t cp = 0;
    while (pos < bytes.size())
        if (!platform::utf8::Next(bytes, pos, cp)) return false;
    return true;
}

std::string ServerTextToUtf8(std::string_view bytes) {
    // Pure ASCII is valid UTF-8 and is kept unchanged.
    return IsValidUtf8(bytes) ? std::string(bytes) : platform::Win1250ToUtf8(bytes);
}

}  // namespace platform::fb
