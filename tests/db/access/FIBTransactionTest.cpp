// TFIBTransaction against the private test server: the ending operations and their
// datasets, the TPB that really reaches the server, lock conflicts and moving connections.

#include <gtest/gtest.h>

#include "db/access/FIBDatabase.h"
#include "db/access/FIBError.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "tests/db/access/AccessTestSupport.h"

namespace kv {
namespace {

class FIBTransactionTest : public test::DatabaseSuite {
protected:
    static void SetUpTestSuite() {
        DatabaseSuite::SetUpTestSuite();
        Database().Execute("CREATE TABLE KONTA (ID INTEGER NOT NULL PRIMARY KEY, SALDO NUMERIC(15,2))");
        Database().Execute("INSERT INTO KONTA VALUES (1, 10)");
    }
    void SetUp() override {
        db = test::Connect(Database());
        t.SetMainDatabase(db.get());
        q.SetTransaction(&t);
    }
    void TearDown() override {
        q.Close();
        if (t.Active()) t.Rollback();
        db->Close();
    }

    int Count(const std::string& where) {
        TFIBTransaction reader;
        reader.SetMainDatabase(db.get());
        TFIBQuery count;
        count.SetTransaction(&reader);
        count.SelectSQL().SetText("SELECT COUNT(*) FROM KONTA WHERE " + where);
        count.Open();
        return count.Fields()[0]->AsInteger();
    }

    std::unique_ptr<TFIBDatabase> db;
    TFIBTransaction t;
    TFIBQuery q;
};

TEST_F(FIBTransactionTest, EndingOperationsCloseTheDataSetsWhenInactive) {
    const struct {
        void (TFIBTransaction::*end)();
        bool stillActive;
    } cases[] = {{&TFIBTransaction::CommitRetaining, true},
                 {&TFIBTransaction::RollbackRetaining, true},
                 {&TFIBTransaction::Commit, false},
                 {&TFIBTransaction::Rollback, false}};
    for (const auto& c : cases) {
        q.SelectSQL().SetText("SELECT ID FROM KONTA");
        q.Open();
        ASSERT_TRUE(t.Active());
        (t.*c.end)();
        EXPECT_EQ(t.Active(), c.stillActive);
        EXPECT_EQ(q.Active(), c.stillActive);
        q.Close();
        if (t.Active()) t.Rollback();
    }
}

TEST_F(FIBTransactionTest, CommitKeepsRollbackDrops) {
    t.ExecSQLImmediate("INSERT INTO KONTA VALUES (100, 1)");
    t.Rollback();
    EXPECT_EQ(Count("ID = 100"), 0);
    t.ExecSQLImmediate("INSERT INTO KONTA VALUES (101, 1)");
    t.CommitRetaining();
    t.ExecSQLImmediate("INSERT INTO KONTA VALUES (102, 1)");
    t.Commit();
    EXPECT_EQ(Count("ID IN (101, 102)"), 2);
}

TEST_F(FIBTransactionTest, StartingAnActiveTransactionIsSwallowed) {
    test::LogCapture log;
    t.StartTransaction();
    t.ExecSQLImmediate("INSERT INTO KONTA VALUES (200, 1)");
    t.SetActive(true);  // logged, no effect: the insert stays in the same transaction
    EXPECT_TRUE(log.Contains("Otwieranie aktywnej transakcji !!!!"));
    EXPECT_EQ(log.lines.back().level, 100);
    EXPECT_NE(log.lines.back().text.find("FIBTransaction.cpp, line"), std::string::npos);
    t.Rollback();
    EXPECT_EQ(Count("ID = 200"), 0);
}

TEST_F(FIBTransactionTest, ReadOnlyReachesTheServer) {
    t.SetIsReadOnly(true);
    try {
        t.ExecSQLImmediate("UPDATE KONTA SET SALDO = 0");
        FAIL() << "a read-only transaction wrote";
    } catch (const EFIBInterBaseError& e) {
        EXPECT_EQ(e.IBErrorCode(), 335544361);  // attempted update during read-only transaction
    }
}

TEST_F(FIBTransactionTest, SyntaxErrorArrivesWithTheServersCodes) {
    try {
        t.ExecSQLImmediate("UPDATE KONTA SET SALDO = WHERE");
        FAIL();
    } catch (const EFIBInterBaseError& e) {
        EXPECT_EQ(e.IBErrorCode(), 335544569);
        EXPECT_EQ(e.SQLCode(), -104);
        EXPECT_NE(e.Message().find("Token unknown"), std::string::npos) << e.Message();
        EXPECT_EQ(e.SenderObj(), &t);
    }
}

// The suite's default TPB (read_committed, rec_version, nowait): a row another attachment
// changed and has not committed gives a lock conflict at once.
TEST_F(FIBTransactionTest, LockConflictBetweenTwoAttachmentsComesAtOnce) {
    auto second = test::Connect(Database());
    TFIBTransaction other;
    other.SetMainDatabase(second.get());
    for (TFIBTransaction* tr : {&t, &other}) {
        tr->SetIsolation(TxIsolation::ReadCommitted);
        tr->TRParams().SetText("read_committed\nrec_version\nnowait");
    }
    t.ExecSQLImmediate("UPDATE KONTA SET SALDO = 20 WHERE ID = 1");
    try {
        other.ExecSQLImmediate("UPDATE KONTA SET SALDO = 30 WHERE ID = 1");
        FAIL() << "no conflict";
    } catch (const EFIBInterBaseError& e) {
        EXPECT_TRUE(e.IsLockConflict()) << e.IBErrorCode();
        EXPECT_TRUE(e.HasCode(335544451) || e.HasCode(335544345)) << e.Message();
    }
    other.Rollback();
    second->Close();
}

TEST_F(FIBTransactionTest, MovingToAnotherConnectionTakesTheQueries) {
    auto second = test::Connect(Database());
    EXPECT_EQ(q.Database(), db.get());
    const int before = db->TransactionCount();
    t.SetMainDatabase(second.get());
    EXPECT_EQ(db->TransactionCount(), before - 1);
    EXPECT_EQ(second->Transactions(0), &t);
    EXPECT_EQ(q.Database(), second.get());
    q.SelectSQL().SetText("SELECT ID FROM KONTA");
    EXPECT_TRUE(q.Open());
    q.Close();
    t.Rollback();
    t.SetMainDatabase(db.get());
    second->Close();
}

// Freed before its queries, in either order: the query is closed and left without it, and its
// next use is a clear error, never a freed handle (this runs under the sanitizers too).
TEST_F(FIBTransactionTest, TransactionFreedBeforeItsQuery) {
    auto own = std::make_unique<TFIBTransaction>();
    own->SetMainDatabase(db.get());
    TFIBQuery query;
    query.SetTransaction(own.get());
    query.SelectSQL().SetText("SELECT ID FROM KONTA");
    ASSERT_TRUE(query.Open());
    own.reset();
    EXPECT_FALSE(query.Active());
    EXPECT_EQ(query.Transaction(), nullptr);
    // Without a transaction the query makes its own on "FirmaDatabase", which there is none of.
    EXPECT_THROW(query.Open(), EFIBClientError);
}

TEST_F(FIBTransactionTest, DatabaseFreedBeforeItsTransactionAndQuery) {
    auto other = test::Connect(Database());
    TFIBTransaction tx;
    tx.SetMainDatabase(other.get());
    TFIBQuery query;
    query.SetTransaction(&tx);
    query.SelectSQL().SetText("SELECT ID FROM KONTA");
    ASSERT_TRUE(query.Open());
    ASSERT_TRUE(tx.Active());
    other.reset();
    EXPECT_FALSE(query.Active());
    EXPECT_FALSE(tx.Active());
    EXPECT_EQ(tx.MainDatabase(), nullptr);
    EXPECT_THROW(query.Open(), EFIBClientError);
    EXPECT_THROW(tx.StartTransaction(), EFIBClientError);
}

}  // namespace
}  // namespace kv
