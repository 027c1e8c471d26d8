// The main menu bar's custom colour in pixels and menu items' repository pictures.
#include <gtest/gtest.h>

#include <QMenu>

#include "tests/support/QtWindows.h"
#include "ui/controls/kvContainers.h"
#include "ui/controls/qt/kvMenus.h"

namespace kv {
namespace {

using test::App;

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

}  // namespace
}  // namespace kv
