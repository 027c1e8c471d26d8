/*
 * Judges a colour dark by its lightness and shades another colour away from that judgement; system
 * colours are judged through PaletteColor's fixed table.
 */
#include "ui/look/Shading.h"

#include <algorithm>

#include "common/Global.h"
#include "ui/look/SystemColors.h"

namespace kv {
namespace {

constexpr int kHlsMax = 240;
constexpr int kRgbMax = 255;

}  // namespace

bool IsDarkColor(platform::TColor color) {
    const platform::TColor rgb = PaletteColor(color);
    const int r = platform::GetRValue(rgb);
    const int g = platform::GetGValue(rgb);
    const int b = platform::GetBValue(rgb);
    const int sum = std::max({r, g, b}) + std::min({r, g, b});
    // Rounded lightness: 0x7E7E7E gives 119, dark; 0x7F7F7F gives 120, not dark.
    const int lightness = (sum * kHlsMax + kRgbMax) / (2 * kRgbMax);
    return lightness < kHlsMax / 2;
}

platform::TColor ShadeColor(platform::TColor color, int d, platform::TColor judge) {
    return LightenColor(color, IsDarkColor(judge) ? -d : d);
}

}  // namespace kv
