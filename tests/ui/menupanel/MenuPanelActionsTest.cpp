// Custom action slots, the host's picture hooks, RefreshAll, the reorder conditions and the
// rules for buttons that change visibility outside the fitting.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/ui/menupanel/MenuPanelFixture.h"
#include "ui/menupanel/kvMenuPanelSettings.h"

namespace kv::test {
namespace {

// Image service stub: it reports a fixed repository size, or throws when fail is set, and never
// returns an image.
struct FixedImages : IRepoImageService {
    int size = 32;
    bool fail = false;
    std::string GetImage(const std::string&, int) override { return {}; }
    int GetRepoSize(const TControl&) override {
        if (fail) throw std::runtime_error("no repository");
        return size;
    }
};

struct Actions : MenuPanelFixture {
    TAction print{&form};
    TAction mail{&form};
    Actions() {
        print.SetName("A_Print");
        print.Hint = "Drukuj zestawienie";
        mail.SetName("A_Mail");
        mail.Hint = "Wyślij";
        Button("b1", 1);
        Button("right", -5);
        panel->CustomActionsEnabled = true;
    }
};

TEST_F(Actions, SlotsShowTheirActionsAndTheEmptyOrUnknownOnesStayHidden) {
    FixedImages images;
    // The scope installs the image service and three image names, one per slot, and restores the
    // previous hooks when it ends.
    const TMenuPanelHooksScope hooks(&images, nullptr, {"Printer", "Help w10", "Minus w10"});
    // Three slots: one resolves to A_Print, one is empty and one names no action.
    panel->Settings().SetCustomActionsText("A_Print;;Nieznana");
    LayOut(800);

    TkvMenuPanel* custom = panel->CustomActionsPanel();
    ASSERT_NE(custom, nullptr);
    // The slot panel takes order 1995 and its slot buttons take orders 2, 3 and 4.
    EXPECT_EQ(MenuOrderOf(*custom), 1995);
    EXPECT_TRUE(custom->Visible());
    const auto& buttons = panel->CustomActionButtons();
    ASSERT_EQ(buttons.size(), 3u);
    struct Expected {
        std::string repo;
        int order;
        bool shown;
    };
    // Each slot takes the image name at its own position. Only a slot whose action resolved is
    // shown and enabled.
    const Expected expected[] = {{"Printer", 2, true}, {"Help w10", 3, false}, {"Minus w10", 4, false}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons[i]->RepoName, expected[i].repo);
        EXPECT_EQ(MenuOrderOf(*buttons[i]), expected[i].order);
        EXPECT_EQ(buttons[i]->Visible(), expected[i].shown);
        EXPECT_EQ(buttons[i]->Enabled(), expected[i].shown);
    }
    EXPECT_EQ(buttons[0]->Action, &print);
    // The caption is a single space, the hint comes from the action, and 32 is the size the stub
    // reports.
    EXPECT_EQ(buttons[0]->Caption, " ");
    EXPECT_EQ(buttons[0]->Hint, "Drukuj zestawienie");
    EXPECT_EQ(buttons[0]->RepoSize, 32);
    // The slots are the program's, not the user's: neither written nor offered.
    EXPECT_EQ(panel->UserButtonsVisible().find("CustomAction"), std::string::npos);

    // Emptied slots hide the whole panel at the next pass.
    panel->Settings().SetCustomActionsText(";;");
    LayOut(801);
    EXPECT_FALSE(custom->Visible());
    EXPECT_FALSE(buttons[0]->Visible());
}

TEST_F(Actions, FindActionResolvesByNameOnlyWhenNotAttached) {
    TkvMenuPanelSettings& s = panel->Settings();
    // "a_print" still finds A_Print, so names are matched without regard to case.
    s.SetCustomActionsText("a_print;;Nieznana;A_Mail");
    struct Case {
        int index;
        TAction* action;
    };
    // Indexes outside the four slots, the empty slot and the unknown name all give nullptr.
    const Case cases[] = {{-1, nullptr}, {0, &print}, {1, nullptr}, {2, nullptr}, {3, &mail}, {4, nullptr}};
    for (const Case& c : cases) EXPECT_EQ(s.FindAction(c.index), c.action) << c.index;
    // FindAction also attaches the action it resolves to the slot.
    EXPECT_EQ(s.CustomActions()[0].Action, &print);
    // A slot naming another action now drops the attached one.
    s.CustomActions()[0].Name = "A_Mail";
    EXPECT_EQ(s.FindAction(0), &mail);
    EXPECT_EQ(s.CustomActionsText(), "A_Mail;;Nieznana;A_Mail");
}

TEST_F(Actions, TheDialogOffersMenuActionsAndSaveStoresTheChosenSlots) {
    const TMenuPanelHooksScope hooks(nullptr, nullptr, {"Printer", "Help w10"});
    TAction standard(&form), disabled(&form), hiddenItem(&form);
    standard.SetName("AD_Popraw");
    disabled.SetName("A_Disabled");
    disabled.Enabled = false;
    hiddenItem.SetName("A_Hidden");
    TkvMenuPanelSettings& s = panel->Settings();
    // Only visible, enabled menu entries are offered. Submenu items are captioned "parent - item"
    // with the '&' dropped, and AD_Popraw is left out as well, as the size check shows.
    s.MainMenuEntries = [&] {
        return std::vector<TMenuEntry>{
            {"&Wydruki", true, nullptr, {{"Zestawienie", true, &print, {}}, {"Popraw", true, &standard, {}}}},
            {"Poczta", true, &mail, {}},
            {"Wyłączona", true, &disabled, {}},
            {"Ukryta", false, &hiddenItem, {}},
        };
    };
    s.SetCustomActionsText(";A_Mail");
    LayOut(800);
    s.Prepare();
    ASSERT_EQ(s.AvailableActions().size(), 2u);
    EXPECT_EQ(s.AvailableActions()[0].Caption, "Poczta");
    EXPECT_EQ(s.AvailableActions()[1].Caption, "Wydruki - Zestawienie");
    // Each slot's choice is an index into AvailableActions, with -1 for an empty slot: ";A_Mail"
    // gives {-1, 0} because Poczta is entry 0.
    EXPECT_EQ(s.CustomActionChoice, (std::vector<int>{-1, 0}));

    // Choice 1 is "Wydruki - Zestawienie", so Save turns slot 0 into A_Print and slot 1 into an
    // empty name.
    s.CustomActionChoice = {1, -1};
    EXPECT_EQ(s.Save(), TkvMenuPanelSettings::kSaved);
    EXPECT_EQ(s.CustomActionsText(), "A_Print;");
    EXPECT_EQ(s.CustomActions()[0].Action, &print);
}

TEST_F(Actions, AFailingPassResumesDrawingAndClearsForceNextReorder) {
    FixedImages images;
    images.fail = true;
    const TMenuPanelHooksScope hooks(&images, nullptr, {"Printer"});
    panel->Settings().SetCustomActionsText("A_Print");
    int after = 0;
    panel->OnAfterReorder = [&](TkvMenuPanel&) { ++after; };
    panel->Loading = false;
    form.Active = false;
    panel->ForceNextReorder = true;
    // With the form inactive and ForceNextReorder set, the call still reaches the image service,
    // which throws. The pass must still release the drawing lock and clear the flag.
    EXPECT_THROW(panel->Reorder(), std::runtime_error);
    EXPECT_FALSE(panel->DrawLocked());
    EXPECT_FALSE(panel->ForceNextReorder);
    EXPECT_EQ(after, 0);  // no pass was performed

    images.fail = false;
    form.Active = true;
    panel->Reorder();
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(panel->DrawLocked());
}

TEST_F(Actions, PictureHooksGiveTheirDefaultsWhileAbsent) {
    ASSERT_EQ(TMenuPanelHooks::RepoImageService, nullptr);
    // With no service installed, the repository size defaults to 24 and images are empty.
    EXPECT_EQ(TMenuPanelHooks::RepoSize(*panel), 24);
    EXPECT_TRUE(TMenuPanelHooks::Image("Printer", 24).empty());
    EXPECT_TRUE(TMenuPanelHooks::CustomActionImageNames.empty());
    LayOut(800);
    EXPECT_EQ(panel->CustomActionButtons().size(), 0u);  // no slots without names
    {
        FixedImages images;
        const TMenuPanelHooksScope hooks(&images, nullptr, {"Printer"});
        EXPECT_EQ(TMenuPanelHooks::RepoSize(*panel), 32);
    }
    EXPECT_EQ(TMenuPanelHooks::RepoImageService, nullptr);  // put back by the scope
}

TEST_F(Actions, CanReorderNeedsAVisibleFormAndNoLoading) {
    struct Case {
        bool loading;
        bool onForm;
        bool formVisible;
        bool expected;
    };
    // Only a panel that is not loading and sits on a visible form can reorder; each other case
    // fails on one condition alone.
    const Case cases[] = {
        {false, true, true, true}, {true, true, true, false}, {false, true, false, false}, {false, false, true, false}};
    for (const Case& c : cases) {
        TCustomForm other;
        TkvMenuPanel p(nullptr);
        p.SetParent(c.onForm ? static_cast<TControl*>(&other) : nullptr);
        other.SetVisible(c.formVisible);
        p.Loading = c.loading;
        EXPECT_EQ(p.CanReorder(), c.expected) << c.loading << c.onForm << c.formVisible;
        // p is detached from the form before the loop body ends.
        p.SetParent(nullptr);
    }
}

TEST_F(Actions, RefreshAllRaisesTheHostPanelToTheDefaultHeight) {
    TkvPanel host(&form);
    host.SetParent(&form);
    host.SetBounds(0, 0, 600, 20);
    panel->SetParent(&host);
    panel->SetAlign(TAlign::alLeft);
    panel->Loading = false;
    panel->RefreshAll();
    // The host starts 20 pixels high; RefreshAll gives the left-aligned panel its 36-pixel default
    // and the host grows to hold it.
    EXPECT_EQ(panel->Height(), 36);
    EXPECT_GE(host.Height(), 36);
    // The panel goes back to the form before host, a local, is destroyed while the panel, which
    // the form owns, lives on.
    panel->SetParent(&form);
}

TEST_F(Actions, AButtonShownWhileItsPanelIsHiddenBringsThePanelBack) {
    TkvMenuPanel* nested = Nested("nested", 5);
    TkvMenuFlatButton* inner = Button("inner", 1, nested);
    inner->SetVisible(false);
    LayOut(800);
    ASSERT_FALSE(nested->Visible());  // nothing visible inside

    // LockVisibleChangedEvent stays set after creation, so this change has no effect on the nested
    // panel. Clearing the lock lets the next show bring the panel back and mark the button as
    // wanted in the settings.
    inner->SetVisible(true);  // the program's change, but the button is locked after creation
    EXPECT_FALSE(nested->Visible());
    inner->SetVisible(false);
    inner->LockVisibleChangedEvent = false;
    inner->SetVisible(true);
    EXPECT_TRUE(nested->Visible());
    EXPECT_TRUE(inner->InSettingsVisible);

    // With the main panel's rebuild switched off nothing comes back.
    nested->UpdateVisibleIgnoreSettings(false);
    inner->SetVisible(false);
    // The nested panel now depends on the main panel's rebuild, and switching that off leaves it
    // hidden.
    panel->RebuildOnChangeButtonVisibility = false;
    inner->SetVisible(true);
    EXPECT_FALSE(nested->Visible());
}

TEST_F(Actions, UpdateVisibleIgnoreSettingsKeepsEveryButtonsSetting) {
    TkvMenuPanel* nested = Nested("nested", 5);
    TkvMenuFlatButton* a = Button("a", 1, nested);
    TkvMenuFlatButton* b = Button("b", 2, nested);
    b->InSettingsVisible = false;
    LayOut(800);
    // With false the hide leaves each InSettingsVisible alone; with true the next hide copies what
    // shows into them.
    nested->UpdateVisibleIgnoreSettings(false);
    EXPECT_FALSE(nested->Visible());
    EXPECT_TRUE(a->InSettingsVisible);
    EXPECT_FALSE(b->InSettingsVisible);
    // A plain hide refreshes the settings from what shows.
    nested->UpdateVisibleIgnoreSettings(true);
    nested->SetVisible(false);
    EXPECT_FALSE(a->InSettingsVisible);
}

TEST_F(Actions, AnAutoHiddenButtonMadeVisibleIsHiddenAgainAtOnce) {
    // Thirty-nine buttons at a width of 400 are sure to push some of them into the auto-hidden
    // list.
    for (int i = 1; i < 40; ++i) Button("x" + std::to_string(i), i);
    LayOut(400);
    ASSERT_FALSE(panel->AutomaticlyHiddenControls().empty());
    TControl* hidden = panel->AutomaticlyHiddenControls().back();
    // An auto-hidden button shown by the program is hidden again at once but keeps its settings
    // wish.
    hidden->SetVisible(true);
    EXPECT_FALSE(hidden->Visible());
    EXPECT_TRUE(panel->IsAutoHidden(*hidden));
    EXPECT_TRUE(static_cast<TkvMenuFlatButton*>(hidden)->InSettingsVisible);
}

}  // namespace
}  // namespace kv::test
