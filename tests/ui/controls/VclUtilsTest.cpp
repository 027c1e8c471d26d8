// TVclUtils on the control tree: the parent chain, the splitter beyond an edge, moving children,
// the nested busy cursor and the component searches.
#include <gtest/gtest.h>

#include "platform/core/Cursor.h"
#include "ui/controls/VclUtils.h"
#include "ui/controls/kvControls.h"
#include "ui/controls/kvSplitter.h"

namespace kv {
namespace {

// form > panel > (edit, button); the panel also owns a label that lies on the form.
struct UtilsTree : ::testing::Test {
    TCustomForm form;
    TkvPanel* panel = new TkvPanel(&form);
    TControl* edit = new TControl(panel);
    TkvSpeedButton* button = new TkvSpeedButton(panel);
    TkvLabel* label = new TkvLabel(panel);
    // The label is owned by the panel but parented to the form, which separates the ownership
    // searches from the parent-chain checks.
    UtilsTree() {
        form.SetBounds(0, 0, 400, 300);
        panel->SetParent(&form);
        edit->SetParent(panel);
        button->SetParent(panel);
        label->SetParent(&form);
        panel->SetName("P_Dane");
        edit->SetName("E_Nazwa");
        button->SetName("SB_Zapisz");
        label->SetName("L_Nazwa");
    }
};

// Visibility and the enabled state are checked up the whole parent chain, and a second argument of
// true leaves the form out. The label is parented to the form, so the panel's state does not
// affect it.
TEST_F(UtilsTree, VisibleAndEnabledAlongTheWholeChain) {
    EXPECT_TRUE(TVclUtils::IsVisible(*edit));
    form.SetVisible(false);
    EXPECT_FALSE(TVclUtils::IsVisible(*edit));
    EXPECT_TRUE(TVclUtils::IsVisible(*edit, true));  // the form not asked
    panel->SetVisible(false);
    EXPECT_FALSE(TVclUtils::IsVisible(*edit, true));
    EXPECT_TRUE(TVclUtils::IsEnabled(*edit));
    panel->SetEnabled(false);
    EXPECT_FALSE(TVclUtils::IsEnabled(*edit));
    EXPECT_TRUE(TVclUtils::IsEnabled(*label));
    // IsInParentTree follows parents, not owners, and a control is not in its own tree.
    // ParentOrder lists the parents nearest first.
    EXPECT_TRUE(TVclUtils::IsInParentTree(*edit, form));
    EXPECT_FALSE(TVclUtils::IsInParentTree(*label, *panel));
    EXPECT_FALSE(TVclUtils::IsInParentTree(*edit, *edit));
    const std::vector<TControl*> parents = TVclUtils::ParentOrder(*edit);
    ASSERT_EQ(parents.size(), 2u);
    EXPECT_EQ(parents[0], panel);
    EXPECT_EQ(parents[1], &form);
}

// Width and Height add up the listed controls' sizes and skip nulls: 100 + 30 and 20 + 25.
TEST_F(UtilsTree, SizesAndScreenBounds) {
    edit->SetBounds(5, 6, 100, 20);
    button->SetBounds(0, 0, 30, 25);
    EXPECT_EQ(TVclUtils::Width({edit, button, nullptr}), 130);
    EXPECT_EQ(TVclUtils::Height({edit, button}), 45);
    form.SetScreenOrigin({100, 50});
    panel->SetBounds(10, 20, 200, 100);
    // Screen bounds add each parent's offset to the form's screen origin: 100 + 10 + 5 = 115 and
    // 50 + 20 + 6 = 76.
    const TRect onScreen = TVclUtils::ScreenBounds(*edit);
    EXPECT_EQ(onScreen.Left, 115);
    EXPECT_EQ(onScreen.Top, 76);
    EXPECT_EQ(TVclUtils::ScreenBounds(form).Width(), 0);  // no parent
}

// A splitter aligned to the same side and ordered after the panel lies past the panel's free edge
// and is found. A splitter on the other side is not found, and neither is one for a client-aligned
// panel, which has no free edge.
TEST_F(UtilsTree, SplitterBeyondTheFreeEdge) {
    panel->SetAlign(TAlign::alLeft);
    panel->SetWidth(120);
    auto* splitter = new TkvSplitter(&form);
    splitter->SetParent(&form);
    splitter->SetBounds(0, 0, 9, 10);
    splitter->SetAlign(TAlign::alLeft);
    splitter->AlignOrder = 1;
    form.AlignControls();
    EXPECT_EQ(TVclUtils::GetControlSplitter(*panel), splitter);
    splitter->SetAlign(TAlign::alRight);  // away from the edge
    EXPECT_EQ(TVclUtils::GetControlSplitter(*panel), nullptr);
    panel->SetAlign(TAlign::alClient);
    EXPECT_EQ(TVclUtils::GetControlSplitter(*panel), nullptr);
}

// Only parented children move: the edit and the button go, and the label, parented to the form,
// stays.
TEST_F(UtilsTree, MoveControlsReparentsEveryChild) {
    TkvPanel other(&form);
    TVclUtils::MoveControls(*panel, other);
    EXPECT_EQ(panel->ControlCount(), 0);
    ASSERT_EQ(other.ControlCount(), 2);
    EXPECT_EQ(edit->Parent(), &other);
    EXPECT_EQ(button->Parent(), &other);
    TVclUtils::MoveControls(other, *panel);  // back before `other` goes
}

// Class names and names compare without regard to case. A class name also matches derived classes,
// as the panel and label found for TControl show.
TEST_F(UtilsTree, SearchesByClassNameNameAndAlignment) {
    using platform::TComponent;
    // Owned components: the panel owns edit, button and label; the form's controls are the
    // panel and the label.
    auto names = [](const std::vector<TComponent*>& found) {
        std::vector<std::string> list;
        for (const TComponent* c : found) list.push_back(c->Name());
        return list;
    };
    EXPECT_EQ(names(TVclUtils::FindComponentsByClassName(form, "TControl", TSearchMode::smControls,
                                                         TSearchDepth::sdDirect)),
              (std::vector<std::string>{"P_Dane", "L_Nazwa"}));
    // A recursive search over owned and parented components lists each one once, even the label,
    // which is both owned by the panel and parented to the form.
    EXPECT_EQ(names(TVclUtils::FindComponentsByClassName(form, "tcontrol", TSearchMode::smAll,
                                                         TSearchDepth::sdRecursive)),
              (std::vector<std::string>{"P_Dane", "E_Nazwa", "SB_Zapisz", "L_Nazwa"}));  // unique
    EXPECT_EQ(TVclUtils::FindComponentByClassName(form, "TkvSpeedButton", TSearchMode::smComponents,
                                                  TSearchDepth::sdDirect),
              nullptr);  // the form owns only the panel
    EXPECT_EQ(TVclUtils::FindComponentByClassName(form, "TkvSpeedButton", TSearchMode::smComponents,
                                                  TSearchDepth::sdRecursive),
              button);
    EXPECT_EQ(TVclUtils::FindComponentByName(form, "l_nazwa", TSearchMode::smControls, TSearchDepth::sdDirect), label);
    edit->SetAlign(TAlign::alTop);
    EXPECT_EQ(names(TVclUtils::FindComponentsByAlign(form, TAlign::alTop, TSearchMode::smControls,
                                                     TSearchDepth::sdRecursive)),
              (std::vector<std::string>{"E_Nazwa"}));
    // The last argument stops the search at the first match, so the predicate is asked only once.
    int asked = 0;
    const auto first = TVclUtils::FindComponents(
        form, [&](const TComponent&) { return ++asked, true; }, TSearchMode::smAll, TSearchDepth::sdRecursive, true);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(asked, 1);  // stops at the first match
    EXPECT_EQ(TVclUtils::GetComponentInfo(button), "");
}

// The cursor hooks record the shape instead of changing the real cursor. The restorer undoes any
// nesting left by a failed assertion and removes the hooks.
TEST(Hourglass, NestsAndNeverGoesBelowZero) {
    platform::CursorShape shown = platform::CursorShape::Default;
    platform::SetCursorHooks([&] { return shown; }, [&](platform::CursorShape s) { shown = s; });
    struct Restore {
        ~Restore() {
            while (TVclUtils::HourglassCount() > 0) TVclUtils::ShowHourglass(false);
            platform::SetCursorHooks({}, {});
        }
    } restore;
    // Calls nest: two shows need two hides before the default cursor returns. An extra hide keeps
    // the count at zero, and the next show works again.
    TVclUtils::ShowHourglass(true);
    TVclUtils::ShowHourglass(true);
    EXPECT_EQ(shown, platform::CursorShape::Wait);
    TVclUtils::ShowHourglass(false);
    EXPECT_EQ(shown, platform::CursorShape::Wait);
    TVclUtils::ShowHourglass(false);
    EXPECT_EQ(shown, platform::CursorShape::Default);
    TVclUtils::ShowHourglass(false);
    EXPECT_EQ(TVclUtils::HourglassCount(), 0);
    TVclUtils::ShowHourglass(true);
    EXPECT_EQ(shown, platform::CursorShape::Wait);
}

}  // namespace
}  // namespace kv
