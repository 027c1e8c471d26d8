// Rules of the framed controls without windows: the memo's colours, the list box's hot item and
// the check list's ticked states.
#include "ui/controls/kvFramedControls.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/look/Themes.h"

namespace kv {
namespace {

// Overrides only the three memo colours, each with a distinct value, so that a swap between them
// fails the checks.
class MemoTheme : public TBaseTheme {
public:
    MemoTheme() : TBaseTheme(0x808080, 0x000000, 0x0000FF) {}
    TColor GetEditUnfocusedBackground() const override { return 0x111111; }
    TColor GetEditFocusedBackground() const override { return 0x222222; }
    TColor GetEditFontColor() const override { return 0x333333; }
};

// MemoColors chooses the background from the focus flag and always returns the edit font colour,
// focused or not.
TEST(FramedControlsTest, TheMemoTakesTheFocusedBackgroundOnlyWhileFocusedAndAlwaysTheEditFont) {
    const MemoTheme theme;
    EXPECT_EQ(MemoColors(theme, false).Background, 0x111111);
    EXPECT_EQ(MemoColors(theme, true).Background, 0x222222);
    EXPECT_EQ(MemoColors(theme, false).Font, 0x333333);
    EXPECT_EQ(MemoColors(theme, true).Font, 0x333333);
}

// The hot index starts at -1. Set returns true and calls OnChange only when the value changes.
// MouseLeft reports -1 once; a second MouseLeft while the index is already -1 tells nothing, so
// told ends with a single -1.
TEST(FramedControlsTest, TheHotIndexTellsEveryChangeOnceAndLeavingMakesItMinusOne) {
    THotIndex hot;
    std::vector<int> told;
    hot.OnChange = [&told](int index) { told.push_back(index); };
    EXPECT_EQ(hot.Value(), -1);
    EXPECT_TRUE(hot.Set(2));
    EXPECT_FALSE(hot.Set(2));  // the same row again: nothing to tell
    EXPECT_TRUE(hot.Set(0));
    hot.MouseLeft();
    hot.MouseLeft();
    EXPECT_EQ(told, (std::vector<int>{2, 0, -1}));
    EXPECT_EQ(hot.Value(), -1);
}

// The default ticked set holds only cbChecked. SetTickedStates replaces that set, and cbUnchecked
// stays unticked afterwards.
TEST(FramedControlsTest, AnItemIsTickedWhenItsStateIsInTheTickedSet) {
    TTickedStates ticked;
    EXPECT_FALSE(ticked.IsTicked(TCheckBoxState::cbUnchecked));
    EXPECT_TRUE(ticked.IsTicked(TCheckBoxState::cbChecked));
    EXPECT_FALSE(ticked.IsTicked(TCheckBoxState::cbGrayed));
    ticked.SetTickedStates({TCheckBoxState::cbChecked, TCheckBoxState::cbGrayed});
    EXPECT_TRUE(ticked.IsTicked(TCheckBoxState::cbGrayed));
    EXPECT_FALSE(ticked.IsTicked(TCheckBoxState::cbUnchecked));
}

// bsSingle gets a flat frame and bsNone does not. The inner ring is drawn for csDropDown and
// csSimple but not for csDropDownList.
TEST(FramedControlsTest, OnlyASingleBorderAndNoDropDownListCarryTheirRings) {
    EXPECT_TRUE(HasFlatFrame(TBorderStyle::bsSingle));
    EXPECT_FALSE(HasFlatFrame(TBorderStyle::bsNone));
    EXPECT_TRUE(FlatFrameInnerRing(TComboBoxStyle::csDropDown));
    EXPECT_TRUE(FlatFrameInnerRing(TComboBoxStyle::csSimple));
    EXPECT_FALSE(FlatFrameInnerRing(TComboBoxStyle::csDropDownList));
}

}  // namespace
}  // namespace kv
