/*
 * Loads the "STATIC_ICON" picture once when the widget is built and paints it scaled to the
 * widget, keeping its aspect ratio; a null picture paints nothing.
 */
#include "ui/controls/qt/kvWaitingAnimate.h"

#include <QPainter>

#include "ui/controls/qt/ControlPictures.h"

namespace kv {

TkvWaitingAnimate::TkvWaitingAnimate(QWidget* parent)
    : QWidget(parent), fStaticIconPng(ControlPicture("STATIC_ICON")) {
    resize(32, 32);
}

void TkvWaitingAnimate::paintEvent(QPaintEvent*) {
    if (fStaticIconPng.isNull()) return;
    QPainter p(this);
    p.drawPixmap(0, 0, fStaticIconPng.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace kv
