// The mark sets without a server: order, membership, counting and positions against a plain
// list model, the text forms and their round trip, text keys from fields and their folding.

#include "data/kvBitSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/TextCase.h"
#include "platform/dataset/Fields.h"
#include "platform/dataset/MemDataSet.h"

namespace kv {
namespace {

// ---- number sets against a plain list ----

// The sets as their operations read: an ordered list, a linear search for every key.
template <class Int>
struct ListModel {
    // Keys in marking order. Mark appends only absent keys, so marking a key again keeps its
    // place, while unmarking and marking again moves it to the end.
    std::vector<Int> keys;
    bool Has(Int k) const { return std::find(keys.begin(), keys.end(), k) != keys.end(); }
    void Mark(Int k) {
        if (!Has(k)) keys.push_back(k);
    }
    // Erase-remove would drop every copy, though Mark never stores two.
    void Unmark(Int k) { keys.erase(std::remove(keys.begin(), keys.end(), k), keys.end()); }
    void Toggle(Int k) { Has(k) ? Unmark(k) : Mark(k); }
};

template <class Set>
class NumberSetTest : public ::testing::Test {};
using NumberSets = ::testing::Types<TkvBitSet, TkvBitSet64>;
// Every typed test below runs once for the 32-bit set and once for the 64-bit set.
TYPED_TEST_SUITE(NumberSetTest, NumberSets);

// Random marking, unmarking, toggling and reading by position over a small key range, so that
// keys come and go many times and removals leave gaps between reads by position.
TYPED_TEST(NumberSetTest, AgreesWithAPlainListThroughRandomOperations) {
    using Int = decltype(TypeParam().GetItem(0));
    TypeParam set;
    ListModel<Int> model;
    // A fixed seed makes a failing step reproducible.
    std::mt19937 random(20240229);
    // There are 301 possible keys and 6 operations. Operations 0 and 1 both mark, so marking is
    // twice as likely as each other operation, and the set does not stay near empty.
    std::uniform_int_distribution<int> key(-50, 250), op(0, 5);
    for (int step = 0; step < 20000; ++step) {
        const Int k = static_cast<Int>(key(random));
        switch (op(random)) {
            case 0: case 1: set.Zaznacz(k); model.Mark(k); break;
            case 2: set.Odznacz(k); model.Unmark(k); break;
            case 3: set.Odwroc(k); model.Toggle(k); break;
            case 4:
                ASSERT_EQ(set.JestZaznaczony(k), model.Has(k)) << "step " << step;
                break;
            case 5:
                if (!model.keys.empty()) {
                    // The position is taken from the key itself. For example, k = 7 with 10 keys
                    // gives (7 + 50) % 10 = 7, and k = -50 gives 0.
                    const int at = static_cast<int>(static_cast<unsigned>(k + 50) % model.keys.size());
                    ASSERT_EQ(set.GetItem(at), model.keys[static_cast<std::size_t>(at)]) << "step " << step;
                }
                break;
        }
        // The count is compared after every step, not only at the end.
        ASSERT_EQ(set.Count(), static_cast<int>(model.keys.size())) << "step " << step;
    }
    // The final check compares the whole order, which shows that gaps left by removals do not
    // disturb positions.
    std::vector<Int> order;
    for (int i = 0; i < set.Count(); ++i) order.push_back(set.GetItem(i));
    EXPECT_EQ(order, model.keys);
}

// Starting from 7,3: toggling 5 twice leaves nothing behind. Toggling 7 twice takes it out and
// then appends it, which gives 3,7.
TYPED_TEST(NumberSetTest, ToggleTwiceLeavesTheSetAsItWas) {
    TypeParam set;
    set.Zaznacz(7);
    set.Zaznacz(3);
    set.Odwroc(5);
    set.Odwroc(5);
    set.Odwroc(7);
    set.Odwroc(7);
    EXPECT_EQ(set.GetMarkRowsAsString(), "3,7") << "7 marked again goes to the end";
}

// With one key, only position 0 is valid. Both position 1 and position -1 raise the list error.
TYPED_TEST(NumberSetTest, PositionOutsideTheSetIsAListError) {
    TypeParam set;
    set.Zaznacz(1);
    EXPECT_THROW((void)set.GetItem(1), platform::EListError);
    EXPECT_THROW((void)set.GetItem(-1), platform::EListError);
}

TYPED_TEST(NumberSetTest, TextFormRoundTripAndEmptySet) {
    TypeParam set;
    // An empty set's text is the empty string.
    EXPECT_EQ(set.GetMarkRowsAsString(), "");
    // The duplicate 5 is marked once and keeps its first position.
    set.SetMarkRowsAsString("5,-12,10,5,");  // a trailing "," ends the list
    EXPECT_EQ(set.GetMarkRowsAsString(), "5,-12,10");
    TypeParam copy;
    copy.SetMarkRowsAsString(set.GetMarkRowsAsString());
    EXPECT_EQ(copy.GetMarkRowsAsString(), "5,-12,10");
}

// A malformed item raises the conversion error and marks nothing, not even the items before it.
TYPED_TEST(NumberSetTest, MalformedItemMarksNothing) {
    // The cases are a non-number, an empty item inside the list, a space followed by a bad item,
    // an item too long for either integer type, and an empty first item.
    for (const char* text : {"1,x,3", "1,,3", "1, 2a", "4,99999999999999999999", ",1"}) {
        TypeParam set;
        // 9 is marked beforehand, so the check also shows that a failed parse keeps the earlier
        // contents.
        set.Zaznacz(9);
        EXPECT_THROW(set.SetMarkRowsAsString(text), platform::EConvertError) << text;
        EXPECT_EQ(set.GetMarkRowsAsString(), "9") << text;
    }
}

// A copy is a set of its own: unmarking in the copy (enough to close its gaps) and dropping it
// leaves the original's keys, order and positions as they were.
TYPED_TEST(NumberSetTest, ACopyIsIndependentOfItsOriginal) {
    using Int = decltype(TypeParam().GetItem(0));
    TypeParam original;
    for (int k = 0; k < 100; ++k) original.Zaznacz(static_cast<Int>(k));
    {
        // A copy made by the copy constructor, dropped at the end of this block.
        TypeParam copy = original;
        for (int k = 0; k < 60; ++k) copy.Odznacz(static_cast<Int>(k));
        // After 0 to 59 are unmarked, the copy's first position holds 60 and 40 keys remain.
        EXPECT_EQ(copy.GetItem(0), 60);
        EXPECT_EQ(copy.Count(), 40);
    }
    // Unmarking 99 in the original must leave keys 0 to 98 at positions 0 to 98.
    original.Odznacz(99);
    ASSERT_EQ(original.Count(), 99);
    for (int k = 0; k < 99; ++k) ASSERT_EQ(original.GetItem(k), k) << "position " << k;
    EXPECT_FALSE(original.JestZaznaczony(99));
}

// With 5, 12 and 10 marked, key 10 gives 2 and the unmarked key 4 gives 0. Both 0 and a negative
// key give the whole count of 3.
TEST(TkvBitSet, CountUpToAKey) {
    TkvBitSet set;
    for (const int k : {5, 12, 10}) set.Zaznacz(k);
    EXPECT_EQ(set.IloscZaznaczonych(10), 2);
    EXPECT_EQ(set.IloscZaznaczonych(4), 0);
    EXPECT_EQ(set.IloscZaznaczonych(0), 3);
    EXPECT_EQ(set.IloscZaznaczonych(-1), 3);
}

TEST(TkvBitSet, KeysBeyondThirtyTwoBitsAreAConversionError) {
    TkvBitSet set;
    // One above the largest 32-bit integer is rejected, while both 32-bit limits below are
    // accepted and written back unchanged.
    EXPECT_THROW(set.SetMarkRowsAsString("2147483648"), platform::EConvertError);
    set.SetMarkRowsAsString("2147483647,-2147483648");
    EXPECT_EQ(set.GetMarkRowsAsString(), "2147483647,-2147483648");
}

TEST(TkvBitSet64, KeysBeyondThirtyTwoBitsSurviveTheTextForm) {
    TkvBitSet64 set;
    set.Zaznacz(INT64_C(9007199254740993));
    // INT64_MIN checks that the smallest value keeps its minus sign through the text.
    set.Zaznacz(INT64_MIN);
    set.Zaznacz(INT64_C(4294967296));
    TkvBitSet64 copy;
    copy.SetMarkRowsAsString(set.GetMarkRowsAsString());
    // The copy is rebuilt from text alone, so the count and both positions show the text form
    // loses no digits.
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.GetItem(0), INT64_C(9007199254740993));
    EXPECT_EQ(copy.GetItem(1), INT64_MIN);
    EXPECT_TRUE(copy.JestZaznaczony(INT64_C(4294967296)));
    EXPECT_FALSE(copy.JestZaznaczony(0)) << "2^32 is not 0 in 32 bits";
}

TEST(TkvBitSet64, DeleteByPosition) {
    TkvBitSet64 set;
    for (const int k : {1, 2, 3, 4}) set.Zaznacz(k);
    // The keys become 1,3,4.
    set.Odznacz(2);
    set.Delete(1);  // the key 3, now at position 1
    EXPECT_EQ(set.GetMarkRowsAsString(), "1,4");
    EXPECT_FALSE(set.JestZaznaczony(3));
    // Marking 3 again appends it at the end.
    set.Zaznacz(3);
    EXPECT_EQ(set.GetMarkRowsAsString(), "1,4,3");
    // Only 3 keys remain, so position 3 is out of range.
    EXPECT_THROW(set.Delete(3), platform::EListError);
}

// ---- text keys ----

class TextKeys : public ::testing::Test {
protected:
    // Two pairs of rows whose A values differ only in case, and one with an apostrophe. First()
    // leaves the current record at "ab",1.
    void SetUp() override {
        ds.FieldDefs().Add("A", platform::ftString, 20);
        ds.FieldDefs().Add("B", platform::ftInteger);
        ds.CreateDataSet();
        ds.AppendRecord({"ab", 1});
        ds.AppendRecord({"AB", 1});
        ds.AppendRecord({"Ąb", 2});
        ds.AppendRecord({"ąB", 2});
        ds.AppendRecord({"O'Brien", 3});
        ds.First();
    }
    platform::TMemDataSet ds;
};

// The current record's key is each field's text followed by "^", in the order the fields were
// added. CopyFieldList gives the copy the same fields, so it reads the same record.
TEST_F(TextKeys, KeyTextIsEveryFieldFollowedByACaret) {
    TkvBitSetStr set;
    set.AddField(&ds.FieldByName("A"));
    set.AddField(nullptr);  // a missing field is passed over
    set.AddField(&ds.FieldByName("B"));
    EXPECT_EQ(set.CurrentKey(), "ab^1^");
    TkvBitSetStr one;
    one.AddField(&ds.FieldByName("A"));
    EXPECT_EQ(one.CurrentKey(), "ab^");
    TkvBitSetStr copy;
    copy.CopyFieldList(set);
    EXPECT_EQ(copy.CurrentKey(), "ab^1^");
}

TEST_F(TextKeys, KeysDifferingInCaseAreOneKey) {
    TkvBitSetStr set;
    set.AddField(&ds.FieldByName("A"));
    set.AddField(&ds.FieldByName("B"));
    // Marks the key "ab^1^".
    set.Zaznacz();  // ab^1^
    ds.Next();      // AB^1^
    EXPECT_TRUE(set.JestZaznaczony());
    // Marking the same key in another case does not add a second key.
    set.Zaznacz();
    EXPECT_EQ(set.IloscZaznaczonych(), 1);
    ds.Next();  // Ąb^2^
    // Toggles "Ąb^2^" on, and the next record reads as the same key.
    set.Odwroc();
    ds.Next();  // ąB^2^
    EXPECT_TRUE(set.JestZaznaczony()) << "Polish letters fold as the comparison does";
    // Toggling "ąB^2^" off removes "Ąb^2^", which leaves the count at 1.
    set.Odwroc();
    EXPECT_EQ(set.IloscZaznaczonych(), 1);
    EXPECT_EQ(set.GetKey(0), "ab^1^") << "the key keeps the text it was marked with";
    // The current record, "ąB^2^", is not marked, so this removes nothing. OdznaczAll then clears
    // the rest.
    set.Odznacz();
    set.OdznaczAll();
    EXPECT_EQ(set.IloscZaznaczonych(), 0);
    EXPECT_EQ(set.CurrentKey(), "ąB^2^") << "the field list stays";
}

// Folding agrees with the platform's comparison ignoring case, malformed bytes included.
TEST(FoldKeyText, EqualExactlyWhenTheComparisonSaysSo) {
    // 16 texts, including raw byte strings, a sharp s next to a word that contains it, i and I,
    // and two forms of one digraph. Each of the 256 ordered pairs is compared.
    const char* texts[] = {"abc", "ABC", "Abd", "zażółć", "ZAŻÓŁĆ", "zazolc", "\xFF", "\xFE", "\xEF\xBF\xBD",
                           "ß", "straße", "i", "I", "ǅ", "ǆ", ""};
    for (const char* a : texts)
        for (const char* b : texts)
            EXPECT_EQ(FoldKeyText(a) == FoldKeyText(b), platform::AnsiSameText(a, b)) << a << " / " << b;
}

// The text set as its operations read: keys in order, compared ignoring case by the platform's
// own comparison; the literal form written key by key.
struct TextListModel {
    std::vector<std::string> keys;
    // AnsiSameText is used, so a key in another case counts as present, and Mark keeps the first
    // spelling.
    std::vector<std::string>::iterator Find(const std::string& k) {
        return std::find_if(keys.begin(), keys.end(), [&](const std::string& m) { return platform::AnsiSameText(m, k); });
    }
    bool Has(const std::string& k) { return Find(k) != keys.end(); }
    void Mark(const std::string& k) {
        if (!Has(k)) keys.push_back(k);
    }
    void Unmark(const std::string& k) {
        // Removes only the one match, which is enough because Mark never stores two keys equal
        // ignoring case.
        if (const auto it = Find(k); it != keys.end()) keys.erase(it);
    }
    void Toggle(const std::string& k) { Has(k) ? Unmark(k) : Mark(k); }
    // Drops every "^", doubles each apostrophe, wraps each key in apostrophes and separates keys
    // with commas. For example, "O'Brien^" becomes 'O''Brien'.
    std::string Literals() const {
        std::string out;
        for (const std::string& key : keys) {
            if (!out.empty()) out += ',';
            out += '\'';
            for (const char c : key) {
                if (c == '^') continue;
                out += c;
                if (c == '\'') out += c;
            }
            out += '\'';
        }
        return out;
    }
};

// Random operations over a small set of keys in several case forms (Polish letters, an
// apostrophe, keys of two parts), so that every key comes and goes many times.
TEST(TkvBitSetStr, AgreesWithAPlainListThroughRandomOperations) {
    // Case variants of the same stems. For example, "AB^" with suffix 17 gives "AB^17^", which is
    // the same key as "ab^17^". The bare "^" stem gives "^17^".
    const std::vector<std::string> stems = {"ab^", "AB^", "Ąb^", "ąB^", "o'brien^", "O'BRIEN^", "zażółć^1^",
                                            "ZAŻÓŁĆ^1^", "x^", "X^", "^", "Łódź-12^", "łÓDŹ-12^", "kłos^7^"};
    TkvBitSetStr set;
    TextListModel model;
    std::mt19937 random(20240301);
    // The suffix distribution is also reused below to draw positions.
    std::uniform_int_distribution<int> op(0, 5), suffix(0, 40);
    std::uniform_int_distribution<std::size_t> stem(0, stems.size() - 1);
    for (int step = 0; step < 20000; ++step) {
        const std::string k = stems[stem(random)] + std::to_string(suffix(random)) + "^";
        switch (op(random)) {
            case 0: case 1: set.ZaznaczKey(k); model.Mark(k); break;
            case 2: set.OdznaczKey(k); model.Unmark(k); break;
            case 3: set.OdwrocKey(k); model.Toggle(k); break;
            case 4: ASSERT_EQ(set.JestZaznaczonyKey(k), model.Has(k)) << "step " << step << " " << k; break;
            case 5:
                if (!model.keys.empty()) {
                    // The position comes from a fresh draw, taken modulo the current count.
                    const std::size_t at = static_cast<std::size_t>(suffix(random)) % model.keys.size();
                    ASSERT_EQ(set.GetKey(static_cast<int>(at)), model.keys[at]) << "step " << step;
                }
                break;
        }
        ASSERT_EQ(set.Count(), static_cast<int>(model.keys.size())) << "step " << step;
        // The literal form is built from the whole list, so it is only compared every 500 steps.
        if (step % 500 == 0) {
            ASSERT_EQ(set.GetMarkRowsAsString(), model.Literals()) << "step " << step;
        }
    }
    EXPECT_EQ(set.GetMarkRowsAsString(), model.Literals());
    EXPECT_EQ(set.GetMarkRowsAsString("K"), model.Literals()) << "fewer keys than one IN list";
    set.OdznaczAll();
    EXPECT_EQ(set.GetMarkRowsAsString(), "");
}

// The carets are removed, so "A^B^" becomes 'AB'. The apostrophe in the third key is doubled, so
// the whole key stays inside one literal.
TEST(TkvBitSetStr, QuotedKeysDoubleTheirApostrophes) {
    TkvBitSetStr set;
    set.ZaznaczKey("O'Brien^");
    set.ZaznaczKey("A^B^");
    set.ZaznaczKey("x') or 1=1 --^");
    EXPECT_EQ(set.GetMarkRowsAsString(), "'O''Brien','AB','x'') or 1=1 --'");
    EXPECT_EQ(set.GetMarkRowsAsString("K"), "'O''Brien','AB','x'') or 1=1 --'");
}

// A number is given as the caret part to pick from each key, counting from 1.
TEST(TkvBitSetStr, PartFormWritesIntegersAsTheyAreAndQuotesTheRest) {
    TkvBitSetStr set;
    for (const char* key : {"12^ab^", "-7^O'B^", "007^^", "^x^", "1e3^9223372036854775808^", "0^-0^"}) set.ZaznaczKey(key);
    // Part 1 of each key, with the empty part of "^x^" left out. "007" and "1e3" are quoted, while
    // 12, -7 and 0 are written bare.
    EXPECT_EQ(set.GetMarkRowsAsString(1), "12,-7,'007','1e3',0");
    // The empty second part of "007^^" is left out. The long digit string and "-0" are quoted.
    EXPECT_EQ(set.GetMarkRowsAsString(2), "'ab','O''B','x','9223372036854775808','-0'");
    EXPECT_EQ(set.GetMarkRowsAsString(3), "") << "every third part is empty";
    // With two numbers, the first is a key position and the second a part. Position 1 is
    // "-7^O'B^", and its part 2 comes back raw, neither quoted nor with its apostrophe doubled.
    EXPECT_EQ(set.GetMarkRowsAsString(1, 2), "O'B") << "one part is a value, not SQL";
    EXPECT_EQ(set.GetMarkRowsAsString(2, 1), "007");
    // Part 7 does not exist in the key at position 0, so the result is empty.
    EXPECT_EQ(set.GetMarkRowsAsString(0, 7), "");
    // Only 6 keys are marked (positions 0 to 5), so position 6 is a list error.
    EXPECT_THROW((void)set.GetMarkRowsAsString(6, 1), platform::EListError);
}

}  // namespace
}  // namespace kv
