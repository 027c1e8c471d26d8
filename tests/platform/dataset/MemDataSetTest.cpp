#include <gtest/gtest.h>

#include "DataSetFixture.h"
#include "platform/dataset/DbErrors.h"
#include "platform/dataset/Fields.h"

namespace platform {
namespace {

using testing::Ids;
using testing::Names;

class Towns : public ::testing::Test {
protected:
    void SetUp() override {
        ds.FieldDefs().Add("ID", ftInteger);
        ds.FieldDefs().Add("CITY", ftString, 20);
        ds.FieldDefs().Add("NAME", ftString, 20);
        ds.FieldDefs().Add("AMOUNT", ftBCD, 2);
        ds.CreateDataSet();
        ds.AppendRecord({1, "Kraków", "zenon", Currency::FromInt(5)});
        ds.AppendRecord({2, "Gdańsk", "Łucja"});
        ds.AppendRecord({3, "Kraków", "Ąnia", Currency::FromInt(7)});
        ds.AppendRecord({4, "Gdańsk", "ala"});
        ds.AppendRecord({5, "Kraków", "Adam", Currency::FromInt(1)});
        ds.AppendRecord({6, "kraków", "lena"});
        ds.AppendRecord({7, "Gdańsk", "Żaneta", Currency::FromInt(9)});
    }
    TMemDataSet ds;
};

struct SortCase {
    const char* index;
    std::vector<int> ids;
};

TEST_F(Towns, SortingByIndexFieldNames) {
    const SortCase cases[] = {
        {"NAME:N", {5, 4, 3, 6, 2, 1, 7}},  // Adam ala Ąnia lena Łucja zenon Żaneta
        {"NAME:DN", {7, 1, 2, 6, 3, 4, 5}},
        {"CITY;ID:D", {7, 4, 2, 6, 5, 3, 1}},  // Gdańsk first; "kraków" before "Kraków"
        {"CITY:N;ID", {2, 4, 7, 1, 3, 5, 6}},
        {"AMOUNT;ID", {2, 4, 6, 5, 1, 3, 7}},  // NULLs first
        {"amount:d", {7, 3, 1, 5, 2, 4, 6}},
    };
    for (const auto& c : cases) {
        ds.SetIndexFieldNames(c.index);
        EXPECT_EQ(Ids(ds), c.ids) << c.index;
    }
}

TEST_F(Towns, CaseDecidesOnlyTies) {
    ds.AppendRecord({8, "Kraków", "ADAM"});
    ds.AppendRecord({9, "Kraków", "adam"});
    ds.SortBy("NAME;ID", "", "NAME");
    EXPECT_EQ(Ids(ds), (std::vector<int>{5, 8, 9, 4, 3, 6, 2, 1, 7})) << "case ignored: ties by ID";
    ds.SortBy("NAME;ID");
    EXPECT_EQ(Ids(ds), (std::vector<int>{9, 5, 8, 4, 3, 6, 2, 1, 7})) << "lower case first on a tie";
    ds.SortBy("NAME;ID", "NAME;ID");
    EXPECT_EQ(ds.IndexFieldNames(), "NAME:D;ID:D");
}

TEST_F(Towns, PostedRowsFindTheirPlace) {
    ds.SetIndexFieldNames("NAME:N");
    ds.Locate("NAME", "Adam");
    const TBookmark adam = ds.GetBookmark();
    ds.Append();
    ds.FieldByName("ID").SetAsInteger(10);
    ds.FieldByName("NAME").SetAsString("Bogdan");
    ds.Post();
    EXPECT_EQ(ds.RecNo(), 4) << "the cursor follows the new row";
    ds.GotoBookmark(adam);
    ds.Edit();
    ds.FieldByName("NAME").SetAsString("Zbigniew");
    ds.Post();
    EXPECT_EQ(ds.FieldByName("ID").AsInteger(), 5);
    EXPECT_EQ(Names(ds), (std::vector<std::string>{"ala", "Ąnia", "Bogdan", "lena", "Łucja", "Zbigniew",
                                                   "zenon", "Żaneta"}));
}

TEST_F(Towns, UnknownSortFieldKeepsTheOrder) {
    ds.SetIndexFieldNames("ID:D");
    try {
        ds.SetIndexFieldNames("NOPE");
        ADD_FAILURE() << "sorted by a missing field";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Field 'NOPE' not found");
    }
    EXPECT_EQ(ds.IndexFieldNames(), "ID:D");
    ds.AppendRecord({0, "X", "x"});
    EXPECT_EQ(Ids(ds), (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0}));
}

struct FilterCase {
    const char* filter;
    TFilterOptions options;
    std::vector<int> ids;
};

TEST_F(Towns, Filters) {
    const FilterCase cases[] = {
        {"NAME = 'ala'", 0, {4}},
        {"ID >= 3 AND ID < 5", 0, {3, 4}},
        {"CITY = 'Gdańsk' OR NAME = 'Adam'", 0, {2, 4, 5, 7}},
        {"CITY = Gdańsk", 0, {2, 4, 7}},
        {"CITY = 'kraków'", 0, {6}},
        {"CITY = 'kraków'", foCaseInsensitive, {1, 3, 5, 6}},
        {"NAME = 'A*'", 0, {5}},
        {"NAME = 'a*'", foCaseInsensitive, {4, 5}},
        {"NAME <> 'A*'", 0, {1, 2, 3, 4, 6, 7}},
        {"AMOUNT IS NULL", 0, {2, 4, 6}},
        {"AMOUNT IS NOT NULL AND NOT (AMOUNT > 6)", 0, {1, 5}},
        {"AMOUNT > 6,5", 0, {3, 7}},
        {"AMOUNT = 7", 0, {3}},
        {"[NAME] != 'zenon' and ID<=2", 0, {2}},
        {"NAME = 'O''Brien'", 0, {}},
        {"", 0, {1, 2, 3, 4, 5, 6, 7}},
    };
    ds.SetFiltered(true);
    for (const auto& c : cases) {
        ds.SetFilterOptions(c.options);
        ds.SetFilter(c.filter);
        EXPECT_EQ(Ids(ds), c.ids) << c.filter;
        EXPECT_EQ(ds.RecordCount(), static_cast<int>(c.ids.size())) << c.filter;
    }
    ds.SetFilterOptions(0);
    ds.SetFilter("CITY = 'Gdańsk'");
    ds.SetFiltered(false);
    EXPECT_EQ(ds.RecordCount(), 7);
    EXPECT_EQ(ds.Filter(), "CITY = 'Gdańsk'") << "switching off keeps the text";
}

TEST_F(Towns, UnquotedTextRunsToTheNextKeyword) {
    ds.AppendRecord({8, "Nowy Targ", "Jan  Kowalski"});
    ds.SetFiltered(true);
    ds.SetFilter("NAME = Jan  Kowalski");
    EXPECT_EQ(Ids(ds), std::vector<int>{8});
    ds.SetFilter("CITY = Nowy Targ AND ID = 8");
    EXPECT_EQ(Ids(ds), std::vector<int>{8});
    ds.SetFilter("CITY = Kraków OR CITY = Nowy Targ");
    EXPECT_EQ(Ids(ds), (std::vector<int>{1, 3, 5, 8}));
}

TEST_F(Towns, BadFiltersAreRejected) {
    for (const char* bad : {"NAME =", "NOPE = 1", "ID = 'x", "(ID = 1", "ID ! 1", "ID = 1 AND"}) {
        try {
            ds.SetFilter(bad);
            ADD_FAILURE() << bad;
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), std::string("Invalid filter expression: ") + bad);
        }
    }
    EXPECT_EQ(ds.Filter(), "") << "a rejected text leaves the old one";
}

TEST_F(Towns, EditingAFilteredView) {
    ds.SetFilter("CITY = 'Gdańsk'");
    ds.SetFiltered(true);
    ds.Locate("ID", 4);
    ds.Edit();
    ds.FieldByName("CITY").SetAsString("Sopot");
    ds.Post();
    EXPECT_EQ(Ids(ds), (std::vector<int>{2, 7})) << "a row that no longer matches leaves the view";
    ds.First();
    ds.Insert();
    ds.FieldByName("ID").SetAsInteger(8);
    ds.FieldByName("CITY").SetAsString("Gdańsk");
    ds.Post();
    EXPECT_EQ(ds.FieldByName("ID").AsInteger(), 8);
    EXPECT_EQ(ds.RecNo(), 1);
    ds.Next();
    ds.Delete();  // ID 2
    EXPECT_EQ(ds.FieldByName("ID").AsInteger(), 7);
    EXPECT_EQ(Ids(ds), (std::vector<int>{8, 7}));
    ds.SetFiltered(false);
    EXPECT_EQ(Ids(ds), (std::vector<int>{1, 8, 3, 4, 5, 6, 7}));
}

TEST_F(Towns, FilterHookSeesEachCandidate) {
    ds.OnFilterRecord = [](TDataSet& d) {
        EXPECT_EQ(d.State(), dsFilter);
        return d.FieldByName("ID").AsInteger() % 2 == 0;
    };
    ds.SetFilter("CITY = 'Kraków'");
    ds.SetFiltered(true);
    EXPECT_EQ(Ids(ds), std::vector<int>{});
    ds.SetFilter("");
    EXPECT_EQ(Ids(ds), (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(ds.State(), dsBrowse);
}

TEST_F(Towns, FailingFilterHookLeavesTheStateAsItWas) {
    ds.Locate("ID", 3);
    ds.OnFilterRecord = [](TDataSet& d) -> bool {
        if (d.FieldByName("ID").AsInteger() == 4) throw EDatabaseError("filtr");
        return true;
    };
    EXPECT_THROW(ds.SetFiltered(true), EDatabaseError);
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_EQ(ds.FieldByName("ID").AsInteger(), 3) << "fields read the current row again, not the candidate";
    ds.OnFilterRecord = nullptr;
    ds.Edit();
    EXPECT_EQ(ds.State(), dsEdit);
    ds.Cancel();
}

TEST_F(Towns, CopyStructureAndRows) {
    ds.Locate("ID", 3);
    TMemDataSet copy;
    auto* stray = new TIntegerField(&copy);
    stray->SetFieldName("STRAY");
    stray->SetDataSet(&copy);
    copy.CopyFrom(ds);
    EXPECT_EQ(copy.FindField("STRAY"), nullptr) << "own fields are dropped";
    EXPECT_EQ(copy.FieldNames(), ds.FieldNames());
    EXPECT_EQ(copy.FieldDefs()[1].Size, 20);
    EXPECT_EQ(Ids(copy), Ids(ds));
    copy.Locate("ID", 5);
    EXPECT_EQ(copy.FieldByName("AMOUNT").AsCurrency(), Currency::FromInt(1));
    EXPECT_EQ(copy.FieldByName("NAME").AsString(), "Adam");

    ds.Locate("ID", 3);
    TMemDataSet one;
    one.CopyFrom(ds, true);
    EXPECT_EQ(Ids(one), std::vector<int>{3});
    EXPECT_EQ(ds.FieldByName("ID").AsInteger(), 3) << "the source keeps its position";

    // Rows into a different structure: matched by name, the rest left NULL.
    TMemDataSet other;
    other.FieldDefs().Add("NAME", ftString, 20);
    other.FieldDefs().Add("EXTRA", ftInteger);
    other.CreateDataSet();
    auto& ro = other.FieldByName("NAME");
    ro.SetReadOnly(true);  // copying is not typing
    other.CopyRows(ds);
    EXPECT_EQ(other.RecordCount(), 7);
    other.Last();
    EXPECT_EQ(ro.AsString(), "Żaneta");
    EXPECT_TRUE(other.FieldByName("EXTRA").IsNull());

    other.EmptyDataSet();
    EXPECT_TRUE(other.IsEmpty());
    EXPECT_TRUE(other.Active());
}

// Copying goes straight into the store when nothing has to see each row, and row by row
// through the edit buffer otherwise: both ends must look the same.
TEST_F(Towns, CopiedRowsLookTheSameWithAndWithoutHooks) {
    for (const bool hooked : {false, true}) {
        SCOPED_TRACE(hooked ? "row by row" : "straight into the store");
        TMemDataSet copy;
        copy.FieldDefs().Add("ID", ftInteger);
        copy.FieldDefs().Add("NAME", ftString, 20);
        copy.FieldDefs().Add("EXTRA", ftInteger);
        copy.CreateDataSet();
        copy.SetIndexFieldNames("NAME:N");
        copy.AppendRecord({0, "Bartek", TVariant::Null()});
        int newRecords = 0;
        if (hooked)
            copy.OnNewRecord = [&](TDataSet& d) {
                ++newRecords;
                d.FieldByName("EXTRA").SetAsInteger(1);
            };
        copy.SetFilter("ID <> 3");
        copy.SetFiltered(true);
        copy.CopyRows(ds);
        EXPECT_EQ(newRecords, hooked ? 7 : 0);
        EXPECT_EQ(Ids(copy), (std::vector<int>{5, 4, 0, 6, 2, 1, 7}));  // sorted, 3 filtered out
        EXPECT_EQ(copy.FieldByName("ID").AsInteger(), 7) << "on the last row copied";
        EXPECT_EQ(copy.FieldByName("EXTRA").IsNull(), !hooked);
        copy.SetFiltered(false);
        EXPECT_EQ(copy.RecordCount(), 8);
    }
}

TEST_F(Towns, CopyStopsAtARequiredNullKeepingTheRowsBefore) {
    TMemDataSet copy;
    copy.FieldDefs().Add("ID", ftInteger);
    copy.FieldDefs().Add("AMOUNT", ftBCD, 2, true);
    copy.CreateDataSet();
    try {
        copy.CopyRows(ds);
        ADD_FAILURE() << "a NULL went into a required field";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("AMOUNT"), std::string::npos);
    }
    EXPECT_EQ(Ids(copy), std::vector<int>{1});
    EXPECT_EQ(copy.State(), dsBrowse);
    EXPECT_FALSE(copy.ControlsDisabled());
}

TEST(MemDataSet, CreateDataSetNeedsColumns) {
    TMemDataSet ds;
    try {
        ds.CreateDataSet();
        ADD_FAILURE() << "opened without columns";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "No fields defined - cannot create dataset");
    }
    EXPECT_FALSE(ds.Active());
    ds.FieldDefs().Add("A", ftInteger);
    ds.CreateDataSet();
    ds.AppendRecord({1});
    ds.CreateDataSet();
    EXPECT_TRUE(ds.IsEmpty()) << "re-creating starts empty";
    try {
        ds.FieldDefs().Add("a", ftString);
        ADD_FAILURE() << "duplicate definition";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Duplicate field name 'a'");
    }
}

}  // namespace
}  // namespace platform
