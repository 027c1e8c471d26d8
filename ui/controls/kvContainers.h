#pragma once
// The suite's plain containers and menus on the control tree: the tab sheet with its allowed
// rule, the notebook, the status bar, the bevel, the main menu with its custom bar colour, the
// pop-up menu and the menu item with its repository picture.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "ui/controls/Action.h"
#include "ui/controls/Control.h"

namespace kv {

class IKvTheme;

// A page of a page control. Its background is the theme's default panel colour. A sheet the
// host marks as not allowed cannot be shown: Visible and TabVisible ignore true, unless
// ForceTabVisible shows its tab regardless.
class TTabSheet : public TControl {
public:
    PLATFORM_COMPONENT_CLASS(TTabSheet, TControl)
    using TControl::TControl;

    bool Allowed() const { return allowed_; }
    // Refusing hides the sheet and its tab (unless its tab is forced).
    void SetAllowed(bool allowed);
    bool TabVisible() const { return tabVisible_ || ForceTabVisible; }
    void SetTabVisible(bool visible);
    bool ForceTabVisible = false;

protected:
    bool CanShow() const override { return allowed_; }

private:
    bool allowed_ = true;
    bool tabVisible_ = true;
};

// A tab sheet's background: the theme's default panel colour. (Apart from the sheet: the
// theme's unit has an alignment type of its own that cannot meet the control tree's.)
[[nodiscard]] platform::TColor TabSheetBackground(const IKvTheme& theme);

// Pages of which one shows at a time: the children are the pages, PageIndex the shown one.
class TkvNotebook : public TControl {
public:
    PLATFORM_COMPONENT_CLASS(TkvNotebook, TControl)
    using TControl::TControl;
    int PageIndex() const { return pageIndex_; }
    // Shows that page and hides the others; an index out of range changes nothing.
    void SetPageIndex(int index);

private:
    int pageIndex_ = -1;
};

class TkvStatusBar : public TControl {
public:
    PLATFORM_COMPONENT_CLASS(TkvStatusBar, TControl)
    using TControl::TControl;
    std::vector<std::string> Panels;  // the texts of its sections
};

class TkvBevel : public TControl {
public:
    PLATFORM_COMPONENT_CLASS(TkvBevel, TControl)
    using TControl::TControl;
};

// A menu item with a repository picture: RepoSize -1 means none.
class TkvMenuItem : public platform::TComponent {
public:
    PLATFORM_COMPONENT_CLASS(TkvMenuItem, platform::TComponent)
    using platform::TComponent::TComponent;

    std::string Caption;
    std::string RepoName;
    int RepoSize = -1;
    platform::TColor RepoColor = platform::clDefault;
    bool RepoColorize = false;
    TAction* Action = nullptr;
    // Run when the item is chosen and it has no action.
    std::function<void()> OnClick;
    bool Enabled = true;
    // The items below it, in order (owned by their owner).
    std::vector<TkvMenuItem*> Items;

    [[nodiscard]] bool HasRepoPicture() const { return !RepoName.empty() && RepoSize != -1; }
    // A separator line: the caption "-".
    [[nodiscard]] bool IsLine() const { return Caption == "-"; }
    // Runs the action, else the click handler.
    void Click() const { RunActionOrHandler(Action, OnClick); }
};

class TkvPopupMenu : public platform::TComponent {
public:
    PLATFORM_COMPONENT_CLASS(TkvPopupMenu, platform::TComponent)
    using platform::TComponent::TComponent;
    std::vector<TkvMenuItem*> Items;
};

// The window's menu bar: with DrawCustomColor the bar is filled with CustomColor.
class TkvMainMenu : public platform::TComponent {
public:
    PLATFORM_COMPONENT_CLASS(TkvMainMenu, platform::TComponent)
    using platform::TComponent::TComponent;
    std::vector<TkvMenuItem*> Items;
    platform::TColor CustomColor = platform::clDefault;
    bool DrawCustomColor = false;
    // The colour the bar is filled with; none when the platform paints it.
    [[nodiscard]] std::optional<platform::TColor> BarColor() const;
};

}  // namespace kv
