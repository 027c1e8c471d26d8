// The in-memory table without a server: old values kept through posts, cancels, inserts and
// re-sorting, counting by value, marks with repeated values, sorting switches, the field
// helpers and copying rows from another table.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/DecimalFields.h"
#include "data/kvRamQuery.h"
#include "platform/core/Exceptions.h"
#include "platform/dataset/Fields.h"
#include "tests/data/DataTestSupport.h"

namespace kv {
namespace {

using platform::TVariant;

// A table of ID, NAZWA, ILOSC with rows (3, c, 30), (1, a, 10), (2, b, 20).
class RamQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        table.CreateIntegerField("ID", "Id");
        table.CreateStringField("NAZWA", "Nazwa", 20);
        table.CreateIntegerField("ILOSC", "Ilość", fvHidden);
        table.SetIdColumns("ID");
        table.Open();
        table.AppendRecord({3, "c", 30});
        table.AppendRecord({1, "a", 10});
        table.AppendRecord({2, "b", 20});
    }
    void GoTo(int id) { ASSERT_TRUE(table.Locate("ID", id)); }
    platform::TField& F(const char* name) { return table.FieldByName(name); }
    // Edits one field of the row `id` and posts.
    void Change(int id, const char* field, const TVariant& value) {
        GoTo(id);
        table.Edit();
        F(field).SetAsVariant(value);
        table.Post();
    }

    TkvRamQuery table;
};

TEST_F(RamQueryTest, FieldHelpersGiveNamesLabelsAndVisibility) {
    EXPECT_EQ(F("ILOSC").DisplayLabel(), "Ilość");
    EXPECT_FALSE(F("ILOSC").Visible());
    EXPECT_TRUE(F("ID").Visible());
    EXPECT_EQ(F("NAZWA").Size(), 20);
    EXPECT_EQ(table.FieldDefs().Count(), 3);
}

TEST_F(RamQueryTest, OldValueSurvivesThePostAndASecondChangeKeepsTheValueBeforeIt) {
    GoTo(1);
    table.Edit();
    F("NAZWA").SetAsString("x");
    F("NAZWA").SetAsString("y");
    EXPECT_EQ(table.ModifiedFieldCount(), 1);
    table.Post();
    EXPECT_EQ(F("NAZWA").OldValue().AsString(), "x");
    // Another row has no old value of its own: it reads its current value.
    GoTo(2);
    EXPECT_EQ(F("NAZWA").OldValue().AsString(), "b");
}

TEST_F(RamQueryTest, ValueSetFromNullForTheFirstTimeRecordsNothing) {
    GoTo(1);
    table.Edit();
    F("NAZWA").Clear();
    table.Post();
    EXPECT_EQ(table.PostedModifiedFieldCount(), 1);  // "a" before the NULL
    Change(2, "ILOSC", TVariant::Null());
    const int before = table.PostedModifiedFieldCount();
    table.Append();
    F("ID").SetAsInteger(9);
    table.Post();
    // The new row's key was NULL before: nothing is recorded for it.
    EXPECT_EQ(table.PostedModifiedFieldCount(), before);
}

TEST_F(RamQueryTest, CancelledChangeNeverShowsAsAPostedOldValue) {
    GoTo(1);
    table.Edit();
    F("NAZWA").SetAsString("cancelled");
    table.Cancel();
    EXPECT_EQ(table.ModifiedFieldCount(), 0);
    // A later post of another field must not carry the cancelled change of NAZWA.
    Change(1, "ILOSC", 11);
    EXPECT_EQ(F("NAZWA").AsString(), "a");
    EXPECT_EQ(F("NAZWA").OldValue().AsString(), "a");
    EXPECT_EQ(F("ILOSC").OldValue().AsInteger(), 10);
}

TEST_F(RamQueryTest, OldValuesFollowTheirRowThroughInsertsDeletesAndSorting) {
    Change(3, "NAZWA", "c2");  // the first row
    // A row inserted before it moves it to record number 2.
    table.First();
    table.Insert();
    F("ID").SetAsInteger(7);
    F("NAZWA").SetAsString("nowy");
    table.Post();
    GoTo(7);
    EXPECT_EQ(F("NAZWA").OldValue().AsString(), "nowy");
    GoTo(3);
    EXPECT_EQ(F("NAZWA").OldValue().AsString(), "c");
    // Re-sorted by ID: row 3 goes last, row 1 first.
    table.SetSortedField("ID");
    table.First();
    EXPECT_EQ(F("ID").AsInteger(), 1);
    EXPECT_EQ(F("NAZWA").OldValue().AsString(), "a");
    GoTo(3);
    EXPECT_EQ(F("NAZWA").OldValue().AsString(), "c");
    // Deleting the first row shifts the others: none takes its neighbour's old value.
    GoTo(1);
    table.Delete();
    GoTo(2);
    EXPECT_EQ(F("NAZWA").OldValue().AsString(), "b");
}

TEST_F(RamQueryTest, RowBeingInsertedKeepsItsOldValuesUnderTheIdItGetsAtThePost) {
    table.Append();
    F("ID").SetAsInteger(8);
    F("NAZWA").SetAsString("pierwsza");
    F("NAZWA").SetAsString("druga");
    table.Post();
    EXPECT_EQ(F("NAZWA").OldValue().AsString(), "pierwsza");
    // The row that was current when the insert began has none of them.
    GoTo(2);
    EXPECT_EQ(F("NAZWA").OldValue().AsString(), "b");
}

TEST_F(RamQueryTest, ClosingForgetsTheOldValues) {
    Change(1, "NAZWA", "z");
    table.Close();
    table.Open();
    EXPECT_EQ(table.PostedModifiedFieldCount(), 0);
}

TEST_F(RamQueryTest, ValueCountComparesValuesAndLeavesTheFilterAsItWas) {
    table.AppendRecord({4, "x' OR ID > 0", 10});
    table.AppendRecord({5, "b", 10});
    table.SetFilter("ILOSC = 10");
    table.SetFiltered(true);
    table.Last();
    const int recNo = table.RecNo();
    struct Case {
        const char* field;
        TVariant value;
        int expected;
    };
    const Case cases[] = {
        {"NAZWA", "b", 2},
        {"NAZWA", "x' OR ID > 0", 1},  // a text that would bend a filter is only a text
        {"NAZWA", "a OR ID > 0", 0},
        {"ID", "3 OR ID > 0", 0},
        {"ILOSC", 10, 3},
        {"ID", 2, 1},
        {"NAZWA", "ą'\"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.AsString());
        EXPECT_EQ(table.GetValueCount(c.field, c.value), c.expected);
    }
    EXPECT_EQ(table.Filter(), "ILOSC = 10");
    EXPECT_TRUE(table.Filtered());
    EXPECT_EQ(table.RecNo(), recNo);
    EXPECT_EQ(table.RecordCount(), 3);
}

TEST_F(RamQueryTest, MarksKeepRepeatedValuesAndCountThem) {
    table.PrepareMark("ILOSC");
    GoTo(3);
    table.MarkRow();  // 30, moves to the next row
    EXPECT_EQ(F("ID").AsInteger(), 1);
    GoTo(3);
    table.MarkRow();  // 30 again
    table.MarkRow();  // 10
    EXPECT_EQ(table.MarkListStr(), "30;30;10");
    EXPECT_EQ(table.MarkCount(), 3);
    GoTo(3);
    table.UnMarkRow();  // one 30 goes
    GoTo(3);
    EXPECT_TRUE(table.RowMarked());
    table.UnMarkRow();
    GoTo(3);
    EXPECT_FALSE(table.RowMarked());
    EXPECT_EQ(table.MarkListStr(), "10");
    // On the last row MarkRow marks it and stays at the end.
    GoTo(2);
    table.MarkUnmarkRow();
    EXPECT_TRUE(table.Eof());
    EXPECT_TRUE(table.RowMarked());
    EXPECT_EQ(table.MarkListStr(), "10;20");
    table.UnPrepareMark();
    EXPECT_FALSE(table.MarkEnabled());
    EXPECT_FALSE(table.AnyRowMarked());
    EXPECT_FALSE(table.RowMarked());
}

TEST_F(RamQueryTest, MarkColumnErrors) {
    TkvRamQuery bare;
    EXPECT_THROW(bare.PrepareMark(), platform::EAssertionFailed);
    EXPECT_THROW(table.PrepareMark("BRAK"), platform::EAssertionFailed);
    table.PrepareMark("ID");
    try {
        table.PrepareMark("NAZWA");
        ADD_FAILURE() << "a text column was taken";
    } catch (const platform::EAssertionFailed& e) {
        EXPECT_NE(std::string(e.what()).find("Kolumna zaznaczana nie jest typu integer."), std::string::npos);
    }
    EXPECT_FALSE(table.MarkEnabled());
    table.MarkRow();  // nothing without a mark column
    EXPECT_EQ(table.MarkCount(), 0);
    table.PrepareMark();  // IdColumns
    EXPECT_EQ(table.MarkField(), &F("ID"));
}

TEST_F(RamQueryTest, SortSwitches) {
    const auto ids = [&] {
        std::string text;
        for (table.First(); !table.Eof(); table.Next()) text += F("ID").AsString();
        return text;
    };
    table.SetSortedField("ID");
    EXPECT_EQ(ids(), "123");
    table.SetSortType(stDescending);
    EXPECT_EQ(table.SortOptions(), TdxSortOptions{soDesc});
    EXPECT_EQ(ids(), "321");
    table.SetSortType(stAscending);
    EXPECT_EQ(ids(), "123");
    table.SetSortOptions(soCaseInsensitive);  // descending stays off
    EXPECT_EQ(table.SortOptions(), TdxSortOptions{soCaseInsensitive});
    table.SetSortType(stNone);
    EXPECT_EQ(table.SortedField(), "");
    table.AppendRecord({0, "z", 0});
    table.Last();
    EXPECT_EQ(F("ID").AsInteger(), 0);  // no order: the row stays where it was added
}

TEST_F(RamQueryTest, CaseInsensitiveSortingOfTexts) {
    table.AppendRecord({4, "B", 0});
    table.SetSortedField("NAZWA;ID");
    table.SetSortCaseInsensitive(true);
    std::string text;
    for (table.First(); !table.Eof(); table.Next()) text += F("NAZWA").AsString();
    EXPECT_EQ(text, "abBc");
}

TEST_F(RamQueryTest, InsertNextPutsTheNewRowAfterTheCurrentOne) {
    table.First();  // 3
    table.InsertNext();
    F("ID").SetAsInteger(5);
    table.Post();
    table.Last();  // 2
    table.InsertNext();
    F("ID").SetAsInteger(6);
    table.Post();
    std::string text;
    for (bool more = table.kvFirst(); more; more = table.kvNext()) text += F("ID").AsString();
    EXPECT_EQ(text, "35126");
    TkvRamQuery empty;
    empty.CreateIntegerField("ID", "Id");
    empty.Open();
    EXPECT_FALSE(empty.kvFirst());
}

TEST_F(RamQueryTest, IdValueOfOneAndSeveralColumns) {
    GoTo(2);
    EXPECT_EQ(table.IdValue().AsInteger(), 2);
    table.SetIdColumns("ID;ILOSC");
    const TVariant both = table.IdValue();
    ASSERT_TRUE(both.IsArray());
    EXPECT_EQ(both[1].AsInteger(), 20);
    table.SetIdColumns("");
    EXPECT_THROW((void)table.IdValue(), platform::EAssertionFailed);
    table.SetIdColumns("ID");
    table.EmptyDataSet();
    EXPECT_EQ(table.IdValue().AsInteger(), -1);
}

TEST_F(RamQueryTest, LoadingFromAnotherTableCopiesFieldsAndRows) {
    table.SetSortedField("ID");
    TkvRamQuery copy;
    copy.LoadFromDatasetFields(table);
    ASSERT_EQ(copy.FieldCount(), 3);
    EXPECT_EQ(copy.FieldByName("ILOSC").DisplayLabel(), "Ilość");
    EXPECT_EQ(copy.FieldByName("NAZWA").Size(), 20);
    EXPECT_EQ(copy.FieldByName("ID").DataType(), platform::ftInteger);
    EXPECT_EQ(copy.RecordCount(), 3);
    copy.First();
    EXPECT_EQ(copy.FieldByName("NAZWA").AsString(), "a");
    // A second load replaces the rows.
    copy.LoadFromDataset(table);
    EXPECT_EQ(copy.RecordCount(), 3);
    // The constructor from another table.
    TkvRamQuery second(nullptr, copy);
    EXPECT_EQ(second.RecordCount(), 3);
}

TEST(RamQueryFields, CurrencyFieldsOfBothKinds) {
    test::CleanDictionary dictionary;
    TkvRamQuery table;
    platform::TField* plain = table.CreateCurrencyField("KWOTA", "Kwota");
    platform::TField* suite = table.CreateCurrencyField_new("CENA", "Cena");
    EXPECT_EQ(plain->DataType(), platform::ftBCD);
    EXPECT_EQ(plain->DisplayFormat(), ",##0.0000");
    EXPECT_EQ(plain->EditFormat(), "##0.0000");
    EXPECT_EQ(plain->DisplayWidth(), 12);
    ASSERT_NE(dynamic_cast<TmyBCDF*>(suite), nullptr);
    EXPECT_EQ(suite->DisplayLabel(), "Cena");
    EXPECT_EQ(dynamic_cast<TmyBCDF*>(suite)->PoleExtInfo().rodzajWysw, rwIloscGM);
    table.Open();
    table.Append();
    plain->SetAsString("1234,5");
    table.Post();
    EXPECT_EQ(plain->DisplayText(), "1\u00a0234,5000");  // Polish grouping: a no-break space
}

}  // namespace
}  // namespace kv
