#pragma once
// TkvMenuPanelSettings without windows: the custom action slots, the check box of each button
// the user may show or hide, unchecking all, the columns of the check-box area, the actions a
// slot may take, save and cancel. The dialog's widgets show these rows and hand the user's
// choices back.

#include <functional>
#include <string>
#include <vector>

#include "ui/menupanel/kvMenuPanel.h"

namespace kv {

// One check box of the dialog (TMPS_CheckBox): the button it controls and its state.
struct TMPS_CheckBox {
    TkvMenuFlatButton* Button = nullptr;
    std::string Caption;
    std::string RepoName;
    std::uint32_t ImageColor = 0;
    bool Checked = false;
    bool Enabled = true;
    static constexpr int kHeight = 24;
    static constexpr TMargins kMargins{20, 5, 5, 20};
};

// One custom action slot: the action's name and the action once it is found.
struct TCustomActionSlot {
    std::string Name;
    TAction* Action = nullptr;
};

// A line of the form's main pop-up menu ("PM_Main"), as the host hands it over.
struct TMenuEntry {
    std::string Caption;
    bool Visible = true;
    TAction* Action = nullptr;
    std::vector<TMenuEntry> Items;
};

// An action a custom slot may take: its caption path and the action.
struct TAvailableAction {
    std::string Caption;
    TAction* Action = nullptr;
};

class TkvMenuPanelSettings {
public:
    static constexpr int kSaved = 1;
    static constexpr int kCancelled = 2;
    static constexpr char kNoAction[] = "Brak akcji";

    explicit TkvMenuPanelSettings(TkvMenuPanel& panel);

    TkvMenuPanel& MenuPanel() const { return panel_; }

    // --- custom actions
    std::vector<TCustomActionSlot>& CustomActions() { return customActions_; }
    // The slots as stored: the names joined by ';' (an empty name for an empty slot).
    std::string CustomActionsText() const;
    void SetCustomActionsText(const std::string& text);
    // The action of slot `index`: found by name on the panel's form when the slot names one that
    // is not attached yet; none for an empty slot, an unknown name or an index out of range.
    TAction* FindAction(int index);
    // The entries of the form's "PM_Main" menu; the host fills it (none: no actions to offer).
    std::function<std::vector<TMenuEntry>()> MainMenuEntries;
    // Visible items with enabled, visible actions that are not the standard data actions, as
    // "outer - inner" caption paths without "&", sorted.
    std::vector<TAvailableAction>& AvailableActions();
    // The choice of each slot in CustomActionImageNames order: an index into AvailableActions,
    // -1 for "Brak akcji".
    std::vector<int> CustomActionChoice;

    // --- the dialog's rows (built when the dialog is prepared)
    void Prepare();
    std::vector<TMPS_CheckBox>& CheckBoxes() { return checkBoxes_; }
    // "Odznacz wszystko": unchecks every enabled check box.
    void UncheckAll();
    // Column count of the check-box area and the options panel's top: the first count (1 to 5)
    // whose flowed check boxes end above the area's height less the options panel; 0 when none.
    struct TColumns {
        int Count = 0;
        int CheckBoxWidth = 0;
        int OptionsTop = 0;
    };
    [[nodiscard]] TColumns Columns(int areaWidth, int areaHeight, int optionsHeight) const;
    // The check boxes' bounds in the area, flowed left to right and wrapped at its width, each
    // `boxWidth` wide inside its margins.
    [[nodiscard]] std::vector<TRect> Flow(int areaWidth, int boxWidth) const;
    // Applies the slots and the check boxes to the panel; the modal result.
    int Save();
    int Cancel() const { return kCancelled; }

private:
    void BuildCheckBoxes();
    void BuildChoices();

    TkvMenuPanel& panel_;
    std::vector<TCustomActionSlot> customActions_;
    std::vector<TAvailableAction> available_;
    std::vector<TMPS_CheckBox> checkBoxes_;
};

}  // namespace kv
