// The time edit's rules: the quick forms people type, clamping, the value as hours and as a
// date-time, the numeric-pad steps and the typed-character rule.
#include "ui/edits/CzasEditModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/DateTime.h"

namespace kv {
namespace {

using platform::Currency;

// One case holds the time kind, the typing mode, whether the hour limit applies, the limit, the
// raw typed text and the text expected after `Leave`.
struct NormaliseCase {
    TkvRodzaj rodzaj;
    TsrRodzWpisywania wpisywanie;
    bool maxIlosc;
    std::uint16_t limit;
    const char* typed;
    const char* shown;
};

TEST(CzasEditModelTest, LeavingNormalisesTheQuickForms) {
    const auto h24 = rCzas24h;
    const auto ile = rIloscGodz;
    const auto std = rwStandardowy;
    const auto dwa = rwDwaMiejscOdKonMin;
    // A decimal part is a fraction of an hour, so 7,75 gives 45 minutes. Four digits split into
    // hours and minutes. In standard mode "930" reads as 93:0 and is clamped to 23:00, whereas
    // `rwDwaMiejscOdKonMin` takes the last two digits as minutes. Text that cannot be read leaves
    // the field empty.
    const std::vector<NormaliseCase> cases = {
        {h24, std, false, 999, "7,75", "07:45"},
        {h24, std, false, 999, "7.5", "07:30"},
        {h24, std, false, 999, "-1:5", "-01:50"},
        {h24, std, false, 999, "1234", "12:34"},
        {h24, std, false, 999, "0930", "09:30"},
        {h24, std, false, 999, "930", "23:00"},  // 93:0 clamped to the day
        {ile, std, false, 999, "1234", "1234:00"},
        {ile, std, true, 999, "1234", "999:00"},
        {h24, std, false, 999, "2:75", "02:59"},
        {h24, std, false, 999, "25:00", "23:00"},
        {ile, std, true, 8, "9", "08:00"},
        {ile, std, true, 8, "8:30", "07:30"},
        {ile, std, true, 8, "7:59", "07:59"},
        {ile, std, true, 0, "0:30", "00:00"},  // never -1 hours
        {ile, std, true, 0, "5", "00:00"},
        {h24, std, false, 999, "12a", ""},
        {h24, std, false, 999, "", ""},
        {h24, std, false, 999, "-", ""},
        {h24, std, false, 999, ":5", "00:50"},
        {h24, std, false, 999, "1,25", "01:15"},
        {h24, std, false, 999, "1,333", "01:20"},
        {h24, std, false, 999, "1,125", "01:08"},  // 7,5 minutes to even
        {h24, std, false, 999, "1,99999", "01:59"},
        {ile, std, false, 999, "99999999999", ""},  // beyond 32 bits
        {h24, dwa, false, 999, "930", "09:30"},
        {h24, dwa, false, 999, "5", "00:05"},
        {h24, dwa, false, 999, "1230", "12:30"},
        {h24, dwa, false, 999, "-45", "-00:45"},
    };
    // Each case uses a fresh model. The setters run before `Text` is assigned, so only `Leave`
    // normalises the typed text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TCzasEditModel edit;
        edit.SetRodzajCzasu(c.rodzaj);
        edit.RodzajWpisywania = c.wpisywanie;
        edit.MaxIlosc = c.maxIlosc;
        edit.SetMaxIloscGodzin(c.limit);
        edit.Text = c.typed;
        edit.Leave();
        EXPECT_EQ(edit.Text, c.shown);
    }
}

// `Numeric` holds hours with four decimal places. Raw 15000 is 1,5 h = 01:30. Raw 19916 is 0,9916
// × 60 = 59,5 minutes, shown as 01:59. Raw 19999 is 59,99 minutes, which rounds up into 02:00.
TEST(CzasEditModelTest, TheValueAsHoursBothWays) {
    TCzasEditModel edit;
    edit.SetRodzajCzasu(rIloscGodz);
    struct Case {
        std::int64_t raw;
        const char* shown;
    };
    for (const Case& c : {Case{15000, "01:30"}, Case{-5000, "-00:30"}, Case{19999, "02:00"},  // 1,9999 carries
                          Case{19916, "01:59"}, Case{12345678, "1234:34"}, Case{0, "00:00"}}) {
        edit.SetNumeric(Currency::FromRaw(c.raw));
        EXPECT_EQ(edit.Text, c.shown) << c.raw;
    }
    // Reading back reverses this: 01:45 is 1,75 h, raw 17500; -02:20 is -2,3333 h, raw -23333.
    edit.Text = "01:45";
    EXPECT_EQ(edit.Numeric(), Currency::FromRaw(17500));
    edit.Text = "-02:20";
    EXPECT_EQ(edit.Numeric(), Currency::FromRaw(-23333));
    // Unreadable text reads as zero and also clears `Text`.
    edit.Text = "12a";
    EXPECT_EQ(edit.Numeric(), Currency{});
    EXPECT_EQ(edit.Text, "");

    TCzasEditModel day;
    // Without `SetRodzajCzasu`, 30 hours is shown as 23:00.
    day.SetNumeric(Currency::FromInt(30));
    EXPECT_EQ(day.Text, "23:00");
}

TEST(CzasEditModelTest, TheValueAsADateTime) {
    TCzasEditModel edit;
    edit.SetRodzajCzasu(rIloscGodz);
    edit.Text = "25:30";
    // `DateTime` counts days: 25:30 is one day plus 1:30, and -06:00 is -0,25 of a day.
    EXPECT_DOUBLE_EQ(edit.DateTime(), 1.0 + platform::EncodeTime(1, 30, 0, 0));
    edit.Text = "-06:00";
    EXPECT_DOUBLE_EQ(edit.DateTime(), -0.25);
    // Two days and 3:15 give 2 × 24 + 3 = 51 hours 15 minutes.
    edit.SetDateTime(2.0 + platform::EncodeTime(3, 15, 40, 0));  // seconds dropped
    EXPECT_EQ(edit.Text, "51:15");
    edit.SetDateTime(-platform::EncodeTime(7, 5, 0, 0));
    EXPECT_EQ(edit.Text, "-07:05");
}

TEST(CzasEditModelTest, NumericPadSteps) {
    struct Case {
        const char* before;
        TCzasKey key;
        bool ctrl;
        const char* after;
    };
    // A plain pad step moves one minute and a Ctrl step moves one hour: 00:30 minus an hour gives
    // -00:30, while 23:30 plus an hour would pass the day and stays. An empty field counts as
    // 00:00.
    for (const Case& c : {Case{"00:59", TCzasKey::PadPlus, false, "01:00"},
                          Case{"00:30", TCzasKey::PadMinus, true, "-00:30"},
                          Case{"01:00", TCzasKey::PadMinus, false, "00:59"},
                          Case{"23:30", TCzasKey::PadPlus, true, "23:30"},  // the day ends at 23
                          Case{"", TCzasKey::PadPlus, false, "00:01"}}) {
        TCzasEditModel edit;
        edit.Text = c.before;
        EXPECT_TRUE(edit.Step(c.key, c.ctrl));
        EXPECT_EQ(edit.Text, c.after) << c.before;
    }
}

TEST(CzasEditModelTest, OneSeparatorAndOnlyDigitsAndMinusAreTyped) {
    TCzasEditModel edit;
    edit.Text = "1";
    // While no separator is typed, both ',' and ':' are accepted. Once one is present, every
    // separator is refused, whichever was typed.
    EXPECT_TRUE(edit.Accepts(U','));
    EXPECT_TRUE(edit.Accepts(U':'));
    edit.Text = "1,";
    EXPECT_FALSE(edit.Accepts(U':'));
    EXPECT_FALSE(edit.Accepts(U'.'));
    // Character 8, backspace, is always accepted along with digits and the minus sign.
    for (const char32_t ok : {U'0', U'9', U'-', char32_t{8}}) EXPECT_TRUE(edit.Accepts(ok));
    for (const char32_t no : {U'a', U' ', U'+', U'ą'}) EXPECT_FALSE(edit.Accepts(no));
}

TEST(CzasEditModelTest, SettersNormaliseAgain) {
    TCzasEditModel edit;
    edit.SetRodzajCzasu(rIloscGodz);
    edit.MaxIlosc = true;
    edit.Text = "40:00";
    // Setting the limit to 24 clamps 40:00 at once. Switching to the 24-hour kind clears
    // `MaxIlosc` and clamps to 23:00.
    edit.SetMaxIloscGodzin(24);
    EXPECT_EQ(edit.Text, "24:00");
    edit.SetRodzajCzasu(rCzas24h);
    EXPECT_FALSE(edit.MaxIlosc);
    EXPECT_EQ(edit.Text, "23:00");
}

}  // namespace
}  // namespace kv
