// TkvTransaction against the private test server: isolation levels as the server sees them,
// nesting of the kv operations, the guards, a commit the server refuses, and the one-value
// operations.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "db/BibIB.h"
#include "db/CacheQueryObject.h"
#include "db/access/FIBError.h"
#include "db/access/FIBQuery.h"
#include "db/kvDatabase.h"
#include "db/kvTransaction.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeGuard.h"
#include "tests/db/access/AccessTestSupport.h"

namespace kv {
namespace {

constexpr long kIscExcept = 335544517;  // a user exception (EXCEPTION in PSQL)

// The suite creates WPISY for counting committed inserts and TOWARY with five rows for value
// queries. It also adds a procedure and a commit trigger that raises E_ODMOWA when the
// transaction's ODMOWA context value is '1'. Each test gets a new connection and TkvTransaction,
// and WPISY is emptied on the suite connection.
class KvTransactionTest : public test::DatabaseSuite {
protected:
    static void SetUpTestSuite() {
        DatabaseSuite::SetUpTestSuite();
        Database().Execute("CREATE TABLE WPISY (ID INTEGER NOT NULL PRIMARY KEY)");
        Database().Execute("CREATE TABLE TOWARY (ID INTEGER NOT NULL PRIMARY KEY, NAZWA VARCHAR(20), CENA INTEGER)");
        for (const char* row : {"1, 'Alfa', 50", "2, 'Beta', 150", "3, 'Bravo', 80", "4, 'Gamma', 20", "5, 'Bis', 10"})
            Database().Execute(std::string("INSERT INTO TOWARY VALUES (") + row + ")");
        Database().Execute(
            "CREATE PROCEDURE DWA_RAZY (N INTEGER) RETURNS (X INTEGER, Y VARCHAR(5)) AS "
            "BEGIN X = 2 * N; Y = 'ok'; SUSPEND; END");
        Database().Execute("CREATE EXCEPTION E_ODMOWA 'Zatwierdzenie odrzucone'");
        // Refuses the commit of a transaction that asked for it.
        Database().Execute(
            "CREATE TRIGGER T_ODMOWA ON TRANSACTION COMMIT AS BEGIN "
            "IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'ODMOWA') = '1') THEN EXCEPTION E_ODMOWA; END");
    }
    void SetUp() override {
        db = test::Connect(Database());
        t = std::make_unique<TkvTransaction>();
        t->SetMainDatabase(db.get());
        Database().Execute("DELETE FROM WPISY");
    }
    void TearDown() override {
        // The transaction is destroyed before its database closes.
        t.reset();
        db->Close();
    }

    // Committed rows of WPISY, as another transaction sees them.
    int Visible() {
        // Uses a separate read-committed transaction on the same connection, so only rows
        // committed by t are counted.
        TFIBTransaction reader;
        reader.SetMainDatabase(db.get());
        reader.SetIsolation(TxIsolation::ReadCommitted);
        TFIBQuery count;
        count.SetTransaction(&reader);
        count.SelectSQL().SetText("SELECT COUNT(*) FROM WPISY");
        count.Open();
        return count.Fields()[0]->AsInteger();
    }
    // lastId keeps growing across cases, so inserted ids never repeat within a test.
    void Insert() { t->ExecSQLImmediate("INSERT INTO WPISY VALUES (" + std::to_string(++lastId) + ")"); }
    // Sets ODMOWA in t's USER_TRANSACTION context, so the trigger makes t's next real commit fail
    // with E_ODMOWA.
    void RefuseCommit() {
        t->ExecSQLImmediate(
            "EXECUTE BLOCK AS DECLARE X INTEGER; BEGIN X = RDB$SET_CONTEXT('USER_TRANSACTION', 'ODMOWA', '1'); END");
    }

    std::unique_ptr<TFIBDatabase> db;
    std::unique_ptr<TkvTransaction> t;
    int lastId = 0;
};

// ---- isolation -------------------------------------------------------------------------------

TEST_F(KvTransactionTest, IsolationLevelsAsTheServerRunsThem) {
    // MON$TRANSACTIONS: isolation 0 consistency, 1 concurrency, 2 read committed record
    // version; lock time-out -1 wait, 0 no wait. The table-stability levels set only the access
    // mode on the platform transaction and keep its isolation (read committed here).
    const struct {
        TkvTransIsolation level;
        const char* lines;
        std::optional<int> isolation;
        int readOnly;
        int lockTimeout;
    } cases[] = {
        {tiNone, "", 1, 0, -1},
        {tiSnapshot, "concurrency\r\nnowait\r\n", 1, 0, 0},
        {tiReadCommitted, "read_committed\r\nrec_version\r\nnowait\r\n", 2, 0, 0},
        {tiTableStabilityReadOnly, "read\r\nconsistency\r\n", std::nullopt, 1, -1},
        {tiTableStabilityReadWrite, "write\r\nconsistency\r\n", std::nullopt, 0, -1},
        {tiReadCommittedReadOnly, "read_committed\r\nrec_version\r\nnowait\r\nread\r\n", 2, 1, 0},
    };
    // Each level is set while idle and its lines checked. Then a real transaction starts and looks
    // itself up in MON$TRANSACTIONS by CURRENT_TRANSACTION. tiNone writes no lines, and the server
    // runs concurrency with wait. The table-stability rows leave isolation unchecked.
    for (const auto& c : cases) {
        const std::string name(TransIsolationName(c.level));
        t->SetTransIsolation(c.level);
        EXPECT_EQ(t->GetTransIsolation(), c.level);
        EXPECT_EQ(t->TRParams().Text(), c.lines) << name;
        ASSERT_TRUE(t->kvBeginTrans()) << name;
        const platform::TVariant row = t->PodajzQueryVar(
            "MON$ISOLATION_MODE, MON$READ_ONLY, MON$LOCK_TIMEOUT", "MON$TRANSACTIONS",
            "MON$TRANSACTION_ID = CURRENT_TRANSACTION");
        ASSERT_EQ(row.ArrayCount(), 3u) << name;
        if (c.isolation) {
            EXPECT_EQ(row[0].AsInteger(), *c.isolation) << name;
        }
        EXPECT_EQ(row[1].AsInteger(), c.readOnly) << name;
        EXPECT_EQ(row[2].AsInteger(), c.lockTimeout) << name;
        // Rolled back so the next level is set on an idle transaction, as the assertion test below
        // requires.
        ASSERT_TRUE(t->kvRollback()) << name;
    }
}

// A new TkvTransaction is read committed with three lines, rolls back on timeout, has both guards
// off and no times. Tag comes from a process-wide counter, so the next transaction gets the next
// number.
TEST_F(KvTransactionTest, NewTransactionIsReadCommittedAndRolledBackOnDisconnect) {
    EXPECT_EQ(t->GetTransIsolation(), tiReadCommitted);
    EXPECT_EQ(t->Params().Text(), "read_committed\r\nrec_version\r\nnowait\r\n");
    EXPECT_EQ(t->TimeoutAction(), TARollback);
    EXPECT_EQ(t->TPBMode(), tpbReadCommitted);
    EXPECT_FALSE(t->KontrolaCommit());
    EXPECT_FALSE(t->KontrolaTrans());
    EXPECT_EQ(t->DateTimeStart(), 0);
    EXPECT_EQ(t->DateTimeStop(), 0);
    // Tag: the process's sequence of transactions.
    TkvTransaction next;
    EXPECT_GE(t->Tag, 1);
    EXPECT_EQ(next.Tag, t->Tag + 1);
}

TEST_F(KvTransactionTest, ReadOnlyLinesAndAWriteRefused) {
    // SetAsReadOnly switches between tiReadCommitted and tiReadCommittedReadOnly by adding or
    // removing the "read" line.
    t->SetAsReadOnly(true);
    EXPECT_EQ(t->GetTransIsolation(), tiReadCommittedReadOnly);
    EXPECT_EQ(t->Params().Text(), "read_committed\r\nrec_version\r\nnowait\r\nread\r\n");
    EXPECT_TRUE(t->IsReadOnly());
    ASSERT_TRUE(t->kvBeginTrans());
    try {
        t->WykonajSQL("INSERT INTO WPISY VALUES (1)");
        ADD_FAILURE() << "a read-only transaction wrote";
    } catch (const EFIBInterBaseError& e) {
        EXPECT_TRUE(e.HasCode(335544361)) << e.what();  // attempted update during read-only transaction
    }
    ASSERT_TRUE(t->kvRollback());

    t->SetAsReadOnly(false);
    EXPECT_EQ(t->GetTransIsolation(), tiReadCommitted);
    EXPECT_FALSE(t->IsReadOnly());
    ASSERT_TRUE(t->kvBeginTrans());
    // WykonajSQL returns the number of rows affected.
    EXPECT_EQ(t->WykonajSQL("INSERT INTO WPISY VALUES (1)"), 1);
    ASSERT_TRUE(t->kvCommit());
    EXPECT_EQ(Visible(), 1);
}

// Changing isolation while active raises EAssertionFailed and keeps the level unchanged.
TEST_F(KvTransactionTest, IsolationOfARunningTransactionIsAnAssertion) {
    ASSERT_TRUE(t->kvBeginTrans());
    try {
        t->SetTransIsolation(tiSnapshot);
        ADD_FAILURE() << "no assertion";
    } catch (const platform::EAssertionFailed& e) {
        EXPECT_NE(std::string(e.what()).find("Call SetTransIsolation on active atransaction !!!"), std::string::npos);
    }
    EXPECT_EQ(t->GetTransIsolation(), tiReadCommitted);
    EXPECT_TRUE(t->kvRollback());
}

// ---- nesting -----------------------------------------------------------------------------------

enum class Op { Begin, Commit, Rollback, CommitRetaining, RollbackRetaining, Insert, RefuseCommit };

// One operation with its kv parameter string, the expected return value, then Active and CallCount
// afterwards.
struct Step {
    Op op;
    const char* param;
    bool result;
    bool active;
    int callCount;
    int visible;  // committed rows seen from outside afterwards
};

// CallCount tracks nesting. kvBeginTrans adds one unless "-c" is given, and a Begin that starts
// the transaction sets the count to 1, even from -1. A commit or rollback at a count above 1 takes
// its retaining form and counts down. At 1 or below it ends the transaction and still counts down,
// so "+b-c" at 0 ends at -1. On an idle transaction both return true and change nothing.
TEST_F(KvTransactionTest, NestingOfBeginCommitAndRollback) {
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"two begins, two commits: the first commits retaining",
         {{Op::Begin, "", true, true, 1, 0},
          {Op::Insert, "", true, true, 1, 0},
          {Op::Begin, "", true, true, 2, 0},
          {Op::Commit, "", true, true, 1, 1},
          {Op::Insert, "", true, true, 1, 1},
          {Op::Commit, "", true, false, 0, 2}}},
        {"-c on a running transaction leaves the count",
         {{Op::Begin, "", true, true, 1, 0},
          {Op::Begin, "-c", true, true, 1, 0},
          {Op::Insert, "", true, true, 1, 0},
          {Op::Commit, "", true, false, 0, 1}}},
        {"-c starts without counting; the commit still ends it",
         {{Op::Begin, "+b-c", true, true, 0, 0},
          {Op::Insert, "", true, true, 0, 0},
          {Op::Commit, "", true, false, -1, 1},
          {Op::Begin, "", true, true, 1, 1},
          {Op::Commit, "", true, false, 0, 1}}},
        {"never started: commit and rollback do nothing",
         {{Op::Commit, "", true, false, 0, 0}, {Op::Rollback, "", true, false, 0, 0}}},
        {"nested rollback rolls back retaining",
         {{Op::Begin, "", true, true, 1, 0},
          {Op::Insert, "", true, true, 1, 0},
          {Op::Begin, "", true, true, 2, 0},
          {Op::Insert, "", true, true, 2, 0},
          {Op::Rollback, "", true, true, 1, 0},
          {Op::Insert, "", true, true, 1, 0},
          {Op::Commit, "", true, false, 0, 1}}},
        {"retaining operations leave the count",
         {{Op::Begin, "", true, true, 1, 0},
          {Op::Insert, "", true, true, 1, 0},
          {Op::CommitRetaining, "", true, true, 1, 1},
          {Op::Insert, "", true, true, 1, 1},
          {Op::RollbackRetaining, "", true, true, 1, 1},
          {Op::Rollback, "", true, false, 0, 1}}},
        {"a refused commit counts down and stays open",
         {{Op::Begin, "", true, true, 1, 0},
          {Op::Insert, "", true, true, 1, 0},
          {Op::RefuseCommit, "", true, true, 1, 0},
          {Op::Commit, "-a-e", false, true, 0, 0},
          {Op::Rollback, "", true, false, -1, 0}}},
    };
    test::LogCapture log;  // the refused commit is logged; keep it out of the test's output
    for (const auto& c : cases) {
        Database().Execute("DELETE FROM WPISY");
        int index = 0;
        for (const Step& s : c.steps) {
            bool result = true;
            // Insert and RefuseCommit leave result true. All four expectations are checked after
            // every step, tagged with case name and step number.
            switch (s.op) {
                case Op::Begin: result = t->kvBeginTrans(s.param); break;
                case Op::Commit: result = t->kvCommit(s.param); break;
                case Op::Rollback: result = t->kvRollback(s.param); break;
                case Op::CommitRetaining: result = t->kvCommitRetaining(s.param); break;
                case Op::RollbackRetaining: result = t->kvRollbackRetaining(s.param); break;
                case Op::Insert: Insert(); break;
                case Op::RefuseCommit: RefuseCommit(); break;
            }
            const std::string where = std::string(c.name) + ", step " + std::to_string(++index);
            EXPECT_EQ(result, s.result) << where;
            EXPECT_EQ(t->Active(), s.active) << where;
            EXPECT_EQ(t->CallCount(), s.callCount) << where;
            EXPECT_EQ(Visible(), s.visible) << where;
        }
        // Each case ends with a fresh transaction, so a count below zero does not carry into the
        // next case.
        if (t->Active()) t->Rollback();
        t = std::make_unique<TkvTransaction>();
        t->SetMainDatabase(db.get());
    }
}

// With "-a-e" the refused commit returns false instead of raising. It stores the server's
// exception in both LastError and LastIbError, the same pointer, and logs it without the password.
// The count still drops and the transaction stays active.
TEST_F(KvTransactionTest, RefusedCommitFillsTheSlotsAndAbortsWithoutMinusA) {
    test::LogCapture log;
    ASSERT_TRUE(t->kvBeginTrans());
    RefuseCommit();
    EXPECT_FALSE(t->kvCommit("-a-e"));
    ASSERT_TRUE(t->LastError());
    EXPECT_EQ(t->LastIbError(), t->LastError());
    try {
        std::rethrow_exception(t->LastIbError());
    } catch (const EFIBInterBaseError& e) {
        EXPECT_TRUE(e.HasCode(kIscExcept)) << e.what();
        EXPECT_NE(std::string(e.what()).find("Zatwierdzenie odrzucone"), std::string::npos);
    }
    EXPECT_TRUE(log.Contains("Zatwierdzenie odrzucone"));
    EXPECT_FALSE(log.Contains(Database().Server().password));

    // Without "-a" the user's action ends with the silent abort.
    ASSERT_TRUE(t->kvBeginTrans());
    EXPECT_EQ(t->CallCount(), 1);
    // With "-e" alone the same failure raises EAbort after the count drops from 1 to 0.
    EXPECT_THROW(t->kvCommit("-e"), platform::EAbort);
    EXPECT_EQ(t->CallCount(), 0);
    EXPECT_TRUE(t->Active());
}

// With the connection closed, "-a" makes kvBeginTrans return false with no start time, a count of
// 0 and the error in LastError. Without it the call raises EAbort.
TEST_F(KvTransactionTest, FailedStartClearsTheStartTime) {
    test::LogCapture log;
    db->Close();
    EXPECT_FALSE(t->kvBeginTrans("-a"));
    EXPECT_EQ(t->DateTimeStart(), 0);
    EXPECT_FALSE(t->Active());
    EXPECT_EQ(t->CallCount(), 0);
    EXPECT_TRUE(t->LastError());
    EXPECT_THROW(t->kvBeginTrans(), platform::EAbort);
}

// onBeforeAction fires before each commit or rollback that does something, retaining forms
// included. Here: retaining commit gives saCommit, retaining rollback gives saRollback. The nested
// rollback at count 2 gives saRollback, and the final commit gives saCommit. DateTimeStop is set
// by the first retaining commit.
TEST_F(KvTransactionTest, BeforeActionAndTimes) {
    std::vector<TkvStopAction> seen;
    t->onBeforeAction = [&seen](TkvStopAction action) { seen.push_back(action); };
    const platform::TDateTime before = platform::Now();
    ASSERT_TRUE(t->kvBeginTrans());
    EXPECT_GE(t->DateTimeStart(), before);
    EXPECT_EQ(t->DateTimeStop(), 0);
    ASSERT_TRUE(t->kvCommitRetaining());
    EXPECT_GE(t->DateTimeStop(), t->DateTimeStart());
    ASSERT_TRUE(t->kvRollbackRetaining());
    ASSERT_TRUE(t->kvBeginTrans());  // running: the start time stays
    ASSERT_TRUE(t->kvRollback());
    ASSERT_TRUE(t->kvCommit());
    EXPECT_FALSE(t->Active());
    EXPECT_EQ(seen, (std::vector<TkvStopAction>{saCommit, saRollback, saRollback, saCommit}));
    ASSERT_TRUE(t->kvCommit());  // nothing to do: no notice
    EXPECT_EQ(seen.size(), 4u);
}

// ---- guards ----------------------------------------------------------------------------------

TEST_F(KvTransactionTest, GuardsRaiseStraightToTheCaller) {
    // For each guard setting and each of the five operations, a fresh transaction is started with
    // guards off. Then the guards are switched on and the operation tried. KontrolaCommit alone
    // refuses only commits, retaining or not, while KontrolaTrans refuses all five. A refusal is
    // an EFIBError with a fixed message, raised before CallCount changes.
    enum { Begin, Commit, CommitRetaining, Rollback, RollbackRetaining };
    const struct {
        bool kontrolaCommit;
        bool kontrolaTrans;
        bool refused[5];  // Begin, Commit, CommitRetaining, Rollback, RollbackRetaining
    } cases[] = {
        {true, false, {false, true, true, false, false}},
        {false, true, {true, true, true, true, true}},
        {true, true, {true, true, true, true, true}},
    };
    test::LogCapture log;
    for (const auto& c : cases) {
        for (int op = Begin; op <= RollbackRetaining; ++op) {
            t->SetKontrolaCommit(false);
            t->SetKontrolaTrans(false);
            ASSERT_TRUE(t->kvBeginTrans());
            t->SetKontrolaCommit(c.kontrolaCommit);
            t->SetKontrolaTrans(c.kontrolaTrans);
            const int countBefore = t->CallCount();
            try {
                switch (op) {
                    case Begin: t->kvBeginTrans(); break;
                    case Commit: t->kvCommit(); break;
                    case CommitRetaining: t->kvCommitRetaining(); break;
                    case Rollback: t->kvRollback(); break;
                    case RollbackRetaining: t->kvRollbackRetaining(); break;
                }
                EXPECT_FALSE(c.refused[op]) << "operation " << op << " passed the guard";
            } catch (const EFIBError& e) {
                EXPECT_TRUE(c.refused[op]) << "operation " << op;
                EXPECT_STREQ(e.what(), "Błąd kontroli transakcji");
                EXPECT_EQ(t->CallCount(), countBefore);
            }
            // The guards are turned off first, so the cleanup Rollback is not itself refused.
            t->SetKontrolaCommit(false);
            t->SetKontrolaTrans(false);
            if (t->Active()) t->Rollback();
            t = std::make_unique<TkvTransaction>();
            t->SetMainDatabase(db.get());
        }
    }
    EXPECT_TRUE(log.lines.empty());  // never handed to the error handling
}

// The IKVTransaction calls go straight to the transaction, so the guards set above do not stop
// them and CallCount stays 0. The retaining commit makes the first row visible, and the retaining
// rollback drops the second.
TEST_F(KvTransactionTest, TheInterfaceBypassesGuardsAndCounting) {
    t->SetKontrolaTrans(true);
    t->SetKontrolaCommit(true);
    IKVTransaction& it = *t;
    it.set_Name("Zakupy");
    EXPECT_EQ(it.get_Name(), "Zakupy");
    it.StartTransaction();
    EXPECT_TRUE(it.GetActive());
    Insert();
    it.CommitRetaining();
    EXPECT_EQ(Visible(), 1);
    Insert();
    it.RollbackRetaining();
    it.Commit();
    EXPECT_FALSE(it.GetActive());
    EXPECT_EQ(Visible(), 1);
    it.StartTransaction();
    it.Rollback();
    EXPECT_FALSE(it.GetActive());
    EXPECT_EQ(t->CallCount(), 0);
}

// ---- life ------------------------------------------------------------------------------------

TEST_F(KvTransactionTest, CreateTransactionUsesTheDefaultDatabaseAndFreeingClearsTheDefault) {
    // CreateTransaction attaches the new transaction to DefaultDatabase and the given owner.
    // Deleting the transaction held in DefaultTransaction resets that global to nullptr.
    // ScopedValue restores both globals afterwards.
    TkvDatabase connection;
    const platform::ScopedValue<TkvDatabase*> defaultDatabase(DefaultDatabase, &connection);
    const platform::ScopedValue<TkvTransaction*> defaultTransaction(DefaultTransaction, nullptr);
    platform::TComponent owner;
    TkvTransaction* created = TkvTransaction::CreateTransaction(&owner);
    EXPECT_EQ(created->MainDatabase(), &connection);
    EXPECT_EQ(created->Owner(), &owner);
    DefaultTransaction = created;
    delete created;
    EXPECT_EQ(DefaultTransaction, nullptr);
}

// A cache object as the transaction sees it: a switch and its queries.
class CacheObject : public ICacheQueryObject {
public:
    bool on = true;
    std::vector<std::unique_ptr<TFIBQuery>> queries;
    bool CacheQueryOn() const override { return on; }
    std::vector<std::unique_ptr<TFIBQuery>>& CacheQueryList() override { return queries; }
};

// Freeing a transaction frees, from each registered object whose switch is on, the queries bound
// to it, open or not. Queries bound to other transactions stay. Registering twice counts once and
// a removed object is skipped. switchedOff was off when added, so it was not registered, and
// switching it on later changes nothing.
TEST_F(KvTransactionTest, FreedTransactionFreesTheCachedQueriesRunningInIt) {
    TkvTransaction other;
    other.SetMainDatabase(db.get());
    CacheObject registered, switchedOff, removed;
    switchedOff.on = false;
    auto add = [](CacheObject& object, TFIBTransaction& on, bool open) {
        auto q = std::make_unique<TFIBQuery>();
        q->SetTransaction(&on);
        q->SelectSQL().SetText("SELECT ID FROM TOWARY");
        if (open) q->Open();
        object.queries.push_back(std::move(q));
    };
    add(registered, *t, true);
    add(registered, other, true);
    add(registered, *t, false);
    add(switchedOff, *t, false);
    add(removed, *t, false);
    TFIBQuery* survivor = registered.queries[1].get();
    t->AddToCacheQueryList(&registered);
    t->AddToCacheQueryList(&registered);  // once
    t->AddToCacheQueryList(&switchedOff);
    t->AddToCacheQueryList(&removed);
    t->DelFromCacheQuerylist(&removed);
    switchedOff.on = true;  // it was never registered
    t.reset();
    ASSERT_EQ(registered.queries.size(), 1u);
    EXPECT_EQ(registered.queries[0].get(), survivor);
    EXPECT_TRUE(survivor->Active());
    EXPECT_EQ(switchedOff.queries.size(), 1u);
    EXPECT_EQ(removed.queries.size(), 1u);
    t = std::make_unique<TkvTransaction>();
}

// ---- one-value operations --------------------------------------------------------------------

TEST_F(KvTransactionTest, OneValueOperations) {
    // TOWARY: 1 Alfa 50, 2 Beta 150, 3 Bravo 80, 4 Gamma 20, 5 Bis 10.
    EXPECT_EQ(t->PodajzQuery("NAZWA", "TOWARY", "ID > 1", "CENA < 100", "NAZWA STARTING WITH 'B'", "ID", "DESC")
                  .AsString(),
              "Bis");
    // From these calls: after field and table come three conditions, an ORDER BY field and
    // direction, a GROUP BY expression and a plan. Empty ones are dropped. With no filter the sum
    // is 50+150+80+20+10 = 310. The first call keeps Bravo and Bis, and ID DESC puts Bis first.
    EXPECT_EQ(t->PodajzQuery("SUM(CENA)", "TOWARY", "", "", "", "", "", "", "").AsInteger(), 310);
    EXPECT_EQ(t->PodajzQuery("NAZWA", "TOWARY", "ID = 1", "", "", "", "", "", "(TOWARY NATURAL)")
                  .AsString(),
              "Alfa");
    // No matching row gives a null value, not an error.
    EXPECT_TRUE(t->PodajzQuery("NAZWA", "TOWARY", "ID = 99").IsNull());
    // Groups by the first letter: A 1, B 3, G 1; the largest first.
    EXPECT_EQ(t->PodajzQuery("COUNT(*)", "TOWARY", "", "", "", "1", "DESC", "SUBSTRING(NAZWA FROM 1 FOR 1)")
                  .AsInteger(),
              3);

    // Output field, procedure and input list: DWA_RAZY(21) gives X = 2 * 21 = 42.
    const platform::TVariant procedure = t->PodajzProcedury("X", "DWA_RAZY", "21");
    EXPECT_EQ(procedure.AsInteger(), 42);

    // The query is left open for the caller, and only the non-empty condition becomes a WHERE
    // clause. CENA > 40 keeps Alfa, Beta and Bravo, and NAZWA DESC puts Bravo first.
    TFIBQuery& tmp = t->PodajzQueryTmp("ID, NAZWA", "TOWARY", "", "", "CENA > 40", "NAZWA", "DESC");
    EXPECT_TRUE(tmp.Active());
    EXPECT_EQ(tmp.SelectSQL().Text(),
              "SELECT ID, NAZWA\r\nFROM TOWARY\r\nWHERE\r\n(CENA > 40)\r\nORDER BY NAZWA DESC\r\n");
    EXPECT_EQ(tmp.Fields()[1]->AsString(), "Bravo");

    // One flat array of the listed fields from the first row. With no row it still holds one null
    // per field.
    const platform::TVariant row = t->PodajzQueryVar("ID, NAZWA, CENA", "TOWARY", "ID = 2");
    ASSERT_EQ(row.ArrayCount(), 3u);
    EXPECT_EQ(row[0].AsInteger(), 2);
    EXPECT_EQ(row[1].AsString(), "Beta");
    EXPECT_EQ(row[2].AsInteger(), 150);
    const platform::TVariant none = t->PodajzQueryVar("ID, NAZWA", "TOWARY", "ID = 99");
    ASSERT_EQ(none.ArrayCount(), 2u);
    EXPECT_TRUE(none[0].IsNull());
    EXPECT_TRUE(none[1].IsNull());

    // With true, every row as an array inside an array. With false, only the first row as a flat
    // array, so ordered by price Bis (10) comes first.
    const platform::TVariant all = t->GetFromQueryVar("SELECT ID, NAZWA FROM TOWARY ORDER BY ID", true);
    ASSERT_EQ(all.ArrayCount(), 5u);
    EXPECT_EQ(all[4][0].AsInteger(), 5);
    EXPECT_EQ(all[4][1].AsString(), "Bis");
    EXPECT_EQ(all[0][1].AsString(), "Alfa");
    const platform::TVariant first = t->GetFromQueryVar("SELECT NAZWA, CENA FROM TOWARY ORDER BY CENA", false);
    ASSERT_EQ(first.ArrayCount(), 2u);
    EXPECT_EQ(first[0].AsString(), "Bis");
    EXPECT_EQ(t->DataSets().size(), 1u);  // only the reusable query is left attached
}

// Query errors reach the caller as EFIBInterBaseError without filling LastError or writing an
// "Error:" log line. Prices below 60 are Alfa 50, Gamma 20 and Bis 10, so three rows are copied.
TEST_F(KvTransactionTest, QueryErrorsPassThroughUnhandled) {
    test::LogCapture log;
    EXPECT_THROW(t->PodajzQuery("X", "NIE_MA_TAKIEJ"), EFIBInterBaseError);
    EXPECT_THROW(t->WykonajSQL("UPDATE NIE_MA_TAKIEJ SET X = 1"), EFIBInterBaseError);
    EXPECT_FALSE(t->LastError());
    for (const auto& line : log.lines) EXPECT_NE(line.text.rfind("Error:", 0), 0u) << line.text;
    // The statement's text is cleared after a failure as after success.
    EXPECT_EQ(t->WykonajSQL("INSERT INTO WPISY SELECT ID FROM TOWARY WHERE CENA < 60"), 3);
    EXPECT_EQ(t->WykonajSQL("DELETE FROM WPISY WHERE ID > 100"), 0);
    t->Commit();
    EXPECT_EQ(Visible(), 3);
}

TEST_F(KvTransactionTest, ServerTimeInMinutes) {
    // The server's own minute, read before and after, bounds the answer.
    auto serverMinute = [this] {
        TkvTransaction reader;
        reader.SetMainDatabase(db.get());
        return reader
            .PodajzQuery("DATEADD(CAST(-1000 * EXTRACT(SECOND FROM CURRENT_TIMESTAMP) AS INTEGER) MILLISECOND "
                         "TO CURRENT_TIMESTAMP)",
                         "RDB$DATABASE")
            .AsDateTime();
    };
    const platform::TDateTime before = serverMinute();
    // On an idle transaction, GetTimeFromServerMinuty starts its own transaction, truncates to the
    // minute and rolls back.
    const platform::TDateTime minute = t->GetTimeFromServerMinuty();
    const platform::TDateTime after = serverMinute();
    EXPECT_GE(minute, before - 1e-9);
    EXPECT_LE(minute, after + 1e-9);
    const platform::DateTimeParts parts = platform::DecodeDateTime(minute);
    EXPECT_EQ(parts.second, 0);
    EXPECT_EQ(parts.millisecond, 0);
    EXPECT_FALSE(t->Active());  // started for the question and rolled back

    ASSERT_TRUE(t->kvBeginTrans());
    // GetTimeFromServer returns the exact time and leaves a running transaction and its count as
    // they were.
    const platform::TDateTime exact = t->GetTimeFromServer();
    EXPECT_GE(exact, before - 1e-9);
    EXPECT_TRUE(t->Active());  // a running transaction is left running
    EXPECT_EQ(t->CallCount(), 1);
    EXPECT_TRUE(t->kvCommit());
}

// ---- diagnostics -----------------------------------------------------------------------------

std::string ReadFile(const std::string& path) {
    // Read in binary, so the CRLF pairs reach the exact comparisons unchanged.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// open is owned by frame, which is owned by form, giving "TkvTransaction --- TComponent". closed
// is owned by form directly, and ownerless has no owner. With true only active queries are
// written, their select and refresh texts each in <SQL> blocks. With false closed appears too, its
// password masked, and the ownerless query never does.
TEST_F(KvTransactionTest, SqlObjectStateNamesOwnersAndTexts) {
    const std::string path = ::testing::TempDir() + "kv_sql_state.txt";
    // Removes the file however the test ends.
    const platform::ScopeExit removeFile([&path] { std::remove(path.c_str()); });
    platform::TComponent form;
    auto* frame = new TkvTransaction(&form);  // any owner with an owner of its own
    auto* open = new TFIBQuery(frame);
    open->SetTransaction(t.get());
    open->SelectSQL().SetText("SELECT ID FROM TOWARY");
    open->RefreshSQL().SetText("SELECT ID FROM TOWARY WHERE ID = :ID");
    auto* closed = new TFIBQuery(&form);
    closed->SetTransaction(t.get());
    closed->SelectSQL().SetText("ALTER USER JAN PASSWORD 'tajne'");
    TFIBQuery ownerless;
    ownerless.SetTransaction(t.get());
    ownerless.SelectSQL().SetText("SELECT 'bez właściciela' FROM RDB$DATABASE");
    open->Open();

    t->WriteSqlObjectState(path, true);
    EXPECT_EQ(ReadFile(path),
              "\r\n--------------------\r\nTkvTransaction --- TComponent!!!!!!!! ACTIVE !!!!!!!!!!"
              "\r\n<SQL>\r\nSELECT ID FROM TOWARY\r\n\r\n</SQL>"
              "\r\n<SQL>\r\nSELECT ID FROM TOWARY WHERE ID = :ID\r\n\r\n</SQL>\r\n");
    t->WriteSqlObjectState(path, false);
    const std::string all = ReadFile(path);
    EXPECT_NE(all.find("TComponent\r\n<SQL>\r\nALTER USER JAN PASSWORD '*****'"), std::string::npos) << all;
    EXPECT_EQ(all.find("tajne"), std::string::npos);
    EXPECT_EQ(all.find("bez właściciela"), std::string::npos);
    open->Close();
}

}  // namespace
}  // namespace kv
