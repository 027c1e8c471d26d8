// The grid's fitting and the renderer's title height without windows.
#include "ui/controls/kvStringGrid.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace kv {
namespace {

TEST(StringGridTest, FittingSharesTheRestEquallyAndGivesLeftoversToTheLastLines) {
    struct Case {
        int extent, count, first;
        std::vector<int> expected;
    };
    // By hand: 200 high, 5 rows: 200 - 20 - 3 = 177 over 4 is 44 rest 1; 44 - 1 = 43 each, the
    // last one 44. 300 wide, 4 columns from 17: 300 - 17 - 3 = 280 over 3 is 93 rest 1.
    const Case cases[] = {
        {200, 5, 20, {20, 43, 43, 43, 44}},
        {300, 4, 17, {17, 92, 92, 93}},
        {123, 4, 20, {20, 32, 32, 33}},  // 123 - 20 - 3 = 100 over 3 is 33 rest 1
        {50, 1, 20, {20}},
        {50, 0, 20, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extent);
        EXPECT_EQ(FitGridLines(c.extent, c.count, c.first, 1), c.expected);
    }
}

TEST(StringGridTest, FittedLinesWithTheirGridLinesFillTheExtentLessTheFixedMargin) {
    for (int extent = 60; extent < 400; extent += 7)
        for (int count = 2; count < 9; ++count) {
            const std::vector<int> sizes = FitGridLines(extent, count, 20, 1);
            // each non-first line plus its grid line, and three grid lines kept aside
            const int used = std::accumulate(sizes.begin(), sizes.end(), 0) + (count - 1) + 3;
            EXPECT_EQ(used, extent) << extent << " " << count;
        }
}

// Installs a hook for the test and puts the previous one back.
class HookScope {
public:
    explicit HookScope(TDenseLayoutHook hook) : previous_(SetDenseLayoutHook(std::move(hook))) {}
    ~HookScope() { SetDenseLayoutHook(std::move(previous_)); }

private:
    TDenseLayoutHook previous_;
};

TEST(StringGridTest, TheTitleRowIsTextPlusEightOrPlusFiveWhenTheLayoutIsDense) {
    const int grid = 0, other = 0;
    {
        const HookScope none(nullptr);
        EXPECT_EQ(GridColumnHeight(13, &grid), 21);
    }
    const HookScope dense([&grid](const void* control) { return control == &grid; });
    EXPECT_EQ(GridColumnHeight(13, &grid), 18);
    EXPECT_EQ(GridColumnHeight(13, &other), 21);
    EXPECT_EQ(GridColumnHeight(13, nullptr), 21);
}

}  // namespace
}  // namespace kv
