// The query component when the server takes something away: the attachment ended by an
// administrator in the middle of a fetch, a row held by another attachment while posting, and a
// SELECT text changed by hand between two opens.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/kvQuery.h"
#include "db/kvGlobals.h"
#include "db/kvTransaction.h"
#include "tests/data/PolicyTestSupport.h"

namespace kv {
namespace {

// Long rows, far more than the client library and the socket buffers hold ahead of the reader.
constexpr int kRows = 20000;

class QueryLossTest : public test::DatabaseSuite {
protected:
    static void SetUpTestSuite() {
        DatabaseSuite::SetUpTestSuite();
        Database().Execute("CREATE TABLE WIELE (ID INTEGER NOT NULL PRIMARY KEY, NAZWA VARCHAR(400))");
        Database().Execute(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(kRows) +
            ") DO BEGIN INSERT INTO WIELE VALUES (:I, RPAD('wiersz ' || :I, 400, '.')); I = I + 1; END END");
    }
    void SetUp() override {
        Database().Execute("UPDATE WIELE SET NAZWA = 'wiersz ' || ID WHERE ID = 2");
        db = test::ConnectKv(Database());
        transaction = std::make_unique<TkvTransaction>();
        transaction->SetMainDatabase(db.get());
        previousDb = DefaultDatabase;
        previousTx = DefaultTransaction;
        DefaultDatabase = db.get();
        DefaultTransaction = transaction.get();
    }
    void TearDown() override {
        DefaultDatabase = previousDb;
        DefaultTransaction = previousTx;
        if (transaction->Active()) transaction->Rollback();
        transaction.reset();
        db->Close();
    }

    std::unique_ptr<TkvQuery> Wiele() {
        auto query = TkvQuery::Create();
        query->SetIdColumns("ID");
        query->SetPrimaryTableName("WIELE");
        query->SqlSet("ID, NAZWA", "WIELE", "", "", "", "ID", "", "", "");
        return query;
    }
    // Rows from the current one to the end; `failed` tells whether a move raised.
    static int CountToTheEnd(TkvQuery& query, bool& failed) {
        int rows = 0;
        failed = false;
        try {
            do ++rows;
            while (query.kvNext(""));
        } catch (const std::exception&) {
            failed = true;
        }
        return rows;
    }

    std::shared_ptr<test::RecordingPresenter> window = std::make_shared<test::RecordingPresenter>();
    test::PresenterScope windowScope{window};
    test::ScopedScriptedMessages messages;
    std::unique_ptr<TkvDatabase> db;
    std::unique_ptr<TkvTransaction> transaction;
    TkvDatabase* previousDb = nullptr;
    TkvTransaction* previousTx = nullptr;
};

TEST_F(QueryLossTest, AttachmentEndedInTheMiddleOfAFetchRaisesAndTheQueryOpensAgain) {
    auto query = Wiele();
    ASSERT_TRUE(query->kvOpen(""));
    const std::int64_t attachment = transaction->PodajzQuery("CURRENT_CONNECTION", "RDB$DATABASE").AsInt64();
    Database().Execute("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = " + std::to_string(attachment));

    // What the client already holds may be read; the rest cannot come.
    bool failed = false;
    const int seen = CountToTheEnd(*query, failed);
    EXPECT_TRUE(failed) << "all " << seen << " rows arrived over an ended attachment";
    EXPECT_GE(seen, 1);
    EXPECT_LT(seen, kRows);

    // The component attaches again; the same query reads every row.
    query->kvClose("-a-e");
    ASSERT_TRUE(query->kvOpen(""));
    EXPECT_EQ(CountToTheEnd(*query, failed), kRows);
    EXPECT_FALSE(failed);
    EXPECT_NE(transaction->PodajzQuery("CURRENT_CONNECTION", "RDB$DATABASE").AsInt64(), attachment);
}

TEST_F(QueryLossTest, PostMeetingALockedRowFailsKeepsTheEditAndSucceedsOnceTheRowIsFree) {
    test::LockHolder holder(Database());
    holder.Hold("UPDATE WIELE SET NAZWA = 'u kogoś innego' WHERE ID = 2");

    auto query = Wiele();
    ASSERT_TRUE(query->kvOpen(""));
    query->CreateUpdateSql();
    ASSERT_TRUE(query->kvNext(""));
    ASSERT_EQ(query->FBN("ID").AsInteger(), 2);
    ASSERT_TRUE(query->kvEdit("-l"));  // no row lock at the edit: the post meets the holder
    query->FBN("NAZWA").SetAsString("poprawiona");

    // "-e": no question, the operation gives up after its retries; "-a": it answers false.
    EXPECT_FALSE(query->kvPost("-a-e"));
    EXPECT_TRUE(query->EditInsertState()) << "the user's change was thrown away";
    EXPECT_EQ(query->FBN("NAZWA").AsString(), "poprawiona");
    EXPECT_EQ(test::SeenFromOutside(Database(), "SELECT NAZWA FROM WIELE WHERE ID = 2"), "wiersz 2");

    holder.Commit();
    EXPECT_TRUE(query->kvPost("-a-e"));
    transaction->Commit();
    EXPECT_EQ(test::SeenFromOutside(Database(), "SELECT NAZWA FROM WIELE WHERE ID = 2"), "poprawiona");
}

TEST_F(QueryLossTest, SelectTextChangedByHandIsRunByTheNextOpenUntilAPartIsSet) {
    auto query = Wiele();
    query->SelectSQL().SetText("SELECT ID, NAZWA FROM WIELE WHERE ID = 7");
    ASSERT_TRUE(query->kvOpen(""));
    EXPECT_EQ(query->FBN("ID").AsInteger(), 7);
    EXPECT_FALSE(query->kvNext(""));
    query->kvClose("");

    // Setting a part composes the statement from the parts again.
    query->SetSqlWhereUser("ID <= 3");
    ASSERT_TRUE(query->kvOpen(""));
    bool failed = false;
    EXPECT_EQ(CountToTheEnd(*query, failed), 3);
}

}  // namespace
}  // namespace kv
