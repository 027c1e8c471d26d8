/*
 * Draws and drives the year picker. It is a frameless dialog sized from the calendar metrics, with
 * a fresh TYearPickerModel made by each Run and read back for the result. Keys and clicks become
 * model calls, and Answer turns their TCalAnswer into accept, cancel or a repaint. Seven rows show
 * RowYear for each row, with the model's current row bold and framed. Two buttons scroll the shown
 * years through the model and repaint, and the third closes as a cancel. The handlers do nothing
 * before Run makes the model.
 */
#include "ui/edits/qt/YearPopup.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/edits/qt/EventGuard.h"
#include "ui/look/Themes.h"
#include "ui/report/qt/RichEditQt.h"

namespace kv {
namespace {

constexpr int kTop = 4;

}  // namespace

TfmYearPop::TfmYearPop(QWidget* owner, int fontSize) : TXPForm(owner) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    SetBorderIcons(TBorderIcons::None);
    metrics_ = CalPopMetrics(fontSize, *this);
    // The width is a button, four characters of year and 15 pixels. The height is seven rows plus
    // 8.
    setFixedSize(metrics_.ButtonSize + 4 * metrics_.FontWidth + 15, 7 * metrics_.FontHeight + 8);
}

std::unique_ptr<TfmYearPop> TfmYearPop::MCreate(QWidget* owner, int AFontSize) {
    return std::unique_ptr<TfmYearPop>(new TfmYearPop(owner, AFontSize));
}

// Moving left by the width and up by the height puts the dialog's bottom-right corner on the given
// point.
void TfmYearPop::PlaceBottomRight(const QPoint& corner) { move(corner.x() - width(), corner.y() - height()); }

bool TfmYearPop::Run(int& rok) {
    // Each Run replaces any earlier model, so it starts from the year passed in.
    model_.emplace(rok);
    ShowModal();
    return model_->Result(rok);
}

QRect TfmYearPop::RowRect(int row) const {
    return QRect(4, kTop + row * metrics_.FontHeight, 4 * metrics_.FontWidth, metrics_.FontHeight);
}

QRect TfmYearPop::LaterButton() const {
    const int s = metrics_.ButtonSize;
    return QRect(width() - 5 - s, kTop, s, s);
}
// The earlier-years button sits one button height plus 2 pixels below the later-years button.
QRect TfmYearPop::EarlierButton() const { return LaterButton().translated(0, metrics_.ButtonSize + 2); }
QRect TfmYearPop::CloseButton() const {
    const int s = metrics_.ButtonSize;
    return QRect(width() - 5 - s, height() - 4 - s, s, s);
}

void TfmYearPop::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.fillRect(rect(), metrics_.Background);
    PaintCalFrame(p, rect(), true);
    QFont bold = metrics_.Font;
    bold.setBold(true);
    // The model test is in the loop condition, so before Run only the background, frame and
    // buttons are drawn.
    for (int row = 0; model_ && row < TYearPickerModel::kRows; ++row) {
        const bool current = model_->CurrentRow() == row;
        p.setFont(current ? bold : metrics_.Font);
        p.setPen(metrics_.FontColor);
        // Years are zero-padded to four digits, so 987 shows as 0987.
        p.drawText(RowRect(row), Qt::AlignCenter, QStringLiteral("%1").arg(model_->RowYear(row), 4, 10, QLatin1Char('0')));
        if (current) {
            p.setPen(ToQColor(CurrentTheme().GetRowColorSelectedBackground(), Qt::blue));
            p.setBrush(Qt::NoBrush);
            p.drawRect(RowRect(row).adjusted(0, 0, -1, -1));
        }
    }
    PaintCalButton(p, LaterButton(), TCalGlyph::Up);
    PaintCalButton(p, EarlierButton(), TCalGlyph::Down);
    PaintCalButton(p, CloseButton(), TCalGlyph::Close);
}

void TfmYearPop::Answer(TCalAnswer answer) {
    if (answer == TCalAnswer::CloseOk) accept();
    else if (answer == TCalAnswer::CloseCancel) QDialog::reject();
    else if (answer != TCalAnswer::Nothing) update();
}

void TfmYearPop::reject() {
    // The model hears Escape before the dialog closes, so a close by the window system reaches it
    // the same way the Esc key does.
    if (model_) model_->Key(TCalKey::Escape);
    QDialog::reject();
}

void TfmYearPop::keyPressEvent(QKeyEvent* event) {
    if (!model_) return;
    GuardEvent("Wybór roku", [&] {
        switch (event->key()) {
            case Qt::Key_Up: return Answer(model_->Key(TCalKey::Up));
            case Qt::Key_Down: return Answer(model_->Key(TCalKey::Down));
            case Qt::Key_PageUp: return Answer(model_->Key(TCalKey::PageUp));
            case Qt::Key_PageDown: return Answer(model_->Key(TCalKey::PageDown));
            case Qt::Key_Return:
            case Qt::Key_Enter: return Answer(model_->Key(TCalKey::Enter));
            case Qt::Key_Escape: return Answer(model_->Key(TCalKey::Escape));
            default: return TXPForm::keyPressEvent(event);
        }
    });
}

void TfmYearPop::mousePressEvent(QMouseEvent* event) {
    if (!model_) return;
    GuardEvent("Wybór roku", [&] {
        const QPoint at = event->position().toPoint();
        if (LaterButton().contains(at)) {
            model_->ScrollLater();
            // Scrolling gives no TCalAnswer to act on, so the repaint is asked for here directly.
            return update();
        }
        if (EarlierButton().contains(at)) {
            model_->ScrollEarlier();
            return update();
        }
        if (CloseButton().contains(at)) return Answer(model_->Key(TCalKey::Escape));
        // Clicks right of the year column fall through here only when they missed all three
        // buttons, and they are ignored.
        if (at.x() > RowRect(0).right()) return;
        // The row is (y - 4) / FontHeight, truncated toward zero, so a click in the top margin
        // counts as row 0. With FontHeight 16, y = 60 gives row 3.
        Answer(model_->ClickRow((at.y() - kTop) / metrics_.FontHeight));
    });
}

}  // namespace kv
