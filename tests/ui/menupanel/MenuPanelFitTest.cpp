// Fitting: buttons that reach under the right side are hidden, offered in the hidden-buttons
// pop-up and shown again when room returns; the one-pass fitting hides what the step-by-step
// loop hides.
#include <gtest/gtest.h>

#include <random>

#include "tests/ui/menupanel/MenuPanelFixture.h"

namespace kv::test {
namespace {

struct Fit : MenuPanelFixture {
    // Twenty left buttons, a spacer after every fifth, one plain right-side button.
    void Toolbar() {
        for (int i = 1; i <= 20; ++i) {
            Button("b" + std::to_string(i), i * 10);
            if (i % 5 == 0) Spacer("s" + std::to_string(i), i * 10 + 1);
        }
        Button("right", -5);
    }
    std::vector<std::string> AutoHidden() { return Names(panel->AutomaticlyHiddenControls()); }
};

TEST_F(Fit, ANarrowPanelHidesItsLastLeftButtonsAndShowsTheHiddenButtonsButton) {
    Toolbar();
    LayOut(1000);
    EXPECT_TRUE(AutoHidden().empty());
    EXPECT_TRUE(LeftSideClearOfRightSide());

    LayOut(400);
    const auto hidden = AutoHidden();
    ASSERT_FALSE(hidden.empty());
    // The right-most go first, the spacer after b20 among them.
    EXPECT_EQ(hidden.front(), "s20");
    EXPECT_EQ(hidden[1], "b20");
    ASSERT_NE(panel->ShowAutoHiddenButton(), nullptr);
    EXPECT_TRUE(panel->ShowAutoHiddenButton()->Visible());
    EXPECT_EQ(panel->ShowAutoHiddenButton()->RepoName, "Drag List Down");
    EXPECT_TRUE(LeftSideClearOfRightSide());
    // A button hidden for want of room keeps the program's wish to show it.
    EXPECT_TRUE(static_cast<TkvMenuFlatButton*>(form.FindComponent("b20"))->InSettingsVisible);

    // The pop-up offers them left to right.
    const std::vector<std::string> popup = PopupLines(panel->HiddenButtonsPopupControls());
    std::vector<std::string> expected;
    for (TControl* c : panel->GetAllControls(0))
        if (panel->IsAutoHidden(*c)) expected.push_back(c->InheritsFrom("TkvSpaceBar") ? "-" : c->Name());
    EXPECT_EQ(popup, expected);
    // The hidden-buttons button's click hands that list to the pop-up, anchored to itself.
    std::vector<std::string> handed;
    TControl* anchor = nullptr;
    panel->OnPopup = [&](const std::vector<TControl*>& controls, TControl& at) {
        handed = PopupLines(controls);
        anchor = &at;
    };
    panel->ShowAutoHiddenButton()->Click();
    EXPECT_EQ(handed, expected);
    EXPECT_EQ(anchor, panel->ShowAutoHiddenButton());
    panel->OnPopup = nullptr;

    LayOut(1000);
    EXPECT_TRUE(AutoHidden().empty());
    EXPECT_TRUE(static_cast<TControl*>(form.FindComponent("b20"))->Visible());
}

TEST_F(Fit, NarrowingAWindowLaterFitsAgainWithoutAnExplicitPass) {
    // Only the first resize laid the panel out: a later narrowing left buttons under the right side.
    Toolbar();
    LayOut(1000);
    form.SetWidth(700);
    EXPECT_TRUE(LeftSideClearOfRightSide());
    form.SetWidth(400);
    EXPECT_TRUE(LeftSideClearOfRightSide());
    EXPECT_FALSE(AutoHidden().empty());
}

TEST_F(Fit, ADestroyedHiddenButtonLeavesTheLists) {
    Toolbar();
    LayOut(400);
    ASSERT_GE(panel->AutomaticlyHiddenControls().size(), 2u);
    delete panel->AutomaticlyHiddenControls()[1];
    EXPECT_EQ(panel->AutomaticlyHiddenControls().front()->Name(), "s20");
    EXPECT_EQ(panel->AutomaticlyHiddenControls()[1]->Name(), "b19");
    EXPECT_NE(panel->UserButtonsVisible().find("b19=1"), std::string::npos);
    LayOut(1000);
    EXPECT_TRUE(panel->AutomaticlyHiddenControls().empty());
}

TEST_F(Fit, NothingIsHiddenWhileTheRightSideStartsBelow150Pixels) {
    Toolbar();
    LayOut(170);  // right side at 170 - 3 - 22
    EXPECT_TRUE(AutoHidden().empty());
}

TEST_F(Fit, TheHiddenButtonsMenuEndsWithUserHiddenButtonsAndTheSettingsButton) {
    Toolbar();
    panel->SetShowSettingsButton(true);
    auto* userHidden = static_cast<TkvMenuFlatButton*>(form.FindComponent("b2"));
    userHidden->SetVisible(false);
    userHidden->InSettingsVisible = true;  // hidden by the user, not the program
    static_cast<TControl*>(form.FindComponent("b3"))->SetVisible(false);  // hidden by the program
    LayOut(400);
    const std::vector<TControl*> controls = panel->HiddenButtonsPopupControls();
    ASSERT_GE(controls.size(), 4u);
    EXPECT_EQ(controls.front(), panel->SettingsButton());  // listed last to first: at the bottom
    const std::vector<std::string> items = PopupLines(controls);
    ASSERT_EQ(items.size(), controls.size());
    EXPECT_EQ(items[items.size() - 3], "b2");
    EXPECT_EQ(items[items.size() - 2], "-");
    EXPECT_EQ(items.back(), panel->SettingsButton()->Hint);
    for (const std::string& item : items) EXPECT_NE(item, "b3");
}

// Random toolbars of buttons of several widths, spacers (some adjacent), nested panels and a
// right side, fitted both ways at several widths.
struct Outcome {
    std::vector<std::string> hidden;
    std::vector<std::string> hiddenSeparators;
    std::vector<int> lefts;
};

Outcome FitRandomPanel(unsigned seed, int width, TFitMethod method) {
    struct Host : MenuPanelFixture {
        void TestBody() override {}
    } host;
    host.panel->FitMethod = method;
    std::mt19937 random(seed);
    TkvMenuPanel* nested = nullptr;
    for (int i = 1; i <= 60; ++i) {
        const int kind = static_cast<int>(random() % 10);
        const std::string name = "c" + std::to_string(i);
        TkvMenuPanel* parent = nested && random() % 2 ? nested : nullptr;
        if (kind == 0) {
            nested = host.Nested(name, i * 10);
        } else if (kind <= 2) {
            host.Spacer(name, i * 10, parent);
        } else {
            // Right-side buttons only in the main panel: inside a nested panel they sit at its
            // edge, which moves with each pass.
            TkvMenuFlatButton* b = host.Button(name, kind == 9 && !parent ? -i : i * 10, parent);
            if (random() % 3 == 0) {
                b->KeepWidth = true;
                b->SetWidth(20 + static_cast<int>(random() % 60));
            }
        }
    }
    host.LayOut(width);
    Outcome outcome;
    outcome.hidden = MenuPanelFixture::Names(host.panel->AutomaticlyHiddenControls());
    outcome.hiddenSeparators = MenuPanelFixture::Names(host.panel->AutomaticlyHiddenSeparators());
    for (TControl* c : host.panel->GetAllControls(gacoVisibleOnly)) outcome.lefts.push_back(c->ScreenBounds().Left);
    EXPECT_TRUE(host.LeftSideClearOfRightSide()) << "seed " << seed << " width " << width;
    return outcome;
}

TEST(FitMethods, OnePassHidesExactlyWhatTheStepByStepLoopHides) {
    int panelsWithHidden = 0;
    for (unsigned seed = 1; seed <= 40; ++seed)
        for (int width : {300, 600, 900, 1400}) {
            const Outcome one = FitRandomPanel(seed, width, TFitMethod::OnePass);
            const Outcome step = FitRandomPanel(seed, width, TFitMethod::StepByStep);
            EXPECT_EQ(one.hidden, step.hidden) << "seed " << seed << " width " << width;
            EXPECT_EQ(one.hiddenSeparators, step.hiddenSeparators) << "seed " << seed << " width " << width;
            EXPECT_EQ(one.lefts, step.lefts) << "seed " << seed << " width " << width;
            if (!step.hidden.empty()) ++panelsWithHidden;
        }
    EXPECT_GT(panelsWithHidden, 40);  // the comparison covered panels that really hid buttons
}

}  // namespace
}  // namespace kv::test
