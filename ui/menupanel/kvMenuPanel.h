#pragma once
// TkvMenuPanel: the toolbar of every suite window, computed on the control tree. It orders its
// children by MenuOrder (negative numbers on the right), lays them out with our own alignment,
// hides the buttons that do not fit (offering them in a pop-up), moves marked right-side
// buttons into the "Menu" pop-up and keeps the user's visibility choices as text.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "ui/controls/RepoImageHooks.h"
#include "ui/controls/kvControls.h"

namespace kv {

class TkvMenuPanel;

class TkvMenuFlatButton : public TkvPngSpeedButton {
public:
    PLATFORM_COMPONENT_CLASS(TkvMenuFlatButton, TkvPngSpeedButton)
    explicit TkvMenuFlatButton(platform::TComponent* owner = nullptr);

    bool KeepWidth = false;
    bool LockVisibleChangedEvent = true;
    bool PreventParentPopup = true;
    bool InSettingsVisible = true;
    bool UserVisible = true;
    bool CanBeHideByUser = true;
    bool ToPopup = false;

    // Changes the visibility keeping InSettingsVisible (the panel's fitting and its own hiding).
    void SetVisibleKeepingSettings(bool visible);

protected:
    void VisibleChanged() override;

private:
    int keepSettings_ = 0;
};

// The menu order of any control (the "MenuOrder" property, 0 when it has none).
int MenuOrderOf(const TControl& control);
void SetMenuOrder(TControl& control, int order);

enum TGetAllControlsOption : unsigned {
    gacoVisibleOnly = 1,
    gacoRightControls = 2,
    gacoLeftControls = 4,
    gacoButtonsOnly = 8,
};
using TGetAllControlsOptions = unsigned;

enum class TMenuSide { Left, Right };

// How the fitting finds the buttons to hide: in one pass over the sorted edges, or step by step
// recomputing the extent after each hidden button (the reference the one pass must agree with).
enum class TFitMethod { OnePass, StepByStep };

// One child in layout order: its side and the magnitude that orders it on that side.
struct TMenuOrderKey {
    TMenuSide Side = TMenuSide::Left;
    std::int64_t Magnitude = 0;
    TControl* Control = nullptr;
    // Aligned to the right edge: its own MenuOrder is negative (a spacer under
    // AllSeparatorsToRight keeps this although it sorts on the left).
    bool AlignRight = false;
};

class TkvMenuPanelSettings;

class TkvMenuPanel : public TkvPanel {
public:
    PLATFORM_COMPONENT_CLASS(TkvMenuPanel, TkvPanel)
    explicit TkvMenuPanel(platform::TComponent* owner = nullptr);
    ~TkvMenuPanel() override;

    // --- properties
    bool MenuOrderSet() const { return menuOrderSet_; }
    void SetMenuOrderSet(bool value);
    bool Win10Look() const { return win10Look_; }
    void SetWin10Look(bool value);
    bool VisibleWhenOnlySeparators() const { return visibleWhenOnlySeparators_; }
    void SetVisibleWhenOnlySeparators(bool value);
    bool AutoSize = true;
    bool RebuildOnChangeButtonVisibility = true;
    bool RightControlToPopup = true;
    bool AllSeparatorsToRight = false;
    bool ForceNextReorder = false;
    TFitMethod FitMethod = TFitMethod::OnePass;
    std::function<void(TkvMenuPanel&)> OnAfterReorder;
    bool ShowSettingsButton() const { return settingsButton_ != nullptr; }
    void SetShowSettingsButton(bool value);
    TkvMenuFlatButton* SettingsButton() const { return settingsButton_; }
    TkvMenuFlatButton* ShowAutoHiddenButton() const { return autoHiddenButton_; }
    TkvMenuFlatButton* RightMenuButton() const { return rightMenuButton_; }
    const std::vector<TControl*>& AutomaticlyHiddenControls() const { return autoHidden_; }
    const std::vector<TControl*>& AutomaticlyHiddenSeparators() const { return hiddenSeparators_; }
    const std::vector<TControl*>& RightPopupControls() const { return rightPopup_; }
    // The settings dialog's run; the host's binding sets it (returns 1 saved, 2 cancelled).
    std::function<int(TkvMenuPanel&)> ShowSettings;
    // Shows the pop-up of a list of controls anchored to a control (the binding hands them to
    // TControlPopup); the hidden-buttons and "Menu" buttons call it with their lists, never with
    // an empty one.
    std::function<void(const std::vector<TControl*>& controls, TControl& anchor)> OnPopup;
    // Told after the settings dialog saved (the host stores the choices).
    std::function<void(TkvMenuPanel&)> OnSettingsSaved;
    // The settings object (owned): the custom action slots and the dialog's check boxes.
    TkvMenuPanelSettings& Settings() { return *settings_; }
    bool CustomActionsEnabled = false;
    // The custom actions' nested panel and its slot buttons (none until the first pass with
    // CustomActionsEnabled).
    TkvMenuPanel* CustomActionsPanel() const { return customPanel_; }
    const std::vector<TkvMenuFlatButton*>& CustomActionButtons() const { return customButtons_; }

    // --- operations
    TkvMenuPanel& MainPanel();
    bool IsMainPanel() const;
    int DefaultHeight();
    bool CanReorder() const;
    // Whether a layout pass would run now (CanReorder plus the active form or ForceNextReorder).
    bool MayReorder();
    std::vector<TControl*> GetAllControls(TGetAllControlsOptions options);
    bool IsAutoHidden(const TControl& control) const;
    // The children of this panel in layout order (invisible ones too when asked).
    std::vector<TMenuOrderKey> CollectChildren(bool includeInvisible);
    // The layout pass (skipped when it may not run).
    void Reorder();
    void RefreshAll();
    void ReorganizeNonFitButtons();
    void UpdateShowAutoHiddenButton();
    void UpdateVisibleIgnoreSettings(bool visible);
    // The custom actions' panel built once and its buttons resolved from the settings' slots.
    void GetCustomActions();
    // The user's visibility choices as name=1/0 lines.
    std::string UserButtonsVisible();
    void SetUserButtonsVisible(const std::string& text);
    // The controls the hidden-buttons pop-up hands to TControlPopup, which lists them last to
    // first: read from the end, the auto-hidden controls left to right, the buttons the user hid,
    // then a separator and the settings button. Empty when there is nothing to offer.
    std::vector<TControl*> HiddenButtonsPopupControls();
    // Hides or shows a control by fitting (kept out of InSettingsVisible, remembered as hidden).
    void AutoHide(TControl& control);
    void AutoShow(TControl& control);
    // Drops a control from the auto-hidden list without showing it (the user hid it).
    void ForgetAutoHidden(TControl& control);

protected:
    void VisibleChanged() override;
    void Resized(int oldWidth, int oldHeight) override;
    // A control destroyed while remembered leaves every list.
    void DescendantDestroyed(TControl* control) override;

private:
    friend class TMenuFitting;
    std::int64_t OrderOf(TControl& child);
    int LayoutChildren();
    void MoveRightPopupButtons(std::vector<TMenuOrderKey>& list);
    void HideAdjacentSeparators(bool& changed);
    void EnsureAutoHiddenButton();
    void EnsureRightMenuButton();
    void ShowPopup(const std::vector<TControl*>& controls, TControl& anchor);
    void FitParentHeights();

    bool menuOrderSet_ = false;
    bool win10Look_ = false;
    bool visibleWhenOnlySeparators_ = false;
    int bufferedDefaultHeight_ = 0;
    int orderCounter_ = 0;
    int relayoutDepth_ = 0;
    bool inLayout_ = false;
    std::vector<TControl*> autoHidden_;
    std::unordered_set<const TControl*> autoHiddenSet_;  // the same controls, for lookups
    std::vector<TControl*> hiddenSeparators_;
    std::vector<TControl*> rightPopup_;
    TkvMenuFlatButton* settingsButton_ = nullptr;
    TkvMenuPanel* autoHiddenPanel_ = nullptr;
    TkvMenuFlatButton* autoHiddenButton_ = nullptr;
    TkvMenuFlatButton* rightMenuButton_ = nullptr;
    TkvSpaceBar* rightMenuSpacer_ = nullptr;
    TkvSpaceBar* rightPopupSeparator_ = nullptr;
    TkvSpaceBar* hiddenPopupSpacer_ = nullptr;
    TkvMenuPanel* customPanel_ = nullptr;
    std::vector<TkvMenuFlatButton*> customButtons_;
    std::unique_ptr<TkvMenuPanelSettings> settings_;
};

}  // namespace kv
