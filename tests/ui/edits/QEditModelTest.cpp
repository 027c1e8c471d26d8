// The typed edit's rules, run under the Polish settings and under a record with "." as the
// decimal and "," as the thousand separator, so that a separator written into the code shows.
// In the expected texts D stands for the decimal and T for the thousand separator.
#include "ui/edits/QEditModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Global.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TextCase.h"

namespace platform {
// Lets gtest name a parameter in failure output by its decimal separator rather than by its raw
// bytes.
inline void PrintTo(const FormatSettings& fs, std::ostream* os) { *os << "decimal " << fs.DecimalSeparator; }
}  // namespace platform

namespace kv {
namespace {

platform::FormatSettings DotSettings() {
    platform::FormatSettings fs;
    // The decimal and the thousand separator differ, so a model that mixes them up fails under at
    // least one of the two settings.
    fs.DecimalSeparator = ".";
    fs.ThousandSeparator = ",";
    fs.ShortDateFormat = "yyyy-mm-dd";
    return fs;
}

class QEditModelTest : public ::testing::TestWithParam<platform::FormatSettings> {
protected:
    // Swaps D and T for the parameter's separators: under the dot settings "1T234D5" becomes
    // "1,234.5".
    std::string Local(std::string text) const {
        std::string out;
        for (const char c : text) {
            if (c == 'D') out += GetParam().DecimalSeparator;
            else if (c == 'T') out += GetParam().ThousandSeparator;
            else out += c;
        }
        return out;
    }
    // The model is returned by value; the kind is set before the precision.
    TQEditModel Edit(TtypDanych kind, int precision = 0) const {
        TQEditModel edit(GetParam());
        edit.Settypdanych(kind);
        edit.SetPrecision(precision);
        return edit;
    }
    // Characters as the keyboard sends them, UTF-8 in the test's source; \b is backspace.
    static void Type(TQEditModel& edit, const std::string& keys) {
        // Each code point is cut to 16 bits, so a character beyond 0xFFFF reaches KeyChar as some
        // other 16-bit value.
        for (const char32_t ch : platform::Utf8ToU32(keys)) edit.KeyChar(static_cast<std::uint16_t>(ch));
    }
};

// The two instantiations are named Polish and Dot by their index in the list.
INSTANTIATE_TEST_SUITE_P(Settings, QEditModelTest,
                         ::testing::Values(platform::PolishFormatSettings(), DotSettings()),
                         [](const auto& info) { return info.index == 0 ? "Polish" : "Dot"; });

struct TypingCase {
    // Kind and precision of the edit the keys are typed into.
    TtypDanych kind;
    int precision;
    // UTF-8 keys; \b is sent as backspace.
    const char* keys;
    const char* typed;   // the focused text after the keys
    const char* left;    // the text after leaving
};

TEST_P(QEditModelTest, TypingFiltersAndLeavingFormats) {
    const std::vector<TypingCase> cases = {
        {TDOUBLE, 2, "1234.567", "1234D56", "1T234D56"},    // the third decimal is cut
        {TDOUBLE, 2, "1234,5", "1234D5", "1T234D50"},       // either key gives the decimal separator
        {TDOUBLE, 2, "1,,2", "1D2", "1D20"},                // a second separator is refused
        {TDOUBLE, 2, "1.2,3", "1D23", "1D23"},
        {TDOUBLE, 2, "12-", "-12", "-12D00"},               // the minus goes in front
        {TDOUBLE, 2, "--1", "-1", "-1D00"},
        {TDOUBLE, 2, "12\b3", "13", "13D00"},
        {TDOUBLE, 2, "0.5", "0D5", "0D50"},
        {TDOUBLE, 0, "7a.5", "7D", "7"},                     // no digit after the separator
        {TDOUBLE, 2, "3000000000.00", "3000000000D00", "3T000T000T000D00"},
        {TINTEGER, 0, "5-", "-5", "-5"},
        {TINTEGER, 0, "12a3.4", "1234", "1234"},
        {TINTEGER, 0, "007", "007", "7"},
        {TINTEGER, 0, "-05", "-05", "-5"},
        {TINTEGER_Z_SEPARATOR, 0, "1234567", "1234567", "1T234T567"},
        {TINTEGER_Z_SEPARATOR, 0, "-1234", "-1234", "-1T234"},
        {TWORD, 0, "-12", "12", "12"},
        {TWORD, 0, "65535", "65535", "65535"},
        {TBOOLEAN, 0, "y", "T", "T"},
        {TBOOLEAN, 0, "yN", "T", "T"},                      // one character only
        {TBOOLEAN, 0, "0", "N", "N"},
        {TBOOLEAN, 0, "x1", "T", "T"},
        {TSTRING, 0, "Zażółć gęślą", "Zażółć gęślą", "Zażółć gęślą"},
        {TSTRING, 0, "a€äb\t", "ab", "ab"},                 // outside the letters the edit takes
        {TSTRING, 0, "5-", "5-", "5-"},                     // text keeps its minus where typed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        TQEditModel edit = Edit(c.kind, c.precision);
        // Enter is needed first: typing is done into the focused edit.
        edit.Enter();
        Type(edit, c.keys);
        // Only numeric texts go through Local, since a boolean's "T" is a letter and not a
        // thousand separator.
        const bool numeric = edit.IsNumeric();
        EXPECT_EQ(edit.Text(), numeric ? Local(c.typed) : c.typed);
        // Leave reports whether the edit was exited and what reply the widget should give; every
        // typed case is accepted.
        const auto leave = edit.Leave();
        EXPECT_TRUE(leave.Exited);
        EXPECT_FALSE(leave.Reply.Refused);
        EXPECT_EQ(edit.Text(), numeric ? Local(c.left) : c.left);
        EXPECT_FALSE(edit.Focused());
    }
}

TEST_P(QEditModelTest, EnteringShowsThePlainNumberFullySelected) {
    TQEditModel edit = Edit(TDOUBLE, 2);
    // Unfocused, the value is shown with a thousand separator and all the decimals.
    edit.SetValue(Variant(1234.5));
    EXPECT_EQ(edit.Text(), Local("1T234D50"));
    edit.Enter();
    EXPECT_TRUE(edit.Focused());
    EXPECT_EQ(edit.Text(), Local("1234D50"));
    EXPECT_EQ(edit.SelStart(), 0);
    // Seven is the length of "1234D50", so the whole text is selected on entering.
    EXPECT_EQ(edit.SelLength(), 7);
    Type(edit, "9,");  // replaces the whole text, so the separator is no duplicate
    EXPECT_EQ(edit.Text(), Local("9D"));
    // A second separator is refused even right after the first.
    Type(edit, ",");
    EXPECT_EQ(edit.Text(), Local("9D"));
}

TEST_P(QEditModelTest, EnteringLeavesAnUnconvertibleTextAsItIs) {
    TQEditModel edit = Edit(TINTEGER);
    edit.SetText("12ab");  // a program's text
    // Entering must not throw on a text that does not convert; the text is kept as it is.
    EXPECT_NO_THROW(edit.Enter());
    EXPECT_EQ(edit.Text(), "12ab");
    EXPECT_TRUE(edit.Focused());
}

struct LeaveCase {
    TtypDanych kind;
    int precision;
    const char* text;
    std::int32_t min;
    // Zero switches a bound off; the minimum and maximum are each checked only when not 0.
    std::int32_t max;  // a bound is checked when not 0
    bool required;
    const char* left;        // the text afterwards
    bool flash;              // refused as unconvertible: red flash, beep, "0"
    const char* message;     // refused by a bound with this information
};

TEST_P(QEditModelTest, LeavingChecksConversionAndBounds) {
    // The information expected when both bounds are set.
    const std::string range = "Podaj wartość z zakresu \rod: 10\rdo: 20.";
    const std::vector<LeaveCase> cases = {
        {TWORD, 0, "70000", 0, 0, false, "0", true, ""},
        {TWORD, 0, "-5", 0, 0, false, "0", true, ""},  // pasted or set by a program
        {TINTEGER, 0, "99999999999999999999", 0, 0, false, "0", true, ""},
        {TINTEGER, 0, "-", 0, 0, false, "0", true, ""},
        {TINTEGER, 0, "2147483648", 0, 0, false, "0", true, ""},
        {TINTEGER, 0, "-2147483648", 0, 0, false, "-2147483648", false, ""},
        {TINTEGER, 0, "1x", 0, 0, false, "0", true, ""},
        {TDOUBLE, 2, "D", 0, 0, false, "0", true, ""},
        {TDOUBLE, 2, "-", 0, 0, false, "0", true, ""},
        {TDOUBLE, 2, "12zł", 0, 0, false, "12D00", false, ""},
        {TDOUBLE, 2, "1T234D5", 0, 0, false, "1T234D50", false, ""},
        {TDOUBLE, 2, "3000000000D00", 0, 0, false, "3T000T000T000D00", false, ""},
        {TDOUBLE, 2, "-12345678901D58", 0, 0, false, "-12T345T678T901D58", false, ""},
        {TDOUBLE, 2, "922337203685478", 0, 0, false, "0", true, ""},  // beyond the currency type
        {TDOUBLE, 2, "", 0, 0, true, "0D00", false, ""},
        {TDOUBLE, 2, "", 5, 0, false, "", false, ""},  // an empty edit is never checked
        {TINTEGER, 0, "", 0, 0, true, "0", false, ""},
        {TINTEGER, 0, "25", 10, 20, false, "25", false, range.c_str()},
        {TINTEGER, 0, "5", 10, 20, false, "5", false, range.c_str()},
        {TINTEGER, 0, "15", 10, 20, false, "15", false, ""},
        {TINTEGER, 0, "5", 10, 0, false, "5", false, "Podaj wartość większą lub równą : 10"},
        {TINTEGER_Z_SEPARATOR, 0, "30000", 0, 20000, false, "30000", false, "Podaj wartość mniejszą lub równą: 20000"},
        {TDOUBLE, 1, "10D4", 0, 10, false, "10D4", false, ""},
        {TDOUBLE, 1, "10D5", 0, 10, false, "10D5", false, ""},  // 10,5 is 10 by halves to even
        {TDOUBLE, 1, "10D6", 0, 10, false, "10D6", false, "Podaj wartość mniejszą lub równą: 10"},
        {TDOUBLE, 1, "-0D5", 0, 0, false, "-0D5", false, ""},
        {TDOUBLE, 2, "5000000000", -1, 2000000000, false, "5000000000", false,
         "Podaj wartość z zakresu \rod: -1\rdo: 2000000000."},  // compared in 64 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " min " + std::to_string(c.min) + " max " + std::to_string(c.max));
        TQEditModel edit = Edit(c.kind, c.precision);
        edit.SetMin(c.min);
        edit.SetMax(c.max);
        edit.Wymagane = c.required;
        edit.Enter();
        // SetText puts in a text without the key filter, as a paste or a program would.
        edit.SetText(Local(c.text));  // as typed or pasted
        const auto leave = edit.Leave();
        // A case counts as refused when it flashes or has a message; either way the edit keeps the
        // focus and Exited is false.
        const bool refused = c.flash || *c.message != '\0';
        EXPECT_EQ(leave.Reply.Refused, refused);
        EXPECT_EQ(leave.Exited, !refused);
        EXPECT_EQ(edit.Focused(), refused);
        EXPECT_EQ(leave.Reply.FlashRed, c.flash);
        EXPECT_EQ(leave.Reply.Beep, c.flash);
        // Information is compared with "" in the cases that carry no message.
        EXPECT_EQ(leave.Reply.Information, c.message);
        EXPECT_EQ(edit.Text(), Local(c.left));
    }
}

TEST_P(QEditModelTest, ValueReadsAndWritesByKind) {
    TQEditModel amount = Edit(TDOUBLE, 2);
    amount.SetValue(Variant(2.675));
    EXPECT_EQ(amount.Text(), Local("2D68"));  // the corrected half rounds away from zero
    // FromRaw(26800) is 2.68 counted in ten-thousandths, matching 12345600 for 1234.56 below.
    EXPECT_EQ(amount.Value().AsCurrency(), platform::Currency::FromRaw(26800));
    amount.SetText(Local("1T234D56"));
    EXPECT_EQ(amount.Value().AsCurrency(), platform::Currency::FromRaw(12345600));
    amount.SetText("nonsense");
    // An unconvertible amount gives a zero currency instead of throwing.
    EXPECT_EQ(amount.Value().AsCurrency(), platform::Currency{});  // never an error
    amount.SetValue(Variant(1e30));
    // A value beyond what the amount can hold clears the text.
    EXPECT_EQ(amount.Text(), "");

    TQEditModel whole = Edit(TINTEGER);
    // An integer Value throws EConvertError for an empty text, a lone minus, a separator or
    // trailing letters.
    for (const char* bad : {"", "-", ",", "12a"}) {
        whole.SetText(bad);
        EXPECT_THROW(whole.Value(), platform::EConvertError) << bad;
    }
    // A text variant and a null variant both clear the edit.
    whole.SetValue(Variant("abc"));
    EXPECT_EQ(whole.Text(), "");
    whole.SetValue(Variant::Null());
    EXPECT_EQ(whole.Text(), "");
    whole.SetValue(Variant(static_cast<long long>(-42)));
    EXPECT_EQ(whole.Value().AsInteger(), -42);

    TQEditModel separated = Edit(TINTEGER_Z_SEPARATOR);
    separated.SetValue(Variant(-1234567));
    EXPECT_EQ(separated.Text(), Local("-1T234T567"));
    EXPECT_EQ(separated.Value().AsInteger(), -1234567);

    TQEditModel flag = Edit(TBOOLEAN);
    flag.SetValue(Variant(true));
    EXPECT_EQ(flag.Text(), "T");
    EXPECT_TRUE(flag.Value().AsBoolean());
    // Only an upper-case "T" reads as true; "t" gives false.
    flag.SetText("t");
    EXPECT_FALSE(flag.Value().AsBoolean());
}

TEST_P(QEditModelTest, PropertySettersFollowTheirRules) {
    TQEditModel edit = Edit(TWORD);
    edit.SetText("12");
    edit.SetMin(0);  // equal to the current value: nothing happens
    EXPECT_EQ(edit.Text(), "12");
    edit.SetMin(-5);  // raised to 0, but the text is cleared
    EXPECT_EQ(edit.Min(), 0);
    EXPECT_FALSE(edit.MinCheck);
    EXPECT_EQ(edit.Text(), "");
    edit.SetMin(3);
    EXPECT_TRUE(edit.MinCheck);
    EXPECT_EQ(edit.Text(), "");
    edit.SetText("12");
    // For TWORD the maximum is cut to 65535 but still switches the check on.
    edit.SetMax(70000);
    EXPECT_EQ(edit.Max(), 65535);
    EXPECT_TRUE(edit.MaxCheck);
    EXPECT_EQ(edit.Text(), "12");  // Max keeps the text
    edit.SetMin(0);
    EXPECT_TRUE(edit.MinCheck);  // setting 0 never switches it off

    // Changing the kind clears the text and both bounds together with their checks.
    edit.Settypdanych(TINTEGER);
    EXPECT_EQ(edit.Text(), "");
    EXPECT_EQ(edit.Min(), 0);
    EXPECT_EQ(edit.Max(), 0);
    EXPECT_FALSE(edit.MinCheck);
    EXPECT_FALSE(edit.MaxCheck);

    TQEditModel text = Edit(TSTRING);
    // A text edit takes no bounds at all.
    text.SetMin(4);
    text.SetMax(9);
    EXPECT_EQ(text.Min(), 0);
    EXPECT_EQ(text.Max(), 0);
    EXPECT_FALSE(text.MinCheck || text.MaxCheck);

    TQEditModel amount = Edit(TDOUBLE, 3);
    amount.SetText(Local("2D125"));
    // A precision of 5 is refused and the edit keeps 3.
    amount.SetPrecision(5);
    EXPECT_EQ(amount.Precision(), 3);
    // Lowering the precision cuts the text: 2D125 becomes 2D1.
    amount.SetPrecision(1);
    EXPECT_EQ(amount.Text(), Local("2D1"));
    amount.SetText(Local("7D"));
    amount.SetPrecision(0);
    EXPECT_EQ(amount.Text(), "7");  // a trailing separator goes
}

TEST_P(QEditModelTest, FieldTypesMapBothWays) {
    struct Case {
        platform::TFieldType field;
        TtypDanych kind;
        platform::TFieldType back;
    };
    // Smallint maps to the boolean kind and comes back as ftBoolean; float and BCD come back as
    // currency.
    for (const Case& c : {Case{platform::ftString, TSTRING, platform::ftString},
                          Case{platform::ftSmallint, TBOOLEAN, platform::ftBoolean},
                          Case{platform::ftInteger, TINTEGER, platform::ftInteger},
                          Case{platform::ftFloat, TDOUBLE, platform::ftCurrency},
                          Case{platform::ftCurrency, TDOUBLE, platform::ftCurrency},
                          Case{platform::ftBCD, TDOUBLE, platform::ftCurrency}}) {
        TQEditModel edit = Edit(TWORD);
        const TEditReply reply = edit.ustawTyp(c.field);
        EXPECT_EQ(reply.Error, "");
        EXPECT_EQ(edit.typdanych(), c.kind);
        EXPECT_EQ(edit.podajTyp(), c.back);
    }
    TQEditModel edit = Edit(TWORD);
    // TWORD has no field type of its own, so podajTyp gives ftUnknown.
    EXPECT_EQ(edit.podajTyp(), platform::ftUnknown);
    edit.Settypdanych(TINTEGER_Z_SEPARATOR);
    EXPECT_EQ(edit.podajTyp(), platform::ftInteger);
    // A refused field type returns the error text and keeps the kind that was set.
    for (const auto bad : {platform::ftDate, platform::ftWord, platform::ftBoolean}) {
        EXPECT_EQ(edit.ustawTyp(bad).Error, "Zły typ danych dla komponentu QEdit.");
        EXPECT_EQ(edit.typdanych(), TINTEGER_Z_SEPARATOR);
    }
}

TEST_P(QEditModelTest, TheFilterHasTheLastWordAndPasteGoesThroughIt) {
    TQEditModel edit = Edit(TWORD);
    // Without a filter Paste returns false and leaves the paste to the widget.
    EXPECT_FALSE(edit.Paste("12"));  // no filter: the widget pastes the ordinary way
    std::vector<std::uint16_t> seen;
    edit.OnFilter = [&seen](std::uint16_t& key, unsigned) {
        seen.push_back(key);
        if (key == '9') key = 0;  // the form refuses nines
    };
    // "19xą2": 1 passes, the filter turns 9 into 0, x and ą are rejected and reach the filter as
    // 0, and 2 passes, leaving "12".
    EXPECT_TRUE(edit.Paste("19xą2"));
    EXPECT_EQ(edit.Text(), "12");
    // Rejected characters reach the filter as 0; the five control characters never do.
    EXPECT_EQ(seen, (std::vector<std::uint16_t>{'1', '9', 0, 0, '2'}));
    // Backspace is a control character, so it deletes without reaching the filter.
    edit.KeyChar(8);
    EXPECT_EQ(edit.Text(), "1");
    EXPECT_EQ(seen.size(), 5u);
    // The filter may also replace a key: any key becomes '7', so an x that the edit would refuse
    // types 7.
    edit.OnFilter = [](std::uint16_t& key, unsigned) { key = '7'; };
    edit.KeyChar('x');
    EXPECT_EQ(edit.Text(), "17");
}

TEST_P(QEditModelTest, LongAndForeignPastesNeitherHangNorPassUnchecked) {
    const auto filterAll = [](std::uint16_t&, unsigned) {};
    TQEditModel amount = Edit(TDOUBLE, 2);
    amount.OnFilter = filterAll;
    std::string junk;
    // Two thousand repeats of nine, minus, comma, letter and emoji.
    for (int i = 0; i < 2000; ++i) junk += "9-,x😀";
    amount.Paste(junk);
    // All that stays is the minus in front, one separator and two decimals; the later nines and
    // commas are refused.
    EXPECT_EQ(amount.Text(), Local("-9D99"));

    TQEditModel whole = Edit(TINTEGER);
    whole.OnFilter = filterAll;
    // Two thousand nines are pasted; leaving refuses them with the red flash and puts in "0".
    whole.Paste(std::string(2000, '9'));  // far beyond 64 bits
    const auto leave = whole.Leave();
    EXPECT_TRUE(leave.Reply.FlashRed);
    EXPECT_EQ(whole.Text(), "0");
}

TEST_P(QEditModelTest, NonZeroSetsTheValueFromATextWithSeparators) {
    TQEditModel edit = Edit(TINTEGER);
    // An empty text leaves the edit empty.
    edit.NonZero("");
    EXPECT_EQ(edit.Text(), "");
    // A text with a thousand separator sets the plain value 1234.
    edit.NonZero(Local("1T234"));
    EXPECT_EQ(edit.Text(), "1234");
    edit.NonZero("");
    EXPECT_EQ(edit.Text(), "");
}

}  // namespace
}  // namespace kv
