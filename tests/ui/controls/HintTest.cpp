// The hint's rules without windows: HTML wrapping, lines and automatic size, placement on the
// monitor and the mouse watch.
#include <gtest/gtest.h>

#include "ui/controls/kvHint.h"

namespace kv {
namespace {

// The lines split at <br> and <LI> whatever their case, and a trailing break gives an empty last
// line; text without a break, non-ASCII text included, stays one line.
TEST(HintRules, HtmlIsWrappedInTheFontAndSplitIntoLines) {
    EXPECT_EQ(WrapHintHtml("<b>Uwaga</b>", "Segoe UI"),
              "<font face=\"Segoe UI\" color=\"#333333\"><b>Uwaga</b></font>");
    const std::vector<std::string> lines = HintHtmlLines("Pierwsza<br>Druga<LI>Trzecia<Br>");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Pierwsza");
    EXPECT_EQ(lines[1], "Druga");
    EXPECT_EQ(lines[2], "Trzecia");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(HintHtmlLines("żółw").size(), 1u);
}

// Traced: 100 × 1.1 = 110 and (2 + 1) × 16 = 48; 699 × 1.1 = 768.9 is capped to 700; 105 × 1.1 =
// 115.5 becomes 115; (9 + 1) × 20 = 200 is more than 120 / 2 = 60, so it becomes 60; -1 asks for
// the automatic size.
TEST(HintRules, AutomaticHtmlSize) {
    const struct {
        int widest, textHeight, lines, givenWidth, givenHeight, screenHeight;
        int width, height;
    } cases[] = {
        {100, 16, 2, -1, -1, 1000, 110, 48},   // 1.1 × the widest line; (lines + 1) × text height
        {699, 16, 1, -1, -1, 1000, 700, 32},   // at most 700
        {105, 16, 1, -1, -1, 1000, 115, 32},   // truncated
        {100, 20, 9, -1, -1, 120, 110, 60},    // at most half the screen
        {100, 16, 2, 50, 500, 120, 50, 500},   // given sizes stand
    };
    for (const auto& c : cases) {
        const THintSize size =
            HtmlHintSize(c.widest, c.textHeight, c.lines, c.givenWidth, c.givenHeight, c.screenHeight);
        EXPECT_EQ(size.Width, c.width) << c.widest;
        EXPECT_EQ(size.Height, c.height) << c.widest;
    }
}

// With a 32-pixel cursor the hint goes 16 below the pointer (100 → 116); 750 + 200 passes 800, so
// x becomes 800 − 200 = 600; 550 + 16 + 100 passes 600, so y becomes 600 − 100 = 500.
TEST(HintRules, PlacedBelowThePointerAndKeptOnTheMonitor) {
    const TRect monitor{0, 0, 800, 600};
    const struct {
        TPoint mouse;
        TPoint at;
    } cases[] = {
        {{100, 100}, {100, 116}},
        {{750, 100}, {600, 116}},  // moved left
        {{100, 550}, {100, 500}},  // moved up
        {{790, 590}, {600, 500}},
    };
    for (const auto& c : cases) {
        const TPoint at = PlaceHint(c.mouse, 32, {200, 100}, monitor);
        EXPECT_EQ(at.X, c.at.X) << c.mouse.X << "," << c.mouse.Y;
        EXPECT_EQ(at.Y, c.at.Y) << c.mouse.X << "," << c.mouse.Y;
    }
}

// (49, 29) is kept but (50, 20) is not, so the active rectangle's right edge is exclusive; (60,
// 60) is inside the hint rectangle, which both keeps the hint and reports the mouse in it.
TEST(HintRules, WatchKeepsTheHintWhileTheMouseIsInTheRectangleOrTheHint) {
    const TRect active{10, 10, 50, 30};
    const TRect hint{10, 40, 110, 90};
    const struct {
        TPoint mouse;
        bool keep, inHint;
    } cases[] = {{{20, 20}, true, false}, {{60, 60}, true, true}, {{49, 29}, true, false},
                 {{50, 20}, false, false}, {{200, 200}, false, false}};
    for (const auto& c : cases) {
        const THintWatch watch = WatchHint(c.mouse, active, hint);
        EXPECT_EQ(watch.Keep, c.keep) << c.mouse.X << "," << c.mouse.Y;
        EXPECT_EQ(watch.MouseInHint, c.inHint) << c.mouse.X << "," << c.mouse.Y;
    }
}

}  // namespace
}  // namespace kv
