// The field classes' own rules: texts of strings and memos, protected integers, the exact
// hours and tree positions of the decimal field, durations and time entry of the date-time
// field, number entry, currency overflow, defaults.

#include <gtest/gtest.h>

#include "data/FieldInfo.h"
#include "data/UtworzPole.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/dataset/DbErrors.h"
#include "tests/data/DataTestSupport.h"

namespace kv {
namespace {

using platform::Currency;
using platform::TDateTime;
using test::Def;
using test::OneField;

// Each test gets a fresh CleanDictionary, built before the test body runs and destroyed after it.
class FieldClassesTest : public ::testing::Test {
protected:
    test::CleanDictionary clean;
};

TEST_F(FieldClassesTest, StringSettersAndTexts) {
    OneField<TmySF> f(Def("S", platform::ftString, rwInne, 10));
    // An apostrophe is stored as a double quote unless NieZmieniajApostrofu is set, as the next
    // lines show.
    f.field->SetAsString("O'Brien");
    EXPECT_EQ(f.field->AsString(), "O\"Brien");
    f.field->NieZmieniajApostrofu = true;
    f.field->SetAsString("O'Brien");
    EXPECT_EQ(f.field->AsString(), "O'Brien");
    // AsString keeps the trailing CR LF; only the display text drops it.
    f.field->SetAsString("żółw\r\n");
    EXPECT_EQ(f.field->AsString(), "żółw\r\n");
    EXPECT_EQ(f.field->DisplayText(), "żółw");  // one trailing CR LF off
    // Size counts characters: the first ten, "zażółć gęś", are kept and the rest is cut off.
    f.field->SetAsString("zażółć gęślą jaźń");  // ten characters, not ten bytes
    EXPECT_EQ(f.field->AsString(), "zażółć gęś");
    // AsChar is refused on any string field whose length is not 1; FAIL catches the case where no
    // exception is raised.
    try {
        (void)f.field->AsChar();
        FAIL();
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Message(), "Nie można używać \"asChar\" dla pola o długości <> 1");
    }
    // Empty text given through SetAsString_N leaves the field NULL.
    f.field->SetAsString_N("");
    EXPECT_TRUE(f.field->IsNull());

    // A wide field of length 1 takes a non-ASCII character through SetAsChar and returns it whole.
    OneField<TmyWSF> one(Def("C", platform::ftWideString, rwInne, 1));
    one.field->SetAsChar(U'Ż');
    EXPECT_EQ(one.field->AsChar(), U'Ż');

    auto memo = Def("P", platform::ftString, rwInne, 100);
    // As a pseudo-memo, a string field trims trailing spaces from each line and drops trailing
    // blank lines. For example, "raz\r\ndwa  \r\n \r\n" is stored as "raz\r\ndwa\r\n" and
    // displayed with its lines joined by spaces.
    memo->PseudoMemoField = true;
    OneField<TmySF> p(memo);
    p.field->SetAsString("raz\r\ndwa  \r\n \r\n");
    EXPECT_EQ(p.field->AsString(), "raz\r\ndwa\r\n");
    EXPECT_EQ(p.field->DisplayText(), "raz dwa");
    p.field->SetAsString("trzy   ");
    EXPECT_EQ(p.field->AsString(), "trzy");

    // Under rwIBAN, a spaced text shaped like an account number loses its spaces, while a short
    // digit text keeps them.
    OneField<TmySF> iban(Def("I", platform::ftString, rwIBAN, 40));
    iban.field->SetAsString("PL61 1090 1014 0000 0712 1981 2874");
    EXPECT_EQ(iban.field->AsString(), "PL61109010140000071219812874");
    iban.field->SetAsString("12 3456");  // not an account number: kept as typed
    EXPECT_EQ(iban.field->AsString(), "12 3456");
}

// An empty memo is stored as a single space, so it is not NULL, yet AsString reads it back as "".
// The display text joins only the first three lines, while Text keeps every line.
TEST_F(FieldClassesTest, MemoStoresEmptyAsOneSpaceAndShowsThreeLines) {
    OneField<TmyMF> m(Def("M", platform::ftMemo, rwInne, 1));
    m.field->SetAsString("");
    EXPECT_EQ(m.ds.FieldByName("M").IsNull(), false);
    EXPECT_EQ(m.field->AsString(), "");
    EXPECT_EQ(platform::VarToStr(m.field->WartoscZapisana()), " ");
    m.field->SetAsString("jeden\r\ndwa\r\ntrzy\r\ncztery  \r\n");
    EXPECT_EQ(m.field->AsString(), "jeden\r\ndwa\r\ntrzy\r\ncztery\r\n");
    EXPECT_EQ(m.field->DisplayText(), "jeden dwa trzy");
    EXPECT_EQ(m.field->Text(), "jeden\r\ndwa\r\ntrzy\r\ncztery\r\n");
    EXPECT_EQ(m.field->FirstLine(), "jeden");
}

TEST_F(FieldClassesTest, ProtectedIntegerFields) {
    OneField<TmyIF> f(Def("ID", platform::ftInteger, rwInne));
    // Fields start changeable; SetAsID(5) is done before the guard is turned on.
    EXPECT_TRUE(f.field->MozliwaZmiana);
    f.field->SetAsID(5);
    f.field->MozliwaZmiana = false;
    int expected = 5;
    // The lambda expects the guard's EAssertionFailed. If the change goes through, ADD_FAILURE
    // records it, and the value check runs either way, so a partial write is also caught.
    const auto refused = [&](auto&& change) {
        try {
            change();
            ADD_FAILURE() << "changed";
        } catch (const platform::EAssertionFailed& e) {
            EXPECT_NE(e.Message().find("Zabroniona bezpośrednia zmiana pola ID"), std::string::npos);
        }
        EXPECT_EQ(f.field->AsInteger(), expected);
    };
    refused([&] { f.field->SetAsInteger(6); });
    refused([&] { f.field->SetAsString("6"); });
    refused([&] { f.field->SetAsVariant(platform::TVariant(6)); });
    refused([&] { f.field->SetAsFloat(6); });
    refused([&] { f.field->SetEditText("6"); });
    // SetAsID is guarded as well, even with 0.
    refused([&] { f.field->SetAsID(0); });
    // WymusAsInteger passes the guard for this one write only; MozliwaZmiana stays false.
    f.field->WymusAsInteger(7);
    EXPECT_EQ(f.field->AsInteger(), 7);
    expected = 7;
    refused([&] { f.field->SetAsInteger(5); });  // the guard is back

    OneField<TmySIF> s(Def("S", platform::ftSmallint, rwInne));
    // On a small-integer field, an ID of 0 leaves the value NULL. A nonzero value such as -1 reads
    // as true.
    s.field->SetAsID(0);
    EXPECT_TRUE(s.field->IsNull());
    s.field->SetAsInteger(-1);
    EXPECT_TRUE(s.field->AsBoolean());

    // rwCzasInt reads the 64-bit value as minutes, so 9 shows "0:09". AsInteger is refused
    // outright on this class, whatever the value. The guard covers SetAsLargeInt, and
    // WymusAsInteger accepts 5000000000, which is beyond the 32-bit range.
    OneField<TmyIF64> big(Def("B", platform::ftLargeint, rwCzasInt));
    big.field->SetAsLargeInt(9);
    EXPECT_EQ(big.field->DisplayText(), "0:09");
    try {
        (void)big.field->AsInteger();
        FAIL();
    } catch (const platform::EAssertionFailed& e) {
        EXPECT_NE(e.Message().find("Odwołujesz się do pola int64, funkcją asInteger"), std::string::npos);
    }
    big.field->MozliwaZmiana = false;
    EXPECT_THROW(big.field->SetAsLargeInt(1), platform::EAssertionFailed);
    big.field->WymusAsInteger(5000000000LL);
    EXPECT_EQ(big.field->AsLargeInt(), 5000000000LL);
}

TEST_F(FieldClassesTest, IntegerTextsAndPrintOut) {
    const struct {
        TrodzajWysw kind;
        int value;
        const char* text;
    } cases[] = {{rwCzasInt, 9, "0:09"}, {rwCzasInt, 75, "1:15"}, {rwCzasInt, -75, "-1:15"}, {rwCzasInt, 0, ""},
                 {rwIloscZero, 0, ""}, {rwIloscZZerem, 0, "0"}, {rwInne, 0, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        OneField<TmyIF> f(Def("X", platform::ftInteger, c.kind));
        f.field->SetAsInteger(c.value);
        EXPECT_EQ(f.field->DisplayText(), c.text);
    }
    OneField<TmyIF> f(Def("X", platform::ftInteger, rwInne));
    // DisplayText applies the set format, but asdruk gives only the number, without the format's
    // suffix.
    f.field->SetDisplayFormat("0 zł");
    f.field->SetAsInteger(12);
    EXPECT_EQ(f.field->DisplayText(), "12 zł");
    EXPECT_EQ(f.field->asdruk(), "12");
    f.field->SetDisplayFormat("0 %");
    EXPECT_EQ(f.field->asdruk(), "12");
}

// The hours are computed on the exact four decimals: rounding to 60 carries into the next unit.
TEST_F(FieldClassesTest, DecimalHoursAndTreePositions) {
    const struct {
        TrodzajWysw kind;
        std::int64_t raw;  // the value times 10000
        const char* text;
    } cases[] = {
        {rwIloscCzasSec, 10861, "1:05:10"}, {rwIloscCzas, 22500, "2:15"},   {rwIloscCzas, -15000, "-1:30"},
        {rwIloscCzas, 19999, "2:00"},       {rwIloscCzas, 19916, "1:59"},   {rwIloscCzasSec, 19999, "2:00:00"},
        {rwIloscCzasSec, -19999, "-2:00:00"}, {rwIloscCzasZero, 0, ""},     {rwIloscCzas, 0, "0:00"},
        {rwIloscCzas, 1250, "0:08"},  // 7.5 minutes: halves to even
        {rwIloscCzas, 1750, "0:10"},  // 10.5 minutes
        {rwLPTree, 30012, "3.12"},          {rwLPTree, 30000, "3"},         {rwLPTree, 120001, "12.1"},
    };
    // Raw values are hours times 10000. 22500 is 2.25 h, shown "2:15". 19999 is 119.994 min, which
    // rounds to 120 and is shown "2:00". 19916 is 119.496 min, which gives "1:59". Under
    // rwIloscCzasSec, 10861 is 3909.96 s, which rounds to 3910 s, "1:05:10". rwLPTree writes the
    // integer part, then a dot and the four-digit fraction without its leading zeros, leaving the
    // fraction out when it is zero: 30012 gives "3.12".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        OneField<TmyBCDF> f(Def("X", platform::ftBCD, c.kind));
        f.field->SetAsCurrency(Currency::FromRaw(c.raw));
        EXPECT_EQ(f.field->DisplayText(), c.text);
    }
    // No value is set, so these kinds must cope with a NULL field and show empty text.
    for (const TrodzajWysw kind : {rwIloscCzas, rwIloscCzasSec, rwLPTree}) {
        OneField<TmyBCDF> f(Def("X", platform::ftBCD, kind));
        EXPECT_EQ(f.field->DisplayText(), "");  // NULL
    }
}

TEST_F(FieldClassesTest, NumberEntryWithAnEditFormat) {
    OneField<TmyCF> f(Def("K", platform::ftCurrency, rwWartosc));
    // The edit format keeps two decimals and cuts rather than rounds: 12.3456 becomes 12.34 and
    // -7.999 becomes -7.99.
    f.field->SetEditText("12,3456");
    EXPECT_EQ(f.field->AsCurrency(), Currency::FromRaw(123400));  // cut to the format's two decimals
    // Empty entry stores zero, not NULL.
    f.field->SetEditText("");
    EXPECT_FALSE(f.field->IsNull());
    EXPECT_EQ(f.field->AsCurrency(), Currency{});
    f.field->SetEditText("-7,999");
    EXPECT_EQ(f.field->AsCurrency(), Currency::FromRaw(-79900));
    // Not a number: the conversion error, the value unchanged.
    EXPECT_THROW(f.field->SetEditText("12abc"), platform::EDatabaseError);
    EXPECT_EQ(f.field->AsCurrency(), Currency::FromRaw(-79900));
    OneField<TmyBCDF> b(Def("B", platform::ftBCD, rwBezPrecinka));
    // rwBezPrecinka keeps no decimals, so 5.99 is cut to 5.
    b.field->SetEditText("5,99");
    EXPECT_EQ(b.field->AsCurrency(), Currency::FromInt(5));
    EXPECT_THROW(b.field->SetEditText("x"), platform::EDatabaseError);
}

// ScopedMessages records every message shown, so the test can count one message per overflow.
TEST_F(FieldClassesTest, CurrencyOverflowShowsTheMessageAndAborts) {
    test::ScopedMessages messages;
    OneField<TmyCF> f(Def("K", platform::ftCurrency, rwWartosc));
    f.field->SetAsCurrency(Currency::FromRaw(INT64_MAX - 5));
    // A raw value 5 below the maximum plus 1, which is raw 10000, overflows. Inc then shows the
    // message, aborts and leaves the value untouched.
    EXPECT_THROW(f.field->Inc(Currency::FromInt(1)), platform::EAbort);
    EXPECT_EQ(f.field->AsCurrency(), Currency::FromRaw(INT64_MAX - 5));
    f.field->Zeruj();
    f.field->Inc(Currency::FromInt(3));
    f.field->Dec(Currency::FromInt(1));
    EXPECT_EQ(f.field->AsCurrency(), Currency::FromInt(2));
    // 1e300 is far outside the currency range and is refused the same way; it yields the second
    // recorded message.
    EXPECT_THROW(f.field->SetAsFloat(1e300), platform::EAbort);
    EXPECT_EQ(f.field->AsCurrency(), Currency::FromInt(2));
    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_EQ(messages.Shown()[0], "error: Przekroczony zakres liczb.");

    // A decimal field on a column holding a float beyond the currency range.
    platform::TMemDataSet ds;
    ds.FieldDefs().Add("K", platform::ftFloat);
    // The currency field is created over a column already defined as float. Writing through the
    // base TField::SetAsVariant stores 1e20, above the currency maximum of about 9.2e14. Both the
    // read as currency and the display text then abort, adding one message each for four in all.
    platform::TField* k = UtworzPole(ds, Def("K", platform::ftCurrency, rwWartosc), "");
    ds.CreateDataSet();
    ds.Append();
    k->platform::TField::SetAsVariant(platform::TVariant(1e20));
    EXPECT_THROW((void)k->AsCurrency(), platform::EAbort);
    EXPECT_THROW((void)k->DisplayText(), platform::EAbort);
    EXPECT_EQ(messages.Shown().size(), 4u);
}

TEST_F(FieldClassesTest, DurationsKeptAsDateTimes) {
    const auto at = [](int y, int mo, int d, int h, int mi, int s) {
        return platform::EncodeDateTime(y, mo, d, h, mi, s, 0);
    };
    const struct {
        TrodzajWysw kind;
        TDateTime value;
        const char* text;
    } cases[] = {
        {rwIloscCzas, 1.5 + 3.0 / 1440, "36:03"},
        {rwIloscCzas, at(1899, 12, 29, 22, 30, 0), "-1:30"},
        {rwIloscCzas, at(1899, 12, 29, 23, 0, 0), "-1:00"},  // 60 minutes carry
        {rwIloscCzasSec, at(1899, 12, 29, 22, 29, 30), "-1:30:30"},
        {rwIloscCzasSec, at(1899, 12, 29, 22, 0, 0), "-2:00:00"},
        {rwIloscCzasSec, 1.5 + 3.0 / 1440 + 4.0 / 86400, "36:03:04"},
        {rwIloscCzasZero, 0, ""},
        {rwIloscCzas, 0, "0:00"},
        {rwData, at(2024, 2, 29, 0, 0, 0), "2024-02-29"},
        {rwData, at(2024, 2, 29, 8, 5, 0), "2024-02-29 08:05"},
        {rwDataCzasGodzMinSek, at(2024, 2, 29, 8, 5, 7), "2024-02-29 08:05:07"},
        {rwData, 0, ""},
        {rwData, kBrakDaty, ""},
        {rwDataCzasGodzMin, kBrakDaty, ""},
        {rwCzasGodzMin, kBrakDaty, ""},
        {rwCzasGodzMin, at(1899, 12, 30, 9, 30, 0), "09:30"},
        {rwCzasGodzMinSek, at(1899, 12, 30, 9, 30, 15), "09:30:15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        OneField<TmyDTF> f(Def("D", platform::ftDateTime, c.kind));
        f.field->SetAsDateTime(c.value);
        EXPECT_EQ(f.field->DisplayText(), c.text);
    }
    // Pins the value of kBrakDaty to the date 2410-07-15.
    EXPECT_DOUBLE_EQ(platform::EncodeDate(2410, 7, 15), kBrakDaty);
}

TEST_F(FieldClassesTest, TimeEntry) {
    const struct {
        TrodzajWysw kind;
        const char* typed;
        const char* shown;
    } cases[] = {{rwCzasGodzMin, "0930", "09:30"}, {rwCzasGodzMin, "12:", "12:00"}, {rwCzasGodzMin, "7:05", "07:05"},
                 {rwCzasGodzMinSek, "1215", "12:15:00"}, {rwCzasGodzMin, "12:345", "12:34"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        OneField<TmyDTF> f(Def("T", platform::ftDateTime, c.kind));
        f.field->SetEditText(c.typed);
        EXPECT_EQ(f.field->DisplayText(), c.shown);
    }
    test::ScopedMessages messages;
    // Each bad entry aborts with an info message and leaves the field NULL, even though 10:00 had
    // been set just before.
    for (const char* bad : {"25:99", "ab", "9"}) {
        SCOPED_TRACE(bad);
        OneField<TmyDTF> f(Def("T", platform::ftDateTime, rwCzasGodzMin));
        f.field->SetEditText("10:00");
        EXPECT_THROW(f.field->SetEditText(bad), platform::EAbort);
        EXPECT_TRUE(f.field->IsNull());
    }
    ASSERT_EQ(messages.Shown().size(), 3u);
    EXPECT_EQ(messages.Shown()[0],
              "inf: Podany czas nie jest prawidłowy. \rNależy podać czas w formacie \"godzina:minuta\".");
}

TEST_F(FieldClassesTest, DefaultsAsTheFieldKeepsThemAndAsANewRowTakesThem) {
    const struct {
        platform::TFieldType type;
        const char* def;
        const char* kept;   // the field's default expression
        const char* plain;  // what a new row takes
    } cases[] = {
        {platform::ftString, "abc", "'''abc'''", "abc"},
        {platform::ftString, "'abc'", "'''abc'''", "abc"},
        {platform::ftWideString, "'O''Hara'", "'''O''''''''Hara'''", "O'Hara"},
        {platform::ftString, "", "", ""},
        {platform::ftDateTime, "0", "'12-30-1899'", "0"},
        {platform::ftInteger, "7", "7", "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.def);
        auto def = Def("X", c.type, rwInne, 10);
        def->DefaultExpression = c.def;
        platform::TMemDataSet ds;
        platform::TField* f = UtworzPole(ds, def, "");
        EXPECT_EQ(f->DefaultExpression(), c.kept);
        EXPECT_EQ(DomyslnaWartoscProsta(*def), c.plain);
        EXPECT_EQ(DomyslnaWartoscProsta(*f), c.plain);
    }
    platform::TMemDataSet ds;
    platform::TStringField plain(&ds);
    // On a plain field, the outer quotes are stripped and a doubled quote is halved, giving x'y.
    plain.SetDefaultExpression("'x''y'");
    EXPECT_EQ(DomyslnaWartoscProsta(plain), "x'y");
}

TEST_F(FieldClassesTest, CreatedFieldsTakeTheDefinitionsValues) {
    auto def = Def("KOD", platform::ftString, rwInne, 12);
    def->required = true;
    def->visible = false;
    def->DisplayLabel = "Kod towaru";
    platform::TMemDataSet ds;
    // The created field copies the definition's size, required flag, visibility and label, and is
    // owned by the dataset. A field definition with the same type, size and required flag is added
    // to the dataset.
    platform::TField* f = UtworzPole(ds, def, "T");
    EXPECT_EQ(f->ClassName(), "TmySF");
    EXPECT_TRUE(f->InheritsFrom("TStringField"));
    EXPECT_EQ(f->Size(), 12);
    EXPECT_TRUE(f->Required());
    EXPECT_FALSE(f->Visible());
    EXPECT_EQ(f->DisplayLabel(), "Kod towaru");
    EXPECT_EQ(f->DataSet(), &ds);
    EXPECT_EQ(f->Owner(), &ds);
    const platform::TFieldDef* fd = ds.FieldDefs().Find("KOD");
    ASSERT_NE(fd, nullptr);
    EXPECT_EQ(fd->DataType, platform::ftString);
    EXPECT_EQ(fd->Size, 12);
    EXPECT_TRUE(fd->Required);

    const struct {
        platform::TFieldType type;
        const char* cls;
    } classes[] = {{platform::ftWideString, "TmyWSF"}, {platform::ftSmallint, "TmySIF"}, {platform::ftInteger, "TmyIF"},
                   {platform::ftLargeint, "TmyIF64"},   {platform::ftFloat, "TmyFF"},     {platform::ftCurrency, "TmyCF"},
                   {platform::ftBCD, "TmyBCDF"},        {platform::ftDateTime, "TmyDTF"}, {platform::ftMemo, "TmyMF"},
                   {platform::ftBlob, "TmyMF"},         {platform::ftGraphic, "TmyGF"},   {platform::ftAutoInc, "TIntegerField"}};
    for (const auto& c : classes) {
        platform::TMemDataSet other;
        platform::TField* g = UtworzPole(other, Def("X", c.type, rwInne, 5), "");
        EXPECT_EQ(g->ClassName(), c.cls);
        if (c.type == platform::ftAutoInc) EXPECT_TRUE(g->ReadOnly());
        EXPECT_EQ(DefPolaPola(*g) != nullptr, c.type != platform::ftAutoInc);
    }
    auto calc = Def("C", platform::ftInteger, rwInne);
    calc->rodzajPola = rpCalc;
    platform::TMemDataSet third;
    // rpCalc makes the field calculated. A variant type is refused with an exception, and the
    // refusal leaves the calculated field as the only field.
    EXPECT_EQ(UtworzPole(third, calc, "")->FieldKind(), platform::fkCalculated);
    EXPECT_THROW(UtworzPole(third, Def("V", platform::ftVariant, rwInne), ""), platform::Exception);
    EXPECT_EQ(third.Fields().Count(), 1);
}

}  // namespace
}  // namespace kv
