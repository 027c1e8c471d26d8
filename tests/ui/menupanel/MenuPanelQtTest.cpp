// The menu panel's widget offscreen: the tree's geometry on real widgets at two widths, clicks.
#include <gtest/gtest.h>

#include <QToolButton>

#include "tests/diagnostics/RecordingLogger.h"
#include "tests/support/QtWindows.h"
#include "tests/ui/menupanel/MenuPanelFixture.h"
#include "ui/menupanel/qt/kvMenuPanelWidget.h"

namespace kv::test {
namespace {

struct MenuPanelWidget : MenuPanelFixture {
    std::unique_ptr<QWidget> window;
    TkvMenuPanelWidget* widget = nullptr;

    MenuPanelWidget() {
        App();
        const char* pictures[] = {"Checkmark w10", "Delete_2 w10", "Help w10", "Replace w10", "Minus w10"};
        for (int i = 1; i <= 20; ++i) {
            TkvMenuFlatButton* b = Button("b" + std::to_string(i), i * 10);
            b->RepoName = pictures[i % 5];
            if (i % 5 == 0) Spacer("s" + std::to_string(i), i * 10 + 1);
        }
        Button("right", -5)->RepoName = "Help w10";
        panel->SetShowSettingsButton(true);
        panel->Loading = false;
        window = std::make_unique<QWidget>();
        window->setWindowTitle("Pasek menu");
        widget = new TkvMenuPanelWidget(*panel, window.get());
    }
    void Show(int width) {
        window->resize(width, 80);
        widget->setGeometry(0, 0, width, panel->Height());
        window->show();
        QApplication::processEvents();
    }
    // Right edge of the visible left side against the left edge of the right side, in widget pixels.
    bool LeftClearOfRight() {
        int limit = widget->width();
        for (TControl* c : panel->GetAllControls(gacoVisibleOnly | gacoRightControls))
            if (QWidget* w = widget->WidgetFor(*c); w && w->isVisible())
                limit = std::min(limit, w->mapTo(widget, QPoint(0, 0)).x());
        for (TControl* c : panel->GetAllControls(gacoVisibleOnly | gacoLeftControls))
            if (QWidget* w = widget->WidgetFor(*c); w && w->isVisible())
                if (w->mapTo(widget, QPoint(w->width(), 0)).x() > limit) return false;
        return true;
    }
};

TEST_F(MenuPanelWidget, WideShowsEveryButtonNarrowHidesSomeBehindTheHiddenButtonsButton) {
    Show(900);
    EXPECT_TRUE(panel->AutomaticlyHiddenControls().empty());
    ASSERT_NE(widget->WidgetFor(*static_cast<TControl*>(form.FindComponent("b20"))), nullptr);
    EXPECT_TRUE(widget->WidgetFor(*static_cast<TControl*>(form.FindComponent("b20")))->isVisible());
    SavePicture(*window, "menupanel_wide");

    Show(360);
    EXPECT_FALSE(panel->AutomaticlyHiddenControls().empty());
    ASSERT_NE(panel->ShowAutoHiddenButton(), nullptr);
    QWidget* more = widget->WidgetFor(*panel->ShowAutoHiddenButton());
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(more->isVisible());
    EXPECT_FALSE(widget->WidgetFor(*static_cast<TControl*>(form.FindComponent("b20")))->isVisible());
    EXPECT_TRUE(LeftClearOfRight());
    // The "Menu" button holds the settings button and lies right-most.
    ASSERT_NE(panel->RightMenuButton(), nullptr);
    QWidget* menu = widget->WidgetFor(*panel->RightMenuButton());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->geometry().right() + 1, 360 - 3);
    SavePicture(*window, "menupanel_narrow");
}

TEST_F(MenuPanelWidget, AClickOnAButtonRunsItsHandlerBetweenTheLogLines) {
    Show(900);
    RecordingLogger log;
    int clicks = 0;
    auto* model = static_cast<TkvMenuFlatButton*>(form.FindComponent("b3"));
    model->OnClick = [&] { ++clicks; };
    auto* button = qobject_cast<QToolButton*>(widget->WidgetFor(*model));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.Contains("[LV200] Kliknięcie w przycisk "));
    EXPECT_TRUE(log.Contains("[LV200] Klik wykonany"));
}

}  // namespace
}  // namespace kv::test
