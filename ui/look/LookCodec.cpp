/*
 * Converts colors and fonts to and from the one-line texts kept in the registry by InterfaceStore.
 * A color is written as '$' followed by eight hex digits for a system color and six otherwise. A
 * font is name;size;color;styles, with styles written as letters in the order B, I, U, S. The
 * parsers return nullopt for anything outside these forms, so callers can keep their previous
 * value.
 */
#include "ui/look/LookCodec.h"

#include <charconv>
#include <cstdio>
#include <cstdint>
#include <vector>

namespace kv {
namespace {

// Always returns at least one part: empty text gives one empty part, and "a;;b" gives "a", "" and
// "b". The views point into the caller's buffer and are valid only while it lives.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

}  // namespace

std::string ColorToText(platform::TColor color) {
    char buffer[16];
    if (platform::IsSystemColor(color))
        std::snprintf(buffer, sizeof buffer, "$%08X", static_cast<std::uint32_t>(color));
    else
        std::snprintf(buffer, sizeof buffer, "$%06X", static_cast<std::uint32_t>(color));
    return buffer;
}

std::optional<platform::TColor> ColorFromText(std::string_view text) {
    // Two to nine characters means '$' plus one to eight hex digits, so short forms such as "$FF"
    // are accepted too.
    if (text.size() < 2 || text.size() > 9 || text.front() != '$') return std::nullopt;
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data() + 1, end, value, 16);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    const auto color = static_cast<platform::TColor>(value);
    // For a system color, only the top bit and the low byte may be set; any other color must fit
    // in 24 bits, so "$1000000" is rejected.
    if (platform::IsSystemColor(color) ? (value & 0x7FFFFF00u) != 0 : value > 0xFFFFFFu) return std::nullopt;
    return color;
}

std::string FontToText(const TkvFont& font) {
    std::string styles;
    if (font.Def.Bold) styles += 'B';
    if (font.Def.Italic) styles += 'I';
    if (font.Def.Underline) styles += 'U';
    if (font.Def.StrikeOut) styles += 'S';
    // For example, a bold italic Arial at size 10 gives "Arial;10;" followed by its color text and
    // ";BI".
    return font.Def.Name + ";" + std::to_string(font.Def.Size) + ";" + ColorToText(font.Color) + ";" + styles;
}

std::optional<TkvFont> FontFromText(std::string_view text) {
    const std::vector<std::string_view> parts = Split(text, ';');
    // Exactly four fields are required. An empty style field is allowed, but an empty name is not.
    if (parts.size() != 4 || parts[0].empty()) return std::nullopt;
    TkvFont font;
    font.Def.Name = std::string(parts[0]);
    const char* end = parts[1].data() + parts[1].size();
    const auto [ptr, ec] = std::from_chars(parts[1].data(), end, font.Def.Size);
    // The size must parse completely and lie within kMinFontSize to kMaxFontSize.
    if (ec != std::errc() || ptr != end || font.Def.Size < kMinFontSize || font.Def.Size > kMaxFontSize)
        return std::nullopt;
    const std::optional<platform::TColor> color = ColorFromText(parts[2]);
    if (!color) return std::nullopt;
    font.Color = *color;
    for (const char style : parts[3]) {
        switch (style) {
            case 'B': font.Def.Bold = true; break;
            case 'I': font.Def.Italic = true; break;
            case 'U': font.Def.Underline = true; break;
            case 'S': font.Def.StrikeOut = true; break;
            // Any other character, including a lowercase letter, rejects the whole font; repeated
            // letters are accepted.
            default: return std::nullopt;
        }
    }
    return font;
}

}  // namespace kv
