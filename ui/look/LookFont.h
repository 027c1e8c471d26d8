#pragma once
// A font of the look: the face, size and style of a TkvFontDef with its colour.

#include "platform/core/Color.h"
#include "ui/report/TextFormat.h"

namespace kv {

struct TkvFont {
    TkvFontDef Def;
    platform::TColor Color = platform::clWindowText;

    bool operator==(const TkvFont&) const = default;
};

// A font of `size` points in `name` and `color`, plain.
TkvFont MakeFont(std::string name, int size, platform::TColor color);

}  // namespace kv
