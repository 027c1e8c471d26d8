#pragma once
// The shading rules of the themes: a colour moved lighter or darker by the same amount on each
// channel, the direction turned round when the judging colour is dark.

#include "platform/core/Color.h"

namespace kv {

// Lightness in the hue-lightness-saturation model (0..240) below half the maximum. System
// colours are judged by the suite's fixed palette.
bool IsDarkColor(platform::TColor color);

// Adds d to red, green and blue (clamped to 0..255), with d's sign turned round when `judge`
// is dark. System colours are resolved first.
platform::TColor ShadeColor(platform::TColor color, int d, platform::TColor judge);

}  // namespace kv
