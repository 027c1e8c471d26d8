#pragma once
// The suite's flat one-pixel frame of edits, lists and combo boxes: its colour follows the
// control's state through the current theme. The widgets draw it after their own paint.

#include "platform/core/Color.h"

namespace kv {

class IKvTheme;

// What the frame's colour depends on.
struct TFlatFrameState {
    bool Focused = false;
    bool Enabled = true;
    bool ReadOnly = false;
    bool MouseInside = false;
};

// First match: focused, disabled or read-only, mouse inside, otherwise the normal edge.
[[nodiscard]] platform::TColor FlatFrameColor(const IKvTheme& theme, const TFlatFrameState& state);

}  // namespace kv
