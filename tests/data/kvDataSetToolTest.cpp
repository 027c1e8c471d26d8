// The dataset tool's operations against the private test server: the delete question, opening
// with "+t" and the retry without ORDER BY, the activity indicator of each kind of operation,
// keys from the generator, moving, and the programming errors.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "data/kvDataSetTool.h"
#include "data/kvDbActivity.h"
#include "data/kvSQL.h"
#include "db/kvTransaction.h"
#include "platform/core/Cursor.h"
#include "platform/core/Exceptions.h"
#include "tests/data/PolicyTestSupport.h"

namespace kv {
namespace {

// Each test gets a fresh connection, transaction and query over TOWARY, with ID as the key column
// and ORDER BY ID as Compose's third and fourth arguments. The insert, update and delete
// statements are set, and the tool wraps that query; the tables and sequences are created once for
// the whole suite.
class ToolTest : public test::DatabaseSuite {
protected:
    // The error window is recorded, never shown.
    std::shared_ptr<test::RecordingPresenter> window = std::make_shared<test::RecordingPresenter>();
    // Declared after window, so it is built from the already created presenter and installs it for
    // the life of each test.
    test::PresenterScope windowScope{window};

    // Runs once per suite, so the tables persist between tests and only TOWARY's rows are reset in
    // SetUp.
    static void SetUpTestSuite() {
        DatabaseSuite::SetUpTestSuite();
        Database().Execute("CREATE TABLE TOWARY (ID INTEGER NOT NULL PRIMARY KEY, NAZWA VARCHAR(30), CENA INTEGER)");
        // A generator is found by the table name with GEN_ in front: GEN_TOWARY and GEN_DUZE serve
        // the key tests, and a missing GEN_NIE_MA is reported by that name.
        Database().Execute("CREATE SEQUENCE GEN_TOWARY");
        Database().Execute("CREATE TABLE DUZE (ID BIGINT NOT NULL PRIMARY KEY, NAZWA VARCHAR(30))");
        Database().Execute("CREATE SEQUENCE GEN_DUZE");
        Database().Execute("CREATE TABLE WIELE (ID INTEGER NOT NULL PRIMARY KEY)");
        // The loop inserts IDs 1 through 500, which the +t test expects RecordCount to reach.
        Database().Execute(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 500) DO BEGIN "
            "INSERT INTO WIELE VALUES (:I); I = I + 1; END END");
    }
    // Tests delete, insert and commit rows, so each starts again from exactly rows 1 Alfa 10 and 2
    // Beta 20.
    void SetUp() override {
        Database().Execute("DELETE FROM TOWARY");
        Database().Execute("INSERT INTO TOWARY VALUES (1, 'Alfa', 10)");
        Database().Execute("INSERT INTO TOWARY VALUES (2, 'Beta', 20)");
        db = test::ConnectKv(Database());
        transaction = std::make_unique<TkvTransaction>();
        transaction->SetMainDatabase(db.get());
        query = std::make_unique<test::TTestQuery>();
        query->SetTransaction(transaction.get());
        query->Compose("ID, NAZWA, CENA", "TOWARY", "ID", "ID");
        query->InsertSQL().SetText("insert into TOWARY (ID, NAZWA, CENA) values (:ID, :NAZWA, :CENA)");
        query->UpdateSQL().SetText("update TOWARY set NAZWA = :NAZWA, CENA = :CENA where ID = :OLD_ID");
        query->DeleteSQL().SetText("delete from TOWARY where ID = :OLD_ID");
        // The second argument is what appending with a generator key and locking rely on; the
        // tools built without it at 221 and 283 raise EAssertionFailed there.
        tool = std::make_unique<TkvDataSetTool>(*query, query.get());
    }
    // Objects are released in reverse order of dependence before the connection closes, then every
    // test must have left the activity indicator at daNone and the cursor at its default shape.
    void TearDown() override {
        tool.reset();
        query.reset();
        transaction.reset();
        db->Close();
        EXPECT_EQ(DbActivity(), daNone);
        EXPECT_EQ(platform::ScreenCursor(), platform::CursorShape::Default);
    }
    // A first value of a column as a separate attachment sees it.
    std::string OnServer(const std::string& sql) {
        return test::SeenFromOutside(Database(), sql);
    }

    std::unique_ptr<TkvDatabase> db;
    std::unique_ptr<TkvTransaction> transaction;
    std::unique_ptr<test::TTestQuery> query;
    std::unique_ptr<TkvDataSetTool> tool;
};

// ---- delete ----------------------------------------------------------------------------------

struct DeleteCase {
    const char* name;
    const char* options;
    // The word named in the question: "towar" gives "Czy na pewno skasować towar?", while an empty
    // one falls back to "wiersz".
    const char* deleteStr;
    bool answer;
    const char* question;  // "" when none is asked
    // Whether kvDelete leaves through platform::EAbort instead of returning.
    bool aborts;
    bool deleted;
};
// Prints only the name, so a failing case is identified by it rather than by the struct's bytes.
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class ToolDeleteTest : public ToolTest, public ::testing::WithParamInterface<DeleteCase> {};

// Row 2 is located and deleted under each option string. A No to +p throws EAbort unless -a is
// also given, in which case kvDelete just returns false. Without +p nothing is asked and the row
// goes.
TEST_P(ToolDeleteTest, AsksWithPlusP) {
    const DeleteCase& c = GetParam();
    test::ScopedScriptedMessages messages;
    // Each question asked consumes the next scripted answer.
    messages->answers = {c.answer};
    tool->SetdeleteStr(c.deleteStr);
    ASSERT_TRUE(tool->kvOpen());
    ASSERT_TRUE(query->Locate("ID", platform::TVariant(2)));

    bool aborted = false;
    bool result = false;
    try {
        result = tool->kvDelete(c.options);
    } catch (const platform::EAbort&) {
        aborted = true;
    }

    EXPECT_EQ(aborted, c.aborts);
    EXPECT_EQ(result, c.deleted);
    if (std::string(c.question).empty())
        EXPECT_TRUE(messages->questions.empty());
    else
        EXPECT_EQ(messages->questions, std::vector<std::string>{c.question});
    // Committed so that the separate attachment used by OnServer can see whether row 2 is gone.
    transaction->Commit();
    EXPECT_EQ(OnServer("select count(*) from TOWARY where ID = 2"), c.deleted ? "0" : "1");
}

INSTANTIATE_TEST_SUITE_P(
    Options, ToolDeleteTest,
    ::testing::Values(DeleteCase{"NoAborts", "+p", "", false, "Czy na pewno skasować wiersz?", true, false},
                      DeleteCase{"NoWithDashA", "+p-a", "", false, "Czy na pewno skasować wiersz?", false, false},
                      DeleteCase{"YesDeletes", "+p-a", "towar", true, "Czy na pewno skasować towar?", false, true},
                      DeleteCase{"WithoutPlusPNoQuestion", "-a", "", false, "", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- open ------------------------------------------------------------------------------------

TEST_F(ToolTest, OpenWithPlusTFetchesEveryRow) {
    // WIELE's 500 rows exceed what a plain open fetches at once, so AllFetched is still false
    // before +t is used.
    query->Compose("ID", "WIELE", "ID", "ID");
    ASSERT_TRUE(tool->kvOpen());
    EXPECT_FALSE(query->AllFetched());
    ASSERT_TRUE(tool->kvClose());

    ASSERT_TRUE(tool->kvOpen("+t"));
    EXPECT_TRUE(query->AllFetched());
    EXPECT_EQ(query->RecordCount(), 500);
    EXPECT_EQ(query->RecNo(), 1);
    EXPECT_TRUE(tool->kvOpen("+t"));  // open already: true at once
}

// A failing open of a query with CheckSortOnOpen and an ORDER BY is tried once more without
// it; otherwise the failure goes to the error policy.
TEST_F(ToolTest, OpenRetriesWithoutOrderBy) {
    // NIE_MA is no column, so the first open fails on the ORDER BY; with checkSortOnOpen the tool
    // opens again with the ORDER BY cleared and gets both rows.
    query->Compose("ID, NAZWA", "TOWARY", "ID", "NIE_MA");
    query->checkSortOnOpen = true;
    EXPECT_TRUE(tool->kvOpen("-a-e"));
    EXPECT_TRUE(query->SqlOrderBy().empty());
    EXPECT_EQ(query->RecordCount(), 2);

    query->Close();
    query->Compose("ID, NAZWA", "TOWARY", "ID", "NIE_MA");
    query->checkSortOnOpen = false;
    // Without checkSortOnOpen there is no retry: under -a-e the failure is returned as false, the
    // ORDER BY is kept, and the server's message is kept as the last error.
    EXPECT_FALSE(tool->kvOpen("-a-e"));
    EXPECT_EQ(query->SqlOrderBy(), "NIE_MA");
    EXPECT_NE(tool->GetLastErrorStr().find("NIE_MA"), std::string::npos) << tool->GetLastErrorStr();
    EXPECT_TRUE(tool->LastIbError());

    // The second failure is the one reported.
    query->Compose("NIE_MA_TEZ", "TOWARY", "ID", "NIE_MA");
    query->checkSortOnOpen = true;
    EXPECT_FALSE(tool->kvOpen("-a-e"));
    EXPECT_NE(tool->GetLastErrorStr().find("NIE_MA_TEZ"), std::string::npos) << tool->GetLastErrorStr();
}

// ---- the activity indicator ------------------------------------------------------------------

TEST_F(ToolTest, IndicatorShowsTheKindOfOperation) {
    // Each hook records the indicator at the moment its event fires, so the values show what the
    // tool had set during that operation.
    TDbActivity opening = daNone, posting = daNone, locking = daNone;
    query->BeforeOpen = [&](platform::TDataSet&) { opening = DbActivity(); };
    query->BeforePost = [&](platform::TDataSet&) { posting = DbActivity(); };
    ASSERT_TRUE(tool->kvOpen());
    ASSERT_TRUE(tool->kvLockRow("-a", llOnce));
    // The lock query exists only after the first kvLockRow, so its hook is attached here and
    // catches the lock taken by kvEdit.
    tool->LockQuery()->BeforeExecute = [&](platform::TDataSet&) { locking = DbActivity(); };
    ASSERT_TRUE(tool->kvEdit("-a"));
    query->FBN("CENA").SetAsInteger(5);
    ASSERT_TRUE(tool->kvPost("-a"));

    EXPECT_EQ(opening, daExecute);
    EXPECT_EQ(locking, daLockRow);
    EXPECT_EQ(posting, daPost);
    EXPECT_EQ(DbActivity(), daNone);

    // A failure puts it back too.
    query->Close();
    // NIE_MA is no column, so this open fails after BeforeOpen has again seen daExecute.
    query->Compose("NIE_MA", "TOWARY", "ID");
    EXPECT_FALSE(tool->kvOpen("-a-e"));
    EXPECT_EQ(opening, daExecute);
    EXPECT_EQ(DbActivity(), daNone);
}

// ---- keys from the generator -----------------------------------------------------------------

// The key of a new row is the generator's next value as the server counts it: 32-bit for an
// INTEGER key, 64-bit for a BIGINT one.
TEST_F(ToolTest, AppendNextRowTakesTheKeyFromTheGenerator) {
    // Restarting at 40 makes the next value 41. The later GetNextIdValue takes 42, which is where
    // the server's generator stands at the end.
    Database().Execute("ALTER SEQUENCE GEN_TOWARY RESTART WITH 40");
    // 5,000,000,000 does not fit in 32 bits, so the next key, 5000000001, is read with AsLargeInt
    // from the BIGINT column.
    Database().Execute("ALTER SEQUENCE GEN_DUZE RESTART WITH 5000000000");
    ASSERT_TRUE(tool->kvOpen());
    ASSERT_TRUE(tool->kvAppendNextRow());
    EXPECT_EQ(query->FBN("ID").AsInteger(), 41);
    query->FBN("NAZWA").SetAsString("Nowy");
    ASSERT_TRUE(tool->kvPost());
    EXPECT_EQ(tool->GetNextIdValue("TOWARY"), 42);

    query->Close();
    query->Compose("ID, NAZWA", "DUZE", "ID");
    query->InsertSQL().SetText("insert into DUZE (ID, NAZWA) values (:ID, :NAZWA)");
    ASSERT_TRUE(tool->kvOpen());
    ASSERT_TRUE(tool->kvAppendNextRow());
    EXPECT_EQ(query->FBN("ID").AsLargeInt(), 5000000001LL);
    ASSERT_TRUE(tool->kvPost());
    transaction->Commit();

    EXPECT_EQ(OnServer("select NAZWA from TOWARY where ID = 41"), "Nowy");
    EXPECT_EQ(OnServer("select count(*) from DUZE where ID = 5000000001"), "1");
    EXPECT_EQ(OnServer("select GEN_ID(GEN_TOWARY, 0) from RDB$DATABASE"), "42");
}

TEST_F(ToolTest, AppendNextRowNeedsTheSuitesQueryWithOneKeyColumn) {
    // Two key columns, ID and NAZWA, give no single column to fill from a generator.
    query->Compose("ID, NAZWA, CENA", "TOWARY", "ID;NAZWA");
    ASSERT_TRUE(tool->kvOpen());
    EXPECT_THROW(tool->kvAppendNextRow(), platform::EAssertionFailed);

    TkvDataSetTool plain(*query);
    EXPECT_THROW(plain.kvAppendNextRow(), platform::EAssertionFailed);
    // Both failures happen before any append starts, so the query stays in browse state.
    EXPECT_EQ(query->State(), platform::dsBrowse);
}

TEST_F(ToolTest, MissingGeneratorIsAnOrdinaryFailure) {
    // Under -a-e a missing generator makes GetNextIdValue return 0 with the error text, rather
    // than throw.
    EXPECT_EQ(tool->GetNextIdValue("NIE_MA", "-a-e"), 0);
    EXPECT_NE(tool->GetLastErrorStr().find("GEN_NIE_MA"), std::string::npos) << tool->GetLastErrorStr();
}

// ---- moving and states -----------------------------------------------------------------------

TEST_F(ToolTest, MovingReportsTheEnds) {
    query->Compose("ID", "TOWARY", "ID", "ID");
    ASSERT_TRUE(tool->kvOpen());
    // kvLast lands on ID 2; a move past either end returns false.
    EXPECT_TRUE(tool->kvLast());
    EXPECT_EQ(query->FBN("ID").AsInteger(), 2);
    EXPECT_FALSE(tool->kvNext());
    EXPECT_TRUE(tool->kvFirst());
    EXPECT_FALSE(tool->kvPrior());
    EXPECT_TRUE(tool->kvNext());
    EXPECT_TRUE(tool->kvLocate("ID", platform::TVariant(1), 0));
    // ID is unique, so no further row with ID 1 follows the one just located.
    EXPECT_FALSE(tool->kvLocateNext("ID", platform::TVariant(1), 0));

    query->Close();
    // The condition rides in the table argument and matches nothing, so even kvFirst and kvLast
    // fail.
    query->Compose("ID", "TOWARY where ID < 0", "ID");
    ASSERT_TRUE(tool->kvOpen());
    EXPECT_FALSE(tool->kvFirst());
    EXPECT_FALSE(tool->kvLast());
}

TEST_F(ToolTest, IfNeedOperationsFollowTheState) {
    ASSERT_TRUE(tool->kvOpen());
    EXPECT_FALSE(tool->GetEditInsertState());
    // In browse state the IfNeed operations have nothing to do and still succeed.
    EXPECT_TRUE(tool->kvPostIfNeed());
    EXPECT_TRUE(tool->kvCancelIfNeed());
    // With -l the row is put into editing without taking a lock, so LockQuery stays null.
    ASSERT_TRUE(tool->kvEditIfNeed("-l"));
    EXPECT_TRUE(tool->GetEditInsertState());
    EXPECT_TRUE(tool->kvEditIfNeed());  // already editing: nothing to lock
    EXPECT_EQ(tool->LockQuery(), nullptr);
    query->FBN("NAZWA").SetAsString("Zmiana");
    // Cancel discards the unposted change, bringing back the stored name Alfa.
    ASSERT_TRUE(tool->kvCancelIfNeed());
    EXPECT_EQ(query->FBN("NAZWA").AsString(), "Alfa");
    EXPECT_TRUE(tool->kvApplyUpdates());
    EXPECT_FALSE(tool->kvExecProc());
    EXPECT_TRUE(tool->kvUnLockRow());
}

TEST_F(ToolTest, PrepareOnlyForTheDataSetClass) {
    EXPECT_TRUE(tool->kvPrepare());
    EXPECT_TRUE(tool->kvUnPrepare());
    TpFIBQuery statement;
    statement.SetTransaction(transaction.get());
    TkvDataSetTool other(statement);
    // A TpFIBQuery is not the data set class these calls accept, so both raise EAssertionFailed.
    EXPECT_THROW(other.kvPrepare(), platform::EAssertionFailed);
    EXPECT_THROW(other.kvUnPrepare(), platform::EAssertionFailed);
}

TEST_F(ToolTest, LockWithoutKeyColumnsOrTableIsAProgrammingError) {
    // An empty key list leaves nothing to lock the row by, with or without the tool's second
    // argument; only -l passes.
    query->Compose("ID, NAZWA, CENA", "TOWARY", "");
    ASSERT_TRUE(tool->kvOpen());
    EXPECT_THROW(tool->kvLockRow("-a", llRetry), platform::EAssertionFailed);
    TkvDataSetTool plain(*query);
    EXPECT_THROW(plain.kvLockRow("-a", llRetry), platform::EAssertionFailed);
    EXPECT_TRUE(plain.kvLockRow("-l", llRetry));
}

}  // namespace
}  // namespace kv
