#pragma once
// TkvMenuPanelSettings without windows: the check box of each button the user may show or hide,
// unchecking all, the columns of the check-box area, save and cancel. The dialog's widgets
// show these rows and hand the user's choices back.

#include <string>
#include <vector>

#include "ui/menupanel/kvMenuPanel.h"

namespace kv {

// One check box of the dialog (TMPS_CheckBox): the button it controls and its state.
struct TMPS_CheckBox {
    TkvMenuFlatButton* Button = nullptr;
    std::string Caption;
    std::string RepoName;
    bool Checked = false;
    bool Enabled = true;
    static constexpr int kHeight = 24;
    static constexpr TMargins kMargins{20, 5, 5, 20};
};

class TkvMenuPanelSettings {
public:
    static constexpr int kSaved = 1;
    static constexpr int kCancelled = 2;

    explicit TkvMenuPanelSettings(TkvMenuPanel& panel);

    TkvMenuPanel& MenuPanel() const { return panel_; }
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
    // Applies the check boxes to the buttons; the modal result.
    int Save();
    int Cancel() const { return kCancelled; }

private:
    TkvMenuPanel& panel_;
    std::vector<TMPS_CheckBox> checkBoxes_;
};

}  // namespace kv
