#pragma once
// The rows of TVclUtils that need real windows: the update lock, the parent's colour, focus and
// visibility of a window, monitors, centring, text metrics, title and menu heights, the grid's
// auto-size, pop-up menus. The control-tree rows are in ui/controls/VclUtils.h.

#include <QFont>
#include <QRect>
#include <QString>

#include "platform/core/Color.h"

class QMenu;
class QScreen;
class QTableWidget;
class QWidget;

namespace kv {

class TVclUtilsQt {
public:
    // The platform's window-update lock on or off.
    static void LockUpdate(QWidget& window, bool lock);
    // Up the parents: a page of a tab widget gives the theme's panel colour, a widget that paints
    // its own background (not parent-backed) or a window gives its colour; the top gives the
    // theme's panel colour.
    static platform::TColor GetParentColor(const QWidget& control);
    // The control's window is visible, not minimised and not hidden under an open modal window
    // that covers it whole.
    static bool IsMyFormVisible(const QWidget& control);
    static bool MouseInControl(const QWidget& control);
    // The window is visible and enabled, it is the active one or the active window is not modal,
    // and the control can take the focus.
    static bool CanFocus(const QWidget& control);
    static bool SetFocus(QWidget& control);
    static QScreen* GetMonitor(const QWidget& control);
    static QScreen* GetMonitor(const QPoint& point);
    static QRect GetMonitorRect(const QWidget& control);
    static QSize GetMonitorSizes(const QWidget& control);
    // Centres the form on the monitor of the parent form (default the active window), else on the
    // primary screen.
    static void CenterForm(QWidget& form, const QWidget* parentForm = nullptr);
    static int TextWidth(const QString& text, const QFont& font);
    static int TextHeight(const QString& text, const QFont& font);
    static QRect RectNeededForText(const QString& text, const QFont& font);
    // Caption and frame heights (for a window with a border) plus its menu bar's height.
    static int TitleAndMenuHeight(const QWidget& form);
    // Widens each column to 1.25 × its widest cell text when that is more than its width.
    static void AutoSizeStringGrid(QTableWidget& grid);
    // Whether a pop-up menu is open.
    static bool PopupOn();
    // Appends copies of the pop-up's items below the menu item.
    static void CopyPopupToMenuItem(const QMenu& popup, QMenu& item);
};

}  // namespace kv
