#pragma once
// Texts of the look's stored values: colours "$BBGGRR" (a system colour "$800000nn"), fonts
// "face;size;$BBGGRR;styles" with the styles as letters B, I, U, S. A text that is not such a
// value reads as none.

#include <optional>
#include <string>
#include <string_view>

#include "ui/look/LookFont.h"

namespace kv {

std::string ColorToText(platform::TColor color);
std::optional<platform::TColor> ColorFromText(std::string_view text);

std::string FontToText(const TkvFont& font);
std::optional<TkvFont> FontFromText(std::string_view text);

}  // namespace kv
