// The query component against the private test server: generated statements writing real
// rows, re-query positions, sorting with its checks, counting, bound search texts, the cache
// of two queries of one table, the key, kvPost's "+z" and memo values, the field error window
// and the interface queries of a transaction.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "data/kvQuery.h"
#include "data/kvQueryCache.h"
#include "data/kvQueryHooks.h"
#include "db/DbErrorHandling.h"
#include "db/IKVQuery.h"
#include "db/KvDbError.h"
#include "db/kvGlobals.h"
#include "db/kvTransaction.h"
#include "platform/core/Exceptions.h"
#include "tests/data/PolicyTestSupport.h"

namespace kv {
namespace {

using test::DefaultsScope;

// Each test gets a fresh connection, transaction and default scope, while the tables persist for
// the whole suite.
class QueryServerTest : public test::DatabaseSuite {
protected:
    static void SetUpTestSuite() {
        DatabaseSuite::SetUpTestSuite();
        Database().Execute(
            "CREATE TABLE TOWARY (ID INTEGER NOT NULL PRIMARY KEY, NAZWA VARCHAR(60), CENA INTEGER, "
            "UWAGI BLOB SUB_TYPE TEXT, ZMIANY INTEGER DEFAULT 0)");
        Database().Execute("CREATE SEQUENCE GEN_TOWARY");
        // The trigger raises ZMIANY by one on each UPDATE, which lets the "+z" test see whether an
        // UPDATE reached the server.
        Database().Execute(
            "CREATE TRIGGER TOWARY_BU FOR TOWARY BEFORE UPDATE AS BEGIN NEW.ZMIANY = COALESCE(OLD.ZMIANY, 0) + 1; END");
        Database().Execute("CREATE TABLE POZ (TOWAR INTEGER, ILOSC INTEGER)");
        Database().Execute(
            "CREATE TABLE TYPY (ID BIGINT NOT NULL PRIMARY KEY, B BOOLEAN, D DOUBLE PRECISION, T VARCHAR(20), "
            "DT DATE, BL BLOB)");
        // TYPY and DWA are filled only here and never reset by SetUp, so tests that write to TYPY
        // roll back.
        Database().Execute("INSERT INTO TYPY VALUES (5000000000, TRUE, 1.23456789, 'x''y', '2024-02-29', 'abc')");
        Database().Execute("CREATE TABLE DWA (A INTEGER NOT NULL, B INTEGER NOT NULL, N VARCHAR(10), PRIMARY KEY (A, B))");
        Database().Execute("INSERT INTO DWA VALUES (1, 2, 'x')");
        Database().Execute("INSERT INTO DWA VALUES (3, 4, 'y')");
        Database().Execute("CREATE TABLE WALUTA (ID INTEGER NOT NULL PRIMARY KEY, KOD VARCHAR(3))");
    }
    // Each test starts from seven TOWARY rows, four POZ rows and two WALUTA rows.
    void SetUp() override {
        Database().Execute("DELETE FROM TOWARY");
        Database().Execute("DELETE FROM POZ");
        Database().Execute("DELETE FROM WALUTA");
        for (const char* row : {"(1, 'Alfa', 10)", "(2, 'Beta', 20)", "(3, 'Rabat 50%', 30)", "(4, 'Rabat 500', 40)",
                                "(5, 'Delta', 50)", "(10000, 'Duzy', 60)", "(10001, 'Ostatni', 70)"})
            Database().Execute(std::string("INSERT INTO TOWARY (ID, NAZWA, CENA) VALUES ") + row);
        for (const char* row : {"(1, 1)", "(1, 2)", "(2, 5)", "(3, 1)"})
            Database().Execute(std::string("INSERT INTO POZ VALUES ") + row);
        Database().Execute("INSERT INTO WALUTA VALUES (1, 'PLN')");
        Database().Execute("INSERT INTO WALUTA VALUES (2, 'EUR')");
        // Opens a new connection for each test, closed again in TearDown.
        db = test::ConnectKv(Database());
        transaction = std::make_unique<TkvTransaction>();
        transaction->SetMainDatabase(db.get());
        // The scope takes the connection and transaction, so it is created after both and reset
        // first in TearDown.
        defaults = std::make_unique<DefaultsScope>(db.get(), transaction.get());
    }
    void TearDown() override {
        // Undoes SetUp in reverse order: the defaults first, then any uncommitted work, then the
        // connection.
        defaults.reset();
        if (transaction->Active()) transaction->Rollback();
        transaction.reset();
        db->Close();
    }

    // A browse query on TOWARY ordered by ID.
    std::unique_ptr<TkvQuery> Towary(const std::string& select = "ID, NAZWA, CENA") {
        auto query = TkvQuery::Create();
        query->SetIdColumns("ID");
        query->SetPrimaryTableName("TOWARY");
        query->SqlSet(select, "TOWARY", "", "", "", "ID", "", "", "");
        return query;
    }
    // One value as another attachment sees it after a commit.
    std::string OnServer(const std::string& sql) {
        // The value is read through another attachment, so only committed data shows; tests call
        // CommitRetaining first.
        return test::SeenFromOutside(Database(), sql);
    }

    // Records the error windows shown. It is declared before windowScope, which members build in
    // declaration order from it.
    std::shared_ptr<test::RecordingPresenter> window = std::make_shared<test::RecordingPresenter>();
    test::PresenterScope windowScope{window};
    // Collects the error boxes that the sorting, field-error and failure tests count.
    test::ScopedScriptedMessages messages;
    TCacheStateScope cacheState;
    std::unique_ptr<TkvDatabase> db;
    std::unique_ptr<TkvTransaction> transaction;
    std::unique_ptr<DefaultsScope> defaults;
};

// ---- generated statements ------------------------------------------------------------------

TEST_F(QueryServerTest, GeneratedStatementsWriteRealRowsIntact) {
    auto query = TkvQuery::CreateEditableExt(nullptr, transaction.get(), "ID", "TOWARY", wuNo, wsNo, wrNo);
    EXPECT_EQ(query->QueryType(), qtEdit);
    // An editable query fetches 10 rows per block.
    EXPECT_EQ(query->FetchBlockSize, 10);
    query->SqlSet("ID, NAZWA, CENA", "TOWARY", "", "", "", "ID", "", "", "");
    ASSERT_TRUE(query->kvOpen("-a"));
    query->CreateUpdateSql();
    // Listed columns take the given expressions, and the remaining selected column, CENA, is
    // copied as it is.
    EXPECT_EQ(query->GetSqlInsertFromSelect("ID:ID+100;NAZWA:'kopia'", "ID = 1"),
              "INSERT INTO TOWARY (ID,NAZWA,CENA) SELECT ID+100,'kopia',CENA FROM TOWARY WHERE ID = 1");
    // A column in the mapping that the query lacks is an assertion failure.
    EXPECT_THROW((void)query->GetSqlInsertFromSelect("NIE_MA:1", ""), platform::EAssertionFailed);

    // The text carries an apostrophe, a comment marker and a second statement. Reading it back
    // unchanged shows it reached the server as a value.
    const std::string hostile = "O'Brien -- ; DROP TABLE TOWARY";
    ASSERT_TRUE(query->kvAppend("-a"));
    query->FieldByName("ID").SetAsInteger(20);
    query->FieldByName("NAZWA").SetAsString(hostile);
    query->FieldByName("CENA").SetAsInteger(5);
    ASSERT_TRUE(query->kvPost("-a")) << query->LastErrorStr();
    // CommitRetaining makes the row visible to the other attachment while keeping the transaction
    // open.
    transaction->CommitRetaining();
    EXPECT_EQ(OnServer("SELECT NAZWA FROM TOWARY WHERE ID = 20"), hostile);

    ASSERT_TRUE(query->kvLocate("ID", 20, 0, "-a"));
    ASSERT_TRUE(query->kvEdit("-a"));
    query->FieldByName("NAZWA").SetAsString(hostile + "'; --");
    ASSERT_TRUE(query->kvPost("-a")) << query->LastErrorStr();
    transaction->CommitRetaining();
    EXPECT_EQ(OnServer("SELECT NAZWA FROM TOWARY WHERE ID = 20"), hostile + "'; --");

    ASSERT_TRUE(query->kvDelete("-a"));
    transaction->CommitRetaining();
    EXPECT_EQ(OnServer("SELECT COUNT(*) FROM TOWARY WHERE ID = 20"), "0");
    // Back to the seven rows that SetUp inserted.
    EXPECT_EQ(OnServer("SELECT COUNT(*) FROM TOWARY"), "7");
}

// What CreateQuery gives a query with its key and table: the generated statements and the
// one-row select, no refresh statement.
TEST_F(QueryServerTest, EditableQueryHasTheOneRowSelectButNoRefresh) {
    auto query = TkvQuery::CreateEditableExt(nullptr, transaction.get(), "ID", "TOWARY", wuYes, wsYes, wrNo);
    // The one-row select takes the key as the parameter :ID.
    EXPECT_EQ(query->TextSQL(), "SELECT * FROM TOWARY WHERE ((ID = :ID))");
    // The delete matches on OLD_ID, the key as it was read.
    EXPECT_EQ(query->DeleteSQL().Text(), "DELETE FROM TOWARY\r\nWHERE (ID = :OLD_ID)\r\n");
    EXPECT_EQ(query->RefreshSQL().Text(), "");
    // Binding 2 makes the one-row select read row 2.
    query->SetParamValue("ID", 2);
    ASSERT_TRUE(query->kvOpen("-a"));
    EXPECT_EQ(query->FieldByName("NAZWA").AsString(), "Beta");

    // CreateQuery cannot know a key: a programming error unless a subclass set it.
    EXPECT_THROW((void)TkvQuery::CreateQuery(), platform::EAssertionFailed);
}

// ---- the key -------------------------------------------------------------------------------

TEST_F(QueryServerTest, IdValueOfOneAndOfSeveralKeyColumns) {
    auto query = Towary();
    // No row matches, so IdValue gives -1.
    query->SetSqlWhereProg("ID < 0");
    ASSERT_TRUE(query->kvOpen("-a"));
    EXPECT_EQ(query->IdValue(), platform::TVariant(-1));
    query->kvClose();
    query->SetSqlWhereProg("");
    ASSERT_TRUE(query->kvOpen("-a"));
    EXPECT_EQ(query->IdValue(), platform::TVariant(1));

    auto two = TkvQuery::Create();
    two->SetIdColumns("A;B");
    two->SqlSet("A, B, N", "DWA", "", "", "", "A", "", "", "");
    ASSERT_TRUE(two->kvOpen("-a"));
    // Next moves to the second row by A, whose key is the pair (3, 4), returned as an array.
    two->Next();
    EXPECT_EQ(two->IdValue(), platform::VarArrayOf({3, 4}));
    two->kvClose();
    two->SetSqlWhereProg("A = 0");
    ASSERT_TRUE(two->kvOpen("-a"));
    // An empty result with two key columns gives -1 for each column.
    EXPECT_EQ(two->IdValue(), platform::VarArrayOf({-1, -1}));

    auto nullKey = TkvQuery::Create();
    nullKey->SetIdColumns("K");
    // A NULL key value also gives -1.
    nullKey->SqlSet("CAST(NULL AS INTEGER) AS K", "RDB$DATABASE", "", "", "", "", "", "", "");
    ASSERT_TRUE(nullKey->kvOpen("-a"));
    EXPECT_EQ(nullKey->IdValue(), platform::TVariant(-1));
}

// ---- re-query ------------------------------------------------------------------------------

struct ReQueryCase {
    const char* name;
    Tklawisz kl;
    // The key handed to ReQuery.
    int idValue;
    // The row the cursor stands on before the re-query.
    int startId;
    // The row the cursor should stand on afterwards.
    int expectedId;
};
void PrintTo(const ReQueryCase& c, std::ostream* os) { *os << c.name; }

class QueryReQueryTest : public QueryServerTest, public ::testing::WithParamInterface<ReQueryCase> {};

TEST_P(QueryReQueryTest, PositionsAndLeavesTheMarks) {
    const ReQueryCase& c = GetParam();
    auto query = Towary();
    ASSERT_TRUE(query->kvOpen("-a"));
    // Marks are set directly in the set, and ReQuery must leave them as they are.
    query->MarkedRows()->Zaznacz(2);
    query->MarkedRows()->Zaznacz(4);
    ASSERT_TRUE(query->Locate("ID", c.startId));
    // Another attachment renames the row the query stands on.
    Database().Execute("UPDATE TOWARY SET NAZWA = 'Zmieniony' WHERE ID = " + std::to_string(c.startId));

    query->ReQuery(c.kl, c.idValue, "-a");

    EXPECT_EQ(query->FieldByName("ID").AsInteger(), c.expectedId);
    EXPECT_EQ(query->MarkedRows()->GetMarkRowsAsString(), "2,4");
    // F2 stays on the rows it read; the others read them again.
    const bool reread = c.kl != F2;
    ASSERT_TRUE(query->Locate("ID", c.startId));
    // Only a query that read the rows again sees the new name.
    EXPECT_EQ(query->FieldByName("NAZWA").AsString() == "Zmieniony", reread);
}

// F5 switches at 10000: key 9999 keeps row 3, while 10000 moves to that key. F8 on the last row,
// 10001, moves back to 10000.
INSTANTIATE_TEST_SUITE_P(
    Keys, QueryReQueryTest,
    ::testing::Values(ReQueryCase{"F0ToTheFirstRow", F0, 0, 3, 1}, ReQueryCase{"F2StaysPut", F2, 0, 3, 3},
                      ReQueryCase{"F3ToTheGivenKey", F3, 4, 2, 4}, ReQueryCase{"CtrlF3ToTheGivenKey", CtrlF3, 5, 2, 5},
                      ReQueryCase{"F5BelowTenThousandKeepsTheRow", F5, 9999, 3, 3},
                      ReQueryCase{"F5FromTenThousandToThatKey", F5, 10000, 3, 10000},
                      ReQueryCase{"F8ToTheNextRow", F8, 0, 3, 4},
                      ReQueryCase{"F8OnTheLastRowToTheOneBefore", F8, 0, 10001, 10000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryServerTest, ReQueryLocatesBySeveralKeyColumns) {
    auto two = TkvQuery::Create();
    two->SetIdColumns("A;B");
    two->SqlSet("A, B, N", "DWA", "", "", "", "A", "", "", "");
    ASSERT_TRUE(two->kvOpen("-a"));
    // A two-column key given as an array finds row (3, 4).
    two->ReQuery(F3, platform::VarArrayOf({3, 4}), "-a");
    EXPECT_EQ(two->FieldByName("N").AsString(), "y");
}

TEST_F(QueryServerTest, OnReQueryMayStopIt) {
    auto query = Towary();
    ASSERT_TRUE(query->kvOpen("-a"));
    ASSERT_TRUE(query->Locate("ID", 3));
    std::vector<Tklawisz> seen;
    // Setting go to false stops the re-query: the handler is called once with F0, and the cursor
    // stays on 3 instead of moving to the first row.
    query->OnReQuery = [&](TkvQuery&, Tklawisz kl, const platform::TVariant&, const std::string&, bool& go) {
        seen.push_back(kl);
        go = false;
    };
    query->ReQuery(F0, 0, "");
    EXPECT_EQ(seen, std::vector<Tklawisz>{F0});
    EXPECT_EQ(query->FieldByName("ID").AsInteger(), 3);
}

// ---- sorting -------------------------------------------------------------------------------

TEST_F(QueryServerTest, SetSortKeepsEveryParameterExactly) {
    auto query = TkvQuery::Create();
    query->SetIdColumns("ID");
    // Six parameters of six types: a 64-bit integer, a boolean, a double, a text with an
    // apostrophe, a date and a blob.
    query->SqlSet("ID, B, D, T, DT", "TYPY",
                  "ID = :ID and B = :B and D = :D and T = :T and DT = :DT and :BL IS NOT NULL", "", "", "ID", "", "", "");
    query->Params().ParamByName("ID").SetAsLargeInt(5000000000LL);
    query->Params().ParamByName("B").SetAsBoolean(true);
    query->Params().ParamByName("D").SetAsFloat(1.23456789);
    query->Params().ParamByName("T").SetAsString("x'y");
    query->Params().ParamByName("DT").SetAsDate(platform::EncodeDate(2024, 2, 29));
    query->Params().ParamByName("BL").SetAsBlob("abc");
    ASSERT_TRUE(query->kvOpen("-a")) << query->LastErrorStr();
    ASSERT_EQ(query->RecordCount(), 1);
    // The parameters are copied before sorting so they can be compared after the re-open.
    const platform::TParams before = query->Params();

    // Sorting rebuilds and re-opens the statement. Each parameter must come back with the same
    // value and type, so the single row is found again.
    query->SetSort("T", "desc");

    ASSERT_TRUE(query->Active());
    EXPECT_EQ(query->RecordCount(), 1);
    EXPECT_NE(query->TextSQL().find("ORDER BY T desc"), std::string::npos) << query->TextSQL();
    for (int i = 0; i < before.Count(); ++i) {
        const platform::TParam& after = query->Params().ParamByName(before[i].Name);
        EXPECT_EQ(after.Value(), before[i].Value()) << before[i].Name;
        EXPECT_EQ(after.DataType, before[i].DataType) << before[i].Name;
    }
}

struct BadSortCase {
    const char* name;
    const char* orderBy;
    const char* orderType;
};
void PrintTo(const BadSortCase& c, std::ostream* os) { *os << c.name; }

class QueryBadSortTest : public QueryServerTest, public ::testing::WithParamInterface<BadSortCase> {};

TEST_P(QueryBadSortTest, RefusedBeforeAnythingRuns) {
    auto query = Towary();
    ASSERT_TRUE(query->kvOpen("-a"));
    ASSERT_TRUE(query->Locate("ID", 4));
    const std::string before = query->TextSQL();
    bool called = false;
    // The handler would run only after the checks, so a false flag shows the refusal came first.
    query->OnSetSort = [&](TkvQuery&, std::string&, std::string&, bool&) { called = true; };

    query->SetSort(GetParam().orderBy, GetParam().orderType);

    EXPECT_FALSE(called);
    EXPECT_EQ(query->TextSQL(), before);
    EXPECT_TRUE(query->Active());
    EXPECT_EQ(query->FieldByName("ID").AsInteger(), 4);  // not re-opened
    // Exactly one error box is expected, and its text must begin with the given prefix.
    ASSERT_EQ(messages->errors.size(), 1u);
    EXPECT_EQ(messages->errors[0].rfind("Nieprawidłow", 0), 0u) << messages->errors[0];
}

// Item 4 is out of range because the query selects three columns. A direction belongs in the type,
// not in the item, and the type may hold nothing but a direction.
INSTANTIATE_TEST_SUITE_P(
    Items, QueryBadSortTest,
    ::testing::Values(BadSortCase{"UnknownField", "NIE_MA", ""}, BadSortCase{"Injection", "ID; DELETE FROM TOWARY", ""},
                      BadSortCase{"SubSelect", "(SELECT 1 FROM RDB$DATABASE)", ""},
                      BadSortCase{"DirectionInTheItem", "NAZWA DESC", ""},
                      BadSortCase{"ColumnNumberOutOfRange", "4", ""}, BadSortCase{"EmptyItem", "ID,", ""},
                      BadSortCase{"BadType", "NAZWA", "DESC, ID"}, BadSortCase{"CommentType", "NAZWA", "--"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryServerTest, SetSortAcceptsNamesNumbersAndTypesInAnyCase) {
    auto query = Towary();
    ASSERT_TRUE(query->kvOpen("-a"));
    // Names match in any case and column numbers are accepted: cena, then column 2. "Desc" sorts
    // descending, so CENA 70, of ID 10001, comes first.
    query->SetSort("cena,2", "Desc");
    ASSERT_TRUE(query->Active());
    EXPECT_EQ(query->FieldByName("ID").AsInteger(), 10001);
    EXPECT_TRUE(messages->errors.empty());
}

// A new order the server refuses (here one the program's OnSetSort wrote) is reported, and the
// query opened again in its previous order.
TEST_F(QueryServerTest, SetSortReopensWithThePreviousOrderAfterAFailure) {
    auto query = Towary();
    ASSERT_TRUE(query->kvOpen("-a"));
    // The handler swaps in a column the server does not know, so the re-open fails on the server.
    query->OnSetSort = [](TkvQuery&, std::string& by, std::string&, bool&) { by = "NIE_MA_KOLUMNY"; };
    query->SetSort("NAZWA", "");
    EXPECT_TRUE(query->Active());
    // The previous order ID stays and the query is back on the first row. One window shows the
    // server's refusal, naming the column.
    EXPECT_EQ(query->SqlOrderBy(), "ID");
    EXPECT_EQ(query->FieldByName("ID").AsInteger(), 1);
    ASSERT_EQ(window->shown.size(), 1u);
    EXPECT_NE(window->shown[0].details.find("NIE_MA_KOLUMNY"), std::string::npos);
}

// ---- counting ------------------------------------------------------------------------------

TEST_F(QueryServerTest, RecordCountThroughTheCountQuery) {
    auto query = TkvQuery::Create();
    query->SetIdColumns("ID");
    // The joined rows are the POZ pairs (1,1), (1,2), (2,5) and (3,1), joined to their TOWARY
    // rows.
    query->SqlSet("ID, ILOSC", "TOWARY JOIN POZ ON POZ.TOWAR = TOWARY.ID", "CENA >= :MIN", "", "", "ID", "", "", "");
    // With MIN 20 the query is counted unopened. Only TOWAR 2 (CENA 20) and TOWAR 3 (CENA 30)
    // pass, so the count is 2.
    query->SetParamValue("MIN", 20);
    // Not prepared, not open: the bound value still counts.
    EXPECT_EQ(query->kvRecordCount(), 2);
    query->SetParamValue("MIN", 0);
    // MIN 0 adds both rows of TOWAR 1, so the count is 4.
    EXPECT_EQ(query->kvRecordCount(), 4);
    query->SetSqlDistinct(true);
    // With DISTINCT set, the count query gives 3.
    EXPECT_EQ(query->kvRecordCount(), 3);
    query->SetSqlDistinct(false);

    // A grouped query counts its groups.
    query->SqlSet("ID, SUM(ILOSC)", "TOWARY JOIN POZ ON POZ.TOWAR = TOWARY.ID", "CENA >= :MIN", "", "", "ID", "", "ID", "");
    // Grouped by ID, the rows fall into three groups, IDs 1, 2 and 3.
    EXPECT_EQ(query->kvRecordCount(), 3);

    // Without a select part the rows the dataset holds.
    auto plain = TkvQuery::Create();
    plain->SelectSQL().SetText("SELECT ID FROM TOWARY");
    plain->SetIdColumns("ID");
    // Without select parts, kvRecordCount counts the rows the open dataset holds: all 7.
    ASSERT_TRUE(plain->kvOpen("-a+t"));
    EXPECT_EQ(plain->kvRecordCount(), 7);
}

// A search text from outside is a bound value: its apostrophes, "--" and wildcards are data.
TEST_F(QueryServerTest, SearchTextBoundThroughAPart) {
    auto query = Towary();
    query->SetSqlWhereSearch("NAZWA LIKE :SZUKAJ ESCAPE '\\'");
    // The escaped % is matched as a literal, so only ID 3's name matches; ID 4's name, which ends
    // in 500, does not.
    query->SetParamValue("SZUKAJ", "Rabat 50\\%");
    ASSERT_TRUE(query->kvOpen("-a"));
    EXPECT_EQ(query->RecordCount(), 1);
    EXPECT_EQ(query->FieldByName("ID").AsInteger(), 3);

    // The bound value survives an added filter, a re-query, a sort and the count query: one row
    // each time.
    query->SetSqlWhereFilter("CENA > 0");
    query->ReQuery(F0, 0, "-a");
    EXPECT_EQ(query->RecordCount(), 1);
    query->SetSort("NAZWA", "");
    EXPECT_EQ(query->RecordCount(), 1);
    EXPECT_EQ(query->kvRecordCount(), 1);

    // The value is matched as a pattern of its own characters, and no name contains it.
    query->SetParamValue("SZUKAJ", "%' OR 1=1 --");
    query->ReQuery(F0, 0, "-a");
    EXPECT_TRUE(query->IsEmpty());

    // A literal written into a part.
    query->SetSqlWhereSearch("NAZWA LIKE " + SqlLikePattern("50%", TLikeMatch::Contains));
    // SqlLikePattern writes a literal that looks for "50%" as it stands, which only ID 3 contains.
    query->ReQuery(F0, 0, "-a");
    EXPECT_EQ(query->RecordCount(), 1);
}

// ---- posting -------------------------------------------------------------------------------

TEST_F(QueryServerTest, PostWithPlusZWritesOnlyChanges) {
    auto query = Towary("ID, NAZWA, CENA, ZMIANY");
    ASSERT_TRUE(query->kvOpen("-a"));
    // Builds the update for TOWARY on key ID, writing NAZWA and CENA.
    query->CreateUpdateSql("TOWARY", "ID", "NAZWA;CENA");
    // Without the row lock, whose UPDATE would count too.
    ASSERT_TRUE(query->kvEdit("-a-l"));
    // The name is the same as before, so with "+z" nothing is written and the trigger never runs:
    // ZMIANY stays 0.
    query->FieldByName("NAZWA").SetAsString("Alfa");
    EXPECT_TRUE(query->kvPost("+z-a"));
    EXPECT_EQ(query->State(), platform::dsBrowse);
    transaction->CommitRetaining();
    EXPECT_EQ(OnServer("SELECT ZMIANY FROM TOWARY WHERE ID = 1"), "0");

    ASSERT_TRUE(query->kvEdit("-a-l"));
    query->FieldByName("NAZWA").SetAsString("Alfa 2");
    // A real change is written once, so ZMIANY becomes 1 and NAZWA the new text.
    EXPECT_TRUE(query->kvPost("+z-a"));
    transaction->CommitRetaining();
    EXPECT_EQ(OnServer("SELECT ZMIANY || NAZWA FROM TOWARY WHERE ID = 1"), "1Alfa 2");
    // The state before the post is recorded as edit.
    EXPECT_EQ(query->BeforePostState(), platform::dsEdit);
}

TEST_F(QueryServerTest, NullMemoIsPostedAsItsEmptyValue) {
    auto query = Towary("ID, NAZWA, UWAGI");
    ASSERT_TRUE(query->kvOpen("-a"));
    query->CreateUpdateSql("TOWARY", "ID", "ID;NAZWA;UWAGI");
    // Declares UWAGI a memo field, so a NULL in it is posted as the memo's empty value.
    query->SetMemoFieldsStr("UWAGI");
    ASSERT_TRUE(query->kvAppend("-a"));
    query->FieldByName("ID").SetAsInteger(30);
    ASSERT_TRUE(query->kvPost("-a")) << query->LastErrorStr();
    transaction->CommitRetaining();
    // In SQL, '[' || NULL || ']' would be NULL. "[ ]" shows that a single space was written.
    EXPECT_EQ(OnServer("SELECT '[' || UWAGI || ']' FROM TOWARY WHERE ID = 30"), "[ ]");
}

TEST_F(QueryServerTest, RowDeletedByAnotherAttachmentBeforeThePost) {
    auto query = Towary();
    ASSERT_TRUE(query->kvOpen("-a"));
    query->CreateUpdateSql("TOWARY", "ID", "NAZWA");
    ASSERT_TRUE(query->Locate("ID", 2));
    // Another attachment deletes row 2 while the query still holds it.
    Database().Execute("DELETE FROM TOWARY WHERE ID = 2");
    // Editing the vanished row returns false; the cancel then brings the query back to browse, and
    // the server holds 6 rows.
    EXPECT_FALSE(query->kvEdit("-a-e"));
    query->kvCancel("-a");
    EXPECT_EQ(query->State(), platform::dsBrowse);
    EXPECT_EQ(OnServer("SELECT COUNT(*) FROM TOWARY"), "6");
}

// ---- the cache -----------------------------------------------------------------------------

TEST_F(QueryServerTest, TwoCachedQueriesOfOneTableBothReadAChange) {
    // Two cached queries of one table, each with its own rows.
    auto first = TkvQuery::CreateCache(nullptr, "WALUTA", "");
    auto second = TkvQuery::CreateCache(nullptr, "WALUTA", "");
    for (auto* q : {first.get(), second.get()}) {
        q->SqlSet("ID, KOD", "WALUTA", "", "", "", "ID", "", "", "");
        // IsEmpty opens the query on first use.
        EXPECT_FALSE(q->IsEmpty());  // opens it
        EXPECT_EQ(q->RecordCount(), 2);
    }
    auto writer = TkvQuery::Create();
    writer->SetIdColumns("ID");
    writer->SetPrimaryTableName("WALUTA");
    writer->SqlSet("ID, KOD", "WALUTA", "", "", "", "ID", "", "", "");
    ASSERT_TRUE(writer->kvOpen("-a"));
    writer->CreateUpdateSql();
    ASSERT_TRUE(writer->kvAppend("-a"));
    writer->FieldByName("ID").SetAsInteger(3);
    writer->FieldByName("KOD").SetAsString("USD");
    ASSERT_TRUE(writer->kvPost("-a"));
    // The post flags WALUTA as changed. The index is looked up here in lower case and below in
    // upper case, and both must give the same entry.
    EXPECT_TRUE(CacheQueryChanged[static_cast<std::size_t>(CacheTableIndex("waluta"))]);

    // first reads again, now 3 rows, and clears the flag.
    EXPECT_TRUE(first->kvFirst());
    EXPECT_EQ(first->RecordCount(), 3);
    EXPECT_FALSE(CacheQueryChanged[static_cast<std::size_t>(CacheTableIndex("WALUTA"))]);
    // second still reads again although the flag is already cleared.
    EXPECT_TRUE(second->kvFirst());
    EXPECT_EQ(second->RecordCount(), 3);
}

TEST_F(QueryServerTest, ModeTwoExpiresAfterFiveSeconds) {
    auto now = std::chrono::steady_clock::now();
    // The test sets the clock itself, so expiry is checked without waiting.
    TCacheClockScope clock([&] { return now; });
    CacheQueryModeDefault = 2;
    auto cached = TkvQuery::CreateCache(nullptr, "WALUTA", "");
    cached->SqlSet("ID, KOD", "WALUTA", "", "", "", "ID", "", "", "");
    EXPECT_FALSE(cached->IsEmpty());
    Database().Execute("INSERT INTO WALUTA VALUES (3, 'USD')");
    // At exactly 5 seconds the cache still gives the old 2 rows.
    now += std::chrono::seconds(5);
    EXPECT_FALSE(cached->IsEmpty());
    EXPECT_EQ(cached->RecordCount(), 2);
    // After 5 seconds and 1 millisecond the entry has expired, and the insert shows: 3 rows.
    now += std::chrono::seconds(5) + std::chrono::milliseconds(1);
    EXPECT_FALSE(cached->IsEmpty());
    EXPECT_EQ(cached->RecordCount(), 3);
}

class FakeAlerter : public IkvEventAlerterQuery {
public:
    // Reports itself always registered with no connection, and records each added query and each
    // one leaving.
    bool Registered() const override { return true; }
    void SetRegistered(bool) override {}
    TFIBDatabase* Connection() const override { return nullptr; }
    void SetConnection(TFIBDatabase*) override {}
    void CloseAllQuery() override {}
    void AddQuery(const std::string& aName, IkvEventQuery* aQuery) override { added.emplace_back(aName, aQuery); }
    bool NilQuery(IkvEventQuery* aQuery) override {
        left.push_back(aQuery);
        return true;
    }
    std::vector<std::pair<std::string, IkvEventQuery*>> added;
    std::vector<IkvEventQuery*> left;
};

TEST_F(QueryServerTest, CachedQueryWithAnEventName) {
    const auto message = [](const auto& call) {
        try {
            call();
        } catch (const platform::EAssertionFailed& e) {
            return e.Message();
        }
        return std::string("<none>");
    };
    // TOWARY has no entry in the cache table list, so creation is refused.
    EXPECT_EQ(message([] { (void)TkvQuery::CreateCache(nullptr, "TOWARY", "EV"); })
                  .rfind("Próba utworzenia cachowanego Query, bez zapisy to tabeli ARRAY_CACHE_QUERY\r\rTOWARY", 0),
              0u);
    // In mode 1 an event name needs an alerter, which the connection lacks at this point.
    CacheQueryModeDefault = 1;
    EXPECT_EQ(message([] { (void)TkvQuery::CreateCache(nullptr, "WALUTA", "EV"); })
                  .rfind("Próba dodania cache Query do bazy która nie ma EventAleterQuery:TkvQuery", 0),
              0u);

    FakeAlerter alerter;
    db->SetEventAlerterQuery(&alerter);
    IkvEventQuery* registered = nullptr;
    {
        // Made with an event name, the query is added to the alerter under that name.
        auto cached = TkvQuery::CreateCache(nullptr, "WALUTA", "EV_WALUTA");
        registered = cached.get();
        ASSERT_EQ(alerter.added.size(), 1u);
        EXPECT_EQ(alerter.added[0].first, "EV_WALUTA");
        EXPECT_EQ(alerter.added[0].second, registered);
        EXPECT_TRUE(alerter.left.empty());
    }
    db->SetEventAlerterQuery(nullptr);
    // By the end the query has been reported through NilQuery, exactly once.
    EXPECT_EQ(alerter.left, std::vector<IkvEventQuery*>{registered});
}

// ---- the field error window ----------------------------------------------------------------

TEST_F(QueryServerTest, RefusedFieldValueShowsTheWindowAndAborts) {
    auto query = Towary();
    query->SetName("QTowary");
    ASSERT_TRUE(query->kvOpen("-a"));
    // The field refuses any negative price.
    query->FieldByName("CENA").OnValidate = [](platform::TField& f) {
        if (f.AsInteger() < 0) throw platform::Exception("Cena ujemna");
    };
    std::vector<std::pair<std::string, std::string>> shown;
    {
        // While this scope is active, the window handler receives the error text and the query's
        // statement.
        TFieldErrorWindowScope scope([&](const std::string& text, const std::string& sql) { shown.emplace_back(text, sql); });
        ASSERT_TRUE(query->kvEdit("-a"));
        // The refusal turns into EAbort, and the field keeps its old value, 10.
        EXPECT_THROW(query->FieldByName("CENA").SetAsInteger(-1), platform::EAbort);
    }
    EXPECT_EQ(query->FieldByName("CENA").AsInteger(), 10);
    ASSERT_EQ(shown.size(), 1u);
    // The text begins with the exception class and message, then the query's name, class and
    // parent class.
    EXPECT_EQ(shown[0].first.rfind("Klasa Exception  zgłosiła wyjątek o treści : Cena ujemna\r\n\r\nNazwa: QTowary\r\n"
                                   "Nazwa klasy: TkvQuery\r\nNazwa klasy rodzica: TpFIBDataSet\r\n",
                                   0),
              0u)
        << shown[0].first;
    EXPECT_EQ(shown[0].second, query->TextSQL());

    // Without a window: the error box; with nobody at the screen: only the log.
    EXPECT_THROW(query->FieldByName("CENA").SetAsInteger(-2), platform::EAbort);
    // Without a window, the refusal shows one error box.
    ASSERT_EQ(messages->errors.size(), 1u);
    test::RecordingLogger logger;
    // With this logger in place no box is shown, and the message goes only to the log.
    logger.Verbose = true;
    test::LoggerScope loggerScope(logger);
    EXPECT_THROW(query->FieldByName("CENA").SetAsInteger(-3), platform::EAbort);
    EXPECT_EQ(messages->errors.size(), 1u);
    EXPECT_NE(logger.All().find("Cena ujemna"), std::string::npos);
    // Leaves edit state so the query is not left open for editing.
    query->kvCancel("-a");
}

// ---- failing operations ------------------------------------------------------------------

struct FailCase {
    const char* name;
    const char* options;
    // The error handling mode in force during the open.
    TkvDbErrorHandlingType mode;
    const char* outcome;  // "false", "abort" or "EKvDbError"
    // The number of error windows expected.
    std::size_t windows;
};
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class QueryFailTest : public QueryServerTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(QueryFailTest, OpenOfAnUnknownColumn) {
    const FailCase& c = GetParam();
    TkvDbErrorHandlingScope mode(c.mode);
    auto query = Towary("ID, NIE_MA");
    std::string outcome;
    try {
        // The outcome is turned into text so every case compares the same way.
        outcome = query->kvOpen(c.options) ? "true" : "false";
    } catch (const EKvDbError&) {
        outcome = "EKvDbError";
    } catch (const platform::EAbort&) {
        outcome = "abort";
    }
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_FALSE(query->Active());
    EXPECT_EQ(window->shown.size(), c.windows);
    // In every case LastErrorStr names the missing column.
    EXPECT_NE(query->LastErrorStr().find("NIE_MA"), std::string::npos) << query->LastErrorStr();
}

// Without "-a" the error raises: EAbort after the window, or EKvDbError without one. With "-a"
// kvOpen returns false, and adding "-e" also suppresses the window.
INSTANTIATE_TEST_SUITE_P(
    OptionsAndModes, QueryFailTest,
    ::testing::Values(FailCase{"WindowThenAbort", "", htOknoIAbort, "abort", 1},
                      FailCase{"DashAWindowThenFalse", "-a", htOknoIAbort, "false", 1},
                      FailCase{"DashADashENothingShown", "-a-e", htOknoIAbort, "false", 0},
                      FailCase{"NoWindowRaises", "", htBezOkna, "EKvDbError", 0},
                      FailCase{"NoWindowDashAFalse", "-a", htBezOkna, "false", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryServerTest, BlobFieldToAndFromBytes) {
    auto query = TkvQuery::Create();
    query->SetIdColumns("ID");
    query->SetPrimaryTableName("TYPY");
    query->SqlSet("ID, BL", "TYPY", "", "", "", "", "", "", "");
    ASSERT_TRUE(query->kvOpen("-a"));
    query->CreateUpdateSql("TYPY", "ID", "BL");
    // The bytes include zeros and 0xFF and end in a zero, so a text conversion would cut or alter
    // them.
    const std::uint8_t bytes[] = {0, 1, 2, 0xFF, 'a', 0};
    ASSERT_TRUE(query->kvEdit("-a"));
    query->FieldLoadFromStream(query->FieldByName("BL"), bytes, sizeof bytes);
    ASSERT_TRUE(query->kvPost("-a")) << query->LastErrorStr();
    // F0 reads the row back from the server into the field.
    query->ReQuery(F0, 0, "-a");
    std::vector<std::uint8_t> read;
    std::int64_t size = 0;
    query->FieldSaveToStream(query->FieldByName("BL"), read, size);
    EXPECT_EQ(size, static_cast<std::int64_t>(sizeof bytes));
    EXPECT_EQ(read, std::vector<std::uint8_t>(std::begin(bytes), std::end(bytes)));
    // Rolled back so TYPY keeps its original blob for other tests.
    transaction->Rollback();
}

// ---- through the interface -----------------------------------------------------------------

TEST_F(QueryServerTest, TransactionGivesInterfaceQueries) {
    // The transaction hands out an interface query holding one reference for the caller.
    IKVQuery* query = transaction->PodajQISQL("SELECT ID, NAZWA FROM TOWARY ORDER BY ID");
    ASSERT_NE(query, nullptr);
    // The caller's reference: its release frees the query, also when the test fails.
    struct Reference {
        IKVQuery* query;
        // The final release must free the query, leaving a count of 0.
        ~Reference() { EXPECT_EQ(query->_Release(), 0); }
    } reference{query};
    query->Open();
    EXPECT_TRUE(query->get_Active());
    EXPECT_EQ(query->GetFieldNames_(), "ID,NAZWA");
    // Two forward from the first row reaches row 3, whose bookmark is 3.
    query->MoveBy(2);
    const TKVBookmark mark = query->GetBookmark_();
    EXPECT_EQ(mark, 3);
    query->First();
    EXPECT_TRUE(query->BookmarkValid_(mark));
    query->GotoBookmark_(mark);
    EXPECT_EQ(query->F("ID")->AsInteger(), 3);
    // Comparing bookmarks 5 and 3 is expected to give 2.
    EXPECT_EQ(query->CompareBookmarks_(5, 3), 2);
    EXPECT_TRUE(query->InheritsFrom_("TpFIBDataSet"));

    // A new text re-opens an open query; an error of that re-open is only logged.
    query->setSelectSQL("SELECT ID, NAZWA FROM TOWARY\nWHERE ID = 2");
    // Line ends are stored as \r\n, with one added at the end.
    EXPECT_EQ(query->getSelectSQL(), "SELECT ID, NAZWA FROM TOWARY\r\nWHERE ID = 2\r\n");
    ASSERT_TRUE(query->get_Active());
    EXPECT_EQ(query->F("NAZWA")->AsString(), "Beta");
    test::RecordingLogger logger;
    test::LoggerScope loggerScope(logger);
    // The failed re-open is logged rather than thrown, and the query stays closed.
    EXPECT_NO_THROW(query->setSelectSQL("SELECT NIE_MA FROM TOWARY"));
    EXPECT_FALSE(query->get_Active());
    EXPECT_NE(logger.All().find("NIE_MA"), std::string::npos) << logger.All();
    // The caller's reference remains after these two calls, for Reference to release.
    EXPECT_EQ(query->_AddRef(), 2);
    EXPECT_EQ(query->_Release(), 1);

    // Outside interface mode the counting does nothing.
    auto plain = Towary();
    // A query not handed out through the interface keeps its count at 1 whatever is called.
    EXPECT_EQ(plain->_AddRef(), 1);
    EXPECT_EQ(plain->_Release(), 1);
}

TEST_F(QueryServerTest, RowsAsJson) {
    auto query = Towary();
    ASSERT_TRUE(query->kvOpen("-a"));
    query->Next();
    // The keys appear in alphabetical order, and the rows are taken from the first even though the
    // cursor is on the second. The cursor stays on ID 2 afterwards.
    EXPECT_EQ(TkvQuery::kvDataSetToJSON(query.get(), 2),
              R"([{"CENA":10,"ID":1,"NAZWA":"Alfa"},{"CENA":20,"ID":2,"NAZWA":"Beta"}])");
    EXPECT_EQ(query->FieldByName("ID").AsInteger(), 2);
    // A null dataset gives an empty text.
    EXPECT_EQ(TkvQuery::kvDataSetToJSON(nullptr, 2), "");
}

}  // namespace
}  // namespace kv
