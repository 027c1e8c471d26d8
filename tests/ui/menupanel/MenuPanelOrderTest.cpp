// Order keys, sides, GetAllControls, margins, default height and the layout pass's rules.
#include <gtest/gtest.h>

#include "tests/ui/menupanel/MenuPanelFixture.h"

namespace kv::test {
namespace {

using Order = MenuPanelFixture;

// Expects GetAllControls to list the left side by ascending menu order, then controls with no menu
// order in the order they were added, then the right side. The right side runs from -1 outwards,
// so b5, b12 and b20000 precede plainA and plainB even though plainA was added before b12.
TEST_F(Order, ControlsWithoutMenuOrderFollowEveryNumberedOneInTheOrderMet) {
    // Sorted as "%.5d" text, 100000 + counter ("l100001") went before 20000 ("l20000").
    Button("b20000", 20000);
    // A plain label with no SetMenuOrder call, so it has no order key. It is owned by the form, so
    // FindComponent on the form can find it by name after layout.
    auto* plainA = new TkvLabel(&form);
    plainA->SetName("plainA");
    plainA->SetParent(panel);
    Button("b12", 12);
    auto* plainB = new TkvLabel(&form);
    plainB->SetName("plainB");
    plainB->SetParent(panel);
    Button("b5", 5);
    Button("r2", -2);
    Button("r1", -1);
    EXPECT_EQ(Names(panel->GetAllControls(0)),
              (std::vector<std::string>{"b5", "b12", "b20000", "plainA", "plainB", "r1", "r2"}));

    // At 800 pixels every control fits, so the on-screen left edges must follow the same order as
    // the list above.
    LayOut(800);
    // Finds a control by name among the owner's components and returns its left edge in screen
    // coordinates, so all controls compare in one coordinate system.
    const auto left = [](const char* name, TControl& owner) {
        return static_cast<TControl*>(owner.FindComponent(name))->ScreenBounds().Left;
    };
    EXPECT_LT(left("b5", form), left("b12", form));
    EXPECT_LT(left("b12", form), left("b20000", form));
    EXPECT_LT(left("b20000", form), left("plainA", form));
    EXPECT_LT(left("plainA", form), left("plainB", form));
    // -1 right-most, -2 to its left.
    EXPECT_EQ(static_cast<TControl*>(form.FindComponent("r1"))->ScreenBounds().Right, 800 - 3);
    // The 797 expected for r1's right edge is the width of 800 less the panel's BorderWidth of 3.
    // r2, at -2, must start left of r1.
    EXPECT_LT(left("r2", form), left("r1", form));
}

// With AllSeparatorsToRight set, a spacer's order is scaled by 1000 before sorting. The largest
// key, 5000 x 1000, must still sort after b4999999 in the list and in the layout pass.
TEST_F(Order, SpacersUnderAllSeparatorsToRightSortByThousandfoldOrderWithoutOverflow) {
    panel->AllSeparatorsToRight = true;
    Button("b3000", 3000);
    Spacer("s3", 3);  // sorts as 3000, after the button met first
    Button("b3001", 3001);
    Spacer("s5000", 5000);  // 5,000,000; as a left position x 10000 it overflowed 32 bits
    Button("b4999999", 4999999);
    EXPECT_EQ(Names(panel->GetAllControls(0)),
              (std::vector<std::string>{"b3000", "s3", "b3001", "b4999999", "s5000"}));
    LayOut(800);
    const auto* s = static_cast<TControl*>(form.FindComponent("s5000"));
    const auto* b = static_cast<TControl*>(form.FindComponent("b4999999"));
    // s5000 must start at or past b4999999's right edge, so the scaled key also keeps its place on
    // screen.
    EXPECT_GE(s->Left(), b->BoundsRect().Right);
}

// Nested panels never appear in the lists. Their children take the panel's place, sorted within
// it, and the panel's own order decides their side. rn1 has order 1 but is listed last on the
// right, because its panel's -4 comes after -1 and -2.
TEST_F(Order, GetAllControlsDescendsIntoNestedPanelsAndFiltersBySideAndKind) {
    TkvMenuPanel* nested = Nested("nested", 1);
    Button("n2", 2, nested);
    Spacer("ns1", 1, nested);
    TkvMenuPanel* right = Nested("rightNested", -4);
    Button("rn1", 1, right);  // left inside its panel, right by its panel
    Button("b3", 3);
    // Hidden, so gacoVisibleOnly drops r1 while the unfiltered list still includes it.
    Button("r1", -1)->SetVisible(false);
    // A spacer on the right, so gacoButtonsOnly drops it.
    Spacer("r2", -2);

    struct Case {
        TGetAllControlsOptions options;
        std::vector<std::string> names;
    };
    // Flags combine as filters. Right, visible and buttons-only together leave only rn1, since r1
    // is hidden and r2 is a spacer.
    const Case cases[] = {
        {0, {"ns1", "n2", "b3", "r1", "r2", "rn1"}},
        {gacoVisibleOnly, {"ns1", "n2", "b3", "r2", "rn1"}},
        {gacoButtonsOnly, {"n2", "b3", "r1", "rn1"}},
        {gacoLeftControls, {"ns1", "n2", "b3"}},
        {gacoRightControls, {"r1", "r2", "rn1"}},
        {gacoRightControls | gacoVisibleOnly | gacoButtonsOnly, {"rn1"}},
    };
    // Streams the option bits so a failing case can be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(Names(panel->GetAllControls(c.options)), c.names) << "options " << c.options;
}

// Checks the margins the layout pass gives each kind of control. Buttons and spacers get 6 above
// and below. Labels get 5 on the left and none on top. A plain TkvPanel is left without
// AlignWithMargins. Any other control is centred vertically from its effective height.
TEST_F(Order, MarginsByKindOfControl) {
    TkvMenuFlatButton* button = Button("button", 1);
    TkvSpaceBar* spacer = Spacer("spacer", 2);
    auto* label = new TkvLabel(&form);
    SetMenuOrder(*label, 3);
    label->SetHeight(15);
    label->SetParent(panel);
    auto* plainPanel = new TkvPanel(&form);
    SetMenuOrder(*plainPanel, 4);
    plainPanel->SetParent(panel);
    // A generic control taller than 24 pixels; the centring counts it as 25, so its top margin in
    // a 36-high panel is (36 - 25) / 2 = 5.
    auto* tall = new TControl(&form);
    SetMenuOrder(*tall, 5);
    tall->SetHeight(40);
    tall->SetParent(panel);
    // Its height of 10 is below MinHeight 14, so the centring uses 14: (36 - 14) / 2 = 11.
    auto* low = new TControl(&form);
    SetMenuOrder(*low, 6);
    low->SetHeight(10);
    low->Constraints.MinHeight = 14;
    low->SetParent(panel);
    LayOut(800);

    const int h = panel->Height();
    // 36 is the classic-look DefaultHeight, as DefaultHeightFromTheFirstPictureOrTheLook asserts.
    EXPECT_EQ(h, 36);
    EXPECT_TRUE(button->AlignWithMargins);
    EXPECT_EQ(button->Margins.Top, 6);
    EXPECT_EQ(button->Margins.Left, 0);
    EXPECT_EQ(spacer->Margins.Bottom, 6);
    EXPECT_EQ(label->Margins.Top, 0);
    EXPECT_EQ(label->Margins.Left, 5);
    EXPECT_FALSE(plainPanel->AlignWithMargins);
    EXPECT_EQ(tall->Margins.Top, (h - 25) / 2);  // taller than 24: counted as 25
    EXPECT_EQ(low->Margins.Top, (h - 14) / 2);   // not less than its minimum height
    // A caption-less button is squared: width = height + 4.
    EXPECT_EQ(button->Width(), button->Height() + 4);
    // This 3-pixel border is why right-most controls end at the width minus 3 in the other tests.
    EXPECT_EQ(panel->BorderWidth, 3);
}

// Without any picture the height comes from the look: 36 classic, 42 Win10. Once a button has a
// PictureHeight, the height becomes that picture plus 22.
TEST_F(Order, DefaultHeightFromTheFirstPictureOrTheLook) {
    EXPECT_EQ(panel->DefaultHeight(), 36);
    panel->SetWin10Look(true);
    EXPECT_EQ(panel->DefaultHeight(), 42);

    TkvMenuPanel* nested = Nested("nested", 1);
    Button("big", 1, nested)->PictureHeight = 32;
    // noPicture sets no PictureHeight, so the nested button's 32 still decides the height.
    Button("noPicture", 2);
    panel->SetWin10Look(true);  // clears the buffer
    EXPECT_EQ(panel->DefaultHeight(), 32 + 22);  // raised by the nested panel met first
    // small comes after the nested panel by order, yet its 24 replaces the nested 32. A picture on
    // the main panel itself wins over one inside a nested panel.
    Button("small", 3)->PictureHeight = 24;
    panel->SetWin10Look(true);
    EXPECT_EQ(panel->DefaultHeight(), 24 + 22);  // the main panel's first picture ends the scan
}

// OnAfterReorder counts the passes Reorder really runs.
TEST_F(Order, APassRunsOnlyOnTheActiveFormOrWhenForced) {
    Button("b", 1);
    int passes = 0;
    panel->OnAfterReorder = [&](TkvMenuPanel&) { ++passes; };
    // Loading is cleared first, so the inactive form is the only thing keeping the first Reorder
    // from running.
    panel->Loading = false;
    form.Active = false;
    panel->Reorder();
    EXPECT_EQ(passes, 0);
    // The force flag lets one pass run on an inactive form and is cleared by that pass, as the
    // next check shows.
    panel->ForceNextReorder = true;
    panel->Reorder();
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(panel->ForceNextReorder);
    form.Active = true;
    form.Showing = true;
    panel->Reorder();
    EXPECT_EQ(passes, 1);
    form.Showing = false;
    // While loading, CanReorder refuses even though the form is active.
    panel->Loading = true;
    EXPECT_FALSE(panel->CanReorder());
}

// Of two adjacent spacers the pass hides the first. A nested panel holding only spacers hides
// itself and shrinks to width 0 unless SetVisibleWhenOnlySeparators is on.
TEST_F(Order, AdjacentSpacersLoseTheFirstAndAPanelOfSpacersHidesItself) {
    Button("b1", 1);
    TkvSpaceBar* s2 = Spacer("s2", 2);
    TkvSpaceBar* s3 = Spacer("s3", 3);
    Button("b4", 4);
    TkvMenuPanel* only = Nested("onlySpacers", 10);
    Spacer("os1", 1, only);
    LayOut(800);
    EXPECT_FALSE(s2->Visible());
    EXPECT_TRUE(s3->Visible());
    EXPECT_FALSE(only->Visible());
    EXPECT_EQ(only->Width(), 0);

    // The earlier pass hid the panel, so it is made visible by hand; with the option on, the next
    // pass must keep it shown.
    only->SetVisibleWhenOnlySeparators(true);
    only->SetVisible(true);
    LayOut(801);
    EXPECT_TRUE(only->Visible());
}

// Right-side buttons marked ToPopup leave the bar and go into the Menu button's list. Buttons for
// other actions come first. Then come the edit-window action, a separator, the info and search
// actions, and the settings button's hint last. stays has no ToPopup and remains on the bar.
TEST_F(Order, RightMenuListsTheOtherButtonsThenTheFourMovedOnesBottomUp) {
    // With the settings button shown, its hint is the last line of the right menu.
    panel->SetShowSettingsButton(true);
    TAction edit(&form), info(&form), search(&form), other(&form);
    // The action names, in the case given, are what place each entry in the list; captions are
    // only what the lines read.
    edit.SetName("AW_ShowEdWindow");
    info.SetName("aw_dodinfo");
    search.SetName("AS_SearchStd");
    other.SetName("AX_Other");
    edit.Caption = "Okno edycji";
    info.Caption = "Informacje";
    search.Caption = "Szukaj";
    other.Caption = "Inne";
    TkvMenuFlatButton* b = Button("bEdit", -10);
    b->Action = &edit;
    b->ToPopup = true;
    b = Button("bOther", -11);
    b->Action = &other;
    b->ToPopup = true;
    b = Button("bSearch", -12);
    b->Action = &search;
    b->ToPopup = true;
    b = Button("bInfo", -13);
    b->Action = &info;
    b->ToPopup = true;
    Button("stays", -14);
    LayOut(800);

    EXPECT_EQ(PopupLines(panel->RightPopupControls()), (std::vector<std::string>{"Inne", "Okno edycji", "-", "Informacje", "Szukaj",
                                                  panel->SettingsButton()->Hint}));
    ASSERT_NE(panel->RightMenuButton(), nullptr);
    // The "Menu" button's click hands its list to the pop-up, anchored to itself.
    std::vector<TControl*> shown;
    TControl* anchor = nullptr;
    // Captures the list and anchor instead of opening a real menu; the lambda holds references to
    // the locals above.
    panel->OnPopup = [&](const std::vector<TControl*>& controls, TControl& at) {
        shown = controls;
        anchor = &at;
    };
    panel->RightMenuButton()->Click();
    EXPECT_EQ(shown, panel->RightPopupControls());
    EXPECT_EQ(anchor, panel->RightMenuButton());
    // Cleared before shown and anchor go out of scope, so no later pop-up writes through dangling
    // references.
    panel->OnPopup = nullptr;
    EXPECT_TRUE(panel->RightMenuButton()->Visible());
    EXPECT_EQ(panel->RightMenuButton()->RepoName, "Menu");
    EXPECT_EQ(panel->RightMenuButton()->ScreenBounds().Right, 800 - 3);
    // bEdit was moved into the pop-up, so the bar hides it.
    EXPECT_FALSE(static_cast<TControl*>(form.FindComponent("bEdit"))->Visible());
    EXPECT_TRUE(static_cast<TControl*>(form.FindComponent("stays"))->Visible());
}

}  // namespace
}  // namespace kv::test
