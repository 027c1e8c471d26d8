// TFIBQuery's execute path against the private test server: open-or-execute, the hash that
// keeps a re-entered open from executing twice, textual parameters, the retry and its log
// line, error 308, output parameters and the transaction a query makes for itself.

#include <gtest/gtest.h>

#include "db/access/FIBDatabase.h"
#include "db/access/FIBError.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "platform/core/Exceptions.h"
#include "tests/db/access/AccessTestSupport.h"

namespace kv {
namespace {

class FIBQueryExecTest : public test::DatabaseSuite {
protected:
    static void SetUpTestSuite() {
        DatabaseSuite::SetUpTestSuite();
        Database().Execute("CREATE TABLE LICZNIK (ID INTEGER NOT NULL PRIMARY KEY, N INTEGER, A VARCHAR(10),"
                           " B VARCHAR(10))");
        Database().Execute("INSERT INTO LICZNIK VALUES (1, 0, 'a', 'b')");
        Database().Execute("CREATE TABLE UNIKAT (ID INTEGER NOT NULL PRIMARY KEY)");
        Database().Execute("CREATE TABLE WPISY (ID INTEGER)");
        Database().Execute(
            "CREATE PROCEDURE DWA (X INTEGER) RETURNS (Y INTEGER, Z VARCHAR(10)) AS BEGIN Y = X * 2;"
            " Z = 'żółw'; END");
    }
    void SetUp() override {
        db = test::Connect(Database(), "FirmaDatabase");
        t.SetMainDatabase(db.get());
        q.SetTransaction(&t);
    }
    void TearDown() override {
        q.Close();
        if (t.Active()) t.Rollback();
        db->Close();
    }

    int Counter() { return Count("SELECT N FROM LICZNIK WHERE ID = 1"); }
    // One integer the statement selects, read in the test's transaction.
    int Count(const std::string& sql) {
        TFIBQuery read;
        read.SetTransaction(&t);
        read.SelectSQL().SetText(sql);
        read.Open();
        return read.Fields()[0]->AsInteger();
    }

    std::unique_ptr<TFIBDatabase> db;
    TFIBTransaction t;
    TFIBQuery q;
};

TEST_F(FIBQueryExecTest, ExecQueryTwiceExecutesTwice) {
    q.SelectSQL().SetText("UPDATE LICZNIK SET N = N + :K WHERE ID = 1");
    q.ParamByName("K").SetAsInteger(1);
    const int before = Counter();
    q.ExecQuery();
    q.ExecQuery();
    EXPECT_EQ(Counter(), before + 2);
    EXPECT_EQ(q.RowsAffected(), 1);
    EXPECT_FALSE(q.Active());
    q.Open();  // a plain open of the same text executes as well
    EXPECT_EQ(Counter(), before + 3);
}

TEST_F(FIBQueryExecTest, OpenReenteringDuringExecQueryDoesNotExecuteAgain) {
    q.SelectSQL().SetText("UPDATE LICZNIK SET N = N + 1 WHERE ID = 1");
    int reentered = 0;
    const test::ScopedHook hook(q.AfterExecute, [&](platform::TDataSet&) {
        if (reentered++ == 0) q.Open();
    });
    const int before = Counter();
    q.ExecQuery();
    EXPECT_EQ(reentered, 1);
    EXPECT_EQ(Counter(), before + 1);
    q.ExecQuery();  // a new ExecQuery executes again (and re-enters once more, without effect)
    EXPECT_EQ(Counter(), before + 2);
}

TEST_F(FIBQueryExecTest, ReenteringWithOtherValuesExecutes) {
    q.SelectSQL().SetText("UPDATE LICZNIK SET N = N + :K WHERE ID = 1");
    q.ParamByName("K").SetAsInteger(1);
    bool first = true;
    const test::ScopedHook hook(q.AfterExecute, [&](platform::TDataSet&) {
        if (!first) return;
        first = false;
        q.ParamByName("K").SetAsInteger(10);
        q.Open();
    });
    const int before = Counter();
    q.ExecQuery();
    EXPECT_EQ(Counter(), before + 11);
}

TEST_F(FIBQueryExecTest, TextualParametersAreSubstitutedBeforePreparing) {
    q.SelectSQL().SetText("update LICZNIK set a=:col where id=:id");
    q.ParamByName("!col").SetAsString("b");
    q.ParamByName("id").SetAsInteger(1);
    q.ExecQuery();
    EXPECT_EQ(q.ExecutedSQL(), "update LICZNIK set a=b where id=:id\r\n");
    EXPECT_EQ(q.OrginalSQL(), "update LICZNIK set a=:col where id=:id\r\n");
    q.SelectSQL().SetText("SELECT A FROM LICZNIK WHERE ID = 1");
    q.Open();
    EXPECT_EQ(q.FBN("A").AsString(), "b");
    EXPECT_EQ(q.Params().IndexOf("!col"), 0);  // kept across text changes
}

// Each open substitutes into the text as written, so a new value replaces the previous one.
TEST_F(FIBQueryExecTest, TextualParameterTakesItsNewValueOnTheNextOpen) {
    q.SelectSQL().SetText("SELECT :kol AS W FROM LICZNIK WHERE ID = 1");
    for (const char* column : {"A", "ID", "A"}) {
        SCOPED_TRACE(column);
        q.ParamByName("!kol").SetAsString(column);
        ASSERT_TRUE(q.Open());
        EXPECT_EQ(q.ExecutedSQL(), std::string("SELECT ") + column + " AS W FROM LICZNIK WHERE ID = 1\r\n");
        EXPECT_EQ(q.FBN("W").AsString(), column == std::string("A") ? "a" : "1");
        q.Close();
    }
    EXPECT_EQ(q.SelectSQL().Text(), "SELECT :kol AS W FROM LICZNIK WHERE ID = 1\r\n");
}

TEST_F(FIBQueryExecTest, SuspendStatementsAreOpenedNeverExecuted) {
    q.SelectSQL().SetText(
        "EXECUTE BLOCK RETURNS (I INTEGER) AS BEGIN I = 1; WHILE (I <= 3) DO BEGIN SUSPEND; I = I + 1; END END");
    ASSERT_TRUE(q.Open());
    q.Last();
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.FBN("I").AsInteger(), 3);
    q.Close();
    // Open-or-execute: with "suspend;" in the text but no result set, it runs.
    q.SelectSQL().SetText("UPDATE LICZNIK SET N = N + 1 WHERE ID = 1 /* suspend; */");
    const int before = Counter();
    EXPECT_FALSE(q.Open());
    EXPECT_EQ(Counter(), before + 1);
}

TEST_F(FIBQueryExecTest, ExecuteProcedureFillsOutputParameters) {
    q.SelectSQL().SetText("EXECUTE PROCEDURE DWA :X");
    q.ParamByName("X").SetAsInteger(21);
    q.ExecQuery();
    EXPECT_EQ(q.ParamByName("Y").AsInteger(), 42);
    EXPECT_EQ(q.ParamByName("Z").AsString(), "żółw");
    EXPECT_EQ(q.ParamByName("Y").ParamType, platform::ptOutput);
    q.SelectSQL().SetText("INSERT INTO UNIKAT VALUES (:X) RETURNING ID");
    q.ExecQuery();
    EXPECT_EQ(q.ParamByName("ID").AsInteger(), 21);
}

// The server ran the statement and refused its result: running it again could only repeat
// what it did (a trigger's generator step, say), so the error is logged and raised at once.
TEST_F(FIBQueryExecTest, StatementTheServerRanIsNotRunAgainAndItsFailureIsLogged) {
    t.ExecSQLImmediate("INSERT INTO UNIKAT VALUES (7)");
    q.SelectSQL().SetText("INSERT INTO UNIKAT VALUES (:ID)");
    q.ParamByName("ID").SetAsInteger(7);
    int executions = 0;
    const test::ScopedHook hook(q.BeforeExecute, [&](platform::TDataSet&) { ++executions; });
    test::LogCapture log;
    try {
        q.ExecQuery();
        FAIL();
    } catch (const EFIBInterBaseError& e) {
        EXPECT_EQ(e.IBErrorCode(), 335544665);  // isc_unique_key_violation
        EXPECT_EQ(e.SQLText(), "INSERT INTO UNIKAT VALUES (:ID)\r\n");
    }
    EXPECT_EQ(executions, 1);
    ASSERT_TRUE(log.Contains("TFIBQuery.Open; Błąd Execute = "));
    EXPECT_TRUE(log.Contains("\r\nCommandKind = skInsertINSERT INTO UNIKAT VALUES (:ID)"));
}

TEST_F(FIBQueryExecTest, LockConflictIsRaisedWithoutRetry) {
    auto second = test::Connect(Database());
    TFIBTransaction other;
    other.SetMainDatabase(second.get());
    for (TFIBTransaction* tr : {&t, &other}) tr->TRParams().SetText("read_committed\nrec_version\nnowait");
    t.ExecSQLImmediate("UPDATE LICZNIK SET N = N WHERE ID = 1");
    TFIBQuery q2;
    q2.SetTransaction(&other);
    q2.SelectSQL().SetText("UPDATE LICZNIK SET N = 5 WHERE ID = 1");
    int executions = 0;
    const test::ScopedHook hook(q2.BeforeExecute, [&](platform::TDataSet&) { ++executions; });
    test::LogCapture log;
    try {
        q2.ExecQuery();
        FAIL();
    } catch (const EFIBInterBaseError& e) {
        EXPECT_TRUE(e.IsLockConflict()) << e.Message();
    }
    EXPECT_EQ(executions, 1);
    EXPECT_FALSE(log.Contains("Błąd Execute"));
    q2.SetTransaction(nullptr);
    other.Rollback();
    second->Close();
}

TEST_F(FIBQueryExecTest, ServerErrorsOfOpen) {
    const struct {
        const char* sql;
        long code;
        int sqlCode;
    } cases[] = {
        {"SELECT FROM WHERE", 335544569, -104},
        {"SELECT * FROM NIE_MA_TAKIEJ", 335544569, -204},
    };
    for (const auto& c : cases) {
        q.SelectSQL().SetText(c.sql);
        try {
            q.Open();
            FAIL() << c.sql;
        } catch (const EFIBInterBaseError& e) {
            EXPECT_EQ(e.IBErrorCode(), c.code) << c.sql;
            EXPECT_EQ(e.SQLCode(), c.sqlCode) << c.sql;
            EXPECT_EQ(e.RaiserName(), "") << c.sql;
        }
        EXPECT_FALSE(q.Active());
    }
    q.SelectSQL().SetText("SELECT * FROM NIE_MA_TAKIEJ");
    try {
        q.Open();
        FAIL() << "opened an unknown table";
    } catch (const EFIBInterBaseError& e) {
        EXPECT_TRUE(e.HasCode(335544580)) << e.Message();  // isc_dsql_relation_err
        EXPECT_NE(e.Message().find("NIE_MA_TAKIEJ"), std::string::npos);
        EXPECT_EQ(e.SQLText(), "SELECT * FROM NIE_MA_TAKIEJ\r\n");
    }
}

// Whoever opens the query, through the dataset base too, takes the query's one open path:
// textual parameters go in first, and a statement without result set is executed.
TEST_F(FIBQueryExecTest, OpeningThroughTheDataSetBaseTakesTheQuerysPath) {
    platform::TDataSet& base = q;
    q.SelectSQL().SetText("SELECT :kol AS W FROM LICZNIK WHERE ID = 1");
    q.ParamByName("!kol").SetAsString("A");
    base.Open();
    ASSERT_TRUE(q.Active());
    EXPECT_EQ(q.FBN("W").AsString(), "a");
    base.Close();
    q.ParamByName("!kol").SetAsString("ID");
    base.SetActive(true);
    ASSERT_TRUE(q.Active());
    EXPECT_EQ(q.FBN("W").AsString(), "1");
    base.Close();

    q.SelectSQL().SetText("UPDATE LICZNIK SET N = N + 1 WHERE ID = 1");
    const int before = Counter();
    test::LogCapture log;
    base.Open();
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(Counter(), before + 1);
    EXPECT_FALSE(log.Contains("błąd 308"));
}

// Prepare takes the text Open would run: the textual parameters substituted.
TEST_F(FIBQueryExecTest, PrepareSubstitutesTheTextualParameters) {
    q.SelectSQL().SetText("SELECT COUNT(*) FROM :tabela");
    q.ParamByName("!tabela").SetAsString("LICZNIK");
    q.Prepare();
    EXPECT_TRUE(q.Prepared());
    EXPECT_EQ(q.ExecutedSQL(), "SELECT COUNT(*) FROM LICZNIK\r\n");
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(q.Fields()[0]->AsInteger(), 1);
}

// An INSERT the server ran is never run again, whatever fails after it.
TEST_F(FIBQueryExecTest, FailureAfterTheStatementRanDoesNotRunItAgain) {
    q.SelectSQL().SetText("INSERT INTO WPISY (ID) VALUES (:ID)");
    q.ParamByName("ID").SetAsInteger(42);
    const test::ScopedHook hook(q.AfterExecute, [](platform::TDataSet&) { throw platform::Exception("po wykonaniu"); });
    EXPECT_THROW(q.ExecQuery(), platform::Exception);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM WPISY WHERE ID = 42"), 1);
}

// A query moved to a transaction of another connection prepares its statement there.
TEST_F(FIBQueryExecTest, StatementIsPreparedOnTheConnectionOfItsTransaction) {
    auto second = test::Connect(Database());
    TFIBTransaction other;
    other.SetMainDatabase(second.get());
    const auto connectionOf = [](TFIBTransaction& tx) {
        TFIBQuery read;
        read.SetTransaction(&tx);
        read.SelectSQL().SetText("SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
        read.Open();
        return read.Fields()[0]->AsInteger();
    };
    const int firstId = connectionOf(t);
    const int secondId = connectionOf(other);
    ASSERT_NE(firstId, secondId);
    q.SelectSQL().SetText("SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(q.Fields()[0]->AsInteger(), firstId);
    q.SetTransaction(&other);
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(q.Fields()[0]->AsInteger(), secondId);
    q.SetTransaction(&t);
    other.Rollback();
    second->Close();
}

// The thread's last server code goes back to 0 with the next call that succeeds, and an
// error of the layer itself carries none: the error policy looks errors up by that code.
TEST_F(FIBQueryExecTest, ClientErrorAfterAServerErrorCarriesNoServerCode) {
    q.SelectSQL().SetText("SELECT * FROM NIE_MA_TAKIEJ");
    EXPECT_THROW(q.Open(), EFIBInterBaseError);
    EXPECT_NE(FIBLastErrorCode(), 0);
    db->Close();
    try {
        q.Open();
        FAIL() << "opened on a closed connection";
    } catch (const EFIBClientError& e) {
        EXPECT_EQ(e.Kind(), TFIBClientErrorKind::NotConnected);
        EXPECT_EQ(e.IBErrorCode(), 0);
    }
    db->Open();
    q.SelectSQL().SetText("SELECT * FROM NIE_MA_TAKIEJ");
    EXPECT_THROW(q.Open(), EFIBInterBaseError);
    q.SelectSQL().SetText("SELECT 1 FROM RDB$DATABASE");
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(FIBLastErrorCode(), 0);
}

TEST_F(FIBQueryExecTest, QueryWithoutTransactionMakesItsOwnOnFirmaDatabase) {
    TFIBQuery own;
    own.SelectSQL().SetText("SELECT COUNT(*) FROM LICZNIK");
    test::LogCapture log;
    ASSERT_TRUE(own.Open());
    EXPECT_TRUE(log.Contains("Uwaga!! Błąd programisty! FIBQuery nie ma ustawionej transakcji!"));
    ASSERT_NE(own.Transaction(), nullptr);
    EXPECT_EQ(own.Transaction()->MainDatabase(), db.get());
    EXPECT_TRUE(own.Transaction()->IsReadOnly());
    EXPECT_EQ(own.Transaction()->Owner(), &own);
    EXPECT_EQ(own.Fields()[0]->AsInteger(), 1);
    own.Close();
    own.Transaction()->Rollback();
}

TEST_F(FIBQueryExecTest, PrepareUsesTheConnectionsDefaultTransaction) {
    TFIBTransaction fallback;
    db->SetDefaultTransaction(&fallback);
    TFIBQuery plain;
    plain.SetDatabase(db.get());
    plain.SelectSQL().SetText("SELECT 1 FROM RDB$DATABASE");
    plain.Prepare();
    EXPECT_TRUE(plain.Prepared());
    EXPECT_EQ(plain.Transaction(), &fallback);
    plain.UnPrepare();
    fallback.Rollback();
    db->SetDefaultTransaction(nullptr);
}

TEST_F(FIBQueryExecTest, ParamExistAndCreation) {
    q.SelectSQL().SetText("SELECT * FROM LICZNIK WHERE ID = :ID AND N > :N");
    int index = -1;
    EXPECT_TRUE(q.ParamExist("n", index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(q.ParamExist("X", index));
    q.ParamByName("X").SetAsInteger(1);
    EXPECT_TRUE(q.ParamExist("X", index));
    EXPECT_EQ(q.CommandKindText(), "CommandKind = skSelect");
    EXPECT_FALSE(q.CanInsert());
    q.InsertSQL().SetText("INSERT INTO LICZNIK (ID) VALUES (:ID)");
    EXPECT_TRUE(q.CanInsert());
    EXPECT_FALSE(q.CanEdit());
    EXPECT_EQ(q.SQLs().InsertSQL().Text(), q.InsertSQL().Text());
}

}  // namespace
}  // namespace kv
