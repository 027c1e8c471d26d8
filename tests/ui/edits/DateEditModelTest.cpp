// The date edit's rules, run under the Polish record (dd-mm-yyyy) and under a record that
// writes the year first with the separator as "/" in the format (yyyy/mm/dd shown as
// yyyy-mm-dd), so that a field order or a separator written into the code shows. Dates are
// given as day, month and year and typed in the record's order; the expected dates come from
// the platform's calendar (EncodeDate), the positions of the parts are written out per record.
#include "ui/edits/DateEditModel.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"

namespace kv {
namespace {

using platform::EncodeDate;
using platform::TDateTime;

// One locale record holds the format settings, the blank mask as shown, the selection start and
// length of each part, and whether the year comes first.
struct DateRecord {
    const char* name;
    platform::FormatSettings settings;
    std::string blank;                              // the empty mask as shown
    std::map<char, std::pair<int, int>> parts;      // 'D', 'M', 'Y': selection start and length
    bool yearFirst;
};

// gtest uses this `PrintTo` overload to print a record by its name in failure messages.
void PrintTo(const DateRecord& record, std::ostream* os) { *os << record.name; }

DateRecord Polish() { return {"Polish", platform::PolishFormatSettings(), "__-__-____", {{'D', {0, 2}}, {'M', {3, 2}}, {'Y', {6, 4}}}, false}; }

// The format writes '/' but `DateSeparator` is '-'. The mask therefore carries '/', while the
// shown text and the blank use '-'.
DateRecord YearFirst() {
    platform::FormatSettings fs;
    fs.DecimalSeparator = ".";
    fs.ThousandSeparator = ",";
    fs.ShortDateFormat = "yyyy/mm/dd";
    fs.DateSeparator = '-';
    return {"YearFirst", fs, "____-__-__", {{'Y', {0, 4}}, {'M', {5, 2}}, {'D', {8, 2}}}, true};
}

class DateEditModelTest : public ::testing::TestWithParam<DateRecord> {
protected:
    // The text of a date in the record's order: Shown("05", "03", "2024").
    std::string Shown(const std::string& d, const std::string& m, const std::string& y) const {
        // Builds the expected text from the same day, month and year strings for either record, so
        // one case list serves both orders.
        return GetParam().yearFirst ? y + "-" + m + "-" + d : d + "-" + m + "-" + y;
    }
    // The keys that type it (separators are skipped by the mask).
    std::string Keys(const std::string& d, const std::string& m, const std::string& y) const {
        return GetParam().yearFirst ? y + m + d : d + m + y;
    }
    // Each call builds a fresh model with the record's settings, so no state leaks between cases.
    TDateEditModel Edit() const { return TDateEditModel(GetParam().settings); }
    static void Type(TDateEditModel& edit, const std::string& keys) {
        for (const char c : keys) edit.KeyChar(static_cast<char32_t>(c));
    }
    // Gives the current selection as a pair, in the same shape as the entries of `parts`.
    std::pair<int, int> Selection(const TDateEditModel& edit) const { return {edit.SelStart(), edit.SelLength()}; }
};

// The name generator makes each parameterised test's name end in Polish or YearFirst.
INSTANTIATE_TEST_SUITE_P(Records, DateEditModelTest, ::testing::Values(Polish(), YearFirst()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(DateEditModelTest, TheMaskFollowsTheFormat) {
    // Before `Enter` the text is empty and no mask is active. `Enter` turns the mask on and shows
    // its blanks.
    TDateEditModel edit = Edit();
    EXPECT_EQ(edit.Mask().EditMask(), GetParam().yearFirst ? "!0000/00/00;1;_" : "!00/00/0000;1;_");
    EXPECT_EQ(edit.Text(), "");
    EXPECT_FALSE(edit.MaskActive());
    edit.Enter();
    EXPECT_EQ(edit.Text(), GetParam().blank);
    EXPECT_TRUE(edit.IsEmpty());
}

TEST_P(DateEditModelTest, TypingFillsTheMaskAndSkipsTheSeparators) {
    struct Case {
        const char* keys;      // '<' backspace, '#' delete at the caret
        std::string shownIfDayFirst;
        std::string shownIfYearFirst;
    };
    const std::vector<Case> cases = {
        {"1", "1_-__-____", "1___-__-__"},
        {"12", "12-__-____", "12__-__-__"},
        {"12a/-3", "12-3_-____", "123_-__-__"},        // letters and separators are refused
        {"1234<", "12-3_-____", "123_-__-__"},         // backspace blanks the last digit
        {"12<<<", "__-__-____", "____-__-__"},         // nothing left to blank: no harm
        {"12345678999", "12-34-5678", "1234-56-78"},   // no room left: the rest is refused
    };
    // Each case starts from the blank mask with the caret at 0. '<' stands for `Backspace`, and
    // every other key goes through `KeyChar`.
    for (const Case& c : cases) {
        TDateEditModel edit = Edit();
        edit.Enter();
        edit.SetSelection(0, 0);
        for (const char* k = c.keys; *k; ++k) {
            if (*k == '<') edit.Backspace();
            else edit.KeyChar(static_cast<char32_t>(*k));
        }
        EXPECT_EQ(edit.Text(), GetParam().yearFirst ? c.shownIfYearFirst : c.shownIfDayFirst) << c.keys;
    }
    TDateEditModel edit = Edit();
    edit.Enter();
    // `KeyChar` returns whether the character was taken. Letters, Polish ones included, are
    // refused.
    EXPECT_FALSE(edit.KeyChar(U'ż'));
    EXPECT_FALSE(edit.KeyChar(U'x'));
    EXPECT_TRUE(edit.KeyChar(U'1'));
}

TEST_P(DateEditModelTest, TypingOverASelectionBlanksItFirst) {
    // With the month part selected, the first digit blanks both of its positions and fills the
    // first ("1_"). The second digit fills the rest, and `Delete` over the same selection blanks
    // it again.
    TDateEditModel edit = Edit();
    edit.SetDate(EncodeDate(2024, 3, 5));
    edit.Enter();
    const auto [start, length] = GetParam().parts.at('M');
    edit.SetSelection(start, length);
    edit.KeyChar(U'1');
    EXPECT_EQ(edit.Text(), Shown("05", "1_", "2024"));
    edit.KeyChar(U'1');
    EXPECT_EQ(edit.Text(), Shown("05", "11", "2024"));
    edit.SetSelection(start, length);
    edit.Delete();
    EXPECT_EQ(edit.Text(), Shown("05", "__", "2024"));
}

struct LeaveCase {
    const char* d;
    const char* m;
    const char* y;
    TDateFault fault;
    char selected;  // part selected after a refusal: D, M, Y, or A for the whole text
};

// A valid date exits, leaves the field unfocused and stores the date. An invalid one stays
// focused, keeps the typed text and selects the failing part, at the position given by the record.
TEST_P(DateEditModelTest, LeavingChecksTheTypedDate) {
    const std::vector<LeaveCase> cases = {
        {"05", "03", "2024", TDateFault::None, 0},
        {"29", "02", "2024", TDateFault::None, 0},
        {"31", "02", "2023", TDateFault::NotADate, 'D'},     // the day does not exist
        {"29", "02", "2023", TDateFault::NotADate, 'D'},
        {"01", "13", "2023", TDateFault::NotADate, 'M'},
        {"01", "00", "2023", TDateFault::NotADate, 'M'},
        {"00", "00", "0000", TDateFault::NotADate, 'Y'},     // year 0 is checked first
        {"05", "03", "0024", TDateFault::None, 0},            // year 24 is a date
    };
    for (const LeaveCase& c : cases) {
        TDateEditModel edit = Edit();
        edit.Enter();
        edit.SetSelection(0, 0);
        Type(edit, Keys(c.d, c.m, c.y));
        const std::string typed = edit.Text();
        const auto leave = edit.Leave();
        SCOPED_TRACE(typed);
        EXPECT_EQ(leave.Fault, c.fault);
        EXPECT_EQ(leave.Exited, c.fault == TDateFault::None);
        EXPECT_EQ(edit.Focused(), c.fault != TDateFault::None);
        if (c.fault == TDateFault::None) {
            // The expected date comes from the same strings through `stoi`, so "0024" is year 24.
            EXPECT_EQ(edit.Date(), EncodeDate(std::stoi(c.y), std::stoi(c.m), std::stoi(c.d)));
            EXPECT_EQ(edit.Text(), Shown(c.d, c.m, c.y));
        } else {
            EXPECT_EQ(edit.Text(), typed);
            const std::pair<int, int> expected =
                c.selected == 'A' ? std::pair<int, int>{0, 10} : GetParam().parts.at(c.selected);
            EXPECT_EQ(Selection(edit), expected);
        }
    }
}

TEST_P(DateEditModelTest, AnIncompleteMaskSelectsTheWholeText) {
    // Each of these leaves blanks in the mask: "050320" fills only two of the four year positions.
    for (const std::string keys : {"0503", "0", "050320"}) {
        TDateEditModel edit = Edit();
        edit.Enter();
        Type(edit, keys);
        const auto leave = edit.Leave();
        EXPECT_EQ(leave.Fault, TDateFault::IncompleteMask) << keys;
        EXPECT_TRUE(edit.Focused());
        EXPECT_EQ(Selection(edit), (std::pair<int, int>{0, 10}));
    }
}

// `SelectAll` then `Delete` blanks every position. Leaving a fully blank mask exits with empty
// text, no mask and date 0.
TEST_P(DateEditModelTest, LeavingAnEmptyFieldDropsTheMask) {
    TDateEditModel edit = Edit();
    edit.SetDate(EncodeDate(2024, 3, 5));
    edit.Enter();
    edit.SelectAll();
    edit.Delete();
    EXPECT_EQ(edit.Text(), GetParam().blank);
    const auto leave = edit.Leave();
    EXPECT_TRUE(leave.Exited);
    EXPECT_EQ(edit.Text(), "");
    EXPECT_FALSE(edit.MaskActive());
    EXPECT_EQ(edit.Date(), 0);
}

TEST_P(DateEditModelTest, AnOutOfRangeDateTakesTheViolatedBound) {
    TDateEditModel edit = Edit();
    edit.SetMinDate(EncodeDate(2024, 1, 10));
    edit.SetMaxDate(EncodeDate(2024, 12, 20));
    // The same edit is reused for both cases. `Enter` and `SelectAll` let the new keys overwrite
    // the previous date: one day before MinDate, then one day after MaxDate.
    for (const auto& [keys, bound] : std::vector<std::pair<std::string, TDateTime>>{
             {Keys("09", "01", "2024"), EncodeDate(2024, 1, 10)}, {Keys("21", "12", "2024"), EncodeDate(2024, 12, 20)}}) {
        edit.Enter();
        edit.SelectAll();
        Type(edit, keys);
        const auto leave = edit.Leave();
        EXPECT_EQ(leave.Fault, TDateFault::OutOfRange) << keys;
        EXPECT_FALSE(leave.Exited);
        // A refused Leave still stores the bound that was crossed, so the second Leave passes with
        // it.
        EXPECT_EQ(edit.Date(), bound) << keys;
        EXPECT_TRUE(edit.Leave().Exited);  // the bound itself passes
    }
}

TEST_P(DateEditModelTest, DateWriteClampsAndEmpties) {
    TDateEditModel edit = Edit();
    edit.SetDate(EncodeDate(2024, 3, 5));
    EXPECT_EQ(edit.Text(), Shown("05", "03", "2024"));
    // `SetDate` keeps only the whole days of a date-time, so adding 0,75 leaves the date
    // unchanged.
    edit.SetDate(EncodeDate(2024, 3, 5) + 0.75);  // the time of day is dropped
    EXPECT_EQ(edit.Date(), EncodeDate(2024, 3, 5));
    // Both 0 and 186471 empty the field, and reading it back gives 0.
    for (const TDateTime empty : {0.0, 186471.0}) {
        edit.SetDate(EncodeDate(2024, 3, 5));
        edit.SetDate(empty);
        EXPECT_EQ(edit.Text(), "") << empty;
        EXPECT_EQ(edit.Date(), 0);
    }
    EXPECT_EQ(EncodeDate(2410, 7, 15), 186471);
    // `SetMinDate` switches `CheckMinDate` on, and from then on `SetDate` clamps to it, 0
    // included.
    edit.SetMinDate(EncodeDate(2020, 1, 1));
    EXPECT_TRUE(edit.CheckMinDate);
    edit.SetDate(EncodeDate(2019, 5, 5));
    EXPECT_EQ(edit.Date(), EncodeDate(2020, 1, 1));
    edit.SetDate(0);  // below MinDate: clamped, not emptied
    EXPECT_EQ(edit.Date(), EncodeDate(2020, 1, 1));
    // A MinDate of 0 switches the check off, and `SetMaxDate` switches its own check on.
    edit.SetMinDate(0);
    EXPECT_FALSE(edit.CheckMinDate);
    edit.SetDate(EncodeDate(2019, 5, 5));
    EXPECT_EQ(edit.Date(), EncodeDate(2019, 5, 5));
    edit.SetMaxDate(EncodeDate(2019, 1, 1));
    EXPECT_TRUE(edit.CheckMaxDate);
    edit.SetDate(EncodeDate(2019, 5, 5));
    EXPECT_EQ(edit.Date(), EncodeDate(2019, 1, 1));
}

TEST_P(DateEditModelTest, TextWrite) {
    TDateEditModel edit = Edit();
    // `SetText` parses in the record's order. Empty text drops the mask only while the field is
    // unfocused.
    edit.SetText(Shown("07", "08", "2021"));
    EXPECT_EQ(edit.Date(), EncodeDate(2021, 8, 7));
    edit.SetText("");
    EXPECT_EQ(edit.Text(), "");
    EXPECT_FALSE(edit.MaskActive());
    edit.Enter();
    edit.SetText("");  // focused: the mask stays and shows its blanks
    EXPECT_EQ(edit.Text(), GetParam().blank);
    edit.SetText(Shown("7x", "08", "2021"));  // a character the mask cannot hold becomes a blank
    EXPECT_EQ(edit.Date(), 0);
}

struct StepCase {
    TDateTime from;  // 0: the empty field
    TDateKey key;
    TDateStep step;
    TDateTime to;    // unchanged when equal to from
};

// Month and year steps clamp the day to the target month: 31 January 2024 gives 29 February, and
// 29 February 2024 plus a year gives 28 February 2025. An empty field steps from 30 December 1899,
// so a month on gives 30 January 1900. A step that would leave years 1 to 9999 leaves the date
// unchanged.
TEST_P(DateEditModelTest, NumericPadSteps) {
    const TDateTime last = EncodeDate(9999, 12, 31);
    const TDateTime first = EncodeDate(1, 1, 1);
    const std::vector<StepCase> cases = {
        {EncodeDate(2024, 3, 5), TDateKey::PadPlus, TDateStep::Day, EncodeDate(2024, 3, 6)},
        {EncodeDate(2024, 3, 1), TDateKey::PadMinus, TDateStep::Day, EncodeDate(2024, 2, 29)},
        {EncodeDate(2024, 1, 31), TDateKey::PadPlus, TDateStep::Month, EncodeDate(2024, 2, 29)},
        {EncodeDate(2023, 1, 31), TDateKey::PadPlus, TDateStep::Month, EncodeDate(2023, 2, 28)},
        {EncodeDate(2024, 3, 31), TDateKey::PadMinus, TDateStep::Month, EncodeDate(2024, 2, 29)},
        {EncodeDate(2024, 1, 15), TDateKey::PadMinus, TDateStep::Month, EncodeDate(2023, 12, 15)},
        {EncodeDate(2024, 2, 29), TDateKey::PadPlus, TDateStep::Year, EncodeDate(2025, 2, 28)},
        {EncodeDate(2023, 6, 15), TDateKey::PadMinus, TDateStep::Year, EncodeDate(2022, 6, 15)},
        {0, TDateKey::PadPlus, TDateStep::Day, EncodeDate(1899, 12, 31)},     // empty counts as 30-12-1899
        {0, TDateKey::PadPlus, TDateStep::Month, EncodeDate(1900, 1, 30)},
        {last, TDateKey::PadPlus, TDateStep::Day, last},                      // past 9999: nothing
        {EncodeDate(9999, 12, 1), TDateKey::PadPlus, TDateStep::Month, EncodeDate(9999, 12, 1)},
        {EncodeDate(9999, 1, 1), TDateKey::PadPlus, TDateStep::Year, EncodeDate(9999, 1, 1)},
        {first, TDateKey::PadMinus, TDateStep::Day, first},                   // before year 1: nothing
        {EncodeDate(1, 6, 1), TDateKey::PadMinus, TDateStep::Year, EncodeDate(1, 6, 1)},
    };
    for (const StepCase& c : cases) {
        TDateEditModel edit = Edit();
        edit.SetDate(c.from);
        edit.Enter();
        // `Step` returns true even when the date stays the same, and always puts the caret at 0.
        EXPECT_TRUE(edit.Step(c.key, c.step));
        EXPECT_EQ(edit.Date(), c.to) << c.from << " step " << static_cast<int>(c.step);
        EXPECT_EQ(edit.Caret(), 0);
    }
}

TEST_P(DateEditModelTest, StepsStopAtTheBoundsAndNotWhenReadOnly) {
    TDateEditModel edit = Edit();
    edit.SetMaxDate(EncodeDate(2024, 3, 10));
    edit.SetDate(EncodeDate(2024, 3, 5));
    // The month step would give 5 April, past the 10 March MaxDate, so it stops there. The year
    // step would give 10 March 2023, so it stops at the 1 March MinDate.
    edit.Step(TDateKey::PadPlus, TDateStep::Month);
    EXPECT_EQ(edit.Date(), EncodeDate(2024, 3, 10));
    edit.SetMinDate(EncodeDate(2024, 3, 1));
    edit.Step(TDateKey::PadMinus, TDateStep::Year);
    EXPECT_EQ(edit.Date(), EncodeDate(2024, 3, 1));
    edit.ReadOnly = true;
    // A read-only or disabled edit refuses steps and typing, returns false and keeps its date.
    EXPECT_FALSE(edit.Step(TDateKey::PadPlus, TDateStep::Day));
    EXPECT_FALSE(edit.KeyChar(U'1'));
    EXPECT_EQ(edit.Date(), EncodeDate(2024, 3, 1));
    edit.ReadOnly = false;
    edit.Enabled = false;
    EXPECT_FALSE(edit.Step(TDateKey::PadPlus, TDateStep::Day));
}

TEST_P(DateEditModelTest, OpeningTheCalendarFillsTheDefaultAndCorrectsToTheBounds) {
    TDateEditModel edit = Edit();
    edit.DefaultDate = EncodeDate(2020, 2, 2);
    // On an empty field, `PrepareCalendar` fills `DefaultDate`, while an existing date is kept.
    EXPECT_TRUE(edit.PrepareCalendar());
    EXPECT_EQ(edit.Date(), EncodeDate(2020, 2, 2));
    edit.SetDate(EncodeDate(2021, 4, 4));
    edit.PrepareCalendar();
    EXPECT_EQ(edit.Date(), EncodeDate(2021, 4, 4));  // a date is kept

    TDateEditModel bounded = Edit();
    bounded.SetText(Shown("01", "01", "2019"));  // Text write does not clamp
    bounded.SetMinDate(EncodeDate(2020, 1, 1));
    bounded.PrepareCalendar();
    // `PrepareCalendar` clamps the date to the bounds. On a read-only field it returns false.
    EXPECT_EQ(bounded.Date(), EncodeDate(2020, 1, 1));
    bounded.ReadOnly = true;
    EXPECT_FALSE(bounded.PrepareCalendar());
}

TEST_P(DateEditModelTest, PasteTypesTheDigits) {
    TDateEditModel edit = Edit();
    edit.Enter();
    edit.SetSelection(0, 0);
    // Pasting types the characters one by one through the mask: digits fill the free positions,
    // everything else is refused, and digits past the end are dropped.
    edit.Paste(Shown("05", "03", "2024") + " zażółć 99999999999999999999");
    EXPECT_EQ(edit.Text(), Shown("05", "03", "2024"));
    EXPECT_TRUE(edit.Leave().Exited);
    EXPECT_EQ(edit.Date(), EncodeDate(2024, 3, 5));
}

TEST(DateEditModelColours, OwnColoursByFocusAndReadOnly) {
    TDateEditModel edit;
    // There is no own colour until `UzyjWlasnychKolorow` is set. After that it is `clWhite`,
    // 0xF3F3F3 while read-only, and `clWindow` once focused, even while read-only.
    EXPECT_FALSE(edit.OwnColor().has_value());
    edit.UzyjWlasnychKolorow = true;
    EXPECT_EQ(edit.OwnColor(), platform::clWhite);
    edit.ReadOnly = true;
    EXPECT_EQ(edit.OwnColor(), platform::TColor(0xF3F3F3));
    edit.Enter();
    EXPECT_EQ(edit.OwnColor(), platform::clWindow);
}

}  // namespace
}  // namespace kv
