/*
 * Static helpers that answer window-level questions from live Qt state: background colour
 * inherited from ancestors, visibility and focus checks against modal windows, monitor lookup,
 * form centring, text metrics, title and menu-bar height, grid column sizing and copying of menu
 * actions. The functions share no state. Each screen lookup falls back to the primary screen, and
 * the rectangle helpers return an empty QRect when no screen exists at all.
 */
#include "ui/controls/qt/VclUtilsQt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>

#include "ui/look/Themes.h"
#include "ui/report/qt/RichEditQt.h"

namespace kv {

// Unlocking re-enables updates, which lets Qt repaint the window.
void TVclUtilsQt::LockUpdate(QWidget& window, bool lock) { window.setUpdatesEnabled(!lock); }

platform::TColor TVclUtilsQt::GetParentColor(const QWidget& control) {
    // The walk starts at the parent, so the control's own background is never used.
    for (const QWidget* w = control.parentWidget(); w != nullptr; w = w->parentWidget()) {
        const auto* stack = qobject_cast<const QStackedWidget*>(w);
        // A tab widget keeps its pages in an internal QStackedWidget, so such a stack marks a tab
        // page. The theme colour is then returned whatever lies further up.
        if (stack != nullptr && qobject_cast<const QTabWidget*>(stack->parentWidget()) != nullptr)
            return CurrentTheme().GetDefaultPanelColor();
        // The first ancestor that fills its own background, or the top-level window, supplies the
        // colour of its palette's background role.
        if (w->autoFillBackground() || w->isWindow()) return FromQColor(w->palette().color(w->backgroundRole()));
    }
    // Reached only when the control has no parent at all.
    return CurrentTheme().GetDefaultPanelColor();
}

bool TVclUtilsQt::IsMyFormVisible(const QWidget& control) {
    const QWidget* form = control.window();
    if (!form->isVisible() || form->isMinimized()) return false;
    const QWidget* modal = QApplication::activeModalWidget();
    // The form counts as hidden only if the modal frame wholly contains it. For example, a 400×300
    // modal over an 800×600 form leaves the form visible.
    return modal == nullptr || modal == form || !modal->frameGeometry().contains(form->frameGeometry());
}

bool TVclUtilsQt::MouseInControl(const QWidget& control) {
    // rect() starts at (0, 0), so the cursor is mapped into the control's own coordinates first.
    return control.rect().contains(control.mapFromGlobal(QCursor::pos()));
}

bool TVclUtilsQt::CanFocus(const QWidget& control) {
    const QWidget* form = control.window();
    if (!form->isVisible() || !form->isEnabled()) return false;
    const QWidget* active = QApplication::activeWindow();
    // Focus is refused when another window is the active modal one. A null active window, such as
    // when the application is inactive, does not block.
    if (active != form && active != nullptr && active->isModal()) return false;
    return control.isVisible() && control.isEnabled() && control.focusPolicy() != Qt::NoFocus;
}

bool TVclUtilsQt::SetFocus(QWidget& control) {
    if (!CanFocus(control)) return false;
    control.setFocus();
    return true;
}

QScreen* TVclUtilsQt::GetMonitor(const QWidget& control) {
    QScreen* screen = control.window()->screen();
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

QScreen* TVclUtilsQt::GetMonitor(const QPoint& point) {
    QScreen* screen = QGuiApplication::screenAt(point);
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

QRect TVclUtilsQt::GetMonitorRect(const QWidget& control) {
    const QScreen* screen = GetMonitor(control);
    // Gives an empty QRect when no screen exists, so GetMonitorSizes then returns 0×0.
    return screen != nullptr ? screen->geometry() : QRect();
}

QSize TVclUtilsQt::GetMonitorSizes(const QWidget& control) { return GetMonitorRect(control).size(); }

void TVclUtilsQt::CenterForm(QWidget& form, const QWidget* parentForm) {
    // With no parent form and no active window, the primary screen is used.
    if (parentForm == nullptr) parentForm = QApplication::activeWindow();
    const QScreen* screen = parentForm != nullptr ? GetMonitor(*parentForm) : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    // Centres on the available geometry, which leaves out taskbars. An area of 0,0,1920×1040 and
    // an 800×600 form give (560, 220), with integer division.
    form.move(area.x() + (area.width() - form.width()) / 2, area.y() + (area.height() - form.height()) / 2);
}

int TVclUtilsQt::TextWidth(const QString& text, const QFont& font) { return QFontMetrics(font).horizontalAdvance(text); }

int TVclUtilsQt::TextHeight(const QString& text, const QFont& font) {
    // Empty text is measured with a sample holding tall and descending letters, so it still gets a
    // full line height.
    return QFontMetrics(font).boundingRect(text.isEmpty() ? QStringLiteral("Wg") : text).height();
}

QRect TVclUtilsQt::RectNeededForText(const QString& text, const QFont& font) {
    // Starting from a zero rectangle lets the bounding rectangle grow to fit every line, with tabs
    // expanded.
    return QFontMetrics(font).boundingRect(QRect(0, 0, 0, 0), Qt::TextExpandTabs, text);
}

int TVclUtilsQt::TitleAndMenuHeight(const QWidget& form) {
    int height = 0;
    // Frame height minus client height is the caption plus the frame borders; frameless windows
    // add none.
    if (!(form.windowFlags() & Qt::FramelessWindowHint)) height += form.frameGeometry().height() - form.height();
    // findChild searches all descendants and takes the first menu bar; it counts only while
    // visible.
    const auto* bar = form.findChild<QMenuBar*>();
    if (bar != nullptr && bar->isVisible()) height += bar->height();
    return height;
}

void TVclUtilsQt::AutoSizeStringGrid(QTableWidget& grid) {
    const QFontMetrics metrics(grid.font());
    for (int column = 0; column < grid.columnCount(); ++column) {
        int widest = 0;
        for (int row = 0; row < grid.rowCount(); ++row)
            if (const QTableWidgetItem* item = grid.item(row, column))
                widest = std::max(widest, metrics.horizontalAdvance(item->text()));
        // Adds 25% slack: a widest text of 120 px asks for 150. Columns are never narrowed, and an
        // all-empty column asks for 0 and stays as it is.
        const int wanted = widest * 5 / 4;
        if (wanted > grid.columnWidth(column)) grid.setColumnWidth(column, wanted);
    }
}

// Counts any widget open as a Qt popup, not only menus.
bool TVclUtilsQt::PopupOn() { return QApplication::activePopupWidget() != nullptr; }

void TVclUtilsQt::CopyPopupToMenuItem(const QMenu& popup, QMenu& item) {
    for (QAction* action : popup.actions()) {
        if (action->isSeparator()) {
            item.addSeparator();
            continue;
        }
        QAction* copy = item.addAction(action->icon(), action->text());
        copy->setEnabled(action->isEnabled());
        copy->setVisible(action->isVisible());
        copy->setCheckable(action->isCheckable());
        copy->setChecked(action->isChecked());
        copy->setShortcut(action->shortcut());
        // Triggering the copy triggers the original, so the original's slots run. Enabled, checked
        // and other states are copied once and not kept in step.
        QObject::connect(copy, &QAction::triggered, action, &QAction::trigger);
    }
}

}  // namespace kv
