#pragma once
// The current theme's default picture colour ($BBGGRR), without the theme's headers (they
// declare their own alignment type beside the control tree's).

#include <cstdint>

namespace kv {

std::uint32_t ThemeDefaultImageColor();

}  // namespace kv
