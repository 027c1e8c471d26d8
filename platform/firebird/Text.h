#pragma once
// Text at the database boundary: our strings are UTF-8, the suite's connections speak
// Windows-1250 (lc_ctype WIN1250).

#include <string>
#include <string_view>

namespace platform::fb {

// Character-set ids (RDB$CHARACTER_SET_ID) the binding treats specially.
namespace charsets {
inline constexpr unsigned kNone = 0;
inline constexpr unsigned kOctets = 1;
inline constexpr unsigned kAscii = 2;
inline constexpr unsigned kUnicodeFss = 3;
inline constexpr unsigned kUtf8 = 4;
inline constexpr unsigned kWin1250 = 51;
}  // namespace charsets

// How the text of a connection (SQL, messages) is coded on the wire.
enum class WireText { Win1250, Utf8 };

// "UTF8" and "UNICODE_FSS" give Utf8; everything else (WIN1250, NONE, unset) Win1250, the
// suite's own data being Windows-1250 whatever the connection claims.
WireText WireTextOf(std::string_view lcCtype);

// The one rule for text the server sends (text columns, text BLOBs, output values): text in
// UTF8 or UNICODE_FSS is UTF-8 already and OCTETS are bytes, both kept as they come; text in
// any other character set (WIN1250, NONE, ...) is the suite's Windows-1250 and is converted.
bool IsWin1250CharSet(unsigned charSet) noexcept;

// Throws platform::EConvertError naming a character that Windows-1250 lacks.
std::string ToWire(WireText coding, std::string_view utf8);
std::string FromWire(WireText coding, std::string_view bytes);

// Texts of the server (error messages, version lines) whose coding is not announced: valid
// UTF-8 is kept, anything else is read as Windows-1250.
std::string ServerTextToUtf8(std::string_view bytes);

bool IsValidUtf8(std::string_view bytes);

}  // namespace platform::fb
