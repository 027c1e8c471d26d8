// TFIBQuery's refresh against the private test server: the single row through RefreshSQL,
// the whole result when there is none or it finds nothing, and Resync's override.

#include <gtest/gtest.h>

#include "db/access/FIBDatabase.h"
#include "db/access/FIBError.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "tests/db/access/AccessTestSupport.h"

namespace kv {
namespace {

class FIBQueryRefreshTest : public test::DatabaseSuite {
protected:
    static void SetUpTestSuite() {
        DatabaseSuite::SetUpTestSuite();
        Database().Execute("CREATE TABLE ODSW (ID INTEGER NOT NULL PRIMARY KEY, NAZWA VARCHAR(40), OPIS BLOB SUB_TYPE TEXT)");
    }
    void SetUp() override {
        Database().Execute("DELETE FROM ODSW");
        Database().Execute("INSERT INTO ODSW VALUES (1, 'jeden', 'stary opis')");
        Database().Execute("INSERT INTO ODSW VALUES (2, 'dwa', NULL)");
        db = test::Connect(Database());
        t.SetMainDatabase(db.get());
        t.SetIsolation(TxIsolation::ReadCommitted);
        q.SetTransaction(&t);
        q.SelectSQL().SetText("SELECT ID, NAZWA, OPIS FROM ODSW WHERE ID >= :MINID ORDER BY ID");
        q.ParamByName("MINID").SetAsInteger(1);
    }
    void TearDown() override {
        q.Close();
        if (t.Active()) t.Rollback();
        db->Close();
    }
    std::string Names() {
        std::string names;
        for (q.First(); !q.Eof(); q.Next()) names += q.FBN("NAZWA").AsString() + ";";
        return names;
    }

    std::unique_ptr<TFIBDatabase> db;
    TFIBTransaction t;
    TFIBQuery q;
};

TEST_F(FIBQueryRefreshTest, EmptyRefreshSQLReReadsTheWholeResult) {
    ASSERT_TRUE(q.Open());
    q.Next();
    Database().Execute("UPDATE ODSW SET NAZWA='dwa bis' WHERE ID=2");
    Database().Execute("INSERT INTO ODSW VALUES (3, 'trzy', NULL)");
    q.Refresh();
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_EQ(q.FBN("NAZWA").AsString(), "dwa bis");
    EXPECT_EQ(Names(), "jeden;dwa bis;trzy;");
}

TEST_F(FIBQueryRefreshTest, RefreshSQLReReadsOnlyTheActiveRowWithItsBlob) {
    q.RefreshSQL().SetText("SELECT ID, NAZWA, OPIS FROM ODSW WHERE ID = :ID AND ID >= :MINID");
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(q.FBN("OPIS").AsString(), "stary opis");
    Database().Execute("UPDATE ODSW SET NAZWA='jeden bis', OPIS='nowy opis żółć' WHERE ID=1");
    Database().Execute("UPDATE ODSW SET NAZWA='dwa bis' WHERE ID=2");
    Database().Execute("INSERT INTO ODSW VALUES (3, 'trzy', NULL)");
    ASSERT_TRUE(q.kvRefreshOneRow());
    EXPECT_FALSE(q.kvActiveRowFeched());
    EXPECT_EQ(q.FBN("OPIS").AsString(), "nowy opis żółć");
    EXPECT_EQ(Names(), "jeden bis;dwa;");  // the other rows as they were loaded
}

// A refresh text that finds nothing (the row is gone) or fails falls back to the full one.
TEST_F(FIBQueryRefreshTest, RefreshSQLThatFindsNothingOrFailsGivesTheFullRefresh) {
    for (const char* text : {"SELECT ID, NAZWA, OPIS FROM ODSW WHERE ID = :ID", "SELECT NIEMA FROM ODSW"}) {
        SCOPED_TRACE(text);
        if (std::string_view(text).find("NIEMA") != std::string_view::npos) {
            TearDown();
            SetUp();
        }
        q.RefreshSQL().SetText(text);
        ASSERT_TRUE(q.Open());
        Database().Execute("DELETE FROM ODSW WHERE ID=1");
        EXPECT_FALSE(q.kvRefreshOneRow());
        q.Refresh();
        EXPECT_EQ(Names(), "dwa;");
    }
}

// A refresh while cached changes wait for ApplyUpdates would take the rows the journal names
// from under it: it is refused and leaves rows and journal as they were, so the change still
// reaches the server.
TEST_F(FIBQueryRefreshTest, RefreshWithPendingCachedUpdatesIsRefusedAndChangesNothing) {
    q.UpdateSQL().SetText("UPDATE ODSW SET NAZWA=:NAZWA WHERE ID=:OLD_ID");
    q.SetCachedUpdates(true);
    for (const char* refreshSql : {"", "SELECT ID, NAZWA, OPIS FROM ODSW WHERE ID = :ID"}) {
        SCOPED_TRACE(refreshSql);
        q.RefreshSQL().SetText(refreshSql);
        ASSERT_TRUE(q.Open());
        q.Edit();
        q.FBN("NAZWA").SetAsString("zmiana");
        q.Post();
        EXPECT_THROW(q.Refresh(), EFIBClientError);
        EXPECT_FALSE(q.kvRefreshOneRow());
        EXPECT_EQ(q.FBN("NAZWA").AsString(), "zmiana");
        EXPECT_EQ(q.ChangeCount(), 1);
        q.ApplyUpdates();
        q.CommitUpdates();
        q.Close();
        t.Commit();
        auto other = test::Connect(Database());
        TFIBTransaction tx;
        tx.SetMainDatabase(other.get());
        TFIBQuery read;
        read.SetTransaction(&tx);
        read.SelectSQL().SetText("SELECT NAZWA FROM ODSW WHERE ID = 1");
        ASSERT_TRUE(read.Open());
        EXPECT_EQ(read.FBN("NAZWA").AsString(), "zmiana");
        read.Close();
        tx.Rollback();
        Database().Execute("UPDATE ODSW SET NAZWA='jeden' WHERE ID=1");
    }
}

TEST_F(FIBQueryRefreshTest, ResyncOverrideSwallowsOneResync) {
    ASSERT_TRUE(q.Open());
    int changes = 0;
    // Removed at the end of the test, also when it fails: the fixture's Close would otherwise
    // notify a listener whose counter is gone.
    struct Listener {
        TFIBQuery& query;
        int id;
        ~Listener() { query.RemoveDataListener(id); }
    } listener{q, q.AddDataListener([&](platform::TDataEvent event, platform::TField*) {
        changes += event == platform::deDataSetChange;
    })};
    q.SetResyncOverride(true);
    q.Resync();
    EXPECT_EQ(changes, 0);
    q.Resync();
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace kv
