/*
 * Draws the date edit's month calendar over TCalendarModel and turns keys, clicks and drags into
 * model calls. CreateSize builds it for a TDateEdit and sets ctlParent_; MCreate builds it for a
 * caller's date variable and sets stored_. Run shows it modally and returns confirmed_. Each model
 * call returns a TCalAnswer, and Answer turns it into a repaint of two cells, a full repaint, or a
 * close; on CloseOk the selected date goes to whichever target is set. CellRect and the button
 * rectangles are used both for painting and for hit testing, so a layout change in one affects
 * both.
 */
#include "ui/edits/qt/CalPop.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "catalogue/OrvanaString.h"
#include "ui/edits/qt/DateEdit.h"
#include "ui/edits/qt/EventGuard.h"
#include "ui/edits/qt/MonthPopup.h"
#include "ui/edits/qt/YearPopup.h"
#include "ui/look/Themes.h"
#include "ui/report/qt/RichEditQt.h"

namespace kv {
namespace {

constexpr int kLeft = 8;  // the week numbers' column starts here
constexpr int kTop = 6;   // the header row starts here
// The day names are drawn in this system colour, with blue as the fallback when it cannot be
// converted.
constexpr platform::TColor kHotLight = platform::SystemColor(26);

}  // namespace

// The size fits 7 day columns of 3 FontWidth each (21 FontWidth), plus the week-number column and
// margins, and 8 rows of FontHeight: the header, the day names and six week rows. Example:
// FontWidth 10, WeekSpace 30 and FontHeight 20 give a 256 by 172 window.
TfrmCalPop::TfrmCalPop(QWidget* parent, platform::TDateTime initial, TDateBounds bounds, TTodayClock today,
                       int fontSize)
    : TXPForm(parent), model_(initial, bounds, std::move(today)), FFontSize(fontSize) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    SetBorderIcons(TBorderIcons::None);
    metrics_ = CalPopMetrics(FFontSize, *this);
    setFixedSize(21 * metrics_.FontWidth + metrics_.WeekSpace + 16, 8 * metrics_.FontHeight + 12);
    setMouseTracking(false);
}

std::unique_ptr<TfrmCalPop> TfrmCalPop::CreateSize(TDateEdit& owner, int aFontSize) {
    const TDateEditModel& edit = owner.Model();
    // The starting date is worked out from the edit's text, its date, its format settings and its
    // today clock, so a half-typed text can still pick the month.
    const platform::TDateTime initial =
        TCalendarModel::InitialDate(edit.Text(), edit.Date(), edit.Settings(), owner.Today);
    const TDateBounds bounds{edit.CheckMinDate, edit.MinDate(), edit.CheckMaxDate, edit.MaxDate()};
    std::unique_ptr<TfrmCalPop> calendar(new TfrmCalPop(&owner, initial, bounds, owner.Today, aFontSize));
    calendar->ctlParent_ = &owner;
    // Below the edit, one pixel in from its left; inside the screen, else above the edit.
    const QPoint below = owner.mapToGlobal(QPoint(1, owner.height() + 1));
    QRect box(below, calendar->size());
    if (const QScreen* screen = owner.screen()) {
        const QRect area = screen->geometry();
        // A box past the screen's right edge is pulled back so its right side sits one pixel
        // inside the screen.
        if (box.right() > area.right()) box.moveRight(area.right() - 1);
        // If the box would run off the bottom, its bottom moves to the edit's top, so the calendar
        // opens above the edit.
        if (box.bottom() > area.bottom()) box.moveBottom(owner.mapToGlobal(QPoint(0, 0)).y());
    }
    calendar->move(box.topLeft());
    return calendar;
}

std::unique_ptr<TfrmCalPop> TfrmCalPop::MCreate(QWidget* owner, platform::TDateTime& aDATA, int aFontSize,
                                                TDateBounds bounds, TTodayClock today) {
    // A stored date of 0 means no date; the calendar then starts on the given today clock, or on
    // platform::Today when no clock is given.
    const platform::TDateTime initial = aDATA != 0 ? aDATA : (today ? today() : platform::Today());
    std::unique_ptr<TfrmCalPop> calendar(new TfrmCalPop(owner, initial, bounds, std::move(today), aFontSize));
    // Only the pointer is kept, so the caller's variable must outlive Run; it is written only on
    // CloseOk.
    calendar->stored_ = &aDATA;
    // The calendar is placed over the owner's top-left corner and then kept inside the screen;
    // without an owner it stays wherever Qt puts it.
    if (owner != nullptr) calendar->move(InsideScreen(QRect(owner->mapToGlobal(QPoint(0, 0)), calendar->size()), *owner).topLeft());
    return calendar;
}

bool TfrmCalPop::Run() {
    confirmed_ = false;
    ShowModal();
    return confirmed_;
}

int TfrmCalPop::ButtonSide() const { return std::min(metrics_.ButtonSize, metrics_.FontHeight); }

// Cells are numbered from 1 to 42. Index cell-1 gives column index%7 and grid row index/7, placed
// below the header and day-name rows. Example: cell 9 gives index 8, column 1 and grid row 1, at y
// = kTop + 3*FontHeight.
QRect TfrmCalPop::CellRect(int cell) const {
    const int index = cell - 1;
    const int cellWidth = 3 * metrics_.FontWidth;
    return QRect(kLeft + metrics_.WeekSpace + (index % 7) * cellWidth, kTop + (2 + index / 7) * metrics_.FontHeight,
                 cellWidth, metrics_.FontHeight);
}

QRect TfrmCalPop::PrevMonthButton() const {
    // The button side is capped by the row height, and the button is centred vertically in the
    // header row.
    const int s = ButtonSide();
    return QRect(4, kTop + (metrics_.FontHeight - s) / 2, s, s);
}
QRect TfrmCalPop::MonthButton() const { return PrevMonthButton().translated(ButtonSide() + 2, 0); }
QRect TfrmCalPop::NextMonthButton() const {
    // The back button's left is 4 pixels in, so this puts the forward button's right side the same
    // distance from the window's right edge.
    return PrevMonthButton().translated(width() - 8 - ButtonSide(), 0);
}
QRect TfrmCalPop::YearButton() const { return NextMonthButton().translated(-ButtonSide() - 2, 0); }
QRect TfrmCalPop::CloseButton() const {
    const QRect cell = CellRect(TCalendarModel::kCells);
    // The close button takes the bottom-right corner of the last grid cell, shrunk to fit that
    // cell.
    const int s = std::min({metrics_.ButtonSize, cell.height(), cell.width()});
    return QRect(cell.right() - s + 1, cell.bottom() - s + 1, s, s);
}

int TfrmCalPop::CellAt(const QPoint& point) const {
    // This is a linear scan over all 42 cells; a point in no cell gives 0.
    for (int cell = 1; cell <= TCalendarModel::kCells; ++cell)
        if (CellRect(cell).contains(point)) return cell;
    return 0;
}

void TfrmCalPop::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.fillRect(rect(), metrics_.Background);
    PaintCalFrame(p, rect(), true);

    // Header: the month's name and the year between the buttons.
    QFont bold = metrics_.Font;
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(ToQColor(0x333333, Qt::darkGray));
    const QRect title(MonthButton().right() + 2, kTop, YearButton().left() - MonthButton().right() - 4,
                      metrics_.FontHeight);
    // The year is padded to four digits with zeros, so year 987 shows as 0987.
    const QString year = QStringLiteral("%1").arg(model_.Year(), 4, 10, QLatin1Char('0'));
    p.drawText(title, Qt::AlignCenter, QString::fromStdString(NazwaMiesiaca(model_.Month(), "p")) + " " + year);
    PaintCalButton(p, PrevMonthButton(), TCalGlyph::Left);
    PaintCalButton(p, MonthButton(), TCalGlyph::UpDown);
    PaintCalButton(p, YearButton(), TCalGlyph::UpDown);
    PaintCalButton(p, NextMonthButton(), TCalGlyph::Right);

    // Day names above the separator.
    p.setFont(metrics_.Font);
    p.setPen(ToQColor(kHotLight, Qt::blue));
    for (int column = 0; column < 7; ++column) {
        // The day names use the first seven cells shifted up one row, so they line up with the
        // date columns; only the first two characters of each name are shown.
        const QRect cell = CellRect(column + 1).translated(0, -metrics_.FontHeight);
        p.drawText(cell, Qt::AlignCenter, QString::fromStdString(DzienTygodniaSkrot(column)).left(2));
    }
    // The separator is drawn on the last pixel row of the day-name row.
    const int separator = kTop + 2 * metrics_.FontHeight - 1;
    p.setPen(ToQColor(platform::clActiveBorder, Qt::gray));
    p.drawLine(kLeft, separator, width() - kLeft, separator);

    // Week rows.
    for (int row = 0; row < 6; ++row) {
        const QRect weekBox(kLeft, kTop + (2 + row) * metrics_.FontHeight, metrics_.WeekSpace, metrics_.FontHeight);
        p.setPen(Qt::gray);
        p.setFont(metrics_.Font);
        p.drawText(weekBox, Qt::AlignCenter, QString::fromStdString(model_.WeekText(row)));
    }
    for (int cell = 1; cell <= TCalendarModel::kCells; ++cell) {
        // A date of 0 marks a cell outside the month, which is neither drawn nor framed; the close
        // button sits in one of these cells.
        if (model_.CellDate(cell) == 0) continue;
        const QRect box = CellRect(cell);
        const bool selected = cell == model_.CurrentIndex();
        p.setFont(selected ? bold : metrics_.Font);
        p.setPen(model_.CellRed(cell) ? Qt::red : Qt::black);
        p.drawText(box, Qt::AlignCenter, QString::fromStdString(model_.CellText(cell)));
        if (model_.CellToday(cell)) {
            p.save();
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(Qt::red, 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(box).adjusted(2, 1.5, -2, -1.5), 6, 6);
            p.restore();
        }
        if (selected) {
            p.setPen(ToQColor(CurrentTheme().GetRowColorSelectedBackground(), Qt::blue));
            p.setBrush(Qt::NoBrush);
            p.drawRect(box.adjusted(1, 0, -2, -1));
        }
    }
    PaintCalButton(p, CloseButton(), TCalGlyph::Close);
}

void TfrmCalPop::Answer(TCalAnswer answer) {
    switch (answer) {
        case TCalAnswer::Nothing: return;
        case TCalAnswer::RepaintCells:
            // Only the old and the new selected cells are invalidated, which is enough for a move
            // that stays within the month.
            update(CellRect(model_.PreviousIndex()));
            update(CellRect(model_.CurrentIndex()));
            return;
        case TCalAnswer::RepaintAll: update(); return;
        case TCalAnswer::CloseOk:
            if (ctlParent_ != nullptr) ctlParent_->SetDateFromPopup(model_.Selected());
            if (stored_ != nullptr) *stored_ = model_.Selected();
            confirmed_ = true;
            accept();
            return;
        case TCalAnswer::CloseCancel:
            // The model is marked cancelled before closing. QDialog::reject is called directly
            // here, because calling the reject override would route back into Answer and loop.
            model_.anulowano = true;
            QDialog::reject();
            return;
    }
}

// Esc handled by QDialog and closing the window both come through here, so every cancel path goes
// through the model.
void TfrmCalPop::reject() { Answer(TCalAnswer::CloseCancel); }

void TfrmCalPop::keyPressEvent(QKeyEvent* event) {
    GuardEvent("Kalendarz", [&] {
        TCalKey key;
        switch (event->key()) {
            case Qt::Key_Left: key = TCalKey::Left; break;
            case Qt::Key_Right: key = TCalKey::Right; break;
            case Qt::Key_Up: key = TCalKey::Up; break;
            case Qt::Key_Down: key = TCalKey::Down; break;
            case Qt::Key_PageUp: key = TCalKey::PageUp; break;
            case Qt::Key_PageDown: key = TCalKey::PageDown; break;
            case Qt::Key_Home: key = TCalKey::Home; break;
            case Qt::Key_End: key = TCalKey::End; break;
            case Qt::Key_Return:
            case Qt::Key_Enter: key = TCalKey::Enter; break;
            case Qt::Key_Escape: key = TCalKey::Escape; break;
            // Keys the calendar does not use go to the base form and return without asking the
            // model.
            default: TXPForm::keyPressEvent(event); return;
        }
        // A month move repaints everything; one within the month only its two cells.
        Answer(model_.Key(key));
    });
}

void TfrmCalPop::mousePressEvent(QMouseEvent* event) {
    GuardEvent("Kalendarz", [&] {
        const QPoint at = event->position().toPoint();
        // The header buttons are tested before the grid; the back and forward buttons act as
        // PageUp and PageDown.
        if (PrevMonthButton().contains(at)) return Answer(model_.Key(TCalKey::PageUp));
        if (NextMonthButton().contains(at)) return Answer(model_.Key(TCalKey::PageDown));
        if (MonthButton().contains(at)) return PickMonth();
        if (YearButton().contains(at)) return PickYear();
        if (CloseButton().contains(at)) return Answer(TCalAnswer::CloseCancel);
        const int cell = CellAt(at);
        // A drag starts only on a cell that holds a date, so m_MouseDown stays false for clicks
        // elsewhere.
        if (cell == 0 || model_.CellDate(cell) == 0) return;  // outside the month: nothing
        m_MouseDown = true;
        Answer(model_.PickCell(cell));
    });
}

void TfrmCalPop::mouseMoveEvent(QMouseEvent* event) {
    if (!m_MouseDown) return;
    GuardEvent("Kalendarz", [&] {
        const int cell = CellAt(event->position().toPoint());
        // During a drag, points outside the grid are ignored; the model decides what a pick on any
        // other cell does.
        if (cell != 0) Answer(model_.PickCell(cell));
    });
}

void TfrmCalPop::mouseReleaseEvent(QMouseEvent* /*event*/) {
    if (!m_MouseDown) return;
    m_MouseDown = false;
    // Releasing after a press that started on a date asks the model to confirm; its answer may
    // close the calendar.
    GuardEvent("Kalendarz", [&] { Answer(model_.Confirm()); });
}

void TfrmCalPop::PickMonth() {
    int month = model_.Month();
    const auto picker = TfmMontPopup::MCreate(this, FFontSize);
    // The month picker is anchored at the calendar's bottom-left corner, in screen coordinates.
    picker->PlaceBottomLeft(mapToGlobal(QPoint(0, height())));
    // Only a confirmed pick changes the month, but the calendar repaints either way.
    if (picker->Run(month)) model_.GoToMonth(month);
    update();
}

void TfrmCalPop::PickYear() {
    int year = model_.Year();
    const auto picker = TfmYearPop::MCreate(this, FFontSize);
    // The year picker is anchored at the calendar's bottom-right corner; as with the month, only a
    // confirmed pick changes the model.
    picker->PlaceBottomRight(mapToGlobal(QPoint(width(), height())));
    if (picker->Run(year)) model_.GoToYear(year);
    update();
}

}  // namespace kv
