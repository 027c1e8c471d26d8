// The component creator's rules: the edit-button row, the save validation, the pairs' margins.
#include "ui/controls/ComponentCreator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/GlobalInterface.h"

namespace kv {
namespace {

// The editable row puts the save entry first and the cancel entry second, and only the save entry
// sets Save; the read-only row's single OK entry leaves Save false, so confirming it saves
// nothing.
TEST(ComponentCreatorTest, TheEditRowHasSaveAndCancelOrOkAloneWhenReadOnly) {
    const std::vector<TEditButtonEntry> edit = EditButtonEntries(false);
    ASSERT_EQ(edit.size(), 2u);
    EXPECT_EQ(edit[0].CaptionKey, "resZAPISZ");
    EXPECT_EQ(edit[0].Picture, "Checkmark w10");
    EXPECT_TRUE(edit[0].Save);
    EXPECT_EQ(edit[0].Margins.Bottom, 2);
    EXPECT_EQ(edit[1].CaptionKey, "resANULUJ");
    EXPECT_EQ(edit[1].Picture, "Delete_2 w10");
    EXPECT_FALSE(edit[1].Save);
    EXPECT_EQ(edit[1].Margins.Bottom, 10);
    const std::vector<TEditButtonEntry> view = EditButtonEntries(true);
    ASSERT_EQ(view.size(), 1u);
    EXPECT_EQ(view[0].CaptionKey, "resOK");
    EXPECT_EQ(view[0].Picture, "Checkmark w10");
    EXPECT_FALSE(view[0].Save);
}

TEST(ComponentCreatorTest, ValueLabelsLineUpTenPixelsAfterTheWidestCaption) {
    // Each margin is the widest caption plus ten, minus the caption's own width: with 75 the
    // widest, 40 gets 85−40=45, 75 gets 10 and 60 gets 25.
    EXPECT_EQ(CaptionValueLeftMargins({40, 75, 60}), (std::vector<int>{45, 10, 25}));
    EXPECT_TRUE(CaptionValueLeftMargins({}).empty());
}

}  // namespace
}  // namespace kv
