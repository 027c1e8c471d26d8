/*
 * Picks a flat frame's edge colour from the theme: focus wins, then disabled or read-only, then
 * mouse hover, and otherwise normal.
 */
#include "ui/controls/FlatFrame.h"

#include "ui/look/Themes.h"

namespace kv {

platform::TColor FlatFrameColor(const IKvTheme& theme, const TFlatFrameState& state) {
    if (state.Focused) return theme.GetEdgeFocusedColor();
    if (!state.Enabled || state.ReadOnly) return theme.GetEdgeDisabledColor();
    if (state.MouseInside) return theme.GetEdgeHotColor();
    return theme.GetEdgeNormalColor();
}

}  // namespace kv
