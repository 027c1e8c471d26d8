#include "ui/menupanel/kvMenuPanelSettings.h"

#include "platform/core/TextCase.h"

namespace kv {

TkvMenuPanelSettings::TkvMenuPanelSettings(TkvMenuPanel& panel) : panel_(panel) {
    for (TControl* c : panel_.GetAllControls(gacoButtonsOnly)) {
        auto* b = static_cast<TkvMenuFlatButton*>(c);
        if (!b->InSettingsVisible) continue;  // hidden by the program
        if (platform::AnsiLowerCase(b->Name()).starts_with("kv_")) continue;
        if (b == panel_.SettingsButton() || b == panel_.ShowAutoHiddenButton() || b == panel_.RightMenuButton())
            continue;
        TMPS_CheckBox box;
        box.Button = b;
        if (b->Action) {
            box.Caption = platform::Trim(b->Action->Caption).empty() ? b->Action->Hint : b->Action->Caption;
        } else {
            box.Caption = b->Hint;
        }
        box.RepoName = !b->RepoName.empty() ? b->RepoName : (b->Action ? b->Action->RepoName : std::string());
        box.Checked = b->Visible() || panel_.IsAutoHidden(*b);
        box.Enabled = b->CanBeHideByUser;
        checkBoxes_.push_back(std::move(box));
    }
}

void TkvMenuPanelSettings::UncheckAll() {
    for (TMPS_CheckBox& box : checkBoxes_)
        if (box.Enabled) box.Checked = false;
}

TkvMenuPanelSettings::TColumns TkvMenuPanelSettings::Columns(int areaWidth, int areaHeight, int optionsHeight) const {
    const TMargins m = TMPS_CheckBox::kMargins;
    for (int columns = 1; columns <= 5; ++columns) {
        const int width = areaWidth / columns - 50;
        // The flow panel places the boxes left to right and wraps at its width.
        int x = 0;
        int y = 0;
        int bottom = 0;
        for (std::size_t i = 0; i < checkBoxes_.size(); ++i) {
            const int outer = m.Left + width + m.Right;
            if (x > 0 && x + outer > areaWidth) {
                x = 0;
                y = bottom;
            }
            bottom = std::max(bottom, y + m.Top + TMPS_CheckBox::kHeight + m.Bottom);
            x += outer;
        }
        if (bottom < areaHeight - optionsHeight) return {columns, width, bottom};
    }
    return {0, areaWidth / 5 - 50, 0};
}

int TkvMenuPanelSettings::Save() {
    for (TMPS_CheckBox& box : checkBoxes_) {
        TkvMenuFlatButton& b = *box.Button;
        if (panel_.IsAutoHidden(b) && !box.Checked) {
            panel_.ForgetAutoHidden(b);  // stays hidden, now by the user's choice
        } else {
            b.LockVisibleChangedEvent = false;
            b.SetVisible(box.Checked);
            b.LockVisibleChangedEvent = true;
        }
        b.InSettingsVisible = true;
    }
    return kSaved;
}

}  // namespace kv
