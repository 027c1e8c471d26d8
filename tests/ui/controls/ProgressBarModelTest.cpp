/*
 * Checks the progress bar's model without a widget. Minimum, maximum, position and step keep each
 * other in range. The filled length and the percent text are derived from the position counted
 * from the minimum. The default colours and flags are checked last. Each case sets the minimum,
 * then the maximum, then the position, so each later setter sees the earlier values.
 */
#include "ui/controls/ProgressBarModel.h"

#include <gtest/gtest.h>

#include <string>

namespace kv {
namespace {

// No setter rejects a value outright. The minimum is pulled to one below the maximum (50 gives
// 49), the maximum cannot go under the minimum, and the position is clamped into the range.
TEST(ProgressBarModelTest, RangeAndPositionAreClamped) {
    TkvProgressBarModel bar;
    EXPECT_EQ(bar.Step(), 10);
    bar.SetMax(50);
    bar.SetMin(50);  // not below the maximum
    EXPECT_EQ(bar.Min(), 49);
    bar.SetMax(10);  // not above the minimum
    EXPECT_EQ(bar.Max(), 50);
    bar.SetPosition(-3);
    EXPECT_EQ(bar.Position(), 49);
    bar.SetPosition(70);
    EXPECT_EQ(bar.Position(), 50);
    bar.SetMin(0);
    bar.SetMax(20);  // the position follows the smaller range
    EXPECT_EQ(bar.Position(), 20);
    // A step of zero or less becomes 1.
    bar.SetStep(0);
    EXPECT_EQ(bar.Step(), 1);
    bar.SetStep(-5);
    EXPECT_EQ(bar.Step(), 1);
    bar.SetPosition(0);
    bar.SetStep(7);
    bar.StepIt();
    bar.StepIt();
    EXPECT_EQ(bar.Position(), 14);
    // StepBy stops at the bounds: 14 + 100 ends at the maximum 20, and -100 ends at the minimum 0.
    bar.StepBy(100);
    EXPECT_EQ(bar.Position(), 20);
    bar.StepBy(-100);
    EXPECT_EQ(bar.Position(), 0);
}

// Fill and percent both truncate: 330 * 1 / 150 is 2.2, giving 2, and 149 of 150 gives 327 and
// 99%. The last case's product, 330 times nearly two billion, passes 32 bits and must still reach
// 329.
TEST(ProgressBarModelTest, FillAndPercentCountFromTheMinimum) {
    const struct {
        std::int32_t min, max, position;
        int length;
        int fill;
        const char* percent;
    } cases[] = {
        {0, 100, 50, 330, 165, "50%"},   {0, 150, 1, 330, 2, "0%"},     {0, 150, 149, 330, 327, "99%"},
        {0, 150, 150, 330, 330, "100%"}, {-10, 0, -10, 200, 0, "0%"},  {-10, 0, -5, 200, 100, "50%"},
        {-10, 0, 0, 200, 200, "100%"},   {20, 30, 25, 12, 6, "50%"},   {20, 30, 20, 12, 0, "0%"},
        {0, 2000000000, 1999999999, 330, 329, "99%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + " at " + std::to_string(c.position));
        TkvProgressBarModel bar;
        bar.SetMin(c.min);
        bar.SetMax(c.max);
        bar.SetPosition(c.position);
        EXPECT_EQ(bar.FillLength(c.length), c.fill);
        EXPECT_EQ(bar.PercentText(), c.percent);
    }
}

TEST(ProgressBarModelTest, DefaultLook) {
    const TkvProgressBarModel bar;
    EXPECT_EQ(bar.ProgressColor, 0xFFB442);  // red 66, green 180, blue 255 as $BBGGRR
    EXPECT_EQ(bar.BackColor, 0xF0EBE6);
    EXPECT_EQ(bar.BorderColor, 0xC0C0C0);
    EXPECT_TRUE(bar.ShowBorder);
    EXPECT_FALSE(bar.ShowText);
    EXPECT_EQ(bar.Orientation, TProgressBarOrientation::Horizontal);
}

}  // namespace
}  // namespace kv
