/*
 * Keeps the tab sheet's allowed rule, the notebook's single shown page and the main menu's
 * optional bar colour.
 */
#include "ui/controls/kvContainers.h"

namespace kv {

void TTabSheet::SetAllowed(bool allowed) {
    allowed_ = allowed;
    // Allowing again restores neither the sheet nor its tab.
    if (!allowed) {
        SetVisible(false);
        tabVisible_ = false;
    }
}

void TTabSheet::SetTabVisible(bool visible) {
    // Hiding the tab is always taken.
    if (visible && !allowed_) return;
    tabVisible_ = visible;
}

void TkvNotebook::SetPageIndex(int index) {
    if (index < 0 || index >= ControlCount()) return;
    pageIndex_ = index;
    for (int i = 0; i < ControlCount(); ++i) Controls(i)->SetVisible(i == index);
}

std::optional<platform::TColor> TkvMainMenu::BarColor() const {
    if (!DrawCustomColor) return std::nullopt;
    return CustomColor;
}

}  // namespace kv
