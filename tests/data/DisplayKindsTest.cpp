// The 39 display kinds in one table: the formats each kind puts on a decimal field, whether
// its values are summed, the alignment and the display texts of the decimal, integer and
// small-integer classes. Expected values are written from the framework's published format
// table and the Polish locale (non-breaking space between thousands, decimal comma).

#include <gtest/gtest.h>

#include "catalogue/OrvanaString.h"
#include "data/UtworzPole.h"
#include "platform/core/Exceptions.h"
#include "tests/data/DataTestSupport.h"

namespace kv {
namespace {

using platform::Currency;

// Placeholder for the if0 and if75 cells of the small-integer kinds; those rows take the
// small-integer branch and continue before any TmyIF is built, so this text is never compared.
constexpr const char* kError = "<programming error>";

// One expected row per display kind; the first test requires that row i holds the kind whose value
// is i. For the four small-integer kinds, cf and cf0 hold the TmySIF texts for 1 and 0 rather than
// TmyCF texts.
struct KindRow {
    TrodzajWysw kind;
    const char* name;
    const char* display;  // formats of a decimal field (a small-integer one for the yes/no kinds)
    const char* edit;
    // The expected result of rwSumowac on a decimal definition of this kind.
    bool summed;
    const char* cf;   // TmyCF showing 1234.25, then 0
    const char* cf0;
    const char* if0;  // TmyIF showing 0, then 75
    const char* if75;
};

// Small-integer kinds: TmyCF and TmyIF refuse them, TmySIF shows 1 and 0 as given here.
#define NB "\u00A0"
// The rows must follow the enum order exactly, so a new kind needs its row at its own index. In a
// display format the leading comma asks for thousands grouping, shown with NB. So rwIlosc shows
// 1234.25 as "1 234,25", while rwWartoscTrzy, whose format lacks the comma, shows "1234,250".
// Kinds with empty formats show the bare value "1234,25".
const KindRow kRows[] = {
    {rwInne, "rwInne", "", "", false, "1234,25", "0", "0", "75"},
    {rwIlosc, "rwIlosc", ",##0.00", "##0.00", true, "1" NB "234,25", "0,00", "0", "75"},
    {rwIloscZero, "rwIloscZero", ",##0.00", "##0.00", true, "1" NB "234,25", "", "", "75"},
    {rwCena, "rwCena", ",##0.00", "##0.00", false, "1" NB "234,25", "0,00", "0", "75"},
    {rwWartosc, "rwWartosc", ",##0.00", "##0.00", true, "1" NB "234,25", "0,00", "0", "75"},
    {rwWartoscZero, "rwWartoscZero", ",##0.00", "##0.00", true, "1" NB "234,25", "", "0", "75"},
    {rwProcent, "rwProcent", ",##0.00%", "##0.00", false, "1" NB "234,25%", "0,00%", "0", "75"},
    {rwTak, "rwTak", "Tak;; ", "1;;0", false, "Tak", " ", kError, kError},
    {rwNie, "rwNie", " ;;Nie", "1;;0", false, " ", "Nie", kError, kError},
    {rwTakNie, "rwTakNie", "Tak;;Nie", "1;;0", false, "Tak", "Nie", kError, kError},
    {rwCzas, "rwCzas", ",##0.00 dni", ",##0.00", false, "1" NB "234,25 dni", "0,00 dni", "0", "75"},
    {rwWaga, "rwWaga", ",##0.00 kg", ",##0.00", true, "1" NB "234,25 kg", "0,00 kg", "0", "75"},
    {rwCztery, "rwCztery", ",##0.0000", "##0.0000", true, "1" NB "234,2500", "0,0000", "0", "75"},
    {rwCenaBezWal, "rwCenaBezWal", ",##0.00", "##0.00", false, "1" NB "234,25", "0,00", "0", "75"},
    {rwCenaBezWalZero, "rwCenaBezWalZero", ",##0.00", "##0.00", false, "1" NB "234,25", "", "0", "75"},
    {rwProcentBezProc, "rwProcentBezProc", ",##0.00", "##0.00", false, "1" NB "234,25", "0,00", "0", "75"},
    {rwWartoscBezWal, "rwWartoscBezWal", ",##0.00", "##0.00", true, "1" NB "234,25", "0,00", "0", "75"},
    {rwCenaZakupuKart, "rwCenaZakupuKart", ",##0.00", "##0.00", false, "1" NB "234,25", "0,00", "0", "75"},
    {rwIloscGM, "rwIloscGM", ",##0.00", "##0.00", true, "1" NB "234,25", "0,00", "0", "75"},
    {rwIloscZeroGM, "rwIloscZeroGM", ",##0.00", "##0.00", true, "1" NB "234,25", "", "", "75"},
    {rwBezPrecinka, "rwBezPrecinka", ",##0", "##0", true, "1" NB "234", "0", "0", "75"},
    {rwCzasGodzMin, "rwCzasGodzMin", "", "", false, "1234,25", "0", "0", "75"},
    {rwDataCzasGodzMin, "rwDataCzasGodzMin", "", "", false, "1234,25", "0", "0", "75"},
    {rwCzasGodzMinSek, "rwCzasGodzMinSek", "", "", false, "1234,25", "0", "0", "75"},
    {rwMiesiac, "rwMiesiac", ",##0 m-c", "##0", false, "1 m-c", "0 m-c", kError, kError},
    {rwIloscCzas, "rwIloscCzas", "", "", true, "1234,25", "0", "0", "75"},
    {rwIloscCzasZero, "rwIloscCzasZero", "", "", true, "1234,25", "0", "0", "75"},
    {rwCenaSprzUmProm, "rwCenaSprzUmProm", ",##0.00", "##0.00", false, "1" NB "234,25", "0,00", "0", "75"},
    {rwCzasInt, "rwCzasInt", "", "", true, "1234,25", "0", "", "1:15"},
    {rwIloscKPCzynnosci, "rwIloscKPCzynnosci", ",##0", "##0", true, "1" NB "234", "0", "0", "75"},
    {rwIloscZZerem, "rwIloscZZerem", ",##0.00", "##0.00", true, "1" NB "234,25", "0,00", "0", "75"},
    {rwDataCzasGodzMinSek, "rwDataCzasGodzMinSek", "", "", false, "1234,25", "0", "0", "75"},
    {rwCenaEwid, "rwCenaEwid", "", "", false, "1234,25", "0", "0", "75"},
    {rwIloscCzasSec, "rwIloscCzasSec", "", "", true, "1234,25", "0", "0", "75"},
    {rwLPTree, "rwLPTree", "", "", false, "1234,25", "0", "0", "75"},
    {rwWartoscTrzy, "rwWartoscTrzy", "##0.000", ",##0.000", true, "1234,250", "0,000", "0", "75"},
    {rwData, "rwData", "", "", false, "1234,25", "0", "0", "75"},
    {rwDaneWrazliwe, "rwDaneWrazliwe", "", "", false, "#####", "#####", "#####", "#####"},
    {rwIBAN, "rwIBAN", "", "", false, "1234,25", "0", "0", "75"},
};
#undef NB

// The four kinds that only a small-integer field may carry; creating them on a decimal or integer
// type is expected to fail.
bool SmallIntOnly(TrodzajWysw k) { return k == rwTak || k == rwNie || k == rwTakNie || k == rwMiesiac; }

TEST(DisplayKinds, TableCoversEveryKindInOrder) {
    // ASSERT rather than EXPECT, so that a size mismatch stops the test before the loop reads past
    // the end of kRows.
    ASSERT_EQ(std::size(kRows), static_cast<std::size_t>(kRodzajWyswCount));
    for (int i = 0; i < kRodzajWyswCount; ++i) EXPECT_EQ(kRows[i].kind, i) << kRows[i].name;
}

TEST(DisplayKinds, FormatsSummingAlignmentAndTextsPerClass) {
    test::CleanDictionary clean;
    // The yes/no rows expect the literal words "Tak" and "Nie", so a dictionary giving other words
    // is reported here once, not as several row failures.
    ASSERT_EQ(TekstTak(), "Tak");
    ASSERT_EQ(TekstNie(), "Nie");
    for (const KindRow& row : kRows) {
        SCOPED_TRACE(row.name);
        // Summing is read from the definition alone, so it is checked on a decimal definition for
        // every kind, the small-integer ones included.
        EXPECT_EQ(test::Def("X", platform::ftBCD, row.kind)->rwSumowac(), row.summed);
        if (SmallIntOnly(row.kind)) {
            test::OneField<TmySIF> sif(test::Def("X", platform::ftSmallint, row.kind));
            EXPECT_EQ(sif.field->DisplayFormat(), row.display);
            EXPECT_EQ(sif.field->EditFormat(), row.edit);
            // rwMiesiac is a number with a suffix and is right-aligned; the yes/no kinds are
            // centred.
            EXPECT_EQ(sif.field->Alignment(), row.kind == rwMiesiac ? platform::taRightJustify : platform::taCenter);
            // For example, rwTak shows "Tak" for 1 and a single space for 0, from its format
            // "Tak;; ".
            sif.field->SetAsInteger(1);
            EXPECT_EQ(sif.field->DisplayText(), row.cf);
            sif.field->SetAsInteger(0);
            EXPECT_EQ(sif.field->DisplayText(), row.cf0);
            // Each refused creation must leave the dataset with no field and no field definition,
            // so a failed UtworzPole adds nothing behind it.
            for (const platform::TFieldType type : {platform::ftBCD, platform::ftInteger}) {
                platform::TMemDataSet ds;
                EXPECT_THROW(UtworzPole(ds, test::Def("X", type, row.kind), ""), platform::EAssertionFailed);
                EXPECT_EQ(ds.Fields().Count(), 0);  // nothing left behind
                EXPECT_EQ(ds.FieldDefs().Count(), 0);
            }
            continue;
        }
        test::OneField<TmyCF> cf(test::Def("X", platform::ftCurrency, row.kind));
        EXPECT_EQ(cf.field->DisplayFormat(), row.display);
        EXPECT_EQ(cf.field->EditFormat(), row.edit);
        EXPECT_EQ(cf.field->Alignment(), platform::taRightJustify);
        // The raw value carries four implied decimals, so 12342500 is 1234.25. Under ",##0.00" it
        // shows as "1 234,25", and under rwBezPrecinka's ",##0" it shows as "1 234".
        cf.field->SetAsCurrency(Currency::FromRaw(12342500));
        EXPECT_EQ(cf.field->DisplayText(), row.cf);
        EXPECT_EQ(cf.field->asGridString(), row.cf);
        // A zero value: the zero-hiding kinds such as rwIloscZero and rwWartoscZero show an empty
        // text, while rwIlosc shows "0,00".
        cf.field->SetAsCurrency({});
        EXPECT_EQ(cf.field->DisplayText(), row.cf0);

        // The integer field ignores the kind's decimal formats and shows 75 plainly, with these
        // exceptions. rwCzasInt reads the value as minutes, giving "1:15", and shows 0 as empty.
        // rwIloscZero and rwIloscZeroGM hide 0, but rwWartoscZero still shows "0" here.
        test::OneField<TmyIF> tif(test::Def("X", platform::ftInteger, row.kind));
        EXPECT_EQ(tif.field->Alignment(), platform::taRightJustify);
        tif.field->SetAsInteger(0);
        EXPECT_EQ(tif.field->DisplayText(), row.if0);
        tif.field->SetAsInteger(75);
        EXPECT_EQ(tif.field->DisplayText(), row.if75);
    }
}

// The pairs are the framework's: a program that changes one changes every kind of its group.
TEST(DisplayKinds, ChangedPairReachesEveryKindOfItsGroup) {
    test::CleanDictionary clean;
    // This pair is taken by rwIlosc, rwCena and rwCenaSprzUmProm alike, as the loop checks for
    // each of the three.
    FormatyPol().Liczba = {",##0.000 szt", "##0.000"};
    for (const TrodzajWysw kind : {rwIlosc, rwCena, rwCenaSprzUmProm}) {
        test::OneField<TmyBCDF> f(test::Def("X", platform::ftBCD, kind));
        EXPECT_EQ(f.field->DisplayFormat(), ",##0.000 szt");
        EXPECT_EQ(f.field->EditFormat(), "##0.000");
    }
    // rwCztery on a float field keeps its own four-decimal format, so it lies outside the changed
    // group.
    test::OneField<TmyFF> ff(test::Def("X", platform::ftFloat, rwCztery));
    EXPECT_EQ(ff.field->DisplayFormat(), ",##0.0000");
}

}  // namespace
}  // namespace kv
