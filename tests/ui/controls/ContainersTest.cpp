// The plain containers and menus: the tab sheet's allowed rule, the notebook's page, the main
// menu's bar colour, the menu item's picture.
#include "ui/controls/kvContainers.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// After SetAllowed(false) hides the sheet, later SetVisible and SetTabVisible calls are refused
// without firing OnVisibleChanged. ForceTabVisible shows only the tab and never the sheet, and it
// is cleared before the sheet is allowed and shown again.
TEST(ContainersTest, ASheetNotAllowedStaysHiddenAndOnlyAForcedTabShows) {
    TTabSheet sheet;
    int told = 0;
    sheet.OnVisibleChanged = [&told](TControl&) { ++told; };
    sheet.SetAllowed(false);
    EXPECT_FALSE(sheet.Visible());
    EXPECT_FALSE(sheet.TabVisible());
    EXPECT_EQ(told, 1);  // hidden once
    sheet.SetVisible(true);
    sheet.SetTabVisible(true);
    EXPECT_FALSE(sheet.Visible());
    EXPECT_FALSE(sheet.TabVisible());
    EXPECT_EQ(told, 1);  // a refused show tells nobody
    sheet.ForceTabVisible = true;
    EXPECT_TRUE(sheet.TabVisible());
    EXPECT_FALSE(sheet.Visible());
    sheet.ForceTabVisible = false;
    sheet.SetAllowed(true);
    sheet.SetVisible(true);
    sheet.SetTabVisible(true);
    EXPECT_TRUE(sheet.Visible());
    EXPECT_TRUE(sheet.TabVisible());
}

// Setting the page index shows the chosen child and hides the other one. Index 2, with only two
// children, is ignored and leaves page 1 showing.
TEST(ContainersTest, TheNotebookShowsOnePageAndIgnoresAnIndexOutOfRange) {
    TkvNotebook book;
    auto* a = new TControl(&book);
    auto* b = new TControl(&book);
    a->SetParent(&book);
    b->SetParent(&book);
    book.SetPageIndex(1);
    EXPECT_FALSE(a->Visible());
    EXPECT_TRUE(b->Visible());
    book.SetPageIndex(2);
    EXPECT_EQ(book.PageIndex(), 1);
    EXPECT_TRUE(b->Visible());
    book.SetPageIndex(0);
    EXPECT_TRUE(a->Visible());
    EXPECT_FALSE(b->Visible());
}

// BarColor yields a value only while DrawCustomColor is set, whatever CustomColor holds. A
// repository picture needs both a non-empty RepoName and a set RepoSize, so clearing either one
// removes it.
TEST(ContainersTest, TheBarTakesTheCustomColourOnlyWhenAskedAndAPictureNeedsNameAndSize) {
    TkvMainMenu menu;
    menu.CustomColor = 0x123456;
    EXPECT_FALSE(menu.BarColor().has_value());
    menu.DrawCustomColor = true;
    EXPECT_EQ(menu.BarColor(), 0x123456);

    TkvMenuItem item;
    item.RepoName = "Gears";
    EXPECT_FALSE(item.HasRepoPicture());  // size -1: none
    item.RepoSize = 24;
    EXPECT_TRUE(item.HasRepoPicture());
    item.RepoName.clear();
    EXPECT_FALSE(item.HasRepoPicture());
}

// ClassType gives each container its own name, and Is<> does not take a status bar for a bevel.
TEST(ContainersTest, EachContainerIsItsOwnClass) {
    const TkvStatusBar bar;
    const TkvBevel bevel;
    const TkvPopupMenu popup;
    EXPECT_STREQ(bar.ClassType().name, "TkvStatusBar");
    EXPECT_STREQ(bevel.ClassType().name, "TkvBevel");
    EXPECT_STREQ(popup.ClassType().name, "TkvPopupMenu");
    EXPECT_FALSE(bar.Is<TkvBevel>());
}

}  // namespace
}  // namespace kv
