/*
 * Builds the shared pop-up menu from a list of controls. Build clears the previous menu and calls
 * ItemFor on each control in reverse order. ItemFor turns speed buttons into items and spacers
 * into separators, and CopyOf deep-copies each button's own pop-up items. imagesSize_ tracks the
 * largest picture size met along the way.
 */
#include "ui/controls/ControlPopup.h"

#include <algorithm>

#include "ui/controls/RepoImageHooks.h"
#include "ui/controls/kvControls.h"

namespace kv {

TControlPopup& TControlPopup::Instance() {
    // Function-local static, created on first use and shared by every caller.
    static TControlPopup popup;
    return popup;
}

TControlPopup::TControlPopup() : menu_(std::make_unique<TkvPopupMenu>()) {}

TControlPopup::~TControlPopup() = default;

void TControlPopup::Clear() {
    // A fresh menu replaces the old one, so the previous build's items go with it.
    menu_ = std::make_unique<TkvPopupMenu>();
    anchor_ = nullptr;
    imagesSize_ = 0;
}

bool TControlPopup::Build(const std::vector<TControl*>& controls, const TControl* anchor,
                          TRepoImageSize anchorSize) {
    Clear();
    if (controls.empty() || !anchor) return false;
    anchor_ = anchor;
    const int size = PixelSize(anchorSize);
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        if (TkvMenuItem* item = ItemFor(**it, size)) menu_->Items.push_back(item);
    // Clearing again resets anchor_, so a false result leaves no anchor behind.
    if (menu_->Items.empty()) {
        Clear();
        return false;
    }
    return true;
}

TkvMenuItem* TControlPopup::ItemFor(const TControl& control, int pixelSize) {
    // Spacers are tested first; any other control that is not a speed button gives no line.
    if (control.Is<TkvSpaceBar>()) {
        auto* line = new TkvMenuItem(menu_.get());
        line->Caption = "-";
        return line;
    }
    if (!control.Is<TkvSpeedButton>()) return nullptr;
    const auto& button = static_cast<const TkvSpeedButton&>(control);
    auto* item = new TkvMenuItem(menu_.get());
    item->Action = button.Action;
    if (!button.Action) item->OnClick = button.OnClick;
    // The caption falls back from the action's caption to the button's caption and then to its
    // hint.
    if (button.Action && !button.Action->Caption.empty())
        item->Caption = button.Action->Caption;
    else if (!button.Caption.empty())
        item->Caption = button.Caption;
    else
        item->Caption = button.Hint;
    // The item is disabled when either the button or its action is disabled.
    item->Enabled = button.Enabled() && (!button.Action || button.Action->Enabled);
    item->RepoName = !button.RepoName.empty() ? button.RepoName
                     : button.Action          ? button.Action->RepoName
                                              : std::string();
    if (!item->RepoName.empty()) {
        item->RepoSize = pixelSize;
        item->RepoColorize = true;
        item->RepoColor = static_cast<platform::TColor>(TMenuPanelHooks::ImageColor(item->RepoName));
        imagesSize_ = std::max(imagesSize_, pixelSize);
    }
    if (button.PopupMenu)
        for (const TkvMenuItem* sub : button.PopupMenu->Items) item->Items.push_back(CopyOf(*sub));
    return item;
}

TkvMenuItem* TControlPopup::CopyOf(const TkvMenuItem& source) {
    auto* copy = new TkvMenuItem(menu_.get());
    copy->Caption = source.Caption;
    copy->RepoName = source.RepoName;
    copy->RepoSize = source.RepoSize;
    copy->RepoColor = source.RepoColor;
    copy->RepoColorize = source.RepoColorize;
    copy->Action = source.Action;
    copy->OnClick = source.OnClick;
    copy->Enabled = source.Enabled;
    // Sub-items keep their own RepoSize, which may exceed the anchor's size and so raise
    // ImagesSize.
    if (copy->HasRepoPicture()) imagesSize_ = std::max(imagesSize_, copy->RepoSize);
    for (const TkvMenuItem* sub : source.Items) copy->Items.push_back(CopyOf(*sub));
    return copy;
}

}  // namespace kv
