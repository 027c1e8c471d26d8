/*
 * Works out the calendar's start date, keeps the selection as a date and as year, month and day,
 * and fills a 42-cell grid for the selected month, rebuilding it only when the month or year
 * changes. Every move goes through Move, which clamps the step to the bounds and records the
 * previous year, month, day and cell, so that Key can tell the window whether two cells or the
 * whole view must be repainted. The month and year picker models keep their own current value and
 * report it only when accepted and changed.
 */
#include "ui/edits/CalendarModel.h"

#include <cmath>

#include "catalogue/OrvanaString.h"
#include "common/Global.h"
#include "ui/edits/DateMask.h"
#include "ui/edits/DateText.h"

namespace kv {

// Empty text leaves date at 0, so today is used. Text that does not read as a date falls back to
// the owner's date. A parsed date or an owner's date of 0 also gives today. The time of day is
// always dropped.
platform::TDateTime TCalendarModel::InitialDate(std::string_view ownerText, platform::TDateTime ownerDate,
                                                const platform::FormatSettings& settings, const TTodayClock& today) {
    platform::TDateTime date = 0;
    if (!TDateMask::IsEmptyText(ownerText, settings.DateSeparator) && !TryDateFromText(ownerText, settings, date))
        date = ownerDate;
    if (date == 0) date = today ? today() : platform::Today();
    return std::trunc(date);
}

TCalendarModel::TCalendarModel(platform::TDateTime initial, TDateBounds bounds, TTodayClock today)
    : bounds_(bounds), today_(std::move(today)) {
    // The negated test also catches a NaN initial date. Bounds are not applied here; a date
    // outside them is corrected on Enter by Confirm.
    if (!(initial >= FirstDate() && initial <= LastDate())) initial = Today();
    Select(std::trunc(initial));
    // Previous equals current after construction, so the first Key answer compares against the
    // starting month.
    prevYear_ = year_;
    prevMonth_ = month_;
    prevDay_ = day_;
    previousIndex_ = currentIndex_;
}

platform::TDateTime TCalendarModel::Today() const { return std::trunc(today_ ? today_() : platform::Today()); }

void TCalendarModel::Select(platform::TDateTime date) {
    const int oldYear = year_, oldMonth = month_;
    selected_ = date;
    platform::DecodeDate(date, year_, month_, day_);
    // year_ and month_ start at 0, so the first Select always builds the grid.
    if (year_ != oldYear || month_ != oldMonth) BuildGrid();
    // The weekday number of the 1st is the cell of day 1. If the 1st gets 3, the 15th is cell 3 +
    // 15 - 1 = 17.
    currentIndex_ = FirstCell() + day_ - 1;
}

int TCalendarModel::FirstCell() const {
    return platform::DayOfTheWeek(platform::EncodeDate(year_, month_, 1));
}

void TCalendarModel::BuildGrid() {
    const int first = FirstCell();
    const int days = platform::DaysInAMonth(year_, month_);
    for (int cell = 1; cell <= kCells; ++cell) {
        const int day = cell - first + 1;
        // With first = 3, cells 1 and 2 and the cells past the month's last day get two blanks.
        cells_[cell - 1] = day >= 1 && day <= days ? std::to_string(day) : "  ";
    }
}

platform::TDateTime TCalendarModel::CellDate(int cell) const {
    // 0 is the "no date" answer, which CellRed, CellToday, WeekText and PickCell test for.
    if (cell < 1 || cell > kCells) return 0;
    const int day = cell - FirstCell() + 1;
    if (day < 1 || day > platform::DaysInAMonth(year_, month_)) return 0;
    return platform::EncodeDate(year_, month_, day);
}

bool TCalendarModel::CellRed(int cell) const {
    const platform::TDateTime date = CellDate(cell);
    return date != 0 && IsPublicHoliday(true, date);
}

bool TCalendarModel::CellToday(int cell) const {
    const platform::TDateTime date = CellDate(cell);
    return date != 0 && date == Today();
}

std::string TCalendarModel::WeekText(int row) const {
    for (int column = 1; column <= 7; ++column) {
        // Row 2 covers cells 15..21. The first cell holding a day of the month decides the week
        // number.
        const platform::TDateTime date = CellDate(row * 7 + column);
        if (date == 0) continue;
        const int week = NumerTygodnia(date);
        return (week < 10 ? "(0" : "(") + std::to_string(week) + ")";
    }
    return {};
}

bool TCalendarModel::Move(int days) {
    double k = days;
    // A step past a bound is cut to the whole-day distance to it. From a selection already below
    // MinDate, Move(-1) becomes a positive step onto the bound. Example: selected 100, MinDate 103
    // gives k = 3.
    if (bounds_.CheckMinDate && selected_ + k < bounds_.MinDate) k = std::trunc(bounds_.MinDate - selected_);
    if (bounds_.CheckMaxDate && selected_ + k > bounds_.MaxDate) k = std::trunc(bounds_.MaxDate - selected_);
    if (k == 0) return false;
    const platform::TDateTime target = selected_ + k;
    // Years 1..9999 hold even when no bound is set.
    if (target < FirstDate() || target > LastDate()) return false;
    // The previous state is saved only for a real move, so Key's RepaintCells answer compares with
    // the selection just before it.
    prevYear_ = year_;
    prevMonth_ = month_;
    prevDay_ = day_;
    previousIndex_ = currentIndex_;
    Select(target);
    return true;
}

namespace {

// The same day in the month `months` away, or that month's last day; none outside 1..9999.
bool ShiftMonth(int& year, int& month, int& day, int months) {
    // Months are counted from year 0, so index < 12 means a year before 1. January of year 1 minus
    // one month gives 11 and fails.
    const int index = year * 12 + (month - 1) + months;
    if (index < 12 || index / 12 > 9999) return false;
    year = index / 12;
    month = index % 12 + 1;
    const int last = platform::DaysInAMonth(year, month);
    // 31 March one month back becomes 28 or 29 February.
    if (day > last) day = last;
    return true;
}

}  // namespace

bool TCalendarModel::MonthBack() {
    int year = year_, month = month_, day = day_;
    if (!ShiftMonth(year, month, day, -1)) return false;
    // The month step goes through Move as a day count, so a bound can stop it part-way, on the
    // bound.
    return Move(static_cast<int>(platform::EncodeDate(year, month, day) - selected_));
}

bool TCalendarModel::MonthForward() {
    int year = year_, month = month_, day = day_;
    if (!ShiftMonth(year, month, day, 1)) return false;
    return Move(static_cast<int>(platform::EncodeDate(year, month, day) - selected_));
}

// A failed step undoes only the day moved before it, so that a year step at the ends of the
// calendar or at a bound changes nothing.
bool TCalendarModel::YearForward() {
    // A step from a leap year's January or February crosses its 29 February and needs 366 days.
    // The extra day is taken first, so 29 February 2024 becomes 1 March 2024, then 1 March 2025.
    const bool dayFirst = platform::IsLeapYear(year_) && month_ <= 2;
    if (dayFirst && !Move(1)) return false;
    if (!Move(365)) {
        if (dayFirst) Move(-1);
        return false;
    }
    // Landing after February of a leap year means its 29 February was crossed. 10 March 2023 plus
    // 365 is 9 March 2024, and one more day gives 10 March.
    if (platform::IsLeapYear(year_) && month_ > 2 && !Move(1)) Move(-366);
    return true;
}

bool TCalendarModel::YearBack() {
    // Mirrors YearForward: leaving a leap year after February goes back over its own 29 February.
    const bool dayFirst = platform::IsLeapYear(year_) && month_ > 2;
    if (dayFirst && !Move(-1)) return false;
    if (!Move(-365)) {
        if (dayFirst) Move(1);
        return false;
    }
    if (platform::IsLeapYear(year_) && month_ <= 2 && !Move(-1)) Move(366);
    return true;
}

bool TCalendarModel::GoToMonth(int month) {
    if (month < 1 || month > 12) return false;
    bool moved = false;
    while (month_ != month) {
        const bool step = month > month_ ? MonthForward() : MonthBack();
        // A failed step stops the loop, so a bound cannot make it spin.
        if (!step) break;
        moved = true;
    }
    return moved;
}

bool TCalendarModel::GoToYear(int year) {
    bool moved = false;
    while (year_ != year) {
        const int before = year_;
        const bool step = year > year_ ? YearForward() : YearBack();
        // A step a bound cut short can succeed yet stay in the same year; the year test ends the
        // loop then.
        if (!step || year_ == before) break;
        moved = true;
    }
    return moved;
}

TCalAnswer TCalendarModel::Confirm() {
    // A selection below MinDate is moved onto it and the calendar stays open, so the operator sees
    // the corrected day before confirming again.
    if (bounds_.CheckMinDate && bounds_.MinDate > selected_) {
        Move(static_cast<int>(std::trunc(bounds_.MinDate - selected_)));
        return TCalAnswer::RepaintAll;
    }
    // Without a max bound, or within it, Enter closes with the selection.
    if (!bounds_.CheckMaxDate || bounds_.MaxDate >= selected_) return TCalAnswer::CloseOk;
    Move(static_cast<int>(std::trunc(bounds_.MaxDate - selected_)));
    return TCalAnswer::RepaintAll;
}

TCalAnswer TCalendarModel::Key(TCalKey key) {
    const auto stepped = [this](bool moved) {
        if (!moved) return TCalAnswer::Nothing;
        // RepaintCells is returned only while the month and year are unchanged; otherwise the
        // header and the grid must be redrawn.
        return year_ == prevYear_ && month_ == prevMonth_ ? TCalAnswer::RepaintCells : TCalAnswer::RepaintAll;
    };
    const auto whole = [](bool moved) { return moved ? TCalAnswer::RepaintAll : TCalAnswer::Nothing; };
    switch (key) {
        case TCalKey::Left: return stepped(Move(-1));
        case TCalKey::Right: return stepped(Move(1));
        case TCalKey::Up: return stepped(Move(-7));
        case TCalKey::Down: return stepped(Move(7));
        case TCalKey::PageUp: return whole(MonthBack());
        case TCalKey::PageDown: return whole(MonthForward());
        case TCalKey::Home: return whole(YearForward());
        case TCalKey::End: return whole(YearBack());
        case TCalKey::Enter: return Confirm();
        // Only the calendar records cancellation here; the selection is left as it is.
        case TCalKey::Escape: anulowano = true; return TCalAnswer::CloseCancel;
    }
    return TCalAnswer::Nothing;
}

TCalAnswer TCalendarModel::PickCell(int cell) {
    const platform::TDateTime date = CellDate(cell);
    // A blank cell and the day already selected give Nothing.
    if (date == 0 || date == selected_) return TCalAnswer::Nothing;
    return Move(static_cast<int>(date - selected_)) ? TCalAnswer::RepaintCells : TCalAnswer::Nothing;
}

// ---- month picker ----

TCalAnswer TMonthPickerModel::Key(TCalKey key) {
    switch (key) {
        case TCalKey::Up: current_ = current_ == 1 ? 12 : current_ - 1; return TCalAnswer::RepaintAll;
        case TCalKey::Down: current_ = current_ == 12 ? 1 : current_ + 1; return TCalAnswer::RepaintAll;
        case TCalKey::Enter: accepted_ = true; return TCalAnswer::CloseOk;
        case TCalKey::Escape: accepted_ = false; return TCalAnswer::CloseCancel;
        default: return TCalAnswer::Nothing;
    }
}

TCalAnswer TMonthPickerModel::ClickRow(int row) {
    if (row < 0 || row >= kRows) return TCalAnswer::Nothing;
    current_ = row + 1;
    accepted_ = true;
    return TCalAnswer::CloseOk;
}

bool TMonthPickerModel::Result(int& miesiac) const {
    // Enter on the starting month gives false, the same as Escape.
    if (!accepted_ || current_ == original_) return false;
    miesiac = current_;
    return true;
}

// ---- year picker ----

TYearPickerModel::TYearPickerModel(int year) : start_(year), current_(year), center_(year) { SetCenter(year); }

void TYearPickerModel::SetCenter(int center) {
    // Every row shows a year of 1..9999.
    center_ = center < 4 ? 4 : center > 9996 ? 9996 : center;
}

int TYearPickerModel::CurrentRow() const {
    // The latest year is at row 0. Example: centre 2024 and current 2026 give row 1.
    const int row = center_ + 3 - current_;
    return row >= 0 && row < kRows ? row : -1;
}

void TYearPickerModel::ScrollLater() { SetCenter(center_ + 1); }
void TYearPickerModel::ScrollEarlier() { SetCenter(center_ - 1); }

TCalAnswer TYearPickerModel::Key(TCalKey key) {
    switch (key) {
        case TCalKey::PageUp: ScrollLater(); return TCalAnswer::RepaintAll;
        case TCalKey::PageDown: ScrollEarlier(); return TCalAnswer::RepaintAll;
        case TCalKey::Up:
        case TCalKey::Down: {
            const int next = current_ + (key == TCalKey::Up ? 1 : -1);
            if (next < 1 || next > 9999) return TCalAnswer::Nothing;
            current_ = next;
            // When the current year leaves the seven rows, the view follows by one year.
            if (current_ > center_ + 3 || current_ < center_ - 3) SetCenter(center_ + (key == TCalKey::Up ? 1 : -1));
            return TCalAnswer::RepaintAll;
        }
        case TCalKey::Enter: accepted_ = true; return TCalAnswer::CloseOk;
        case TCalKey::Escape: accepted_ = false; return TCalAnswer::CloseCancel;
        default: return TCalAnswer::Nothing;
    }
}

TCalAnswer TYearPickerModel::ClickRow(int row) {
    if (row < 0 || row >= kRows) return TCalAnswer::Nothing;
    // The click takes the row's year even when that differs from Current.
    current_ = RowYear(row);
    accepted_ = true;
    return TCalAnswer::CloseOk;
}

bool TYearPickerModel::Result(int& rok) const {
    // Accepting the starting year gives false, as for the month picker.
    if (!accepted_ || current_ == start_) return false;
    rok = current_;
    return true;
}

}  // namespace kv
