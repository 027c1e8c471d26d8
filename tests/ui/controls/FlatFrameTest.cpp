#include "ui/controls/FlatFrame.h"

#include <gtest/gtest.h>

#include "ui/look/Themes.h"

namespace kv {
namespace {

// A theme whose four edge colours are all different, so that a wrong pick shows.
class EdgeTheme : public TBaseTheme {
public:
    EdgeTheme() : TBaseTheme(0x808080, 0x000000, 0x0000FF) {}
    TColor GetEdgeDisabledColor() const override { return 1; }
    TColor GetEdgeFocusedColor() const override { return 2; }
    TColor GetEdgeHotColor() const override { return 3; }
    TColor GetEdgeNormalColor() const override { return 4; }
};

TEST(FlatFrameTest, TheFirstMatchingStatePicksTheEdgeColour) {
    const EdgeTheme theme;
    struct Case {
        TFlatFrameState state;
        TColor expected;
    };
    const Case cases[] = {
        {{false, true, false, false}, 4},
        {{false, true, false, true}, 3},
        {{false, true, true, true}, 1},   // read-only wins over the mouse
        {{false, false, false, true}, 1}, // so does disabled
        {{true, true, true, true}, 2},    // focus wins over everything
    };
    for (const Case& c : cases) EXPECT_EQ(FlatFrameColor(theme, c.state), c.expected);
}

}  // namespace
}  // namespace kv
