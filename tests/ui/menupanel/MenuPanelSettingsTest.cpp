// The settings dialog's rows, its columns, save and cancel.
#include <gtest/gtest.h>

#include "tests/ui/menupanel/MenuPanelFixture.h"
#include "ui/menupanel/kvMenuPanelSettings.h"

namespace kv::test {
namespace {

// One button for each case the settings must handle: an action caption, a hint-only action, a
// plain button, an internal name, program-hidden, user-hidden, fixed and right-side.
struct Settings : MenuPanelFixture {
    TAction print{&form};
    TAction hintOnly{&form};
    Settings() {
        print.Caption = "Drukuj";
        print.RepoName = "Printer";
        // A caption of only spaces counts as empty, so the action's hint is offered as the box
        // caption.
        hintOnly.Caption = "  ";
        hintOnly.Hint = "Podpowiedź akcji";
        Button("bPrint", 1)->Action = &print;
        Button("bHint", 2)->Action = &hintOnly;
        Button("bPlain", 3);                         // caption from its hint
        Button("KV_Internal", 4);                    // never offered
        Button("bProgramHid", 5)->SetVisible(false);  // hidden by the program: not offered
        auto* userHid = Button("bUserHid", 6);
        userHid->SetVisible(false);
        // Hidden but marked InSettingsVisible, which makes it hidden by the user, so it is still
        // offered, unchecked.
        userHid->InSettingsVisible = true;
        Button("bFixed", 7)->CanBeHideByUser = false;
        Button("right", -5);
        panel->SetShowSettingsButton(true);
    }
    static std::vector<std::string> Captions(TkvMenuPanelSettings& s) {
        std::vector<std::string> out;
        for (const TMPS_CheckBox& box : s.CheckBoxes()) out.push_back(box.Caption);
        return out;
    }
};

// Boxes follow the menu order, with the right button last. bUserHid at index 3 starts unchecked
// and bFixed at index 4 is disabled.
TEST_F(Settings, OffersTheButtonsTheProgramShowsWithCaptionsAndStates) {
    LayOut(800);
    TkvMenuPanelSettings settings(*panel);
    EXPECT_EQ(Captions(settings),
              (std::vector<std::string>{"Drukuj", "Podpowiedź akcji", "bPlain", "bUserHid", "bFixed", "right"}));
    const auto& boxes = settings.CheckBoxes();
    EXPECT_EQ(boxes[0].RepoName, "Printer");
    EXPECT_TRUE(boxes[0].Checked);
    EXPECT_FALSE(boxes[3].Checked);
    EXPECT_FALSE(boxes[4].Enabled);

    settings.UncheckAll();
    EXPECT_FALSE(boxes[0].Checked);
    EXPECT_TRUE(boxes[4].Checked);  // not the user's to change
}

// Cancel returns kCancelled and applies nothing. Save applies the checks: bPrint is hidden and
// marked as hidden by the user, bUserHid is shown again, and UserButtonsVisible now holds
// bPrint=0.
TEST_F(Settings, SaveAppliesTheChecksAndCancelChangesNothing) {
    LayOut(800);
    {
        TkvMenuPanelSettings settings(*panel);
        settings.CheckBoxes()[0].Checked = false;
        EXPECT_EQ(settings.Cancel(), TkvMenuPanelSettings::kCancelled);
    }
    EXPECT_TRUE(static_cast<TControl*>(form.FindComponent("bPrint"))->Visible());

    TkvMenuPanelSettings settings(*panel);
    settings.CheckBoxes()[0].Checked = false;  // bPrint
    settings.CheckBoxes()[3].Checked = true;   // bUserHid
    EXPECT_EQ(settings.Save(), TkvMenuPanelSettings::kSaved);
    auto* printButton = static_cast<TkvMenuFlatButton*>(form.FindComponent("bPrint"));
    EXPECT_FALSE(printButton->Visible());
    EXPECT_TRUE(printButton->InSettingsVisible);
    EXPECT_TRUE(static_cast<TControl*>(form.FindComponent("bUserHid"))->Visible());
    EXPECT_EQ(panel->UserButtonsVisible().find("bPrint=0") != std::string::npos, true);
}

// Thirty extra buttons at width 400 force auto-hiding. Unchecking the last auto-hidden one and
// saving turns it into a user-hidden button that the auto-hidden list no longer holds.
TEST_F(Settings, AnAutoHiddenButtonUncheckedStaysHiddenAndLeavesTheHiddenList) {
    for (int i = 10; i < 40; ++i) Button("x" + std::to_string(i), i);
    LayOut(400);
    ASSERT_FALSE(panel->AutomaticlyHiddenControls().empty());
    TControl* hidden = panel->AutomaticlyHiddenControls().back();
    TkvMenuPanelSettings settings(*panel);
    for (TMPS_CheckBox& box : settings.CheckBoxes())
        if (box.Button == hidden) {
            EXPECT_TRUE(box.Checked);  // auto-hidden counts as shown
            box.Checked = false;
        }
    settings.Save();
    EXPECT_FALSE(panel->IsAutoHidden(*hidden));
    EXPECT_FALSE(hidden->Visible());
}

TEST_F(Settings, ColumnsGrowUntilTheCheckBoxesEndAboveTheOptionsPanel) {
    for (int i = 10; i < 40; ++i) Button("x" + std::to_string(i), i);
    LayOut(800);
    TkvMenuPanelSettings settings(*panel);
    const std::size_t n = settings.CheckBoxes().size();
    // 36 boxes: six from the fixture plus the 30 added here.
    ASSERT_EQ(n, 36u);
    // One row is 5 + 24 + 20 = 49 high; a row of 700 holds 700 / (700 / k - 50 + 25) boxes
    // (six of the narrow boxes of five columns).
    struct Case {
        int height;
        int columns;
    };
    // Each height is 43 above a whole number of 49-pixel rows. With 3 columns, perRow = 700 / (233
    // - 25) = 3, so 36 boxes make 12 rows. One pixel less than the 5-column height leaves no fit,
    // and the count is 0.
    const Case cases[] = {{49 * 36 + 43, 1}, {49 * 18 + 43, 2}, {49 * 12 + 43, 3}, {49 * 6 + 43, 5}, {49 * 6 + 42, 0}};
    for (const Case& c : cases) {
        const auto columns = settings.Columns(700, c.height, 42);
        EXPECT_EQ(columns.Count, c.columns) << c.height;
        if (c.columns) {
            // For 3 columns the box width is 700 / 3 - 50 = 183.
            EXPECT_EQ(columns.CheckBoxWidth, 700 / c.columns - 50);
            const int perRow = 700 / (700 / c.columns - 25);
            // OptionsTop is the row count times 49, e.g. 12 x 49 = 588 for 3 columns.
            EXPECT_EQ(columns.OptionsTop, 49 * static_cast<int>((n + perRow - 1) / perRow));
        }
    }
}

}  // namespace
}  // namespace kv::test
