/*
 * Gives the current theme's default image colour as an unsigned 32-bit value.
 */
#include "ui/menupanel/ThemeImageColor.h"

#include "ui/look/Themes.h"

namespace kv {

std::uint32_t ThemeDefaultImageColor() { return static_cast<std::uint32_t>(CurrentTheme().GetDefaultImageColor()); }

}  // namespace kv
