// The input dialog's time forms without windows: what kvCzytajCzas and kvCzytajCzas1 prepare,
// their layout and what they give back after OK and Cancel, and their console form.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "platform/core/DateTime.h"
#include "ui/input/CzytajCos.h"
#include "ui/input/CzytajCosConsole.h"
#include "ui/input/CzytajCzas.h"

namespace kv {
namespace {

using platform::EncodeDate;
using platform::EncodeTime;

class TimePresenter : public ICzytajCosPresenter {
public:
    std::function<void(TfCzytajCos&)> user;
    TfCzytajCos seen;
    // Lays out the form with a prompt 60 wide, activates it, then snapshots it into seen before
    // the operator acts. A dialog left without a result gets Cancel, so every call ends.
    void ShowModal(TfCzytajCos& dialog) override {
        dialog.FormShow(60);
        dialog.FormActivate();
        seen = dialog;
        if (user) user(dialog);
        if (dialog.ModalResult == TCzytajCosResult::None) dialog.BitBtn2Click();
    }
};

class CzytajCzasTest : public ::testing::Test {
protected:
    void SetUp() override {
        presenter = std::make_shared<TimePresenter>();
        SetCzytajCosPresenter(presenter);
    }
    // Passing nullptr puts the default presenter back for the next test.
    void TearDown() override { SetCzytajCosPresenter(nullptr); }
    std::shared_ptr<TimePresenter> presenter;
};

TEST_F(CzytajCzasTest, TheTimeControlStandsRightOfThePromptWithTheFocus) {
    for (const bool hours : {false, true}) {
        SCOPED_TRACE(hours);
        platform::TDateTime value = EncodeTime(8, 15, 0, 0);
        if (hours) kvCzytajCzas1("Czas pracy:", value, 0, 0);
        else kvCzytajCzas("Godzina:", value, 0, 0);
        const TfCzytajCos& d = presenter->seen;
        EXPECT_FALSE(d.EditVisible);
        EXPECT_FALSE(d.EditFocused);
        EXPECT_TRUE(d.CzasFocused);
        EXPECT_TRUE(d.BitBtn2Visible);
        // 10 + the prompt's 60 + 10; 113 wide at top 10.
        EXPECT_EQ(d.CzasPos.Left, 80);
        EXPECT_EQ(d.CzasPos.Top, 10);
        EXPECT_EQ(d.CzasPos.Width, 113);
        // The hidden edit still sizes the form: 80 + 121 + 15.
        EXPECT_EQ(d.ClientWidth, 216);
        EXPECT_EQ(d.BitBtn2.Left, 216 - 85);
        EXPECT_EQ(d.Caption, "Podaj");
    }
}

TEST_F(CzytajCzasTest, ThePickerGivesItsTimeOfDayAfterOkAndAfterCancel) {
    presenter->user = [](TfCzytajCos& d) {
        d.Czas = EncodeTime(17, 5, 0, 0);
        d.BitBtn1Click();
    };
    platform::TDateTime value = EncodeDate(2024, 4, 1) + EncodeTime(14, 30, 0, 0);
    // The bounds passed here do not stop 17:05 from being returned. Only the time of day of
    // 2024-04-01 14:30 reaches the picker.
    EXPECT_TRUE(kvCzytajCzas("Godzina:", value, EncodeDate(2024, 1, 1), EncodeDate(2023, 1, 1)));
    EXPECT_DOUBLE_EQ(presenter->seen.Czas, EncodeTime(14, 30, 0, 0));  // the time of day only
    EXPECT_DOUBLE_EQ(value, EncodeTime(17, 5, 0, 0));

    presenter->user = [](TfCzytajCos& d) {
        d.Czas = EncodeTime(6, 0, 0, 0);
        d.BitBtn2Click();
    };
    EXPECT_FALSE(kvCzytajCzas("Godzina:", value, 0, 0));
    EXPECT_DOUBLE_EQ(value, EncodeTime(6, 0, 0, 0));
}

TEST_F(CzytajCzasTest, TheTimeEditCountsHoursAndIsLeftOnOk) {
    struct Case {
        platform::TDateTime initial;
        const char* shown;
        const char* typed;
        const char* left;  // the text after OK
        platform::TDateTime value;
    };
    // Each typed hour count is normalised on OK. 1234 hours is 51 days and 10 hours (51 × 24 =
    // 1224). In "-1:5" the single digit after the colon counts as tens, giving -1:50. 2 days and 3
    // hours show as 51:00. 930 hours is 38 days and 18 hours.
    const Case cases[] = {
        {1.5, "36:00", "7,75", "07:45", EncodeTime(7, 45, 0, 0)},
        {EncodeTime(8, 15, 0, 0), "08:15", "1234", "1234:00", 51 + EncodeTime(10, 0, 0, 0)},
        {0, "00:00", "-1:5", "-01:50", -EncodeTime(1, 50, 0, 0)},
        {2 + EncodeTime(3, 0, 0, 0), "51:00", "930", "930:00", 38 + EncodeTime(18, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        presenter->user = [&c](TfCzytajCos& d) {
            d.CzasEdit.Text = c.typed;
            d.BitBtn1Click();
            EXPECT_EQ(d.CzasEdit.Text, c.left);
        };
        platform::TDateTime value = c.initial;
        EXPECT_TRUE(kvCzytajCzas1("Czas pracy:", value, 0, 0));
        EXPECT_EQ(presenter->seen.CzasEdit.Text, c.shown);
        EXPECT_EQ(presenter->seen.CzasEdit.RodzajCzasu(), rIloscGodz);
        EXPECT_NEAR(value, c.value, 1e-9);
    }
    presenter->user = [](TfCzytajCos& d) {
        d.CzasEdit.Text = "2,5";
        d.BitBtn2Click();
    };
    platform::TDateTime value = 1;
    // Cancel returns false but still writes back the edit's 2,5 hours, that is 2:30.
    EXPECT_FALSE(kvCzytajCzas1("Czas pracy:", value, 0, 0));
    EXPECT_NEAR(value, EncodeTime(2, 30, 0, 0), 1e-9);  // the edit's value also after Cancel
}

TEST(CzytajCzasText, ThePickersTextAndWhatItReads) {
    EXPECT_EQ(CzasPickerText(EncodeTime(7, 5, 0, 0)), "07:05");
    // The seconds are dropped, not rounded: 23:59:59 shows as "23:59".
    EXPECT_EQ(CzasPickerText(EncodeTime(23, 59, 59, 0)), "23:59");
    struct Case {
        const char* text;
        int hour;  // -1: refused
        int minute;
    };
    // Only an hour of one or two digits from 0 to 23, a colon and exactly two minute digits from
    // 00 to 59 are read. A sign, a trailing space, "7:5" and "1430" are all refused.
    const Case cases[] = {{"14:30", 14, 30}, {"7:05", 7, 5},  {"00:00", 0, 0},  {"23:59", 23, 59},
                          {"24:00", -1, 0},  {"12:60", -1, 0}, {"7:5", -1, 0},   {"1430", -1, 0},
                          {"", -1, 0},       {":30", -1, 0},  {"123:00", -1, 0}, {"-1:00", -1, 0},
                          {"12:3a", -1, 0},  {"12:30 ", -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = CzasPickerValue(c.text);
        // ASSERT stops the case before *read is used when the text was refused.
        ASSERT_EQ(read.has_value(), c.hour >= 0);
        if (read) {
            EXPECT_DOUBLE_EQ(*read, EncodeTime(c.hour, c.minute, 0, 0));
        }
    }
}

struct ConsoleCase {
    bool hours;        // kvCzytajCzas1, else kvCzytajCzas
    const char* input;
    bool ok;
    platform::TDateTime value;
    // The number of times the re-ask line is expected in the output.
    int refusals;      // lines asked again
};

TEST(CzytajCzasConsole, ATimeIsReadAsALineAndAskedAgainWhenRefused) {
    const platform::TDateTime start = EncodeTime(9, 0, 0, 0);
    // Both forms refuse a line, ask again and keep reading. A refusal followed by the end of input
    // cancels and keeps the starting 9:00.
    const ConsoleCase cases[] = {
        {false, "14:30\n", true, EncodeTime(14, 30, 0, 0), 0},
        {false, "\n", true, start, 0},                       // an empty line keeps the time
        {false, "", false, start, 0},                        // end of input is Cancel
        {false, "25:00\n7:5\n9:05\n", true, EncodeTime(9, 5, 0, 0), 2},
        {false, "abc\n", false, start, 1},                   // refused, then end of input
        {true, "7,75\n", true, EncodeTime(7, 45, 0, 0), 0},
        {true, "30\n", true, 1 + EncodeTime(6, 0, 0, 0), 0}, // hours, not a time of day
        {true, "12a\n1,5.\n-\n1:30\n", true, EncodeTime(1, 30, 0, 0), 3},
        {true, "\n", true, start, 0},
        {true, "", false, start, 0},
    };
    for (const ConsoleCase& c : cases) {
        SCOPED_TRACE(c.input);
        std::istringstream in(c.input);
        std::ostringstream out;
        SetCzytajCosPresenter(std::make_shared<TCzytajCosConsolePresenter>(in, out, false));
        platform::TDateTime value = start;
        const bool ok = c.hours ? kvCzytajCzas1("Czas:", value, 0, 0) : kvCzytajCzas("Czas:", value, 0, 0);
        EXPECT_EQ(ok, c.ok);
        EXPECT_NEAR(value, c.value, 1e-9);
        const std::string shown = out.str();
        // Every run starts with the header and the prompt showing 09:00. This holds for the hours
        // form too, where 9 hours is written the same way.
        EXPECT_EQ(shown.rfind("--- Podaj ---\nCzas: [09:00]", 0), 0u) << shown;
        std::size_t asked = 0;
        // Searching again from at + 1 counts each occurrence of the re-ask line exactly once.
        for (auto at = shown.find("Podaj czas w postaci GG:MM\n"); at != std::string::npos;
             at = shown.find("Podaj czas w postaci GG:MM\n", at + 1))
            ++asked;
        EXPECT_EQ(asked, static_cast<std::size_t>(c.refusals)) << shown;
    }
    // Puts the default presenter back for the tests that follow.
    SetCzytajCosPresenter(nullptr);
}

}  // namespace
}  // namespace kv
