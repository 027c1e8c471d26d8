/*
 * Draws and drives the month picker. The constructor sizes a frameless dialog from the calendar
 * metrics, and Run builds a fresh TMonthPickerModel from the given month, shows the dialog
 * modally, then reads the outcome back from the model. Keys and clicks become model calls, and
 * Answer turns the model's TCalAnswer into accept, cancel or a repaint. paintEvent asks the model
 * for the current month to pick the bold, framed row. The handlers do nothing until Run has made
 * the model, and errors raised in them go through GuardEvent.
 */
#include "ui/edits/qt/MonthPopup.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/edits/qt/EventGuard.h"
#include "ui/look/Themes.h"
#include "ui/report/qt/RichEditQt.h"

namespace kv {
namespace {

constexpr int kTop = 4;
const char* const kMonths[12] = {"Styczeń", "Luty", "Marzec", "Kwiecień", "Maj", "Czerwiec",
                                 "Lipiec", "Sierpień", "Wrzesień", "Październik", "Listopad", "Grudzień"};

}  // namespace

TfmMontPopup::TfmMontPopup(QWidget* owner, int fontSize) : TXPForm(owner) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    SetBorderIcons(TBorderIcons::None);
    metrics_ = CalPopMetrics(fontSize, *this);
    // The width is the close button, nine average characters and 14 pixels of margin. The height
    // is twelve rows plus 8, so a FontHeight of 16 gives 12 * 16 + 8 = 200 pixels.
    setFixedSize(metrics_.ButtonSize + 9 * metrics_.FontWidth + 14, 12 * metrics_.FontHeight + 8);
}

std::unique_ptr<TfmMontPopup> TfmMontPopup::MCreate(QWidget* owner, int AFontSize) {
    return std::unique_ptr<TfmMontPopup>(new TfmMontPopup(owner, AFontSize));
}

void TfmMontPopup::PlaceBottomLeft(const QPoint& corner) { move(corner.x(), corner.y() - height()); }

bool TfmMontPopup::Run(int& miesiac) {
    // emplace replaces any model left by an earlier Run, so each call starts from the month passed
    // in.
    model_.emplace(miesiac);
    ShowModal();
    return model_->Result(miesiac);
}

QRect TfmMontPopup::RowRect(int row) const {
    return QRect(4, kTop + row * metrics_.FontHeight, 9 * metrics_.FontWidth, metrics_.FontHeight);
}

QRect TfmMontPopup::CloseButton() const {
    const int s = metrics_.ButtonSize;
    return QRect(width() - 4 - s, height() - 4 - s, s, s);
}

void TfmMontPopup::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.fillRect(rect(), metrics_.Background);
    PaintCalFrame(p, rect(), true);
    QFont bold = metrics_.Font;
    bold.setBold(true);
    for (int row = 0; row < TMonthPickerModel::kRows; ++row) {
        // Rows count from 0 and months from 1, so row 2 is bold when Current() returns 3. Before
        // Run no row is current.
        const bool current = model_ && model_->Current() == row + 1;
        p.setFont(current ? bold : metrics_.Font);
        p.setPen(metrics_.FontColor);
        p.drawText(RowRect(row), Qt::AlignCenter, QString::fromUtf8(kMonths[row]));
        if (current) {
            p.setPen(ToQColor(CurrentTheme().GetRowColorSelectedBackground(), Qt::blue));
            p.setBrush(Qt::NoBrush);
            p.drawRect(RowRect(row).adjusted(0, 0, -1, -1));
        }
    }
    PaintCalButton(p, CloseButton(), TCalGlyph::Close);
}

void TfmMontPopup::Answer(TCalAnswer answer) {
    if (answer == TCalAnswer::CloseOk) accept();
    else if (answer == TCalAnswer::CloseCancel) QDialog::reject();
    else if (answer != TCalAnswer::Nothing) update();
}

void TfmMontPopup::reject() {
    // The model gets Escape before the dialog closes, so a close by the window system reaches the
    // model the same way the Esc key does.
    if (model_) model_->Key(TCalKey::Escape);
    QDialog::reject();
}

void TfmMontPopup::keyPressEvent(QKeyEvent* event) {
    if (!model_) return;
    GuardEvent("Wybór miesiąca", [&] {
        switch (event->key()) {
            case Qt::Key_Up: return Answer(model_->Key(TCalKey::Up));
            case Qt::Key_Down: return Answer(model_->Key(TCalKey::Down));
            case Qt::Key_Return:
            case Qt::Key_Enter: return Answer(model_->Key(TCalKey::Enter));
            case Qt::Key_Escape: return Answer(model_->Key(TCalKey::Escape));
            default: return TXPForm::keyPressEvent(event);
        }
    });
}

void TfmMontPopup::mousePressEvent(QMouseEvent* event) {
    if (!model_) return;
    GuardEvent("Wybór miesiąca", [&] {
        const QPoint at = event->position().toPoint();
        if (CloseButton().contains(at)) return Answer(model_->Key(TCalKey::Escape));
        // Clicks to the right of the month column are ignored unless they hit the close button,
        // which was tested first.
        if (at.x() > RowRect(0).right()) return;
        // The row is the y offset divided by the row height. With FontHeight 16, y = 40 gives (40
        // - 4) / 16 = 2, which is March. Division truncates toward zero, so y = 2 gives (2 - 4) /
        // 16 = 0 and the top margin counts as the first row. Rows below the last one go to the
        // model as they are.
        Answer(model_->ClickRow((at.y() - kTop) / metrics_.FontHeight));
    });
}

}  // namespace kv
