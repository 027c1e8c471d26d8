// The order in which handles go: a cursor or statement that outlives what it was made on (each
// order runs under the sanitizers too), and the status every client call takes. An attachment
// outlives everything made on it (see Attachment.h): that order is the access layer's to keep.
#include <gtest/gtest.h>
#include <ibase.h>

#include <memory>

#include "platform/firebird/Client.h"
#include "platform/firebird/FbError.h"
#include "tests/platform/firebird/FbTestHelpers.h"

namespace platform::fb {
namespace {

using test::Connect;

class FbLifetime : public kv::test::DatabaseSuite {
protected:
    static void SetUpTestSuite() {
        DatabaseSuite::SetUpTestSuite();
        Database().Execute("CREATE TABLE NUMBERS (N INTEGER)");
        Database().Execute("INSERT INTO NUMBERS SELECT 1 FROM RDB$DATABASE UNION ALL SELECT 2 FROM RDB$DATABASE");
    }
};

// The first server code a call raises, 0 when it succeeds.
template <class Op>
long CodeOf(Op&& op) {
    try {
        op();
        return 0;
    } catch (const FbError& e) {
        return e.ErrorCode();
    }
}

TEST_F(FbLifetime, CursorOutlivingItsStatementOrTransactionRaisesOnFetch) {
    Attachment att = Connect(Database());
    {
        Transaction tra = Transaction::Start(att);
        auto st = std::make_unique<Statement>(Statement::Prepare(att, tra, "SELECT N FROM NUMBERS"));
        Cursor cursor = st->Open(tra);
        st.reset();
        EXPECT_EQ(CodeOf([&] { cursor.FetchNext(); }), isc_bad_result_set);
    }
    {
        Transaction tra = Transaction::Start(att);
        Statement st = Statement::Prepare(att, tra, "SELECT N FROM NUMBERS");
        Cursor cursor = st.Open(tra);
        tra.Commit();
        EXPECT_EQ(CodeOf([&] { cursor.FetchNext(); }), isc_bad_result_set);
        // The statement itself outlives the transaction it was prepared in.
        Transaction next = Transaction::Start(att);
        Cursor again = st.Open(next);
        EXPECT_TRUE(again.FetchNext());
    }
}

// A transaction outlives the cursors and statements made in it; ending it first is fine too.
TEST_F(FbLifetime, TransactionEndedBeforeItsStatementAndCursorGoes) {
    Attachment att = Connect(Database());
    auto tra = std::make_unique<Transaction>(Transaction::Start(att));
    Statement st = Statement::Prepare(att, *tra, "SELECT N FROM NUMBERS");
    Cursor cursor = st.Open(*tra);
    ASSERT_TRUE(cursor.FetchNext());
    tra.reset();  // rolled back
    EXPECT_EQ(CodeOf([&] { cursor.FetchNext(); }), isc_bad_result_set);
}

// Every call of the client interface raises its own failure, without a check to forget, and a
// call that succeeds clears the thread's last error code.
TEST_F(FbLifetime, ClientCallsRaiseTheirFailureAndClearTheCodeOnSuccess) {
    Attachment att = Connect(Database());
    Transaction tra = Transaction::Start(att);
    detail::Status status;
    const std::string bad = "SELEC 1 FROM RDB$DATABASE";
    const auto prepare = [&](auto* wrapper) {
        return att.Handle()->prepare(wrapper, tra.Handle(), static_cast<unsigned>(bad.size()), bad.c_str(),
                                     SQL_DIALECT_V6, 0);
    };
    ClearLastErrorCode();
    try {
        prepare(&status);
        FAIL() << "prepared a statement with a syntax error";
    } catch (const FbError& e) {
        EXPECT_EQ(e.ErrorCode(), isc_dsql_error);
    }
    EXPECT_EQ(LastErrorCode(), isc_dsql_error);

    // The quiet form, for destructors and liveness probes, only reports.
    EXPECT_EQ(prepare(status.Quiet()), nullptr);
    EXPECT_TRUE(status.Failed());
    EXPECT_EQ(status.Errors()[1], isc_dsql_error);

    att.Ping();
    EXPECT_EQ(LastErrorCode(), 0);
}

}  // namespace
}  // namespace platform::fb
