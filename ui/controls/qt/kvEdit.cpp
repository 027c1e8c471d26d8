/*
 * Draws the single-line edit's flat frame over the line edit's own border and keeps it current.
 * The frame colour comes from the theme for a state made of focus, enabled, read-only and mouse
 * hover, so each event that changes one of these asks for a repaint. CharacterBeep rings the
 * system beep unless BeepOff is set.
 */
#include "ui/controls/qt/kvEdit.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>

#include "ui/controls/qt/kvProgressBar.h"
#include "ui/look/Themes.h"

namespace kv {

TkvEdit::TkvEdit(QWidget* parent) : QLineEdit(parent) { setAttribute(Qt::WA_Hover); }

void TkvEdit::SetFlatFrame(bool on) {
    if (flatFrame_ == on) return;
    flatFrame_ = on;
    update();
}

TFlatFrameState TkvEdit::FrameState() const {
    return TFlatFrameState{hasFocus(), isEnabled(), isReadOnly(), mouseInside_};
}

void TkvEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!flatFrame_) return;
    QPainter painter(this);
    PaintFlatFrame(painter);
}

void TkvEdit::PaintFlatFrame(QPainter& painter) const {
    if (!flatFrame_) return;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(ToQColor(FlatFrameColor(CurrentTheme(), FrameState())));
    // A drawRect of a w×h rectangle with a one-pixel pen covers w+1 by h+1 pixels, so -1 keeps the
    // outer ring on the widget's last column and row. The inner ring, one pixel in, is drawn in
    // the Base colour over the line edit's own border.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Base));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
    painter.restore();
}

void TkvEdit::CharacterBeep() const {
    if (!BeepOff) QApplication::beep();
}

void TkvEdit::enterEvent(QEnterEvent* event) {
    // The flag is set before the repaint request, so FrameState sees the hover at the next paint.
    mouseInside_ = true;
    QLineEdit::enterEvent(event);
    update();
}

void TkvEdit::leaveEvent(QEvent* event) {
    mouseInside_ = false;
    QLineEdit::leaveEvent(event);
    update();
}

void TkvEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    // Enabled and read-only are both part of FrameState, so a change of either repaints the frame.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::ReadOnlyChange) update();
}

}  // namespace kv
