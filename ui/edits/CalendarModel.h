#pragma once
// TCalendarModel: the month calendar of the date edit without a window: the selected date, the
// 6 x 7 grid of the selected month (Monday first), ISO week numbers, red days (Sundays and
// public holidays), today's cell, and every move of the selection (keys, clicks, the header
// buttons, the pickers) within the optional bounds. Today comes from a clock the owner may
// replace. The calendar window (ui/edits/qt/CalPop.h) draws this and forwards its events.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"
#include "platform/core/Locale.h"

namespace kv {

// Today's date; the platform's system date unless replaced.
using TTodayClock = std::function<platform::TDateTime()>;

struct TDateBounds {
    bool CheckMinDate = false;
    platform::TDateTime MinDate = 0;
    bool CheckMaxDate = false;
    platform::TDateTime MaxDate = 0;
};

enum class TCalKey { Left, Right, Up, Down, PageUp, PageDown, Home, End, Enter, Escape };

// What the window does after an event.
enum class TCalAnswer {
    Nothing,       // nothing changed
    RepaintCells,  // only the previous and the current cell changed (same month)
    RepaintAll,    // the month, the bounds' correction or the header changed
    CloseOk,       // confirmed: the owner has received the date
    CloseCancel    // cancelled: the owner is untouched
};

class TCalendarModel {
public:
    static constexpr int kCells = 42;

    // The date the calendar starts on: the owner's text unless empty (or blanks and separators
    // only), read by the format's order, else the owner's date; today when that gives 0.
    static platform::TDateTime InitialDate(std::string_view ownerText, platform::TDateTime ownerDate,
                                           const platform::FormatSettings& settings, const TTodayClock& today);

    TCalendarModel(platform::TDateTime initial, TDateBounds bounds, TTodayClock today = {});

    // ---- the selection ----
    platform::TDateTime Selected() const { return selected_; }
    int Year() const { return year_; }
    int Month() const { return month_; }
    int Day() const { return day_; }
    int PreviousYear() const { return prevYear_; }
    int PreviousMonth() const { return prevMonth_; }
    int PreviousDay() const { return prevDay_; }
    // Cells 1..42.
    int CurrentIndex() const { return currentIndex_; }
    int PreviousIndex() const { return previousIndex_; }
    const TDateBounds& Bounds() const { return bounds_; }
    platform::TDateTime Today() const;

    // ---- the grid of the selected month ----
    // The day number or two blanks.
    const std::string& CellText(int cell) const { return cells_.at(cell - 1); }
    // The day a cell holds; 0 for a blank cell.
    platform::TDateTime CellDate(int cell) const;
    // Sundays and public holidays.
    bool CellRed(int cell) const;
    bool CellToday(int cell) const;
    // Row 0..5: the ISO week of its days as "(44)"; empty for a row without a day of the month.
    std::string WeekText(int row) const;

    // ---- moves ----
    // By k days within the bounds (and years 1..9999); false when nothing moved.
    bool Move(int days);
    bool MonthBack();     // Page Up: the same day, or the last day of that month
    bool MonthForward();  // Page Down
    bool YearForward();   // Home: day and month kept, 29 February becomes 1 March
    bool YearBack();      // End
    // Steps month by month or year by year towards a picked month or year; stops at a bound.
    bool GoToMonth(int month);
    bool GoToYear(int year);
    // Enter or releasing the mouse on a day.
    TCalAnswer Confirm();
    TCalAnswer Key(TCalKey key);
    // A press on a cell or a drag over it: a day of the month becomes the selection.
    TCalAnswer PickCell(int cell);

    bool anulowano = false;  // cancelled

private:
    void Select(platform::TDateTime date);
    void BuildGrid();
    int FirstCell() const;

    TDateBounds bounds_;
    TTodayClock today_;
    platform::TDateTime selected_ = 0;
    int year_ = 0, month_ = 0, day_ = 0;
    int prevYear_ = 0, prevMonth_ = 0, prevDay_ = 0;
    int currentIndex_ = 1;
    int previousIndex_ = 1;
    std::array<std::string, kCells> cells_;
};

// The month picker: Up and Down change the month with wrapping, Enter or a click on a row
// accepts, Esc cancels. Result: true only when accepted and changed.
class TMonthPickerModel {
public:
    static constexpr int kRows = 12;
    explicit TMonthPickerModel(int month) : original_(month), current_(month) {}
    int Current() const { return current_; }
    TCalAnswer Key(TCalKey key);
    TCalAnswer ClickRow(int row);
    bool Result(int& miesiac) const;

private:
    int original_;
    int current_;
    bool accepted_ = false;
};

// The year picker: seven years, the latest at the top (center + 3 .. center - 3).
class TYearPickerModel {
public:
    static constexpr int kRows = 7;
    explicit TYearPickerModel(int year);
    int Current() const { return current_; }
    int CenterYear() const { return center_; }
    int StartYear() const { return start_; }
    int RowYear(int row) const { return center_ + 3 - row; }
    // The row of the current year; -1 when out of view.
    int CurrentRow() const;
    TCalAnswer Key(TCalKey key);
    TCalAnswer ClickRow(int row);
    void ScrollLater();    // the top button (later years)
    void ScrollEarlier();  // the middle button
    bool Result(int& rok) const;

private:
    void SetCenter(int center);

    int start_;
    int current_;
    int center_;
    bool accepted_ = false;
};

}  // namespace kv
