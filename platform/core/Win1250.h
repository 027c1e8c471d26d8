#pragma once
// Windows-1250 <-> UTF-8 at the database and resource boundaries.
// Bytes undefined in Windows-1250 (0x81, 0x83, 0x88, 0x90, 0x98) decode to U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Never fails: every byte maps to something (undefined bytes to U+FFFD).
std::string Win1250ToUtf8(std::string_view bytes);

// The same into a caller's buffer, for bulk text (rows fetched from the server): `out` has
// room for Win1250MaxUtf8Size(bytes.size()) bytes; returns the length written.
std::size_t Win1250ToUtf8(std::string_view bytes, char* out) noexcept;
constexpr std::size_t Win1250MaxUtf8Size(std::size_t bytes) { return bytes * 3; }

// The length of the leading run of ASCII bytes (text that needs no conversion), read eight
// bytes at a time.
std::size_t AsciiPrefixLength(std::string_view bytes) noexcept;

// False when a character has no Windows-1250 byte or the UTF-8 is malformed
// (overlong forms, surrogates and truncated sequences count as malformed);
// `out` must not be used then.
bool TryUtf8ToWin1250(std::string_view utf8, std::string& out);

// Throws EConvertError naming the first character that cannot be represented.
std::string Utf8ToWin1250(std::string_view utf8);

}  // namespace platform
