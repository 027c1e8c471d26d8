// The window rows of the control utilities, offscreen.
#include <gtest/gtest.h>

#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>

#include "tests/support/QtWindows.h"
#include "ui/controls/qt/VclUtilsQt.h"
#include "ui/look/Themes.h"

namespace kv {
namespace {

// Creates the application once for the whole suite, before any widget exists.
struct UtilsQt : ::testing::Test {
    static void SetUpTestSuite() { test::App(); }
};

// Column 0, at 20, is narrower than its widest text and becomes that text's width times 5/4.
// Column 1, at 90, already fits "x" and keeps its width.
TEST_F(UtilsQt, AutoSizeWidensOnlyNarrowColumnsToAQuarterMoreThanTheirText) {
    QTableWidget grid(2, 2);
    grid.setItem(0, 0, new QTableWidgetItem("Kontrahent o bardzo długiej nazwie"));
    grid.setItem(1, 0, new QTableWidgetItem("krótki"));
    grid.setItem(0, 1, new QTableWidgetItem("x"));
    grid.setColumnWidth(0, 20);
    grid.setColumnWidth(1, 90);
    TVclUtilsQt::AutoSizeStringGrid(grid);
    const int text = grid.fontMetrics().horizontalAdvance("Kontrahent o bardzo długiej nazwie");
    EXPECT_EQ(grid.columnWidth(0), text * 5 / 4);
    EXPECT_EQ(grid.columnWidth(1), 90);
}

// The copies are appended after the target's own action, keeping the order, separators and
// disabled state. Triggering a copy fires the original's handler, and no popup counts as open
// afterwards.
TEST_F(UtilsQt, PopupCopiesRunTheOriginals) {
    QMenu popup;
    int ran = 0;
    QAction* add = popup.addAction("Dodaj");
    QObject::connect(add, &QAction::triggered, [&] { ++ran; });
    popup.addSeparator();
    popup.addAction("Usuń")->setEnabled(false);
    QMenu item;
    item.addAction("Istniejąca");
    TVclUtilsQt::CopyPopupToMenuItem(popup, item);
    const auto actions = item.actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[1]->text(), "Dodaj");
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_FALSE(actions[3]->isEnabled());
    actions[1]->trigger();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(TVclUtilsQt::PopupOn());
}

// A parent that does not fill its background is skipped, so the child takes the window's colour. A
// parent with autoFillBackground gives its own colour, and a widget on a tab page gets the theme's
// default panel colour.
TEST_F(UtilsQt, ParentColourFromTheFirstOpaqueParentOrTheTabSheet) {
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0x10, 0x20, 0x30));
    window.setPalette(palette);
    QWidget parentBacked(&window);
    QWidget child(&parentBacked);
    EXPECT_EQ(TVclUtilsQt::GetParentColor(child), platform::RGB(0x10, 0x20, 0x30));
    QWidget opaque(&window);
    opaque.setAutoFillBackground(true);
    QPalette own = opaque.palette();
    own.setColor(QPalette::Window, QColor(0x40, 0x50, 0x60));
    opaque.setPalette(own);
    QWidget inOpaque(&opaque);
    EXPECT_EQ(TVclUtilsQt::GetParentColor(inOpaque), platform::RGB(0x40, 0x50, 0x60));
    QTabWidget tabs(&window);
    auto* page = new QWidget;
    tabs.addTab(page, "Dane");
    QWidget onPage(page);
    EXPECT_EQ(TVclUtilsQt::GetParentColor(onPage), CurrentTheme().GetDefaultPanelColor());
}

// Centring uses the screen's available area and halves the spare space with integer division.
// GetMonitorRect returns the screen's full geometry.
TEST_F(UtilsQt, CenterFormOnItsMonitor) {
    QWidget form;
    form.resize(200, 100);
    TVclUtilsQt::CenterForm(form);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(form.x(), area.x() + (area.width() - 200) / 2);
    EXPECT_EQ(form.y(), area.y() + (area.height() - 100) / 2);
    EXPECT_EQ(TVclUtilsQt::GetMonitorRect(form), QGuiApplication::primaryScreen()->geometry());
}

// CanFocus needs the widget shown and accepting focus, and SetFocus needs the window active first,
// hence the wait.
TEST_F(UtilsQt, FocusOnlyOnAVisibleEnabledWindow) {
    QWidget form;
    QWidget* field = new QWidget(&form);
    field->setFocusPolicy(Qt::StrongFocus);
    EXPECT_FALSE(TVclUtilsQt::CanFocus(*field));  // not shown
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_TRUE(TVclUtilsQt::SetFocus(*field));
    EXPECT_TRUE(field->hasFocus());
    field->setFocusPolicy(Qt::NoFocus);
    EXPECT_FALSE(TVclUtilsQt::CanFocus(*field));
    // IsMyFormVisible follows the visibility of the top window.
    EXPECT_TRUE(TVclUtilsQt::IsMyFormVisible(*field));
    form.hide();
    EXPECT_FALSE(TVclUtilsQt::IsMyFormVisible(*field));
}

}  // namespace
}  // namespace kv
