// TFIBQuery's editing against the private test server: posting, inserting and deleting
// through the update object, the key from its generator, and the failures a second
// attachment causes, each leaving a dataset that Cancel restores and a server untouched.

#include <gtest/gtest.h>

#include <functional>

#include "db/access/FIBDatabase.h"
#include "db/access/FIBError.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "platform/dataset/DbErrors.h"
#include "tests/db/access/AccessTestSupport.h"

namespace kv {
namespace {

using platform::TVariant;

// The suite's connection class, by the name the key generation looks for.
class TkvDatabase : public TFIBDatabase {
public:
    PLATFORM_COMPONENT_CLASS(TkvDatabase, TFIBDatabase)
    using TFIBDatabase::TFIBDatabase;
};

class FIBQueryEditTest : public test::DatabaseSuite {
protected:
    static void SetUpTestSuite() {
        DatabaseSuite::SetUpTestSuite();
        Database().Execute(
            "CREATE TABLE EDYCJA (ID INTEGER NOT NULL PRIMARY KEY, NAZWA VARCHAR(40) NOT NULL,"
            " KWOTA NUMERIC(15,2) CHECK (KWOTA >= 0), OPIS BLOB SUB_TYPE TEXT)");
        Database().Execute("CREATE SEQUENCE GEN_EDYCJA");
    }
    void SetUp() override {
        Database().Execute("DELETE FROM EDYCJA");
        Database().Execute("INSERT INTO EDYCJA VALUES (1, 'jeden', 10, 'Opis pierwszy ąę')");
        Database().Execute("INSERT INTO EDYCJA VALUES (2, 'dwa', 20, NULL)");
        db = std::make_unique<TkvDatabase>();
        test::SetLogin(*db, Database().Server(), Database().Path());
        db->Open();
        t.SetMainDatabase(db.get());
        t.SetIsolation(TxIsolation::ReadCommitted);
        t.TRParams().Clear();
        t.TRParams().Add("nowait");
        q.SetTransaction(&t);
        q.SelectSQL().SetText("SELECT ID, NAZWA, KWOTA, OPIS FROM EDYCJA ORDER BY ID");
        q.InsertSQL().SetText("INSERT INTO EDYCJA (ID, NAZWA, KWOTA, OPIS) VALUES (:ID, :NAZWA, :KWOTA, :OPIS)");
        q.UpdateSQL().SetText("UPDATE EDYCJA SET ID=:ID, NAZWA=:NAZWA, KWOTA=:KWOTA, OPIS=:OPIS WHERE ID=:OLD_ID");
        q.DeleteSQL().SetText("DELETE FROM EDYCJA WHERE ID=:OLD_ID");
    }
    void TearDown() override {
        q.Close();
        if (t.Active()) t.Rollback();
        SetGeneratorFunctions({});
        db->Close();
    }

    // What another attachment sees committed: "id|nazwa|kwota|opis" per row.
    static std::string ServerRows() {
        auto other = test::Connect(Database());
        TFIBTransaction tx;
        tx.SetMainDatabase(other.get());
        tx.SetIsolation(TxIsolation::ReadCommitted);
        TFIBQuery read;
        read.SetTransaction(&tx);
        read.SelectSQL().SetText("SELECT ID, NAZWA, KWOTA, OPIS FROM EDYCJA ORDER BY ID");
        read.Open();
        std::string rows;
        for (; !read.Eof(); read.Next())
            rows += read.FBN("ID").AsString() + "|" + read.FBN("NAZWA").AsString() + "|" +
                    read.FBN("KWOTA").AsString() + "|" + read.FBN("OPIS").AsString() + "\n";
        read.Close();
        tx.Rollback();
        return rows;
    }

    std::unique_ptr<TkvDatabase> db;
    TFIBTransaction t;
    TFIBQuery q;
};

TEST_F(FIBQueryEditTest, EditPostsThroughUpdateSQLWithTheOldKeyAndKeepsTheBlob) {
    ASSERT_TRUE(q.Open());
    q.Edit();
    q.FBN("ID").SetAsInteger(5);
    q.FBN("NAZWA").SetAsString("pięć");
    q.Post();
    EXPECT_EQ(q.State(), platform::dsBrowse);
    EXPECT_EQ(q.FBN("NAZWA").AsString(), "pięć");
    t.Commit();
    // The BLOB was never read before the edit: posting fetched it, so it went back intact.
    EXPECT_EQ(ServerRows(), "2|dwa|20|\n5|pięć|10|Opis pierwszy ąę\n");
}

TEST_F(FIBQueryEditTest, InsertAppendAndDeleteRunTheirTexts) {
    ASSERT_TRUE(q.Open());
    q.Append();
    q.FBN("ID").SetAsInteger(3);
    q.FBN("NAZWA").SetAsString("trzy");
    q.FBN("OPIS").SetAsString("nowy opis");
    q.Post();
    q.First();
    q.Insert();
    q.FBN("ID").SetAsInteger(4);
    q.FBN("NAZWA").SetAsString("cztery");
    q.FBN("KWOTA").SetAsString("1,5");
    q.Post();
    ASSERT_TRUE(q.Locate("ID", TVariant(2)));
    q.Delete();
    EXPECT_EQ(q.RecordCount(), 3);
    t.Commit();
    EXPECT_EQ(ServerRows(), "1|jeden|10|Opis pierwszy ąę\n3|trzy||nowy opis\n4|cztery|1,5|\n");
}

// A modify text that meets several rows is run as written; one that meets none is an error.
TEST_F(FIBQueryEditTest, ModifyTextMeetingSeveralRowsStillPosts) {
    q.UpdateSQL().SetText("UPDATE EDYCJA SET KWOTA = :KWOTA WHERE ID >= :OLD_ID");
    ASSERT_TRUE(q.Open());
    for (int round = 0; round < 2; ++round) {
        q.First();
        q.Edit();
        q.FBN("KWOTA").SetAsInteger(30 + round);
        q.Post();
    }
    t.Commit();
    EXPECT_EQ(ServerRows(), "1|jeden|31|Opis pierwszy ąę\n2|dwa|31|\n");
}

TEST_F(FIBQueryEditTest, CachedUpdatesRunTheTextsAtApply) {
    q.SetCachedUpdates(true);
    ASSERT_TRUE(q.Open());
    q.Edit();
    q.FBN("NAZWA").SetAsString("zmieniony");
    q.Post();
    q.Next();
    q.Delete();
    t.CommitRetaining();
    const std::string before = ServerRows();
    EXPECT_EQ(before, "1|jeden|10|Opis pierwszy ąę\n2|dwa|20|\n");
    q.ApplyUpdates();
    t.Commit();
    EXPECT_EQ(ServerRows(), "1|zmieniony|10|Opis pierwszy ąę\n");
}

TEST_F(FIBQueryEditTest, CanInsertEditDeleteNeedTextAndPermission) {
    TFIBQuery bare;
    EXPECT_FALSE(bare.CanInsert());
    EXPECT_FALSE(bare.CanEdit());
    EXPECT_FALSE(bare.CanDelete());
    EXPECT_TRUE(q.CanInsert() && q.CanEdit() && q.CanDelete());
    q.UpdateSQL().SetText("  \n");
    q.UpdateObject().EnableDelete = false;
    EXPECT_TRUE(q.CanInsert());
    EXPECT_FALSE(q.CanEdit());
    EXPECT_FALSE(q.CanDelete());
}

// The key from GEN_EDYCJA: only in insert state, for a null or -1 key, on the suite's
// connection class, with the host's functions installed; and before the required check.
TEST_F(FIBQueryEditTest, KeyFromGeneratorComesBeforeTheRequiredCheck) {
    struct Case {
        const char* name;
        bool functions;
        bool kvConnection;
        TVariant key;
        int expected;  // 0: the post fails on the required key
    };
    const Case cases[] = {
        {"null key filled", true, true, TVariant::Null(), 1000},
        {"-1 key filled", true, true, TVariant(-1), 1001},
        {"given key kept", true, true, TVariant(7), 7},
        {"no functions", false, true, TVariant::Null(), 0},
        {"other connection class", true, false, TVariant::Null(), 0},
    };
    std::int32_t next = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetGeneratorFunctions({});
        if (c.functions)
            SetGeneratorFunctions({[&](TFIBDatabase&, const std::string& table) {
                                       EXPECT_EQ(table, "EDYCJA");
                                       return next++;
                                   },
                                   [](TFIBDatabase&, const std::string&) -> std::int64_t { return -99; }});
        std::unique_ptr<TFIBDatabase> plain;
        if (!c.kvConnection) {
            plain = test::Connect(Database());
            t.SetMainDatabase(plain.get());
        } else {
            t.SetMainDatabase(db.get());
        }
        q.UpdateOptions() = {"EDYCJA", "ID", "GEN_EDYCJA", true};
        q.SetTransaction(&t);
        ASSERT_TRUE(q.Open());
        q.Append();
        if (!c.key.IsNull()) q.FBN("ID").SetAsVariant(c.key);
        q.FBN("NAZWA").SetAsString(c.name);
        if (c.expected != 0) {
            q.Post();
            EXPECT_EQ(q.FBN("ID").AsInteger(), c.expected);
        } else {
            try {
                q.Post();
                ADD_FAILURE() << "posted without a key";
            } catch (const platform::EDatabaseError& e) {
                EXPECT_STREQ(e.what(), "Field 'ID' must have a value");
            }
            EXPECT_EQ(q.State(), platform::dsInsert);
            q.Cancel();
        }
        q.Close();
        t.Rollback();
        t.SetMainDatabase(db.get());
    }
}

// Each failure: a clear error, the dataset still editing so that Cancel brings the row back,
// and nothing of the failed post on the server after our transaction commits.
TEST_F(FIBQueryEditTest, FailedPostsLeaveACancellableDatasetAndAnUntouchedServer) {
    auto other = test::Connect(Database());
    TFIBTransaction otherTx;
    otherTx.SetMainDatabase(other.get());
    otherTx.SetIsolation(TxIsolation::ReadCommitted);
    otherTx.TRParams().Add("nowait");

    struct Case {
        const char* name;
        std::function<void()> interfere;              // another attachment's doing
        std::function<void(TFIBQuery&)> change;       // our edit of row 1
        std::function<bool(const std::exception&)> expected;
        bool raisedWhileTyping;                       // the field refuses the value itself
    };
    const auto message = [](std::string_view text) {
        return [text](const std::exception& e) { return e.what() == std::string(text); };
    };
    const auto lockConflict = [](const std::exception& e) {
        const auto* fib = dynamic_cast<const EFIBInterBaseError*>(&e);
        return fib != nullptr && fib->IsLockConflict();
    };
    const auto serverError = [](const std::exception& e) {
        const auto* fib = dynamic_cast<const EFIBInterBaseError*>(&e);
        return fib != nullptr && !fib->IsLockConflict();
    };
    const auto rename = [](TFIBQuery& query) { query.FBN("NAZWA").SetAsString("nowa"); };
    const Case cases[] = {
        {"row deleted by another", [] { Database().Execute("DELETE FROM EDYCJA WHERE ID=1"); }, rename,
         message("Record not found or changed by another user"), false},
        {"row's key changed by another", [] { Database().Execute("UPDATE EDYCJA SET ID=11 WHERE ID=1"); }, rename,
         message("Record not found or changed by another user"), false},
        {"lock conflict", [&] { otherTx.ExecSQLImmediate("UPDATE EDYCJA SET NAZWA='zajęty' WHERE ID=1"); }, rename,
         lockConflict, false},
        {"check constraint", [] {}, [](TFIBQuery& query) { query.FBN("KWOTA").SetAsString("-5"); }, serverError,
         false},
        {"duplicate key", [] {}, [](TFIBQuery& query) { query.FBN("ID").SetAsInteger(2); }, serverError, false},
        {"required field null", [] {}, [](TFIBQuery& query) { query.FBN("NAZWA").Clear(); },
         message("Field 'NAZWA' must have a value"), false},
        {"invalid BCD text", [] {}, [](TFIBQuery& query) { query.FBN("KWOTA").SetAsString("12x"); },
         message("'12x' is not a valid floating point value for field 'KWOTA'"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        ASSERT_TRUE(q.Open());
        c.interfere();
        const std::string serverBefore = ServerRows();
        q.Edit();
        try {
            c.change(q);
            ASSERT_FALSE(c.raisedWhileTyping) << "the value was taken";
            q.Post();
            ADD_FAILURE() << "posted";
        } catch (const std::exception& e) {
            EXPECT_TRUE(c.expected(e)) << e.what();
        }
        EXPECT_EQ(q.State(), platform::dsEdit);
        q.Cancel();
        EXPECT_EQ(q.State(), platform::dsBrowse);
        EXPECT_EQ(q.FBN("NAZWA").AsString(), "jeden");
        t.Commit();
        if (otherTx.Active()) otherTx.Rollback();
        EXPECT_EQ(ServerRows(), serverBefore);
    }
    other->Close();
}

TEST_F(FIBQueryEditTest, FailedInsertLeavesTheRowForCancel) {
    ASSERT_TRUE(q.Open());
    q.Append();
    q.FBN("ID").SetAsInteger(1);  // taken
    q.FBN("NAZWA").SetAsString("duplikat");
    EXPECT_THROW(q.Post(), EFIBInterBaseError);
    EXPECT_EQ(q.State(), platform::dsInsert);
    q.Cancel();
    EXPECT_EQ(q.RecordCount(), 2);
    t.Commit();
    EXPECT_EQ(ServerRows(), "1|jeden|10|Opis pierwszy ąę\n2|dwa|20|\n");
}

// Each edit has its own old values, however the edit before it ended: row 1 goes from 'jeden'
// to 'dwa', then row 2 from 'dwa' to 'jeden' is a change from 'dwa' (a "+z" post or
// CzyJestZmiana comparing with a left-over 'jeden' would throw the change away).
TEST_F(FIBQueryEditTest, OldValueBelongsToOneEdit) {
    const struct {
        const char* name;
        std::function<void(TFIBQuery&)> endFirstEditOnRowTwo;
    } cases[] = {
        {"post", [](TFIBQuery& query) { query.Post(); query.Next(); }},
        {"cancel", [](TFIBQuery& query) { query.Cancel(); query.Next(); }},
        {"scroll", [](TFIBQuery& query) { query.Next(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(q.Open());
        q.Edit();
        q.FBN("NAZWA").SetAsString("dwa");
        EXPECT_EQ(q.FBN("NAZWA").OldValue().AsString(), "jeden");
        c.endFirstEditOnRowTwo(q);
        ASSERT_EQ(q.FBN("ID").AsInteger(), 2);
        q.Edit();
        q.FBN("NAZWA").SetAsString("jeden");
        EXPECT_EQ(q.FBN("NAZWA").OldValue().AsString(), "dwa");
        q.Cancel();
        q.Close();
        t.Rollback();
    }
}

TEST_F(FIBQueryEditTest, EditAfterAnAppendHasThePostedValueAsOldValue) {
    ASSERT_TRUE(q.Open());
    q.Append();
    q.FBN("ID").SetAsInteger(3);
    q.FBN("NAZWA").SetAsString("trzy");
    EXPECT_TRUE(q.FBN("NAZWA").OldValue().IsNull());
    q.Post();
    q.Edit();
    q.FBN("NAZWA").SetAsString("cztery");
    EXPECT_EQ(q.FBN("NAZWA").OldValue().AsString(), "trzy");
    q.Post();
    t.Commit();
    EXPECT_EQ(ServerRows(), "1|jeden|10|Opis pierwszy ąę\n2|dwa|20|\n3|cztery||\n");
}

// A modify text that fails carries its own text for the error window and log.
TEST_F(FIBQueryEditTest, FailedRowCommandCarriesItsText) {
    q.UpdateSQL().SetText("UPDATE EDYCJA SET KWOTA=:KWOTA WHERE ID=:OLD_ID");
    ASSERT_TRUE(q.Open());
    q.Edit();
    q.FBN("KWOTA").SetAsString("-5");
    try {
        q.Post();
        FAIL() << "posted against the check constraint";
    } catch (const EFIBInterBaseError& e) {
        EXPECT_EQ(e.SQLText(), "UPDATE EDYCJA SET KWOTA=:KWOTA WHERE ID=:OLD_ID\r\n");
    }
    q.Cancel();
}

}  // namespace
}  // namespace kv
