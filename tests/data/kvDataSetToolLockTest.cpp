// The dataset tool's row lock and post retries against the private test server, with a second
// attachment holding the row: attempts and waits, the repeat question naming the holder, a
// commit by the holder in read committed and in snapshot, the log line, a removed row, keys of
// one text column and of several columns, and one run with the real waits.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "data/kvDataSetTool.h"
#include "data/kvDbActivity.h"
#include "data/kvSQL.h"
#include "db/DbErrorHandling.h"
#include "db/access/FIBError.h"
#include "db/kvTransaction.h"
#include "platform/core/Cursor.h"
#include "platform/core/Exceptions.h"
#include "tests/data/PolicyTestSupport.h"

namespace kv {
namespace {

class ToolLockTest : public test::DatabaseSuite {
protected:
    // The error window is recorded, never shown.
    std::shared_ptr<test::RecordingPresenter> window = std::make_shared<test::RecordingPresenter>();
    test::PresenterScope windowScope{window};

    static void SetUpTestSuite() {
        DatabaseSuite::SetUpTestSuite();
        Database().Execute("CREATE TABLE TOWARY (ID INTEGER NOT NULL PRIMARY KEY, NAZWA VARCHAR(30), CENA INTEGER)");
        Database().Execute("CREATE TABLE KODY (KOD VARCHAR(10) NOT NULL PRIMARY KEY, OPIS VARCHAR(30))");
        Database().Execute(
            "CREATE TABLE POZYCJE (ID_A INTEGER NOT NULL, ID_B VARCHAR(5) NOT NULL, ILOSC INTEGER, "
            "PRIMARY KEY (ID_A, ID_B))");
    }
    void SetUp() override {
        Database().Execute("DELETE FROM TOWARY");
        Database().Execute("INSERT INTO TOWARY VALUES (1, 'Alfa', 10)");
        Database().Execute("INSERT INTO TOWARY VALUES (2, 'Beta', 20)");
        Database().Execute("DELETE FROM KODY");
        Database().Execute("INSERT INTO KODY VALUES ('ABC', 'pierwszy')");
        Database().Execute("INSERT INTO KODY VALUES ('X''Y', 'drugi')");
        Database().Execute("DELETE FROM POZYCJE");
        Database().Execute("INSERT INTO POZYCJE VALUES (1, 'a', 5)");
        Database().Execute("INSERT INTO POZYCJE VALUES (1, 'b', 6)");
        db = test::ConnectKv(Database());
        transaction = std::make_unique<TkvTransaction>();
        transaction->SetMainDatabase(db.get());
        query = std::make_unique<test::TTestQuery>();
        query->SetTransaction(transaction.get());
        query->Compose("ID, NAZWA, CENA", "TOWARY", "ID", "ID");
        query->UpdateSQL().SetText("update TOWARY set NAZWA = :NAZWA, CENA = :CENA where ID = :OLD_ID");
        tool = std::make_unique<TkvDataSetTool>(*query, query.get());
        tool->SetSleep([this](std::chrono::milliseconds span) {
            EXPECT_EQ(span, std::chrono::milliseconds(500));
            ++waits;
            if (onWait) onWait(waits);
        });
    }
    void TearDown() override {
        tool.reset();
        query.reset();
        transaction.reset();
        db->Close();
        // Every way out of an operation puts the indicator and the cursor back.
        EXPECT_EQ(DbActivity(), daNone);
        EXPECT_EQ(platform::ScreenCursor(), platform::CursorShape::Default);
    }

    void OpenOn(int id) {
        ASSERT_TRUE(tool->kvOpen());
        ASSERT_TRUE(query->Locate("ID", platform::TVariant(id)));
    }
    // The value of a column of a row as another attachment sees it after the test's changes.
    std::string OnServer(const std::string& sql) {
        return test::SeenFromOutside(Database(), sql);
    }

    std::unique_ptr<TkvDatabase> db;
    std::unique_ptr<TkvTransaction> transaction;
    std::unique_ptr<test::TTestQuery> query;
    std::unique_ptr<TkvDataSetTool> tool;
    int waits = 0;
    std::function<void(int)> onWait;
};

// ---- retries of a row held by another attachment --------------------------------------------

struct LockCase {
    const char* name;
    const char* options;
    std::vector<bool> answers;
    int waits;       // between the attempts
    int questions;   // repeat questions asked
    bool aborts;     // the call ends with the silent abort
};
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class ToolLockRetryTest : public ToolLockTest, public ::testing::WithParamInterface<LockCase> {};

// 10 attempts (9 waits) before the question, 30 with "+c"; "yes" gives a new series that starts
// from 0 (11 more attempts, each after a wait); "-e" asks nothing; without "-a" the end is the
// silent abort.
TEST_P(ToolLockRetryTest, RetriesThenAsksNamingTheHolder) {
    const LockCase& c = GetParam();
    test::LockHolder holder(Database());
    holder.Hold("update TOWARY set CENA = CENA where ID = 1");
    const auto [holderTransaction, holderProcess] = holder.TransactionAndProcess();
    test::ScopedScriptedMessages messages;
    messages->answers.assign(c.answers.begin(), c.answers.end());
    test::LogCapture log;
    OpenOn(1);

    bool result = true;
    bool aborted = false;
    try {
        result = tool->kvEdit(c.options);
    } catch (const platform::EAbort&) {
        aborted = true;
    }

    EXPECT_EQ(aborted, c.aborts);
    if (!c.aborts) EXPECT_FALSE(result);
    EXPECT_EQ(waits, c.waits);
    ASSERT_EQ(static_cast<int>(messages->questions.size()), c.questions);
    for (const std::string& question : messages->questions) {
        EXPECT_EQ(question.rfind("Wiersz jest zablokowany przez innego użytkownika.\r\nTabela: \"TOWARY\".\r\n", 0), 0u)
            << question;
        EXPECT_NE(question.find("Proces: " + holderProcess + "\r\n"), std::string::npos) << question;
        EXPECT_TRUE(question.ends_with("\r\n\r\n Powtórzyć?")) << question;
    }
    EXPECT_TRUE(messages->infos.empty());
    // The log names the holder's transaction as the server numbers it.
    EXPECT_TRUE(log.Contains("TkvDataSetTool.LockRow: Blokada wiersza przez inną transakcję (innego użytkownika)\r\n"
                             "Tabela: TOWARY\r\nParametr ID1 = 1\r\n"));
    EXPECT_TRUE(log.Contains("Transaction id: " + std::to_string(holderTransaction) + "\r\nProces: " + holderProcess));
    // kvEdit enters edit mode whatever the lock gave, unless the call was aborted.
    EXPECT_EQ(query->State(), c.aborts ? platform::dsBrowse : platform::dsEdit);
}

INSTANTIATE_TEST_SUITE_P(
    Options, ToolLockRetryTest,
    ::testing::Values(LockCase{"NoAborts", "", {false}, 9, 1, true},
                      LockCase{"NoWithDashA", "-a", {false}, 9, 1, false},
                      LockCase{"ThirtyWithPlusC", "+c-a", {false}, 29, 1, false},
                      LockCase{"YesStartsAnotherSeries", "-a", {true, false}, 9 + 11, 2, false},
                      LockCase{"DashEAsksNothing", "-e-a", {}, 9, 0, false},
                      LockCase{"DashEStillAborts", "-e", {}, 9, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The holder commits at the third wait: read committed then gets the row, snapshot keeps
// meeting the newer version until the series ends at the question.
struct IsolationCase {
    const char* name;
    TkvTransIsolation isolation;
    bool locked;
    int waits;
    int questions;
};
void PrintTo(const IsolationCase& c, std::ostream* os) { *os << c.name; }

class ToolLockIsolationTest : public ToolLockTest, public ::testing::WithParamInterface<IsolationCase> {};

TEST_P(ToolLockIsolationTest, HolderCommitsDuringTheSeries) {
    const IsolationCase& c = GetParam();
    transaction->SetTransIsolation(c.isolation);
    test::LockHolder holder(Database());
    holder.Hold("update TOWARY set NAZWA = 'Nowa' where ID = 1");
    test::ScopedScriptedMessages messages;
    OpenOn(1);
    onWait = [&](int n) {
        if (n == 3) holder.Commit();
    };

    EXPECT_EQ(tool->kvLockRow("-a", llRetry), c.locked);
    EXPECT_EQ(waits, c.waits);
    EXPECT_EQ(static_cast<int>(messages->questions.size()), c.questions);
}

INSTANTIATE_TEST_SUITE_P(Isolation, ToolLockIsolationTest,
                         ::testing::Values(IsolationCase{"ReadCommitted", tiReadCommitted, true, 3, 0},
                                           IsolationCase{"Snapshot", tiSnapshot, false, 9, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolLockTest, WithoutRetriesShowsTheLockTextOnceOrTheCallersMessage) {
    test::LockHolder holder(Database());
    holder.Hold("update TOWARY set CENA = CENA where ID = 1");
    test::ScopedScriptedMessages messages;
    OpenOn(1);

    EXPECT_FALSE(tool->kvLockRow("-a", llOnce));
    EXPECT_FALSE(tool->kvLockRow("-a", llOnce, "Dokument jest edytowany."));
    EXPECT_FALSE(tool->kvLockRow("-a-e", llOnce));

    EXPECT_EQ(waits, 0);
    EXPECT_TRUE(messages->questions.empty());
    ASSERT_EQ(messages->infos.size(), 2u);
    EXPECT_EQ(messages->infos[0].rfind("Wiersz jest zablokowany przez innego użytkownika.\r\nTabela: \"TOWARY\".", 0), 0u);
    EXPECT_FALSE(messages->infos[0].ends_with("Powtórzyć?"));
    EXPECT_EQ(messages->infos[1], "Dokument jest edytowany.");
}

// The real 500 ms waits, only checked to be there (at least 9 of them between 10 attempts).
TEST_F(ToolLockTest, RealWaitsBetweenAttempts) {
    tool->SetSleep({});
    test::LockHolder holder(Database());
    holder.Hold("update TOWARY set CENA = CENA where ID = 1");
    test::ScopedScriptedMessages messages;
    OpenOn(1);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(tool->kvLockRow("-a-e", llRetry));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 9 * std::chrono::milliseconds(500));
}

// ---- a removed row ---------------------------------------------------------------------------

TEST_F(ToolLockTest, RemovedRowShowsTheRemovedMessage) {
    for (const char* options : {"", "-a"}) {
        SCOPED_TRACE(options);
        Database().Execute("UPDATE OR INSERT INTO TOWARY VALUES (1, 'Alfa', 10)");
        test::ScopedScriptedMessages messages;
        OpenOn(1);
        Database().Execute("DELETE FROM TOWARY WHERE ID = 1");

        bool aborted = false;
        try {
            EXPECT_FALSE(tool->kvLockRow(options, llRetry));
        } catch (const platform::EAbort&) {
            aborted = true;
        }
        EXPECT_EQ(aborted, std::string(options).empty());
        ASSERT_EQ(messages->infos.size(), 1u);
        EXPECT_EQ(messages->infos[0], "Wiersz został usunięty przez innego użytkownika.\r\nTabela: \"TOWARY\"");
        EXPECT_EQ(waits, 0);
        transaction->Rollback();
        query->Close();
    }
}

// ---- what the lock holds ---------------------------------------------------------------------

struct KeyCase {
    const char* name;
    const char* select;
    const char* table;
    const char* idColumns;
    const char* locateFields;
    platform::TVariant locateValues;
    const char* sameRow;   // an update of the locked row by another attachment
    const char* otherRow;  // an update of another row
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class ToolLockKeyTest : public ToolLockTest, public ::testing::WithParamInterface<KeyCase> {};

// The key is bound by its own type: a text key is not forced through a 64-bit integer, an
// apostrophe in it needs no quoting, and each column of a key of several is bound alone.
TEST_P(ToolLockKeyTest, LockedRowRefusesAnotherAttachment) {
    const KeyCase& c = GetParam();
    query->Compose(c.select, c.table, c.idColumns);
    ASSERT_TRUE(tool->kvOpen());
    ASSERT_TRUE(query->Locate(c.locateFields, c.locateValues));

    ASSERT_TRUE(tool->kvLockRow("-a-e", llOnce));

    test::LockHolder other(Database());
    try {
        other.Hold(c.sameRow);
        ADD_FAILURE() << "the locked row was changed by another attachment";
    } catch (const EFIBInterBaseError& e) {
        EXPECT_TRUE(e.IsLockConflict()) << e.what();
    }
    EXPECT_NO_THROW(other.Hold(c.otherRow));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ToolLockKeyTest,
    ::testing::Values(
        KeyCase{"Integer", "ID, NAZWA", "TOWARY", "ID", "ID", platform::TVariant(2),
                "update TOWARY set NAZWA = 'x' where ID = 2", "update TOWARY set NAZWA = 'x' where ID = 1"},
        KeyCase{"Text", "KOD, OPIS", "KODY", "KOD", "KOD", platform::TVariant("X'Y"),
                "update KODY set OPIS = 'x' where KOD = 'X''Y'", "update KODY set OPIS = 'x' where KOD = 'ABC'"},
        KeyCase{"TwoColumns", "ID_A, ID_B, ILOSC", "POZYCJE", "ID_A;ID_B", "ID_A;ID_B",
                platform::VarArrayOf({1, "b"}), "update POZYCJE set ILOSC = 0 where ID_A = 1 and ID_B = 'b'",
                "update POZYCJE set ILOSC = 0 where ID_A = 1 and ID_B = 'a'"}),
    [](const auto& info) { return std::string(info.param.name); });

// One statement per tool, reused; a query that moves to another table gets a new one.
TEST_F(ToolLockTest, LockStatementIsReusedUntilTheTableChanges) {
    OpenOn(1);
    ASSERT_TRUE(tool->kvLockRow("-a-e", llOnce));
    const TkvSQL* first = tool->LockQuery();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(query->Locate("ID", platform::TVariant(2)));
    ASSERT_TRUE(tool->kvLockRow("-a-e", llOnce));
    EXPECT_EQ(tool->LockQuery(), first);

    query->Close();
    query->Compose("KOD, OPIS", "KODY", "KOD");
    ASSERT_TRUE(tool->kvOpen());
    ASSERT_TRUE(tool->kvLockRow("-a-e", llOnce));
    EXPECT_NE(tool->LockQuery()->SelectSQL().Text().find("update KODY set KOD=KOD where"), std::string::npos);
}

TEST_F(ToolLockTest, DashLLocksNothing) {
    OpenOn(1);
    EXPECT_TRUE(tool->kvEdit("-l"));
    EXPECT_EQ(query->State(), platform::dsEdit);
    EXPECT_EQ(tool->LockQuery(), nullptr);
}

// ---- post retries ----------------------------------------------------------------------------

struct PostCase {
    const char* name;
    const char* options;
    std::vector<bool> answers;
    int waits;
    int questions;
    bool aborts;
};
void PrintTo(const PostCase& c, std::ostream* os) { *os << c.name; }

class ToolPostRetryTest : public ToolLockTest, public ::testing::WithParamInterface<PostCase> {};

// A post meeting another attachment's lock is tried again after each of 10 waits (30 with
// "+c"), then "resLOCKROWPOW" asks; "yes" starts again from 0.
TEST_P(ToolPostRetryTest, RetriesThenAsks) {
    const PostCase& c = GetParam();
    test::LockHolder holder(Database());
    holder.Hold("update TOWARY set CENA = CENA where ID = 1");
    test::ScopedScriptedMessages messages;
    messages->answers.assign(c.answers.begin(), c.answers.end());
    OpenOn(1);
    ASSERT_TRUE(tool->kvEdit("-l"));
    query->FBN("CENA").SetAsInteger(77);

    bool result = true;
    bool aborted = false;
    try {
        result = tool->kvPost(c.options);
    } catch (const platform::EAbort&) {
        aborted = true;
    }

    EXPECT_EQ(aborted, c.aborts);
    if (!c.aborts) EXPECT_FALSE(result);
    EXPECT_EQ(waits, c.waits);
    ASSERT_EQ(static_cast<int>(messages->questions.size()), c.questions);
    for (const std::string& question : messages->questions)
        EXPECT_EQ(question,
                  "Podczas próby zapisu wiersza wystąpiła blokada jednego z powiązanych wierszy przez innego "
                  "użytkownika.\r\nTabela: \"TOWARY\". Powtórzyć?");
    EXPECT_EQ(OnServer("select CENA from TOWARY where ID = 1"), "10");
}

INSTANTIATE_TEST_SUITE_P(Options, ToolPostRetryTest,
                         ::testing::Values(PostCase{"NoAborts", "", {false}, 10, 1, true},
                                           PostCase{"NoWithDashA", "-a", {false}, 10, 1, false},
                                           PostCase{"ThirtyWithPlusC", "+c-a", {false}, 30, 1, false},
                                           PostCase{"YesStartsAnotherSeries", "-a", {true, false}, 20, 2, false},
                                           PostCase{"DashEAsksNothing", "-e-a", {}, 10, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// With nobody at the screen (a verbose logger) the repeat question is not put to anybody: the
// answer is "no" and the question goes to the log.
TEST_F(ToolLockTest, ServerModeAnswersNoAndLogsTheQuestion) {
    test::LockHolder holder(Database());
    holder.Hold("update TOWARY set CENA = CENA where ID = 1");
    test::ScopedScriptedMessages messages;
    test::LogCapture log;
    log.Verbose = true;
    // A verbose logger alone would choose the mode without windows, which asks nothing.
    const TkvDbErrorHandlingScope interactive(htOknoIAbort);
    OpenOn(1);
    ASSERT_TRUE(tool->kvEdit("-l"));
    query->FBN("CENA").SetAsInteger(77);

    EXPECT_FALSE(tool->kvPost("-a"));

    EXPECT_EQ(waits, 10);
    EXPECT_TRUE(messages->questions.empty());
    const std::string logged =
        "Wykryto blokadę wiersza z wyświetlaniem okienka z pytaniem do użytownika w trybie serwerowym !!\n\r"
        "Odpowiedź z okienka zostanie przestawiona na przerwanie opercji!\n\rOryginalna treść pytania : "
        "Podczas próby zapisu wiersza wystąpiła blokada jednego z powiązanych wierszy przez innego "
        "użytkownika.\r\nTabela: \"TOWARY\". Powtórzyć?";
    bool found = false;
    for (const auto& line : log.lines)
        if (line.text == logged) found = line.level == 0;
    EXPECT_TRUE(found);
}

TEST_F(ToolLockTest, PostGoesThroughOnceTheHolderCommits) {
    test::LockHolder holder(Database());
    holder.Hold("update TOWARY set NAZWA = NAZWA where ID = 1");
    OpenOn(1);
    ASSERT_TRUE(tool->kvEdit("-l"));
    query->FBN("CENA").SetAsInteger(77);
    onWait = [&](int n) {
        if (n == 2) holder.Commit();
    };

    EXPECT_TRUE(tool->kvPost("-a"));
    EXPECT_EQ(waits, 2);
    transaction->Commit();
    EXPECT_EQ(OnServer("select CENA from TOWARY where ID = 1"), "77");
}

}  // namespace
}  // namespace kv
