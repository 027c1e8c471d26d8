// The control tree: our alignment step, screen positions, named properties and the click log.
#include <gtest/gtest.h>

#include "tests/diagnostics/RecordingLogger.h"
#include "ui/controls/kvControls.h"

namespace kv {
namespace {

// The form sits at screen position (100, 50) with bounds 300 by 100. Child sets the size and
// AlignOrder before parenting the control and setting its alignment.
struct Tree : ::testing::Test {
    TCustomForm form;
    Tree() {
        form.SetScreenOrigin({100, 50});
        form.SetBounds(0, 0, 300, 100);
    }
    TControl* Child(TAlign align, int width, int height, std::int64_t place = 0) {
        auto* c = new TControl(&form);
        c->SetBounds(0, 0, width, height);
        c->AlignOrder = place;
        c->SetParent(&form);
        c->SetAlign(align);
        return c;
    }
};

// With a border of 2, the top child takes the inner width 300−4=296 and the band from y=2 to 22.
// Left children stack by AlignOrder: left1 sits at 2+4 with margins of 4 on the left and 1 on the
// right, so left2 starts at 2+4+40+1=47. Right children stack from 298 in the same way. left1's
// height 100−2−22−12=64 drops its two vertical margins of 6. The client fills the gap between
// left2 and right1.
TEST_F(Tree, AlignedChildrenStackAlongTheirEdgesInPlaceOrder) {
    form.BorderWidth = 2;
    TControl* top = Child(TAlign::alTop, 10, 20);
    TControl* left2 = Child(TAlign::alLeft, 30, 5, 2);
    TControl* left1 = Child(TAlign::alLeft, 40, 5, 1);
    TControl* right1 = Child(TAlign::alRight, 25, 5, 1);
    TControl* right0 = Child(TAlign::alRight, 15, 5, 0);
    TControl* client = Child(TAlign::alClient, 1, 1);
    left1->AlignWithMargins = true;
    left1->Margins = {4, 6, 1, 6};
    form.AlignControls();

    EXPECT_EQ(top->BoundsRect().Left, 2);
    EXPECT_EQ(top->Width(), 296);
    const int y = 2 + 20;
    EXPECT_EQ(left1->Left(), 2 + 4);
    EXPECT_EQ(left1->Top(), y + 6);
    EXPECT_EQ(left1->Height(), 100 - 2 - y - 12);
    EXPECT_EQ(left2->Left(), 2 + 4 + 40 + 1);
    EXPECT_EQ(left2->Height(), 100 - 2 - y);
    EXPECT_EQ(right0->BoundsRect().Right, 298);
    EXPECT_EQ(right1->BoundsRect().Right, 298 - 15);
    EXPECT_EQ(client->Left(), left2->BoundsRect().Right);
    EXPECT_EQ(client->BoundsRect().Right, right1->Left());

    // A hidden child gives its room to the next one at once.
    left1->SetVisible(false);
    EXPECT_EQ(left2->Left(), 2);
}

// Left alignment would stretch the height to 100 and SetWidth asks for 50, yet the constraints
// hold the width at 8 and the height at 40.
TEST_F(Tree, ConstraintsClampTheSizeEvenWhenAligned) {
    TControl* c = Child(TAlign::alLeft, 50, 5);
    c->Constraints = {8, 0, 8, 40};
    c->SetWidth(50);
    form.AlignControls();
    EXPECT_EQ(c->Width(), 8);
    EXPECT_EQ(c->Height(), 40);
}

// Screen bounds add the form's screen origin to each parent's left and top: 100+10+5=115 and
// 50+20+6=76. GetParentForm climbs from inner through panel to the form.
TEST_F(Tree, ScreenBoundsAddEveryParentsOffset) {
    TControl* panel = Child(TAlign::alNone, 100, 50);
    panel->SetBounds(10, 20, 100, 50);
    auto* inner = new TControl(&form);
    inner->SetParent(panel);
    inner->SetBounds(5, 6, 7, 8);
    const TRect r = inner->ScreenBounds();
    EXPECT_EQ(r.Left, 100 + 10 + 5);
    EXPECT_EQ(r.Top, 50 + 20 + 6);
    EXPECT_EQ(r.Width(), 7);
    EXPECT_EQ(GetParentForm(*inner), &form);
}

// Deleting the panel removes it from the form's children and clears inner's parent, while inner
// itself stays alive and readable.
TEST_F(Tree, ADestroyedChildLeavesItsParentAndItsChildrenLoseTheirs) {
    TControl* panel = Child(TAlign::alNone, 10, 10);
    auto* inner = new TControl(&form);
    inner->SetParent(panel);
    delete panel;
    EXPECT_EQ(form.ControlCount(), 0);
    EXPECT_EQ(inner->Parent(), nullptr);
}

// IntProperty is empty until it is set, and a negative value reads back unchanged. A space bar
// holds a fixed width of 8 that SetWidth does not alter.
TEST(NamedProperties, AControlWithoutThePropertyYieldsNothing) {
    TControl c;
    EXPECT_FALSE(c.IntProperty("MenuOrder").has_value());
    c.SetIntProperty("MenuOrder", -3);
    EXPECT_EQ(c.IntProperty("MenuOrder"), -3);
    TkvSpaceBar spacer;
    EXPECT_EQ(spacer.Width(), 8);
    spacer.SetWidth(30);
    EXPECT_EQ(spacer.Width(), 8);
}

// Click logs one line before running anything, as the count of 1 inside OnExecute shows, and a
// second line afterwards. An assigned action runs in place of OnClick, and a disabled action is
// not executed.
TEST(ButtonClick, LogsBeforeAndAfterAndRunsTheActionInsteadOfTheHandler) {
    test::RecordingLogger log;
    TAction action;
    int ranAction = 0;
    int ranHandler = 0;
    action.OnExecute = [&] {
        ++ranAction;
        EXPECT_EQ(log.Count(), 1u);
    };
    TkvSpeedButton button;
    button.OnClick = [&] { ++ranHandler; };
    button.Action = &action;
    button.Click();
    EXPECT_EQ(ranAction, 1);
    EXPECT_EQ(ranHandler, 0);
    ASSERT_EQ(log.Count(), 2u);
    EXPECT_TRUE(log.Contains("[LV200] Kliknięcie w przycisk "));
    EXPECT_TRUE(log.Contains("[LV200] Klik wykonany"));

    action.Enabled = false;
    button.Click();
    EXPECT_EQ(ranAction, 1);
}

}  // namespace
}  // namespace kv
