#include "platform/core/Win1250.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/core/Exceptions.h"
#include "platform/core/Utf8.h"

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kHighestMapped = 0x2122;  // TRADE MARK SIGN, the top of the code page

// The code page is asked of glibc once; conversions then run from small tables, which is far
// cheaper per row than an iconv call and needs no per-thread state. Decoding copies each byte
// from 0x80 up as its ready-made UTF-8 (at most three bytes: U+FFFD for the undefined ones).
struct CodePage {
    std::array<char32_t, 256> toUnicode{};
    std::array<std::uint8_t, kHighestMapped + 1> fromUnicode{};  // 0 = not representable
    std::array<std::array<char, 3>, 128> highUtf8{};
    std::array<std::uint8_t, 128> highUtf8Length{};

    CodePage() {
        iconv_t cd = iconv_open("UTF-32LE", "WINDOWS-1250");
        if (cd == reinterpret_cast<iconv_t>(-1)) throw EConvertError("Brak konwersji Windows-1250 w systemie");
        for (int b = 0; b < 256; ++b) {
            char in = static_cast<char>(b);
            unsigned char out[4] = {};
            char* inPtr = &in;
            char* outPtr = reinterpret_cast<char*>(out);
            std::size_t inLeft = 1, outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            char32_t cp = kReplacement;  // bytes the code page leaves undefined
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) && outLeft == 0)
                cp = char32_t(out[0]) | char32_t(out[1]) << 8 | char32_t(out[2]) << 16 | char32_t(out[3]) << 24;
            toUnicode[b] = cp;
            if (b != 0 && cp <= kHighestMapped) fromUnicode[cp] = static_cast<std::uint8_t>(b);
            if (b >= 0x80) {
                std::string utf8;
                utf8::Append(utf8, cp);
                std::memcpy(highUtf8[b - 0x80].data(), utf8.data(), utf8.size());
                highUtf8Length[b - 0x80] = static_cast<std::uint8_t>(utf8.size());
            }
        }
        iconv_close(cd);
    }
};

const CodePage& Page() {
    static const CodePage page;
    return page;
}

// Converts; on failure returns the offset of the offending sequence.
bool Encode(std::string_view text, std::string& out, std::size_t& failedAt) {
    out.clear();
    if (utf8::IsAscii(text)) {
        out.assign(text);
        return true;
    }
    const CodePage& page = Page();
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        char32_t cp;
        if (!utf8::Next(text, pos, cp)) { failedAt = start; return false; }
        if (cp < 0x80) { out.push_back(static_cast<char>(cp)); continue; }
        const std::uint8_t b = cp <= kHighestMapped ? page.fromUnicode[cp] : 0;
        if (b == 0) { failedAt = start; return false; }
        out.push_back(static_cast<char>(b));
    }
    return true;
}

}  // namespace

std::size_t AsciiPrefixLength(std::string_view bytes) noexcept {
    const char* data = bytes.data();
    const std::size_t len = bytes.size();
    std::size_t i = 0;
    for (std::uint64_t word; i + 8 <= len; i += 8) {
        std::memcpy(&word, data + i, 8);
        if ((word & 0x8080808080808080ull) != 0) break;
    }
    while (i < len && static_cast<unsigned char>(data[i]) < 0x80) ++i;
    return i;
}

std::size_t Win1250ToUtf8(std::string_view bytes, char* out) noexcept {
    const std::size_t ascii = AsciiPrefixLength(bytes);
    if (ascii > 0) std::memcpy(out, bytes.data(), ascii);
    char* next = out + ascii;
    const CodePage& page = Page();
    for (std::size_t i = ascii; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            *next++ = static_cast<char>(b);
        } else {
            std::memcpy(next, page.highUtf8[b - 0x80].data(), 3);  // room for three is there
            next += page.highUtf8Length[b - 0x80];
        }
    }
    return static_cast<std::size_t>(next - out);
}

std::string Win1250ToUtf8(std::string_view bytes) {
    if (AsciiPrefixLength(bytes) == bytes.size()) return std::string(bytes);
    std::string out(Win1250MaxUtf8Size(bytes.size()), '\0');
    out.resize(Win1250ToUtf8(bytes, out.data()));
    return out;
}

bool TryUtf8ToWin1250(std::string_view text, std::string& out) {
    std::size_t failedAt = 0;
    return Encode(text, out, failedAt);
}

std::string Utf8ToWin1250(std::string_view text) {
    std::string out;
    std::size_t failedAt = 0;
    if (Encode(text, out, failedAt)) return out;
    std::size_t end = failedAt;
    char32_t cp;
    if (!utf8::Next(text, end, cp))
        throw EConvertError("Nieprawidłowy tekst UTF-8 (bajt " + std::to_string(failedAt + 1) + ")");
    throw EConvertError("Znak \u201E" + std::string(text.substr(failedAt, end - failedAt)) +
                        "\u201D nie istnieje w stronie kodowej Windows-1250");
}

}  // namespace platform
