// ColWidthsStr: the text checked whole before any width changes.
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "ui/controls/GridColWidths.h"

namespace kv {
namespace {

TEST(ColWidths, ExtraNumbersAreIgnoredAndFewerSetTheFirstColumns) {
    std::vector<int> widths{64, 64, 64};
    ApplyColWidthsText(widths, "40;50;60;70");
    EXPECT_EQ(widths, (std::vector<int>{40, 50, 60}));
    ApplyColWidthsText(widths, "10");
    EXPECT_EQ(widths, (std::vector<int>{10, 50, 60}));
    EXPECT_EQ(ColWidthsToText(widths), "10;50;60");
}

TEST(ColWidths, BadTextChangesNoWidthAndSaysWhichNumber) {
    // 40;x used to set the first width and then fail on the second.
    for (const char* text : {"40;x", "40;50;6.5", ";50"}) {
        std::vector<int> widths{64, 64, 64};
        try {
            ApplyColWidthsText(widths, text);
            ADD_FAILURE() << text << " was accepted";
        } catch (const platform::EConvertError& e) {
            EXPECT_NE(e.Message().find("kolumna"), std::string::npos) << e.Message();
        }
        EXPECT_EQ(widths, (std::vector<int>{64, 64, 64})) << text;
    }
}

}  // namespace
}  // namespace kv
