// The queries' passes over their rows through the progress manager: the plain form, the
// breakable form broken off by the operator, and no manager at all.

#include "ui/progress/PostepQuery.h"

#include <gtest/gtest.h>

#include "tests/ui/progress/PostepFixture.h"
#include "ui/progress/Postep.h"

namespace kv {
namespace {

// The manager of the fixture serves the passes for the length of a test.
class PostepQueryTest : public test::PostepTest {
protected:
    PostepQueryTest() { SetQueryProgress(QueryProgressOf(postep)); }
    ~PostepQueryTest() override { SetQueryProgress(nullptr); }
};

TEST_F(PostepQueryTest, PlainPassShowsItsRowsAndEnds) {
    {
        TQueryProgressPass pass("Zaznaczanie wierszy", 3);
        EXPECT_EQ(postep.Max(), 3);
        EXPECT_EQ(postep.OpisOperacji(), "Zaznaczanie wierszy");
        pass.Step();
        pass.Step();
        EXPECT_EQ(postep.Position(), 2);
    }
    EXPECT_EQ(postep.Max(), 0);  // ended: no task left
    EXPECT_EQ(presenter->pokazania, 1);
}

TEST_F(PostepQueryTest, BreakablePassStopsWhenTheOperatorBreaksItOff) {
    int rows = 0;
    RunQueryPassBreakable("Kopiowanie wierszy", 100, [&](const std::function<bool()>& goOn) {
        while (goOn()) {
            if (++rows == 10) postep.Przerwij();
        }
    });
    EXPECT_EQ(rows, 10);
    EXPECT_EQ(presenter->modalne, 1);
    EXPECT_FALSE(postep.Przerwano());  // cleared when the pass ended
    EXPECT_EQ(postep.Max(), 0);
}

TEST(PostepQueryAbsent, PassesRunWithoutAManager) {
    SetQueryProgress(nullptr);
    int rows = 0;
    RunQueryPassBreakable("Kopiowanie", 5, [&](const std::function<bool()>& goOn) {
        while (rows < 5 && goOn()) ++rows;
    });
    EXPECT_EQ(rows, 5);
    TQueryProgressPass pass("Zaznaczanie", 5);
    pass.Step();
}

}  // namespace
}  // namespace kv
