// The calendar's logic without a window: grids, ISO weeks and red days checked against printed
// calendars, moves and bounds, and the month and year pickers.
#include "ui/edits/CalendarModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/DateTime.h"

namespace kv {
namespace {

using platform::EncodeDate;
using platform::TDateTime;

// Returns a clock that always answers the same date, so "today" never depends on the day the tests
// run.
TTodayClock FixedToday(int y, int m, int d) {
    return [=] { return EncodeDate(y, m, d); };
}

// Selects the given date with optional bounds. Today is pinned to 20 November 2018, which is what
// the November grid's `CellToday` checks compare against.
TCalendarModel Calendar(int y, int m, int d, TDateBounds bounds = {}) {
    return TCalendarModel(EncodeDate(y, m, d), bounds, FixedToday(2018, 11, 20));
}

// Collects the labels of all six grid rows. A row holding no day of the month gives an empty
// string.
std::vector<std::string> Weeks(const TCalendarModel& calendar) {
    std::vector<std::string> weeks;
    for (int row = 0; row < 6; ++row) weeks.push_back(calendar.WeekText(row));
    return weeks;
}

TEST(CalendarModel, GridOfNovember2018) {
    const TCalendarModel calendar = Calendar(2018, 11, 15);
    // 1 November 2018 was a Thursday: cells 1..3 blank, day 30 in cell 33, the sixth row empty.
    for (int cell = 1; cell <= 3; ++cell) EXPECT_EQ(calendar.CellText(cell), "  ");
    // Cells are numbered from 1, Monday first, so day d sits in cell firstCell + d - 1. Here day
    // 30 is in 4 + 30 - 1 = 33.
    EXPECT_EQ(calendar.CellText(4), "1");
    EXPECT_EQ(calendar.CellDate(4), EncodeDate(2018, 11, 1));
    EXPECT_EQ(calendar.CellText(33), "30");
    // Every cell after the month's last day reports date 0, through to cell 42, the end of the six
    // rows.
    for (int cell = 34; cell <= 42; ++cell) EXPECT_EQ(calendar.CellDate(cell), 0) << cell;
    // Rows are labelled with ISO week numbers, two digits in parentheses.
    EXPECT_EQ(Weeks(calendar), (std::vector<std::string>{"(44)", "(45)", "(46)", "(47)", "(48)", ""}));
    // The same rule gives the 15th cell 4 + 15 - 1 = 18, and the 20th cell 23.
    EXPECT_EQ(calendar.CurrentIndex(), 18);  // the 15th
    EXPECT_TRUE(calendar.CellToday(23));     // the fixed today, 20 November
    EXPECT_FALSE(calendar.CellToday(22));
}

TEST(CalendarModel, GridsOfOtherMonths) {
    struct Case {
        int y, m;
        int firstCell;  // the cell of day 1 (Monday 1 .. Sunday 7)
        std::vector<std::string> weeks;
    };
    // A month needs a sixth row when its last day lands past cell 35. December 2024 starts in cell
    // 7, so day 31 is in cell 37. February 2021 starts on a Monday and ends in cell 28.
    const std::vector<Case> cases = {
        {2024, 4, 1, {"(14)", "(15)", "(16)", "(17)", "(18)", ""}},
        {2021, 1, 5, {"(53)", "(01)", "(02)", "(03)", "(04)", ""}},   // 1 January 2021 belongs to week 53
        {2024, 12, 7, {"(48)", "(49)", "(50)", "(51)", "(52)", "(01)"}},  // 30 and 31 December 2024: week 1
        {2021, 2, 1, {"(05)", "(06)", "(07)", "(08)", "", ""}},        // 28 days from a Monday: four rows
        {2020, 2, 6, {"(05)", "(06)", "(07)", "(08)", "(09)", ""}},    // leap year: 29 days
        {2015, 3, 7, {"(09)", "(10)", "(11)", "(12)", "(13)", "(14)"}},
    };
    for (const Case& c : cases) {
        const TCalendarModel calendar = Calendar(c.y, c.m, 1);
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m));
        EXPECT_EQ(calendar.CellText(c.firstCell), "1");
        // The cell just before day 1 is blank, and blank cells read as two spaces.
        if (c.firstCell > 1) EXPECT_EQ(calendar.CellText(c.firstCell - 1), "  ");
        EXPECT_EQ(Weeks(calendar), c.weeks);
    }
    const TCalendarModel february = Calendar(2020, 2, 1);
    // February 2020 starts in cell 6, so day 29 is in 6 + 28 = 34 and cell 35 stays blank.
    EXPECT_EQ(february.CellText(6 + 28), "29");
    EXPECT_EQ(february.CellText(6 + 29), "  ");
}

// Each case selects the date itself and asks `CellRed` about the selected cell, `CurrentIndex`.
TEST(CalendarModel, RedDays) {
    struct Case {
        int y, m, d;
        bool red;
    };
    const std::vector<Case> cases = {
        {2018, 11, 1, true},    // All Saints
        {2018, 11, 11, true},   // Independence Day (a Sunday too)
        {2018, 11, 12, true},   // the centenary's one-off holiday
        {2018, 11, 13, false},
        {2018, 11, 4, true},    // a Sunday
        {2018, 11, 3, false},   // a Saturday
        {2024, 4, 1, true},     // Easter Monday (Easter on 31 March)
        {2024, 3, 31, true},
        {2024, 4, 2, false},
        {2024, 5, 30, true},    // Corpus Christi
        {2024, 5, 31, false},
        {2010, 1, 6, false},    // Epiphany is a holiday from 2011 on
        {2011, 1, 6, true},
        {2025, 12, 24, true},   // Christmas Eve is a holiday from 2025 on
        {2024, 12, 24, false},
        {2024, 12, 25, true},
        {2024, 12, 26, true},
    };
    for (const Case& c : cases) {
        const TCalendarModel calendar = Calendar(c.y, c.m, c.d);
        EXPECT_EQ(calendar.CellRed(calendar.CurrentIndex()), c.red) << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST(CalendarModel, KeyMoves) {
    struct Case {
        int y, m, d;
        TCalKey key;
        int ty, tm, td;
        TCalAnswer answer;
    };
    // A move inside the shown month answers `RepaintCells`, while a move that changes month
    // answers `RepaintAll`. For example, Up from 5 March goes back a week to 27 February. PageUp
    // and PageDown clamp the day to the target month's length, so 31 January becomes 29 February.
    // Home and End move a year: 29 February 2024 does not clamp but becomes 1 March 2025 or 1
    // March 2023.
    const std::vector<Case> cases = {
        {2024, 3, 5, TCalKey::Right, 2024, 3, 6, TCalAnswer::RepaintCells},
        {2024, 3, 5, TCalKey::Left, 2024, 3, 4, TCalAnswer::RepaintCells},
        {2024, 3, 5, TCalKey::Down, 2024, 3, 12, TCalAnswer::RepaintCells},
        {2024, 3, 5, TCalKey::Up, 2024, 2, 27, TCalAnswer::RepaintAll},
        {2024, 1, 31, TCalKey::Right, 2024, 2, 1, TCalAnswer::RepaintAll},  // the grid of February
        {2024, 1, 31, TCalKey::PageDown, 2024, 2, 29, TCalAnswer::RepaintAll},
        {2023, 1, 31, TCalKey::PageDown, 2023, 2, 28, TCalAnswer::RepaintAll},
        {2024, 3, 31, TCalKey::PageUp, 2024, 2, 29, TCalAnswer::RepaintAll},
        {2024, 1, 15, TCalKey::PageUp, 2023, 12, 15, TCalAnswer::RepaintAll},
        {2023, 6, 15, TCalKey::Home, 2024, 6, 15, TCalAnswer::RepaintAll},
        {2025, 6, 15, TCalKey::End, 2024, 6, 15, TCalAnswer::RepaintAll},
        {2024, 2, 29, TCalKey::Home, 2025, 3, 1, TCalAnswer::RepaintAll},
        {2024, 1, 10, TCalKey::Home, 2025, 1, 10, TCalAnswer::RepaintAll},
        {2024, 2, 29, TCalKey::End, 2023, 3, 1, TCalAnswer::RepaintAll},
        {2025, 1, 10, TCalKey::End, 2024, 1, 10, TCalAnswer::RepaintAll},
        {2023, 3, 10, TCalKey::Home, 2024, 3, 10, TCalAnswer::RepaintAll},
        {2024, 3, 10, TCalKey::End, 2023, 3, 10, TCalAnswer::RepaintAll},
        // The ends of the calendar: nothing moves.
        {9999, 12, 31, TCalKey::Right, 9999, 12, 31, TCalAnswer::Nothing},
        {9999, 12, 15, TCalKey::PageDown, 9999, 12, 15, TCalAnswer::Nothing},
        {9999, 6, 15, TCalKey::Home, 9999, 6, 15, TCalAnswer::Nothing},
        {1, 1, 1, TCalKey::Left, 1, 1, 1, TCalAnswer::Nothing},
        {1, 1, 5, TCalKey::Up, 1, 1, 5, TCalAnswer::Nothing},
        {1, 6, 15, TCalKey::End, 1, 6, 15, TCalAnswer::Nothing},
        {1, 1, 15, TCalKey::PageUp, 1, 1, 15, TCalAnswer::Nothing},
    };
    for (const Case& c : cases) {
        TCalendarModel calendar = Calendar(c.y, c.m, c.d);
        // `Key` both moves the selection and returns the repaint answer, so one call is checked
        // twice below.
        const TCalAnswer answer = calendar.Key(c.key);
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d) + " key " +
                     std::to_string(static_cast<int>(c.key)));
        EXPECT_EQ(calendar.Selected(), EncodeDate(c.ty, c.tm, c.td));
        EXPECT_EQ(answer, c.answer);
        // After every move, `CurrentIndex` must point at the cell holding the selected date, even
        // when the grid has changed month.
        EXPECT_EQ(calendar.CellDate(calendar.CurrentIndex()), calendar.Selected());
    }
}

TEST(CalendarModel, MovesStayWithinTheBounds) {
    // The first and third fields switch on the checks of the two dates that follow. Here the dates
    // are 10 to 31 January 2024.
    TDateBounds bounds{true, EncodeDate(2024, 1, 10), true, EncodeDate(2024, 1, 31)};
    TCalendarModel calendar = Calendar(2024, 1, 31, bounds);
    EXPECT_EQ(calendar.Key(TCalKey::Right), TCalAnswer::Nothing);  // MaxDate is the last day
    EXPECT_EQ(calendar.Key(TCalKey::PageDown), TCalAnswer::Nothing);
    EXPECT_EQ(calendar.Selected(), EncodeDate(2024, 1, 31));
    // PageUp from 31 January would reach 31 December 2023, so it stops at 10 January. This is
    // reported as `RepaintAll`, not `Nothing`.
    EXPECT_EQ(calendar.Key(TCalKey::PageUp), TCalAnswer::RepaintAll);  // as far as MinDate
    EXPECT_EQ(calendar.Selected(), EncodeDate(2024, 1, 10));
    EXPECT_EQ(calendar.Key(TCalKey::Left), TCalAnswer::Nothing);
    calendar.Key(TCalKey::Down);
    EXPECT_EQ(calendar.Selected(), EncodeDate(2024, 1, 17));
    // These two Downs continue 17 → 24 → 31 January.
    calendar.Key(TCalKey::Down);
    calendar.Key(TCalKey::Down);
    EXPECT_EQ(calendar.Selected(), EncodeDate(2024, 1, 31));  // cut short at MaxDate
    // A click on a day before MinDate (1 January 2024 is in cell 1) selects MinDate.
    EXPECT_EQ(calendar.PickCell(1), TCalAnswer::RepaintCells);
    EXPECT_EQ(calendar.Selected(), EncodeDate(2024, 1, 10));
}

// `Confirm` and `Key(Enter)` behave alike. On a selection outside the bounds, the first call moves
// it to the violated bound and repaints; the next call closes with `CloseOk`.
TEST(CalendarModel, ConfirmingKeepsTheSelectionWithinTheBounds) {
    // Opened on a date outside the bounds (a stored date): Enter corrects and stays open.
    TDateBounds bounds{true, EncodeDate(2024, 2, 1), true, EncodeDate(2024, 2, 20)};
    TCalendarModel below = Calendar(2024, 1, 15, bounds);
    EXPECT_EQ(below.Confirm(), TCalAnswer::RepaintAll);
    EXPECT_EQ(below.Selected(), EncodeDate(2024, 2, 1));
    EXPECT_EQ(below.Confirm(), TCalAnswer::CloseOk);
    TCalendarModel above = Calendar(2024, 3, 15, bounds);
    EXPECT_EQ(above.Key(TCalKey::Enter), TCalAnswer::RepaintAll);
    EXPECT_EQ(above.Selected(), EncodeDate(2024, 2, 20));
    // MinDate after MaxDate: Enter never closes, Esc still does.
    TCalendarModel crossed = Calendar(2024, 2, 10, {true, EncodeDate(2024, 3, 1), true, EncodeDate(2024, 2, 1)});
    // With the bounds crossed, none of four Enters returns `CloseOk`.
    for (int i = 0; i < 4; ++i) EXPECT_NE(crossed.Key(TCalKey::Enter), TCalAnswer::CloseOk);
    EXPECT_EQ(crossed.Key(TCalKey::Escape), TCalAnswer::CloseCancel);
    // Besides returning `CloseCancel`, Escape sets the public `anulowano` flag.
    EXPECT_TRUE(crossed.anulowano);
}

TEST(CalendarModel, PickingCellsAndThePickers) {
    TCalendarModel calendar = Calendar(2018, 11, 15);
    // Picking day 1 in cell 4 keeps the earlier cell 18 as `PreviousIndex`.
    EXPECT_EQ(calendar.PickCell(4), TCalAnswer::RepaintCells);
    EXPECT_EQ(calendar.Selected(), EncodeDate(2018, 11, 1));
    EXPECT_EQ(calendar.PreviousIndex(), 18);
    // Cell 40 holds no day of November 2018, so the click selects nothing.
    EXPECT_EQ(calendar.PickCell(40), TCalAnswer::Nothing);  // outside the month
    // `GoToMonth` returns true only when the month changes. It keeps the selected day, here 1, and
    // calling it again for February returns false.
    EXPECT_TRUE(calendar.GoToMonth(2));
    EXPECT_EQ(calendar.Selected(), EncodeDate(2018, 2, 1));
    EXPECT_FALSE(calendar.GoToMonth(2));
    // `GoToYear` keeps the month and day: 1 February moves to 2024 and then back to 2020.
    EXPECT_TRUE(calendar.GoToYear(2024));
    EXPECT_EQ(calendar.Selected(), EncodeDate(2024, 2, 1));
    EXPECT_TRUE(calendar.GoToYear(2020));
    EXPECT_EQ(calendar.Selected(), EncodeDate(2020, 2, 1));
    // Stepping towards a year beyond MaxDate stops at the bound.
    TCalendarModel bounded = Calendar(2020, 5, 5, {false, 0, true, EncodeDate(2022, 3, 3)});
    EXPECT_TRUE(bounded.GoToYear(2030));
    EXPECT_EQ(bounded.Selected(), EncodeDate(2022, 3, 3));
}

TEST(CalendarModel, InitialDate) {
    const auto today = FixedToday(2024, 4, 10);
    const platform::FormatSettings polish = platform::PolishFormatSettings();
    // `InitialDate` parses the text with the given settings. Empty text or an unfilled mask gives
    // today. An impossible date such as 31-02-2023 gives the second argument, or today when that
    // argument is 0.
    EXPECT_EQ(TCalendarModel::InitialDate("05-03-2024", 0, polish, today), EncodeDate(2024, 3, 5));
    EXPECT_EQ(TCalendarModel::InitialDate("", 0, polish, today), EncodeDate(2024, 4, 10));
    EXPECT_EQ(TCalendarModel::InitialDate("__-__-____", 0, polish, today), EncodeDate(2024, 4, 10));
    EXPECT_EQ(TCalendarModel::InitialDate("    -  -  ", 0, polish, today), EncodeDate(2024, 4, 10));
    EXPECT_EQ(TCalendarModel::InitialDate("31-02-2023", EncodeDate(2020, 1, 1), polish, today), EncodeDate(2020, 1, 1));
    EXPECT_EQ(TCalendarModel::InitialDate("31-02-2023", 0, polish, today), EncodeDate(2024, 4, 10));
}

TEST(MonthPicker, KeysWrapAndOnlyAChangeCounts) {
    TMonthPickerModel picker(1);
    // The picker starts on January. Up wraps to December, and two Downs wrap 12 → 1 → 2.
    picker.Key(TCalKey::Up);
    EXPECT_EQ(picker.Current(), 12);
    picker.Key(TCalKey::Down);
    picker.Key(TCalKey::Down);
    EXPECT_EQ(picker.Current(), 2);
    int month = 7;
    // `Result` reports true only after an accepting close that changed the month from the one the
    // picker was opened with.
    EXPECT_FALSE(picker.Result(month));  // not accepted yet
    EXPECT_EQ(picker.Key(TCalKey::Enter), TCalAnswer::CloseOk);
    EXPECT_TRUE(picker.Result(month));
    EXPECT_EQ(month, 2);

    TMonthPickerModel same(5);
    // Rows count from 0, so row 4 is May and row 11 is December.
    EXPECT_EQ(same.ClickRow(4), TCalAnswer::CloseOk);  // May again
    month = 5;
    EXPECT_FALSE(same.Result(month));
    TMonthPickerModel clicked(5);
    clicked.ClickRow(11);
    EXPECT_TRUE(clicked.Result(month));
    EXPECT_EQ(month, 12);
    TMonthPickerModel cancelled(5);
    cancelled.Key(TCalKey::Down);
    EXPECT_EQ(cancelled.Key(TCalKey::Escape), TCalAnswer::CloseCancel);
    EXPECT_FALSE(cancelled.Result(month));
    // Row 12 lies past the last row, 11, and the click answers `Nothing`.
    EXPECT_EQ(cancelled.ClickRow(12), TCalAnswer::Nothing);
}

TEST(YearPicker, ViewSelectionAndClicks) {
    TYearPickerModel picker(2024);
    // Seven rows show the centre year ±3, the newest on top: for 2024, row 0 is 2027, row 6 is
    // 2021 and the current year sits in row 3.
    EXPECT_EQ(picker.RowYear(0), 2027);
    EXPECT_EQ(picker.RowYear(6), 2021);
    EXPECT_EQ(picker.CurrentRow(), 3);
    // Four Ups reach 2028, one above the top row's 2027, so the view recentres on 2025 to keep it
    // at row 0.
    for (int i = 0; i < 4; ++i) picker.Key(TCalKey::Up);
    EXPECT_EQ(picker.Current(), 2028);
    EXPECT_EQ(picker.CenterYear(), 2025);  // scrolled to keep 2028 in view
    picker.Key(TCalKey::PageDown);
    // Two PageDowns lower the centre from 2025 to 2023. The top row is then 2026, 2028 is no
    // longer shown, and `CurrentRow` answers -1.
    picker.Key(TCalKey::PageDown);
    EXPECT_EQ(picker.CenterYear(), 2023);
    EXPECT_EQ(picker.CurrentRow(), -1);    // out of view
    // `ScrollLater` raises the centre by one year, from 2023 to 2024.
    picker.ScrollLater();
    EXPECT_EQ(picker.CenterYear(), 2024);
    // With the centre at 2024, row 6 is 2021, and clicking it accepts that year.
    EXPECT_EQ(picker.ClickRow(6), TCalAnswer::CloseOk);
    int year = 0;
    EXPECT_TRUE(picker.Result(year));
    EXPECT_EQ(year, 2021);

    TYearPickerModel same(2024);
    same.Key(TCalKey::Enter);
    // Enter on the year the picker opened with closes without a result, as in the month picker.
    EXPECT_FALSE(same.Result(year));
    TYearPickerModel last(9999);
    last.Key(TCalKey::Up);
    EXPECT_EQ(last.Current(), 9999);
    // At the ends of the calendar, Up or Down leaves the year unchanged. Rows that would fall past
    // 9999 or before year 1 repeat the end year.
    EXPECT_EQ(last.RowYear(0), 9999);  // no row beyond the calendar
    TYearPickerModel first(1);
    first.Key(TCalKey::Down);
    EXPECT_EQ(first.Current(), 1);
    EXPECT_EQ(first.RowYear(6), 1);
}

}  // namespace
}  // namespace kv
