#include "ui/look/SystemColors.h"

#include <array>

namespace kv {
namespace {

using platform::RGB;
using platform::TColor;

constexpr int kUnchanged = -1;

// By index 0..30; kUnchanged keeps the system's value.
constexpr std::array<TColor, 31> kFixed = {
    0xC8C8C8,    // 0  scroll bar
    0x000000,    // 1  desktop
    0xD1B499,    // 2  active caption
    0xDBCDBF,    // 3  inactive caption
    0xF7F7F7,    // 4  menu
    0xFFFFFF,    // 5  window
    0x646464,    // 6  window frame
    0x000000,    // 7  menu text
    0x000000,    // 8  window text
    0x000000,    // 9  caption text
    0xB4B4B4,    // 10 active border
    0xFCF7F4,    // 11 inactive border
    0xABABAB,    // 12 application workspace
    0xFF9933,    // 13 highlight
    0xFFFFFF,    // 14 highlight text
    0xF7F7F7,    // 15 button face
    0xA0A0A0,    // 16 button shadow
    0x6D6D6D,    // 17 grey text
    0x000000,    // 18 button text
    0x000000,    // 19 inactive caption text
    0xFFFFFF,    // 20 button highlight
    0x696969,    // 21 3-D dark shadow
    0xE3E3E3,    // 22 3-D light
    0x000000,    // 23 info text
    0xE1FFFF,    // 24 info background
    kUnchanged,  // 25
    0xCC6600,    // 26 hot light
    0xEAD1B9,    // 27 gradient active caption
    0xF2E4D7,    // 28 gradient inactive caption
    0xFF9933,    // 29 menu highlight
    0xF7F7F7,    // 30 menu bar
};

int g_disabled = 0;

TColor Map(int index, TColor tableValue) {
    if (g_disabled > 0) return tableValue;
    return FixedSystemColor(index).value_or(tableValue);
}

}  // namespace

std::optional<TColor> FixedSystemColor(int index) {
    if (index < 0 || index >= static_cast<int>(kFixed.size())) return std::nullopt;
    const TColor fixed = kFixed[static_cast<std::size_t>(index)];
    if (fixed == kUnchanged) return std::nullopt;
    return fixed;
}

TColor PaletteColor(TColor color) {
    if (!platform::IsSystemColor(color)) return color;
    return FixedSystemColor(color & 0xFF).value_or(platform::clBlack);
}

void InstallSystemColorMapping() { platform::SetSystemColorMap(&Map); }
void RemoveSystemColorMapping() { platform::SetSystemColorMap(nullptr); }

void DisableHacks() { ++g_disabled; }
void EnableHacks() {
    if (g_disabled > 0) --g_disabled;
}
bool HacksActive() { return g_disabled == 0; }

}  // namespace kv
