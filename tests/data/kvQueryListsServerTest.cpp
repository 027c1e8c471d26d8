// The query's key and value lists, sorted key lists, lookups, fields by SQL name and row
// copying against the private test server, and the in-memory table filled from a query. The
// expected keys and orders are the server's own answers to the same questions.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/StringFields.h"
#include "data/kvQuery.h"
#include "data/kvRamQuery.h"
#include "platform/core/Exceptions.h"
#include "tests/data/DataTestSupport.h"
#include "tests/data/PolicyTestSupport.h"

namespace kv {
namespace {

// A query class of its own, for the class checks of the copies.
class TInnaQuery : public TkvQuery {
public:
    PLATFORM_COMPONENT_CLASS(TInnaQuery, TkvQuery)
    using TkvQuery::TkvQuery;
};

class ListsServerTest : public test::DatabaseSuite {
protected:
    static void SetUpTestSuite() {
        DatabaseSuite::SetUpTestSuite();
        Database().Execute(
            "CREATE TABLE TOWARY (ID INTEGER NOT NULL PRIMARY KEY, NAZWA VARCHAR(40), CENA NUMERIC(15,2), "
            "AKTYWNY SMALLINT, GRUPA INTEGER, KOD VARCHAR(10))");
        Database().Execute("CREATE TABLE DUZE (ID BIGINT NOT NULL PRIMARY KEY, N VARCHAR(10))");
        Database().Execute("INSERT INTO DUZE VALUES (3, 'a')");
        Database().Execute("INSERT INTO DUZE VALUES (5000000000, 'b')");
        Database().Execute("CREATE TABLE LICZBY (X INTEGER)");
        // LICZBY gets its rows in the order 4, 1, 7. A sorted key list of it must therefore really
        // sort, and 1,4,7 cannot come from insertion order.
        for (const char* x : {"4", "1", "7"}) Database().Execute(std::string("INSERT INTO LICZBY VALUES (") + x + ")");
    }
    // TOWARY is deleted and refilled before every test because the copying tests commit changes to
    // rows 5 and 2. The rows are chosen for the sorts: three prices of 10.50 (rows 5, 9, 4),
    // 'Alfa' and 'alfa' differing only in case, NULL AKTYWNY and GRUPA on row 7, and KOD texts
    // whose integer order (-3, 5, 5, 12, 40) differs from their text order.
    void SetUp() override {
        Database().Execute("DELETE FROM TOWARY");
        for (const char* row : {"(5, 'beta', 10.50, 1, 2, '5')", "(2, 'Alfa', 3.25, 0, 1, '12')",
                                "(9, 'gamma', 10.50, 2, 2, '-3')", "(7, 'Delta', 3.24, NULL, NULL, '40')",
                                "(4, 'alfa', 10.50, -1, 3, '5')"})
            Database().Execute(std::string("INSERT INTO TOWARY VALUES ") + row);
        db = test::ConnectKv(Database());
        transaction = std::make_unique<TkvTransaction>();
        transaction->SetMainDatabase(db.get());
        // DefaultsScope is given the connection and the transaction, so both are built before it.
        defaults = std::make_unique<test::DefaultsScope>(db.get(), transaction.get());
    }
    // Teardown runs in the reverse order of SetUp: the defaults scope goes first while the
    // transaction it was given still exists. A rollback then drops anything a test left
    // uncommitted, and the connection is closed last.
    void TearDown() override {
        defaults.reset();
        if (transaction->Active()) transaction->Rollback();
        transaction.reset();
        db->Close();
    }

    // A browse query on TOWARY ordered by ID, opened.
    std::unique_ptr<TkvQuery> Towary(const std::string& select = "ID, NAZWA, CENA, AKTYWNY, GRUPA, KOD") {
        auto query = TkvQuery::Create();
        query->SetIdColumns("ID");
        query->SetPrimaryTableName("TOWARY");
        // The third part is the WHERE and the sixth the ORDER BY, as the other calls in these
        // tests use them. Ordering by ID is what makes RecNo, Locate and the unsorted key lists
        // comparable with ServerKeys.
        query->SqlSet(select, "TOWARY", "", "", "", "ID", "", "", "");
        // EXPECT rather than ASSERT because gtest's ASSERT macros only compile in functions
        // returning void, and this one returns the query.
        EXPECT_TRUE(query->kvOpen("-a"));
        return query;
    }
    // The expected answers are read through the suite's own Database(), not through the test's
    // connection db. Only committed changes therefore count as seen.
    std::string OnServer(const std::string& sql) { return test::SeenFromOutside(Database(), sql); }
    // The server's keys of TOWARY as "a,b,c" for a WHERE condition and an ORDER BY.
    std::string ServerKeys(const std::string& where, const std::string& orderBy = "ID") {
        // LIST over an ordered subquery gives the keys joined in that order, e.g. "5,9" for the
        // condition GRUPA = 2. With no matching rows LIST yields NULL, which the boolean and
        // integer filter test receives as "<null>".
        return OnServer("SELECT LIST(ID, ',') FROM (SELECT ID FROM TOWARY" + (where.empty() ? "" : " WHERE " + where) +
                        " ORDER BY " + orderBy + ")");
    }
    static std::string Text(const TkvListaID& list) { return list.GetStr(","); }
    // Builds the same comma-joined form as TkvListaID::GetStr, e.g. values 2 and 4 give "2,4", so
    // both list kinds compare directly with ServerKeys.
    static std::string Text(const TIntegerList& list) {
        std::string text;
        for (int i = 0; i < list.Count(); ++i) text += (i ? "," : "") + std::to_string(list.GetValue(i));
        return text;
    }

    // Members are built in declaration order and destroyed in reverse. The presenter therefore
    // exists before windowScope receives it and outlives it.
    std::shared_ptr<test::RecordingPresenter> window = std::make_shared<test::RecordingPresenter>();
    test::PresenterScope windowScope{window};
    test::ScopedScriptedMessages messages;
    std::unique_ptr<TkvDatabase> db;
    std::unique_ptr<TkvTransaction> transaction;
    std::unique_ptr<test::DefaultsScope> defaults;
};

// ---- keys of chosen rows -------------------------------------------------------------------

TEST_F(ListsServerTest, KeysOfChosenRowsInEveryForm) {
    auto query = Towary();
    // Standing on row 7 is what the current-row choices below report, and what the walks must
    // return to.
    ASSERT_TRUE(query->Locate("ID", 7));
    const std::string all = ServerKeys("");
    // Unsorted, the keys come in the query's own order, which is by ID, so they equal the server's
    // ID-ordered list.
    EXPECT_EQ(query->PobierzListeIDStr(sftAll, sortNie, ","), all);
    EXPECT_EQ(query->PobierzListeIDStr(sftAll, sortTak, ";"), OnServer("SELECT LIST(ID, ';') FROM (SELECT ID FROM TOWARY ORDER BY ID)"));
    EXPECT_EQ(Text(*query->PobierzListeID(sftAll, sortNie)), all);
    EXPECT_EQ(Text(*query->PobierzListeIDInt(sftAll, sortNie)), all);
    // The current row: sftOneSelected and sftUserDef; other choices give no key.
    EXPECT_EQ(query->PobierzListeIDStr(sftOneSelected, sortNie, ","), "7");
    // sftUserDef also yields only the current row's key.
    EXPECT_EQ(query->PobierzListeIDStr(sftUserDef, sortNie, ","), "7");
    // Each of these choices gives an empty list, even with sorting asked for.
    for (TSelectFromListType none : {sftCancel, sftUserDef1, sftUserDef9})
        EXPECT_EQ(query->PobierzListeID(none, sortTak)->Count(), 0);
    // The walks come back to the row they started on, with the controls enabled.
    EXPECT_EQ(query->FieldByName("ID").AsInteger(), 7);
    // The walks over all rows disable the controls while they run; this shows they are enabled
    // again afterwards.
    EXPECT_FALSE(query->ControlsDisabled());
    // The appending form keeps what the caller had and sorts the whole list.
    std::vector<std::int32_t> keys{100, 0};
    // The current key 7 is appended to the caller's 100 and 0, and the whole vector is sorted:
    // {100, 0, 7} becomes {0, 7, 100}.
    query->PobierzListeIDGeneric(sftOneSelected, sortTak, keys);
    EXPECT_EQ(keys, (std::vector<std::int32_t>{0, 7, 100}));
}

TEST_F(ListsServerTest, KeysOfAnEmptyResultAndOfAQueryWithoutKeyColumns) {
    auto empty = TkvQuery::Create();
    empty->SetIdColumns("ID");
    empty->SqlSet("ID", "TOWARY", "ID < 0", "", "", "", "", "", "");
    ASSERT_TRUE(empty->kvOpen("-a"));
    // With no rows, the all-rows list is the empty text, while asking for the current row gives
    // "-1".
    EXPECT_EQ(empty->PobierzListeIDStr(sftAll, sortTak, ","), "");
    // The key of no row.
    EXPECT_EQ(empty->PobierzListeIDStr(sftOneSelected, sortTak, ","), "-1");

    // LICZBY has no SetIdColumns call, yet the expected keys are the X values, sorted to 1,4,7.
    auto numbers = TkvQuery::Create();
    numbers->SqlSet("X", "LICZBY", "", "", "", "", "", "", "");
    ASSERT_TRUE(numbers->kvOpen("-a"));
    EXPECT_EQ(numbers->PobierzListeIDStr(sftAll, sortTak, ","),
              OnServer("SELECT LIST(X, ',') FROM (SELECT X FROM LICZBY ORDER BY X)"));
}

TEST_F(ListsServerTest, KeyBeyond32BitsFailsWithThePositionAndControlsRestored) {
    auto query = TkvQuery::Create();
    query->SetIdColumns("ID");
    query->SqlSet("ID, N", "DUZE", "", "", "", "ID", "", "", "");
    ASSERT_TRUE(query->kvOpen("-a"));
    ASSERT_EQ(query->RecNo(), 1);
    // Row 3 converts, but 5000000000 does not fit 32 bits, so the walk throws EConvertError. It
    // still puts the cursor back on record 1 and re-enables the controls.
    EXPECT_THROW((void)query->PobierzListeID(sftAll, sortNie), platform::EConvertError);
    EXPECT_EQ(query->RecNo(), 1);
    EXPECT_FALSE(query->ControlsDisabled());
}

// ---- keys and values of all rows -----------------------------------------------------------

TEST_F(ListsServerTest, KeysOfAllRowsAndOfRowsWithAValue) {
    auto query = Towary();
    // The cursor is left on the last row, ID 9, which every filter must restore at the end.
    query->Last();
    EXPECT_EQ(Text(*query->GetListAll()), ServerKeys(""));
    struct Case {
        std::string name;
        std::unique_ptr<TIntList> list;
        std::string where;
    };
    // Worked cases: "true" keeps AKTYWNY 1 and 2, giving 5,9. "false" takes 0, -1 and NULL, giving
    // 2,4,7. No row has GRUPA 0, so the server answers "<null>" and the list must be empty.
    Case cases[] = {
        {"true", query->GetFiltrBoolean("AKTYWNY", true), "AKTYWNY > 0"},
        {"false", query->GetFiltrBoolean("AKTYWNY", false), "AKTYWNY <= 0 OR AKTYWNY IS NULL"},
        {"group 2", query->GetFiltrInteger("GRUPA", 2), "GRUPA = 2"},
        {"group 0", query->GetFiltrInteger("GRUPA", 0), "GRUPA = 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string expected = ServerKeys(c.where);
        EXPECT_EQ(Text(*c.list), expected == "<null>" ? "" : expected);
    }
    // Back on the row it stood on.
    EXPECT_EQ(query->FieldByName("ID").AsInteger(), 9);
}

TEST_F(ListsServerTest, MapOfKeysToTexts) {
    auto query = Towary();
    // Building the map walks to the end without restoring the cursor, which is why Eof is expected
    // afterwards.
    const auto map = query->GetMapID_String("ID", "NAZWA");
    EXPECT_EQ(map->Count(), std::stoi(OnServer("SELECT COUNT(*) FROM TOWARY")));
    EXPECT_EQ(map->GetName(7), OnServer("SELECT NAZWA FROM TOWARY WHERE ID = 7"));
    EXPECT_TRUE(query->Eof());
    // A repeated key is the map's error; the cursor goes back where it stood.
    query->First();
    query->Next();
    // CENA holds 10.50 three times, so using it as the key repeats a key and throws. The cursor
    // still returns to record 2 and the controls are enabled.
    EXPECT_THROW((void)query->GetMapID_String("CENA", "NAZWA"), platform::Exception);
    EXPECT_EQ(query->RecNo(), 2);
    EXPECT_FALSE(query->ControlsDisabled());
}

// ---- sorted key lists ----------------------------------------------------------------------

// The keys 9, 5, 2, 7, 4 in list order; the server sorts the same rows with ties broken by
// that order.
constexpr const char* kListOrder = "CASE ID WHEN 9 THEN 1 WHEN 5 THEN 2 WHEN 2 THEN 3 WHEN 7 THEN 4 ELSE 5 END";

TEST_F(ListsServerTest, KeyListsSortedByFieldValues) {
    auto query = Towary();
    // A fresh list for each case, because each sort reorders the list it is given.
    const auto list = [] {
        TkvListaID keys;
        for (std::int32_t key : {9, 5, 2, 7, 4}) keys.Add(key);
        return keys;
    };
    struct Case {
        const char* name;
        std::function<void(TkvListaID&)> sort;
        std::string orderBy;
    };
    // Worked orders: "texts" gives 2,4,5,7,9, with Alfa before alfa by list position. "two texts"
    // gives 7,2,5,9,4, with NULL group first. "integers" gives 9,5,4,2,7. "currency" gives
    // 7,2,9,5,4.
    const Case cases[] = {
        {"texts", [&](TkvListaID& l) { query->SortujListePoPolach("NAZWA", l); },
         std::string("UPPER(NAZWA), ") + kListOrder},
        {"two texts", [&](TkvListaID& l) { query->SortujListePoPolach("GRUPA;NAZWA", l); },
         std::string("COALESCE(GRUPA, -1), UPPER(NAZWA), ") + kListOrder},
        {"integers", [&](TkvListaID& l) { query->SortujListePoPolachInt("KOD", l); },
         std::string("CAST(KOD AS INTEGER), ") + kListOrder},
        {"currency", [&](TkvListaID& l) { query->SortujListePoPoluCurr("CENA", l); },
         std::string("CENA, ") + kListOrder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TkvListaID keys = list();
        c.sort(keys);
        // The expected ID 4 is the last key of the list as given; the sorted lists end in 9, 4, 7
        // and 4.
        EXPECT_EQ(Text(keys), ServerKeys("", c.orderBy));
        // The cursor ends on the row of the list's last key.
        EXPECT_EQ(query->FieldByName("ID").AsInteger(), 4);
    }
}

TEST_F(ListsServerTest, SortedKeyListEdges) {
    // Row 7's KOD becomes 'x' before the query opens, so the integer sort meets a text it cannot
    // convert.
    Database().Execute("UPDATE TOWARY SET KOD = 'x' WHERE ID = 7");
    auto query = Towary();
    query->First();
    query->Next();
    TkvListaID keys;
    for (std::int32_t key : {9, 7, 2}) keys.Add(key);
    // A text that is not an integer: the error reaches the caller, the list and the cursor stay.
    EXPECT_THROW(query->SortujListePoPolachInt("KOD", keys), platform::EConvertError);
    EXPECT_EQ(Text(keys), "9,7,2");
    EXPECT_EQ(query->RecNo(), 2);
    EXPECT_FALSE(query->ControlsDisabled());
    // Keys without a row go last, in their order.
    TkvListaID missing;
    for (std::int32_t key : {99, 9, 98, 2}) missing.Add(key);
    // Keys 2 and 9 have prices 3.25 and 10.50 and sort first. The keys 99 and 98 have no row and
    // follow in the order given, not numerically.
    query->SortujListePoPoluCurr("CENA", missing);
    EXPECT_EQ(Text(missing), "2,9,99,98");
    TkvListaID none;
    // An empty list is accepted and stays empty.
    query->SortujListePoPolach("NAZWA", none);
    EXPECT_EQ(none.Count(), 0);
}

// ---- lookups -------------------------------------------------------------------------------

TEST_F(ListsServerTest, LookupOfPresentAndMissingKeys) {
    auto query = Towary();
    platform::TField& name = query->FieldByName("NAZWA");
    // When the key is found, the field passed in is returned, positioned on that row.
    platform::TField* found = query->kvLookup(7, &name);
    EXPECT_EQ(found, &name);
    EXPECT_EQ(found->AsString(), OnServer("SELECT NAZWA FROM TOWARY WHERE ID = 7"));
    // CENA of row 7 is 3.24; its text form uses a comma as the decimal separator.
    EXPECT_EQ(query->kvLookup(7, "CENA")->AsString(), "3,24");

    const int children = query->ComponentCount();
    // A missing key returns a different, NULL field, and the query gains one child component.
    platform::TField* missing = query->kvLookup(12345, &name);
    ASSERT_NE(missing, nullptr);
    EXPECT_NE(missing, &name);
    EXPECT_TRUE(missing->IsNull());
    EXPECT_EQ(query->ComponentCount(), children + 1);  // the companion query
    // Created once: the second miss reuses it.
    platform::TField* again = query->kvLookup(-5, "NAZWA");
    EXPECT_EQ(again, missing);
    EXPECT_EQ(query->ComponentCount(), children + 1);
    // With no field given, a missing key gives nullptr.
    EXPECT_EQ(query->kvLookup(12345, nullptr), nullptr);
    // An unknown field name throws.
    EXPECT_THROW((void)query->kvLookup(7, "BRAK"), platform::Exception);
}

// ---- fields by SQL name --------------------------------------------------------------------

TEST_F(ListsServerTest, FieldsBySqlName) {
    test::CleanDictionary dictionary;
    auto query = TkvQuery::Create();
    query->SetIdColumns("ID");
    query->AddField(test::Def("ID", platform::ftInteger, rwInne), "T");
    query->AddField(test::Def("NAZWA", platform::ftString, rwInne, 40), "T");
    query->SqlSet("T.ID, T.NAZWA", "TOWARY T", "", "", "", "", "", "", "");
    ASSERT_TRUE(query->kvOpen("-a"));
    struct Case {
        const char* sqlName;
        const char* field;  // nullptr: none
    };
    // Matching ignores case and surrounding spaces, and a bare column name finds the aliased
    // field. A different alias such as X, or a column the query does not define, gives nullptr.
    const Case cases[] = {{"t.nazwa", "NAZWA"}, {"  T.ID ", "ID"}, {"nazwa", "NAZWA"}, {"X.NAZWA", nullptr},
                          {"CENA", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sqlName);
        platform::TField* field = query->FindFieldFromSqlName(c.sqlName);
        if (c.field == nullptr)
            EXPECT_EQ(field, nullptr);
        else
            EXPECT_EQ(field, query->FindField(c.field));
    }
}

// ---- copying -------------------------------------------------------------------------------

TEST_F(ListsServerTest, FieldValuesCopiedFromAQueryOfTheSameClass) {
    auto source = Towary();
    // Row 7 has NULL in AKTYWNY and GRUPA, so the copy must carry NULLs too.
    ASSERT_TRUE(source->Locate("ID", 7));  // AKTYWNY and GRUPA are NULL
    auto target = TkvQuery::CreateEditableExt(nullptr, transaction.get(), "ID", "TOWARY", wuNo, wsNo, wrNo);
    target->SqlSet("ID, NAZWA, CENA, AKTYWNY, GRUPA, KOD", "TOWARY", "", "", "", "ID", "", "", "");
    ASSERT_TRUE(target->kvOpen("-a"));
    target->CreateUpdateSql();
    ASSERT_TRUE(target->Locate("ID", 5));
    ASSERT_TRUE(target->kvEdit("-a"));
    // The key goes over as well; give the row its own key back before the post.
    target->AssignFieldValues(*source);
    // AssignFieldValues also copied ID 7. Without restoring 5 the post would write a second row
    // with key 7 instead of updating row 5.
    target->FieldByName("ID").SetAsInteger(5);
    ASSERT_TRUE(target->kvPost("-a")) << target->LastErrorStr();
    // Committing lets the outside reader of OnServer see the update.
    transaction->Commit();
    // COALESCE to -9 keeps the concatenation from turning NULL when a column is NULL, so the NULLs
    // of row 7 are compared as well.
    EXPECT_EQ(OnServer("SELECT NAZWA || '|' || CENA || '|' || COALESCE(AKTYWNY, -9) || '|' || COALESCE(GRUPA, -9) "
                       "|| '|' || KOD FROM TOWARY WHERE ID = 5"),
              OnServer("SELECT NAZWA || '|' || CENA || '|' || COALESCE(AKTYWNY, -9) || '|' || COALESCE(GRUPA, -9) "
                       "|| '|' || KOD FROM TOWARY WHERE ID = 7"));

    // TInnaQuery differs only in class, so the copy must fail with EAssertionFailed carrying the
    // type-mismatch message.
    TInnaQuery other;
    try {
        target->AssignFieldValues(other);
        ADD_FAILURE() << "queries of different classes were copied";
    } catch (const platform::EAssertionFailed& e) {
        EXPECT_NE(std::string(e.what()).find("Niezgodność typów."), std::string::npos);
    }
}

// A personal value is masked in every getter: the copy takes the stored value, not the mask.
TEST_F(ListsServerTest, SensitiveValueIsCopiedNotItsMask) {
    test::CleanDictionary dictionary;
    // Both queries get identical definitions, with NAZWA marked rwDaneWrazliwe. An ASSERT inside
    // this void lambda only leaves the lambda.
    const auto open = [&](TkvQuery& query) {
        query.SetIdColumns("ID");
        query.AddField(test::Def("ID", platform::ftInteger, rwInne), "");
        query.AddField(test::Def("NAZWA", platform::ftString, rwDaneWrazliwe, 40), "");
        query.SqlSet("ID, NAZWA", "TOWARY", "", "", "", "ID", "", "", "");
        ASSERT_TRUE(query.kvOpen("-a"));
    };
    TkvQuery source, target;
    open(source);
    open(target);
    ASSERT_TRUE(source.Locate("ID", 7));
    // Every getter shows kMaskaDanych for row 7, so a copy through the getters would store the
    // mask.
    ASSERT_EQ(source.FieldByName("NAZWA").AsString(), kMaskaDanych);
    target.Edit();
    target.AssignFieldValues(source);
    // TmyPoleInfo::WartoscZapisana gives the value held behind the mask, which must equal the
    // server's text.
    const auto* copied = dynamic_cast<const TmyPoleInfo*>(&target.FieldByName("NAZWA"));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->WartoscZapisana().AsString(), OnServer("SELECT NAZWA FROM TOWARY WHERE ID = 7"));
    // Cancel drops the edit, so nothing is written.
    target.Cancel();
}

TEST_F(ListsServerTest, ParameterValuesCopiedByName) {
    auto source = TkvQuery::Create();
    // The target has only :G, so copying by name takes G = 2 and ignores OD. The result is 5,9,
    // not only 9 as ID > 5 would give.
    source->SqlSet("ID", "TOWARY", "GRUPA = :G AND ID > :OD", "", "", "ID", "", "", "");
    source->Params().FindParam("G")->SetAsInteger(2);
    source->Params().FindParam("OD")->SetAsInteger(5);
    auto target = TkvQuery::Create();
    target->SetIdColumns("ID");
    target->SqlSet("ID", "TOWARY", "GRUPA = :G", "", "", "ID", "", "", "");
    target->AssignParamValues(*source);
    ASSERT_TRUE(target->kvOpen("-a"));
    EXPECT_EQ(target->PobierzListeIDStr(sftAll, sortNie, ","), ServerKeys("GRUPA = 2"));
    // Without parameters nothing happens.
    auto plain = TkvQuery::Create();
    // A query without parameters is left unchanged.
    plain->AssignParamValues(*source);
    EXPECT_EQ(plain->Params().Count(), 0);
}

TEST_F(ListsServerTest, StoredRowCopiedIntoTheCurrentRowButTheSkippedFields) {
    auto target = TkvQuery::CreateEditableExt(nullptr, transaction.get(), "ID", "TOWARY", wuNo, wsNo, wrNo);
    target->SqlSet("ID, NAZWA, CENA, AKTYWNY, GRUPA, KOD", "TOWARY", "", "", "", "ID", "", "", "");
    ASSERT_TRUE(target->kvOpen("-a"));
    target->CreateUpdateSql();
    ASSERT_TRUE(target->Locate("ID", 2));
    // GRUPA is made read-only before the edit, so the copy must leave its value 1 alone.
    target->FieldByName("GRUPA").SetReadOnly(true);
    ASSERT_TRUE(target->kvEdit("-a"));
    // A row that is not there copies nothing.
    EXPECT_FALSE(target->KopiujPolaObiektuTabeli("TkvQuery", 12345, {}, nullptr));
    EXPECT_EQ(target->FieldByName("NAZWA").AsString(), OnServer("SELECT NAZWA FROM TOWARY WHERE ID = 2"));
    // An unknown class name throws instead of answering false.
    EXPECT_THROW((void)target->KopiujPolaObiektuTabeli("TBrakKlasy", 9, {}, nullptr), platform::Exception);

    // Row 9 is copied with KOD skipped; the lowercase "kod" still matches the KOD field.
    EXPECT_TRUE(target->KopiujPolaObiektuTabeli("TkvQuery", 9, {"kod"}, transaction.get()));
    ASSERT_TRUE(target->kvPost("-a")) << target->LastErrorStr();
    transaction->Commit();
    // NAZWA, CENA and AKTYWNY from row 9; the key, the read-only GRUPA and the skipped KOD stay.
    EXPECT_EQ(OnServer("SELECT ID || '|' || NAZWA || '|' || CENA || '|' || AKTYWNY || '|' || GRUPA || '|' || KOD "
                       "FROM TOWARY WHERE ID = 2"),
              OnServer("SELECT '2|' || NAZWA || '|' || CENA || '|' || AKTYWNY || '|1|12' FROM TOWARY WHERE ID = 9"));
}

// ---- the in-memory table filled from a query -----------------------------------------------

TEST_F(ListsServerTest, InMemoryTableTakesTheSuiteFieldsAndRowsOfItsQuery) {
    test::CleanDictionary dictionary;
    auto query = TkvQuery::Create();
    query->SetIdColumns("ID");
    query->AddField(test::Def("ID", platform::ftInteger, rwInne), "T");
    query->AddField(test::Def("NAZWA", platform::ftString, rwInne, 40), "T");
    query->FieldByName("NAZWA").SetDisplayLabel("Nazwa towaru");
    query->SqlSet("T.ID, T.NAZWA", "TOWARY T", "", "", "", "T.ID", "", "", "");
    ASSERT_TRUE(query->kvOpen("-a"));

    // The in-memory table takes the query's defined fields (NAZWA as a TmySF, with its display
    // label) and all its rows.
    TkvRamQuery table(nullptr, query.get());
    ASSERT_EQ(table.FieldCount(), 2);
    EXPECT_NE(dynamic_cast<TmySF*>(table.FindField("NAZWA")), nullptr);
    EXPECT_EQ(table.FieldByName("NAZWA").DisplayLabel(), "Nazwa towaru");
    EXPECT_EQ(table.RecordCount(), std::stoi(OnServer("SELECT COUNT(*) FROM TOWARY")));
    // The table needs its own key columns before Locate by ID.
    table.SetIdColumns("ID");
    ASSERT_TRUE(table.Locate("ID", 7));
    EXPECT_EQ(table.FieldByName("NAZWA").AsString(), OnServer("SELECT NAZWA FROM TOWARY WHERE ID = 7"));

    // A copy of the table keeps the query reference; freeing the query clears both.
    TkvRamQuery copy(nullptr, table);
    EXPECT_EQ(copy.kvQuery(), query.get());
    EXPECT_EQ(copy.RecordCount(), table.RecordCount());
    query.reset();
    EXPECT_EQ(table.kvQuery(), nullptr);
    EXPECT_EQ(copy.kvQuery(), nullptr);
    EXPECT_FALSE(copy.CreateFieldsFromKvQuery());
}

TEST_F(ListsServerTest, QueryOfPlainFieldsGivesNoSuiteFields) {
    auto query = Towary("ID, NAZWA");
    TkvRamQuery table;
    // Towary defines no fields through AddField, so building from it succeeds yet yields no
    // fields.
    EXPECT_TRUE(table.CreateFieldsFromDataSet(query.get()));
    EXPECT_EQ(table.FieldCount(), 0);
    // Loading then takes the structure from the query.
    table.LoadFromDataset(*query);
    EXPECT_EQ(table.FieldCount(), 2);
    EXPECT_EQ(table.RecordCount(), std::stoi(OnServer("SELECT COUNT(*) FROM TOWARY")));
}

}  // namespace
}  // namespace kv
