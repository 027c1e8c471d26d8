// A failing kvOpen, kvPost and kvExecQuery under every handling mode and option letter, against
// the private test server: the error window, the silent abort, EKvDbError or a plain false,
// with the failing object and statement in the window; and a lock or post conflict in the
// mode without windows.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "data/kvDataSetTool.h"
#include "data/kvSQL.h"
#include "db/DbErrorHandling.h"
#include "db/KvDbError.h"
#include "db/kvTransaction.h"
#include "platform/core/Exceptions.h"
#include "tests/data/PolicyTestSupport.h"

namespace kv {
namespace {

// The three ways a failing call can end: a caught platform::EAbort, a caught EKvDbError, or a
// false return with no exception.
enum class Outcome { Abort, KvDbError, False };

struct ModeCase {
    const char* name;
    TkvDbErrorHandlingType mode;
    const char* options;
    bool window;
    Outcome outcome;
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

// By the rows below, "-e" only suppresses the window in the window mode, and "-a" turns either
// mode's exception into a false return; the mode without windows never shows one. So Window with
// "" gives one window and the abort, while NoWindowDashE gives no window and EKvDbError.
const ModeCase kModeCases[] = {
    {"Window", htOknoIAbort, "", true, Outcome::Abort},
    {"WindowDashE", htOknoIAbort, "-e", false, Outcome::Abort},
    {"WindowDashA", htOknoIAbort, "-a", true, Outcome::False},
    {"WindowDashEDashA", htOknoIAbort, "-e-a", false, Outcome::False},
    {"NoWindow", htBezOkna, "", false, Outcome::KvDbError},
    {"NoWindowDashE", htBezOkna, "-e", false, Outcome::KvDbError},
    {"NoWindowDashA", htBezOkna, "-a", false, Outcome::False},
    {"NoWindowDashEDashA", htBezOkna, "-e-a", false, Outcome::False},
};

// One failing operation: what runs it and what the window names.
struct Operation {
    const char* name;
    const char* objectName;  // in the window's details
    const char* statement;   // a part of the statement text in the window's details
};
void PrintTo(const Operation& o, std::ostream* os) { *os << o.name; }

// objectName is what EKvDbError::ObjectClassName reports and what follows "Obiekt :" in the
// window. The two tool operations name the table, while the plain statement names its class.
const Operation kOperations[] = {
    {"kvOpen", "TOWARY", "NIE_MA"},
    {"kvPost", "TOWARY", "select ID, NAZWA from TOWARY"},
    {"kvExecQuery", "TkvSQL", "update TOWARY set NIE_MA = 1"},
};

// Combined with kModeCases, each of the 3 operations runs under all 8 mode rows, giving 24 cases.
class ToolModesTest : public test::DatabaseSuite,
                      public ::testing::WithParamInterface<std::tuple<Operation, ModeCase>> {
protected:
    std::shared_ptr<test::RecordingPresenter> window = std::make_shared<test::RecordingPresenter>();
    test::PresenterScope windowScope{window};

    static void SetUpTestSuite() {
        DatabaseSuite::SetUpTestSuite();
        Database().Execute("CREATE TABLE TOWARY (ID INTEGER NOT NULL PRIMARY KEY, NAZWA VARCHAR(30))");
        // Row 1 is inserted once for the whole suite. The kvPost case relies on it to collide on
        // the key.
        Database().Execute("INSERT INTO TOWARY VALUES (1, 'Alfa')");
    }
    void SetUp() override {
        db = test::ConnectKv(Database());
        transaction = std::make_unique<TkvTransaction>();
        transaction->SetMainDatabase(db.get());
        query = std::make_unique<test::TTestQuery>();
        query->SetTransaction(transaction.get());
        query->Compose("ID, NAZWA", "TOWARY", "ID");
        query->InsertSQL().SetText("insert into TOWARY (ID, NAZWA) values (:ID, :NAZWA)");
        tool = std::make_unique<TkvDataSetTool>(*query, query.get());
    }
    void TearDown() override {
        tool.reset();
        query.reset();
        transaction.reset();
        db->Close();
    }

    // Runs the operation so that it fails; its result.
    bool Run(const std::string& operation, const std::string& options) {
        // Recomposing with the nonexistent column NIE_MA makes the open's select fail on the
        // server.
        if (operation == "kvOpen") {
            query->Compose("ID, NIE_MA", "TOWARY", "ID");
            return tool->kvOpen(options);
        }
        if (operation == "kvPost") {
            EXPECT_TRUE(tool->kvOpen());
            EXPECT_TRUE(tool->kvAppend());
            // Appending a row with ID 1, which the suite already inserted, makes the insert break
            // the primary key when posted.
            query->FBN("ID").SetAsInteger(1);  // the key exists
            return tool->kvPost(options);
        }
        // sql is created only on this path. LastErrorStr uses its presence to decide whose error
        // text to read.
        sql = std::make_unique<TkvSQL>();
        sql->SetTransaction(transaction.get());
        // The update is given through SelectSQL. It fails because TOWARY has no NIE_MA column.
        sql->SelectSQL().SetText("update TOWARY set NIE_MA = 1");
        return sql->kvExecQuery(options);
    }
    // Once Run has taken the statement path, the error comes from the TkvSQL object; otherwise it
    // comes from the tool.
    std::string LastErrorStr() const { return sql ? sql->LastErrorStr() : tool->GetLastErrorStr(); }

    std::unique_ptr<TkvDatabase> db;
    std::unique_ptr<TkvTransaction> transaction;
    std::unique_ptr<test::TTestQuery> query;
    std::unique_ptr<TkvDataSetTool> tool;
    std::unique_ptr<TkvSQL> sql;
};

TEST_P(ToolModesTest, FailureFollowsModeAndOptions) {
    const auto& [operation, c] = GetParam();
    const TkvDbErrorHandlingScope mode(c.mode);
    test::ScopedScriptedMessages messages;

    Outcome outcome = Outcome::False;
    bool result = true;
    try {
        // result is checked only when no exception left Run.
        result = Run(operation.name, c.options);
    } catch (const EKvDbError& e) {
        outcome = Outcome::KvDbError;
        EXPECT_EQ(e.ObjectClassName(), operation.objectName);
        EXPECT_NE(e.IBErrorCode(), 0);
        EXPECT_FALSE(e.PolMessage().empty());
    } catch (const platform::EAbort&) {
        outcome = Outcome::Abort;
    }

    EXPECT_EQ(outcome, c.outcome);
    if (outcome == Outcome::False) EXPECT_FALSE(result);
    EXPECT_FALSE(LastErrorStr().empty());
    EXPECT_TRUE(messages->AllShown().empty()) << messages->AllShown();  // no plain boxes: database errors
    // The presenter records windows instead of showing them, so the count is exactly one or zero
    // depending on the row.
    ASSERT_EQ(window->shown.size(), c.window ? 1u : 0u);
    if (c.window) {
        const std::string& details = window->shown[0].details;
        EXPECT_NE(details.find(std::string("Obiekt :") + operation.objectName), std::string::npos) << details;
        EXPECT_NE(details.find(operation.statement), std::string::npos) << details;
        EXPECT_FALSE(window->shown[0].label.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ToolModesTest,
                         ::testing::Combine(::testing::ValuesIn(kOperations), ::testing::ValuesIn(kModeCases)),
                         [](const auto& info) {
                             // Names read like "kvPost_WindowDashA", the operation first and then
                             // the mode row.
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// ---- conflicts in the mode without windows ---------------------------------------------------

class ToolConflictModeTest : public ToolModesTest {};

// Nobody is asked: the series ends after its attempts and the conflict is raised as EKvDbError,
// or with "-a" the call returns false.
TEST_F(ToolConflictModeTest, LockAndPostAskNothingInTheModeWithoutWindows) {
    int waits = 0;
    // The counting sleep replaces the real 500 ms waits, so each series runs at once and its waits
    // can be counted.
    tool->SetSleep([&](std::chrono::milliseconds) { ++waits; });
    test::LockHolder holder(Database());
    holder.Hold("update TOWARY set NAZWA = NAZWA where ID = 1");
    test::ScopedScriptedMessages messages;
    const TkvDbErrorHandlingScope mode(htBezOkna);
    // Without a Locate, the lock and post act on the row current after opening. That is row 1, the
    // one the holder keeps locked.
    ASSERT_TRUE(tool->kvOpen());

    // A lock series makes 10 attempts with 9 waits between them. With nobody asked, the conflict
    // is raised after the last attempt.
    EXPECT_THROW(tool->kvLockRow("", llRetry), EKvDbError);
    EXPECT_EQ(waits, 9);
    EXPECT_FALSE(tool->kvLockRow("-a", llRetry));
    // Waits accumulate across calls: the second series adds another 9, giving 18.
    EXPECT_EQ(waits, 18);

    // The composed query has no update statement of its own, so the post needs one to have
    // something to run.
    query->UpdateSQL().SetText("update TOWARY set NAZWA = :NAZWA where ID = :OLD_ID");
    // "-l" enters edit mode without taking the row lock, so the conflict is first met at the post.
    ASSERT_TRUE(tool->kvEdit("-l"));
    query->FBN("NAZWA").SetAsString("Nowa");
    EXPECT_FALSE(tool->kvPost("-a"));
    // A post series waits 10 times, one more than a lock series, so the total goes from 18 to 28
    // and then to 38.
    EXPECT_EQ(waits, 28);
    EXPECT_THROW(tool->kvPost(""), EKvDbError);
    EXPECT_EQ(waits, 38);

    EXPECT_TRUE(messages->AllShown().empty()) << messages->AllShown();
    EXPECT_TRUE(window->shown.empty());
}

}  // namespace
}  // namespace kv
