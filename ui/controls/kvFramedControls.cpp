/*
 * Picks the memo's colours by focus and keeps the list box's hot index.
 */
#include "ui/controls/kvFramedControls.h"

#include "ui/look/Themes.h"

namespace kv {

TMemoColors MemoColors(const IKvTheme& theme, bool focused) {
    return {focused ? theme.GetEditFocusedBackground() : theme.GetEditUnfocusedBackground(), theme.GetEditFontColor()};
}

bool THotIndex::Set(int index) {
    // Any index below -1 counts as -1, so Set(-5) right after MouseLeft returns false.
    if (index < -1) index = -1;
    if (index == value_) return false;
    value_ = index;
    if (OnChange) OnChange(value_);
    return true;
}

}  // namespace kv
