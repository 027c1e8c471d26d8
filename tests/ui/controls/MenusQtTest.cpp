// The main menu bar's custom colour in pixels, menu items' repository pictures, and the shared
// control pop-up as a QMenu.
#include <gtest/gtest.h>

#include <QMenu>
#include <QStyle>

#include "tests/support/QtWindows.h"
#include "ui/controls/kvContainers.h"
#include "ui/controls/kvControls.h"
#include "ui/controls/qt/ControlPopupMenu.h"
#include "ui/controls/qt/kvMenus.h"

namespace kv {
namespace {

using test::App;

// The same free pixel and the top-left pixel are compared before and after DrawCustomColor is set,
// with CustomColor already assigned.
TEST(MenusQt, TheBarIsFilledWithItsCustomColourOnlyWhenAsked) {
    App();
    TkvMainMenuBar bar;
    bar.addMenu(QStringLiteral("Plik"));
    bar.addMenu(QStringLiteral("Edycja"));
    bar.resize(300, bar.sizeHint().height());
    bar.CustomColor = 0x4080C0;  // $BBGGRR: red C0, green 80, blue 40
    const QPoint free(bar.width() - 3, bar.height() / 2);  // beyond the last item
    EXPECT_NE(bar.grab().toImage().pixelColor(free), QColor(0xC0, 0x80, 0x40));
    bar.DrawCustomColor = true;
    const QImage painted = bar.grab().toImage();
    EXPECT_EQ(painted.pixelColor(free), QColor(0xC0, 0x80, 0x40));
    EXPECT_EQ(painted.pixelColor(1, 1), QColor(0xC0, 0x80, 0x40));  // under an item as well
}

TEST(MenusQt, AnItemTakesItsRepositoryPictureOnlyWithNameAndSize) {
    App();
    TkvMenuItem item;
    item.Caption = "Zapisz";
    item.RepoName = "Checkmark w10";
    QObject owner;
    EXPECT_TRUE(CreateMenuAction(item, &owner)->icon().isNull());  // size -1: none
    item.RepoSize = 24;
    QAction* action = CreateMenuAction(item, &owner);
    EXPECT_EQ(action->text(), "Zapisz");
    ASSERT_FALSE(action->icon().isNull());
    item.RepoColorize = true;
    item.RepoColor = 0x0000FF;  // red
    // Every pixel that is at least half opaque must be pure red, and at least one must exist;
    // 0x0000FF is red in the $BBGGRR order.
    const QImage tinted = CreateMenuAction(item, &owner)->icon().pixmap(24, 24).toImage();
    bool redOnly = true, anyInk = false;
    for (int y = 0; y < tinted.height(); ++y)
        for (int x = 0; x < tinted.width(); ++x) {
            const QColor c = tinted.pixelColor(x, y);
            if (c.alpha() < 128) continue;
            anyInk = true;
            redOnly = redOnly && c.red() == 255 && c.green() == 0 && c.blue() == 0;
        }
    EXPECT_TRUE(anyInk);
    EXPECT_TRUE(redOnly);
}

// The lines come out in reverse order of the controls given: off, print, the spacer as a
// separator, then save.
TEST(MenusQt, TheControlPopUpShowsItsLinesSubMenusAndStateWithPicturesAtTheAnchorsSize) {
    App();
    platform::TComponent owner;
    TkvSpeedButton anchor(&owner);
    int printed = 0, saved = 0;
    TAction save(&owner);
    save.Caption = "Zapisz";
    save.RepoName = "Checkmark w10";
    save.OnExecute = [&] { ++saved; };
    auto* withAction = new TkvSpeedButton(&owner);
    withAction->Action = &save;
    auto* print = new TkvSpeedButton(&owner);
    print->Hint = "Drukuj";
    print->OnClick = [&] { ++printed; };
    TkvPopupMenu own;
    auto* preview = new TkvMenuItem(&own);
    preview->Caption = "Podgląd";
    own.Items.push_back(preview);
    print->PopupMenu = &own;
    auto* off = new TkvSpeedButton(&owner);
    off->Caption = "Wyłączony";
    off->SetEnabled(false);
    auto* spacer = new TkvSpaceBar(&owner);

    TControlPopup popup;
    // The anchor is not among the listed controls; is32pix sets the 32×32 picture size checked
    // below.
    ASSERT_TRUE(popup.Build({withAction, spacer, print, off}, &anchor, TRepoImageSize::is32pix));
    const std::unique_ptr<QMenu> menu = CreateControlPopupMenu(popup);
    const QList<QAction*> lines = menu->actions();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0]->text(), "Wyłączony");
    EXPECT_FALSE(lines[0]->isEnabled());
    // print has no Caption, so the line takes its Hint, and its own popup menu becomes the line's
    // submenu.
    EXPECT_EQ(lines[1]->text(), "Drukuj");
    ASSERT_NE(lines[1]->menu(), nullptr);
    ASSERT_EQ(lines[1]->menu()->actions().size(), 1);
    EXPECT_EQ(lines[1]->menu()->actions()[0]->text(), "Podgląd");
    EXPECT_TRUE(lines[2]->isSeparator());
    EXPECT_EQ(lines[3]->text(), "Zapisz");
    ASSERT_FALSE(lines[3]->icon().isNull());
    EXPECT_EQ(lines[3]->icon().availableSizes().value(0), QSize(32, 32));
    // The picture column takes the largest picture.
    EXPECT_EQ(menu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menu.get()), 32);
    // Triggering runs the action's OnExecute for the save line and the button's OnClick for the
    // print line.
    lines[3]->trigger();
    lines[1]->trigger();
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(printed, 1);
}

// A missing shown widget, an empty control list or a missing anchor each return nullptr and leave
// the shared popup's menu empty.
TEST(MenusQt, NoControlPopUpWithoutAnAnchorWidgetOrControls) {
    App();
    TkvSpeedButton anchor;
    TkvSpeedButton button;
    button.Caption = "Jeden";
    QWidget shown;
    EXPECT_EQ(PopupControls({&button}, &anchor, nullptr), nullptr);
    EXPECT_EQ(PopupControls({}, &anchor, &shown), nullptr);
    EXPECT_EQ(PopupControls({&button}, nullptr, &shown), nullptr);
    EXPECT_TRUE(TControlPopup::Instance().Menu().Items.empty());
}

}  // namespace
}  // namespace kv
