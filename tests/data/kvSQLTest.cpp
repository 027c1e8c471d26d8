// The statement holder TkvSQL and the update-statement holder TkvUpdateSQL against the private
// test server: options of a failing statement, the last-error copies, a statement attached
// only to a transaction, the activity indicator, and the holder's empty statements, Apply
// and Free.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/kvDbActivity.h"
#include "data/kvSQL.h"
#include "data/kvUpdateSQL.h"
#include "db/access/FIBError.h"
#include "db/kvTransaction.h"
#include "platform/core/Exceptions.h"
#include "tests/data/PolicyTestSupport.h"

namespace kv {
namespace {

class KvSQLTest : public test::DatabaseSuite {
protected:
    // The error window is recorded, never shown.
    std::shared_ptr<test::RecordingPresenter> window = std::make_shared<test::RecordingPresenter>();
    test::PresenterScope windowScope{window};

    static void SetUpTestSuite() {
        DatabaseSuite::SetUpTestSuite();
        Database().Execute("CREATE TABLE TOWARY (ID INTEGER NOT NULL PRIMARY KEY, NAZWA VARCHAR(30), CENA INTEGER)");
    }
    void SetUp() override {
        Database().Execute("DELETE FROM TOWARY");
        Database().Execute("INSERT INTO TOWARY VALUES (1, 'Alfa', 10)");
        Database().Execute("INSERT INTO TOWARY VALUES (2, 'Beta', 20)");
        db = test::ConnectKv(Database());
        transaction = std::make_unique<TkvTransaction>();
        transaction->SetMainDatabase(db.get());
    }
    void TearDown() override {
        transaction.reset();
        db->Close();
        EXPECT_EQ(DbActivity(), daNone);
    }
    std::string OnServer(const std::string& sql) {
        TFIBTransaction tx;
        tx.SetMainDatabase(db.get());
        TFIBQuery q;
        q.SetTransaction(&tx);
        q.SelectSQL().SetText(sql);
        q.Open();
        std::string value = q.IsEmpty() ? std::string("<none>") : q.Fields()[0]->AsString();
        q.Close();
        tx.Rollback();
        return value;
    }

    std::unique_ptr<TkvDatabase> db;
    std::unique_ptr<TkvTransaction> transaction;
};

// ---- TkvSQL ----------------------------------------------------------------------------------

// Attached only to a transaction, the statement runs on the transaction's connection, and the
// indicator shows 1 while it runs.
TEST_F(KvSQLTest, RunsOnTheTransactionsDatabaseWithTheIndicatorSet) {
    TkvSQL sql;
    sql.SetTransaction(transaction.get());
    sql.SelectSQL().SetText("update TOWARY set CENA = CENA + 1 where ID = :ID");
    sql.ParamByName("ID").SetAsInteger(2);
    TDbActivity during = daNone;
    sql.BeforeExecute = [&](platform::TDataSet&) { during = DbActivity(); };

    ASSERT_TRUE(sql.kvExecQuery("-a"));

    EXPECT_EQ(during, daExecute);
    EXPECT_EQ(sql.Database(), db.get());
    EXPECT_EQ(sql.RowsAffected(), 1);
    transaction->Commit();
    EXPECT_EQ(OnServer("select CENA from TOWARY where ID = 2"), "21");
}

// A failing statement with "-e" and "-a": false, nothing raised, the last error kept; the
// copies stay valid after the statement is gone, and a later success keeps them.
TEST_F(KvSQLTest, FailingStatementFillsTheLastErrors) {
    std::exception_ptr lastIbError;
    std::string lastErrorStr;
    {
        TkvSQL sql;
        sql.SetTransaction(transaction.get());
        sql.SelectSQL().SetText("update TOWARY set NIE_MA = 1");
        test::ScopedScriptedMessages messages;

        EXPECT_FALSE(sql.kvExecQuery("-e-a"));

        EXPECT_TRUE(messages->AllShown().empty());
        EXPECT_NE(sql.LastErrorStr().find("NIE_MA"), std::string::npos) << sql.LastErrorStr();
        ASSERT_TRUE(sql.LastIbError());
        EXPECT_EQ(sql.LastError(), sql.LastIbError());

        sql.SelectSQL().SetText("update TOWARY set CENA = 1 where ID = 1");
        EXPECT_TRUE(sql.kvExecSQL("-e-a"));
        EXPECT_NE(sql.LastErrorStr().find("NIE_MA"), std::string::npos);
        lastIbError = sql.LastIbError();
        lastErrorStr = sql.LastErrorStr();
    }
    try {
        std::rethrow_exception(lastIbError);
    } catch (const EFIBInterBaseError& e) {
        EXPECT_EQ(std::string(e.what()), lastErrorStr);
        EXPECT_NE(e.IBErrorCode(), 0);
    }
}

// Without "-a" the failure ends the caller's action.
TEST_F(KvSQLTest, FailureWithoutDashAAborts) {
    TkvSQL sql;
    sql.SetTransaction(transaction.get());
    sql.SelectSQL().SetText("select NIE_MA from TOWARY");
    EXPECT_THROW(sql.kvPrepare("-e"), platform::EAbort);
    EXPECT_FALSE(sql.kvPrepare("-e-a"));
    sql.SelectSQL().SetText("select ID from TOWARY");
    EXPECT_TRUE(sql.kvPrepare("-e-a"));
    EXPECT_TRUE(sql.kvClose("-e-a"));
}

// ---- TkvUpdateSQL ----------------------------------------------------------------------------

class KvUpdateSQLTest : public KvSQLTest {
protected:
    void SetUp() override {
        KvSQLTest::SetUp();
        query = std::make_unique<TpFIBDataSet>();
        query->SetTransaction(transaction.get());
        query->SelectSQL().SetText("select ID, NAZWA, CENA from TOWARY order by ID");
        query->InsertSQL().SetText("insert into TOWARY (ID, NAZWA, CENA) values (:ID, :NAZWA, :CENA)");
        query->UpdateSQL().SetText("update TOWARY set NAZWA = :NAZWA, CENA = :CENA where ID = :OLD_ID");
        query->DeleteSQL().SetText("delete from TOWARY where ID = :OLD_ID");
        query->RefreshSQL().SetText("select ID, NAZWA, CENA from TOWARY where ID = :ID");
    }
    void TearDown() override {
        query.reset();
        KvSQLTest::TearDown();
    }
    static bool SingleEmptyLine(const platform::TStringList& list) { return list.Count() == 1 && list[0].empty(); }

    std::unique_ptr<TpFIBDataSet> query;
};

TEST_F(KvUpdateSQLTest, NullApplyUpdatesEmptiesHolderAndBoundQuery) {
    TkvUpdateSQL holder;
    holder.InsertSQL().SetText("insert into X values (1)");
    holder.SetDataSetForUpdateSQL(query.get());
    EXPECT_EQ(holder.DataSetForUpdateSQL(), query.get());
    EXPECT_FALSE(holder.NullApllyUpdates());

    holder.SetNullApllyUpdates(true);

    for (TFIBQuery* dataSet : {static_cast<TFIBQuery*>(&holder), static_cast<TFIBQuery*>(query.get())}) {
        EXPECT_TRUE(SingleEmptyLine(dataSet->InsertSQL()));
        EXPECT_TRUE(SingleEmptyLine(dataSet->UpdateSQL()));
        EXPECT_TRUE(SingleEmptyLine(dataSet->DeleteSQL()));
    }
    EXPECT_FALSE(query->RefreshSQL().Text().empty());

    // Setting false again changes no statement; Apply does nothing while true.
    holder.SetNullApllyUpdates(true);
    ASSERT_TRUE(query->Open());
    holder.Apply(ukDelete);
    holder.SetNullApllyUpdates(false);
    EXPECT_TRUE(SingleEmptyLine(query->DeleteSQL()));
    EXPECT_EQ(OnServer("select count(*) from TOWARY"), "2");
}

// Apply runs the bound query's statement of that kind for its current row, bound as posting
// binds it.
TEST_F(KvUpdateSQLTest, ApplyRunsTheBoundQuerysStatementForTheCurrentRow) {
    TkvUpdateSQL holder;
    holder.SetDataSetForUpdateSQL(query.get());
    ASSERT_TRUE(query->Open());
    ASSERT_TRUE(query->Locate("ID", platform::TVariant(2)));

    holder.Apply(ukDelete);
    transaction->CommitRetaining();
    EXPECT_EQ(OnServer("select count(*) from TOWARY where ID = 2"), "0");
    EXPECT_EQ(OnServer("select count(*) from TOWARY"), "1");

    // The row is gone now: the same DELETE meets nothing.
    EXPECT_THROW(holder.Apply(ukDelete), platform::Exception);
}

TEST_F(KvUpdateSQLTest, ApplyUnboundIsAProgrammingError) {
    TkvUpdateSQL holder;
    EXPECT_THROW(holder.Apply(ukModify), platform::EAssertionFailed);
}

TEST_F(KvUpdateSQLTest, FreeDetachesTheBoundQuerysStatements) {
    auto* holder = new TkvUpdateSQL(query.get());  // a child of the query, as the query makes it
    holder->SetDataSetForUpdateSQL(query.get());

    TkvUpdateSQL::Free(holder);

    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(query->ComponentCount(), 0);
    EXPECT_TRUE(query->InsertSQL().Text().empty());
    EXPECT_TRUE(query->UpdateSQL().Text().empty());
    EXPECT_TRUE(query->DeleteSQL().Text().empty());
    EXPECT_FALSE(query->RefreshSQL().Text().empty());
    TkvUpdateSQL::Free(holder);  // a missing holder is ignored
}

// A query freed before its holder leaves the holder unbound, not dangling.
TEST_F(KvUpdateSQLTest, HolderForgetsAQueryThatGoesFirst) {
    TkvUpdateSQL holder;
    holder.SetDataSetForUpdateSQL(query.get());
    query.reset();
    EXPECT_EQ(holder.DataSetForUpdateSQL(), nullptr);
    EXPECT_THROW(holder.Apply(ukInsert), platform::EAssertionFailed);
}

}  // namespace
}  // namespace kv
