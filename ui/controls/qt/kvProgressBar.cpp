/*
 * Paints the progress bar from its own copy of the model. Every setter changes that copy and calls
 * update. paintEvent draws the background, the filled part, the text and the border in that order,
 * so the text and border lie on top.
 */
#include "ui/controls/qt/kvProgressBar.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace kv {

QColor ToQColor(platform::TColor color) {
    // The colour is resolved to $BBGGRR, so red is the low byte: 0x00FF8040 gives red 0x40, green
    // 0x80 and blue 0xFF.
    const auto value = static_cast<std::uint32_t>(platform::ColorToRGB(color));
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

TkvProgressBar::TkvProgressBar(QWidget* parent) : QWidget(parent) {
    // 150 wide, as high as a scroll bar's arrow.
    resize(150, QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void TkvProgressBar::SetModel(const TkvProgressBarModel& model) {
    model_ = model;
    update();
}

void TkvProgressBar::SetPosition(std::int32_t position) {
    model_.SetPosition(position);
    update();
}

void TkvProgressBar::StepIt() {
    model_.StepIt();
    update();
}

void TkvProgressBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect area = rect();
    p.fillRect(area, ToQColor(model_.BackColor));
    if (model_.Orientation == TProgressBarOrientation::Horizontal) {
        p.fillRect(QRect(0, 0, model_.FillLength(area.width()), area.height()), ToQColor(model_.ProgressColor));
    } else {
        // Vertical bars fill from the bottom: a bar 20 high with 5 filled paints rows 15 to 19.
        const int filled = model_.FillLength(area.height());
        p.fillRect(QRect(0, area.height() - filled, area.width(), filled), ToQColor(model_.ProgressColor));
    }
    if (model_.ShowText) {
        p.setPen(Qt::black);
        p.drawText(area, Qt::AlignCenter, QString::fromStdString(model_.PercentText()));
    }
    if (model_.ShowBorder) {
        p.setPen(ToQColor(model_.BorderColor));
        p.setBrush(Qt::NoBrush);
        p.drawRect(area.adjusted(0, 0, -1, -1));
    }
}

}  // namespace kv
