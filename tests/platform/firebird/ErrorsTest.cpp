// Server errors arrive as FbError with the vector's codes, SQL code and texts; handles that
// met an error are still released (the suite also runs under AddressSanitizer).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/firebird/Blob.h"
#include "platform/firebird/FbError.h"
#include "tests/platform/firebird/FbTestHelpers.h"

namespace platform::fb {
namespace {

using kv::test::DefaultServer;
using test::Connect;
using test::SuiteDpb;
using test::Tpb;

// A local TCP port nobody listens on (taken from the system, then given back).
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

template <typename F>
FbError CatchFbError(F&& f) {
    try {
        f();
    } catch (const FbError& e) {
        return e;
    }
    ADD_FAILURE() << "no FbError";
    return FbError(FbError::Parts{});
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class FbErrors : public kv::test::DatabaseSuite {
protected:
    static void SetUpTestSuite() {
        DatabaseSuite::SetUpTestSuite();
        Database().Execute("CREATE TABLE ACCOUNTS (ID INTEGER NOT NULL PRIMARY KEY, BALANCE NUMERIC(15,2))");
        Database().Execute("INSERT INTO ACCOUNTS VALUES (1, 100)");
    }
};

TEST_F(FbErrors, WrongPasswordOverTcpIsTheLoginError) {
    ClearLastErrorCode();
    const FbError e = CatchFbError([] { (void)Attachment::Attach(Database().ConnectionString(), SuiteDpb("wrong")); });
    EXPECT_EQ(e.ErrorCode(), codes::kLogin);
    EXPECT_EQ(LastErrorCode(), codes::kLogin);
    EXPECT_EQ(e.SqlCode(), -902);
    // The texts of the SQL codes as Firebird's SQLCODE table publishes them.
    EXPECT_EQ(e.SqlMessage(),
              "Unsuccessful execution caused by a system error that precludes successful execution of subsequent "
              "statements");
    EXPECT_EQ(e.SqlState(), "28000");
    ASSERT_FALSE(e.Messages().empty());
    EXPECT_TRUE(Contains(e.what(), "password")) << e.what();
    EXPECT_FALSE(e.IsConnectionLost());
}

TEST_F(FbErrors, NoServerOnThePortIsANetworkErrorThenAConnectError) {
    const std::string database = "localhost/" + std::to_string(FreePort()) + ":/tmp/none.fdb";
    const FbError e = CatchFbError([&] { (void)Attachment::Attach(database, SuiteDpb("masterkey")); });
    EXPECT_EQ(e.ErrorCode(), codes::kNetworkError);
    ASSERT_GE(e.Codes().size(), 2u);
    EXPECT_EQ(e.Codes()[1], codes::kNetConnect);
    EXPECT_TRUE(e.IsConnectionLost());
    EXPECT_EQ(LastErrorCode(), codes::kNetworkError);
    EXPECT_TRUE(Contains(e.what(), "localhost")) << e.what();
}

TEST_F(FbErrors, SyntaxErrorAndUnknownTableNameTheProblem) {
    Attachment att = Connect(Database());
    Transaction tra = Transaction::Start(att);
    const struct {
        const char* sql;
        int sqlCode;
        long code;
        const char* mentions;
        const char* sqlMessage;  // Firebird's SQLCODE table
    } cases[] = {
        {"SELEC 1 FROM RDB$DATABASE", -104, 335544634 /* isc_dsql_token_unk_err */, "SELEC", "Invalid token"},
        {"SELECT * FROM NO_SUCH_TABLE", -204, codes::kRelationUnknown, "NO_SUCH_TABLE", "Undefined name"},
        {"SELECT NO_SUCH_COLUMN FROM ACCOUNTS", -206, 335544578 /* isc_dsql_field_err */, "NO_SUCH_COLUMN",
         "Column does not belong to referenced table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const FbError e = CatchFbError([&] { (void)Statement::Prepare(att, tra, c.sql); });
        EXPECT_EQ(e.SqlCode(), c.sqlCode);
        EXPECT_TRUE(e.HasCode(c.code));
        EXPECT_EQ(LastErrorCode(), e.ErrorCode());
        EXPECT_TRUE(Contains(e.what(), c.mentions)) << e.what();
        EXPECT_EQ(e.SqlMessage(), c.sqlMessage);
        EXPECT_EQ(SqlCodeMessage(c.sqlCode), c.sqlMessage);
    }
    // The attachment and transaction are still usable after the failures.
    EXPECT_EQ(test::SelectInt(att, tra, "SELECT COUNT(*) FROM ACCOUNTS"), 1);
}

TEST_F(FbErrors, ConflictsBetweenTwoAttachmentsWithNowait) {
    Attachment first = Connect(Database());
    Attachment second = Connect(Database());
    {
        // A row changed by a transaction still active: the server calls it a deadlock with
        // an update conflict under it.
        const std::string nowait = Tpb({"write", "nowait", "read_committed", "rec_version"});
        Transaction t1 = Transaction::Start(first, nowait);
        Transaction t2 = Transaction::Start(second, nowait);
        first.ExecuteImmediate(t1, "UPDATE ACCOUNTS SET BALANCE = BALANCE + 1 WHERE ID = 1");
        const FbError e = CatchFbError(
            [&] { second.ExecuteImmediate(t2, "UPDATE ACCOUNTS SET BALANCE = BALANCE - 1 WHERE ID = 1"); });
        EXPECT_EQ(e.ErrorCode(), codes::kDeadlock);
        EXPECT_TRUE(e.HasCode(codes::kUpdateConflict));
        EXPECT_EQ(e.SqlCode(), -913);
        EXPECT_FALSE(e.IsConnectionLost());
        // The loser may go on once the winner is done.
        t1.Commit();
        t2.Rollback();
        Transaction t3 = Transaction::Start(second, nowait);
        second.ExecuteImmediate(t3, "UPDATE ACCOUNTS SET BALANCE = BALANCE - 1 WHERE ID = 1");
        EXPECT_EQ(test::SelectInt(second, t3, "SELECT CAST(BALANCE AS INTEGER) FROM ACCOUNTS"), 100);
    }
    {
        // A table reserved for writing by the other attachment: the lock conflict itself.
        const std::string reserving = Tpb({"write", "nowait", "concurrency", "lock_write=ACCOUNTS", "protected"});
        Transaction t1 = Transaction::Start(first, reserving);
        ClearLastErrorCode();
        const FbError e = CatchFbError([&] {
            Transaction t2 = Transaction::Start(second, reserving);
            second.ExecuteImmediate(t2, "UPDATE ACCOUNTS SET BALANCE = 0");
        });
        EXPECT_EQ(e.ErrorCode(), codes::kLockConflict);
        EXPECT_EQ(LastErrorCode(), codes::kLockConflict);
        EXPECT_NE(std::string(e.what()).find("lock conflict"), std::string::npos) << e.what();
    }
}

TEST_F(FbErrors, AKilledAttachmentIsSeenAsALostConnection) {
    Attachment victim = Connect(Database());
    Transaction victimTra = Transaction::Start(victim);
    const std::int64_t id = test::SelectInt(victim, victimTra, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    Statement pending = Statement::Prepare(victim, victimTra, "SELECT ID FROM ACCOUNTS");
    Cursor open = pending.Open(victimTra);
    EXPECT_TRUE(victim.IsAlive());
    {
        Attachment killer = Connect(Database());
        Transaction tra = Transaction::Start(killer);
        killer.ExecuteImmediate(tra, "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = " + std::to_string(id));
        tra.Commit();
    }
    EXPECT_FALSE(victim.IsAlive());
    const FbError e = CatchFbError([&] { (void)Statement::Prepare(victim, victimTra, "SELECT 1 FROM RDB$DATABASE"); });
    EXPECT_TRUE(e.IsConnectionLost()) << e.what();
    // Cursor, statement, transaction and attachment all go away without complaint. The link
    // is cut first, as the access layer does: the server may never answer on it again.
    victim.Sever();
    victim.Detach();
    EXPECT_FALSE(victim.Connected());
}

TEST_F(FbErrors, HandlesAreReleasedWhenAnErrorUnwindsTheScope) {
    Attachment observer = Connect(Database());
    Attachment worker = Connect(Database());
    std::int64_t workerId = 0;
    {
        Transaction tra = Transaction::Start(worker);
        workerId = test::SelectInt(worker, tra, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    }
    // What the server holds for the worker, and how many user attachments there are.
    auto held = [&](const std::string& table) {
        worker.Ping();  // delivers any release the client keeps for its next packet
        Transaction look = Transaction::Start(observer, Tpb({"read", "read_committed", "rec_version"}));
        return test::SelectInt(observer, look, "SELECT COUNT(*) FROM " + table + " WHERE MON$ATTACHMENT_ID = " +
                                                   std::to_string(workerId));
    };
    auto attachments = [&] {
        Transaction look = Transaction::Start(observer, Tpb({"read", "read_committed", "rec_version"}));
        return test::SelectInt(observer, look, "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0");
    };
    const std::int64_t statements = held("MON$STATEMENTS");
    const std::int64_t attachmentsBefore = attachments();
    EXPECT_THROW(
        {
            Transaction tra = Transaction::Start(worker);
            Statement select = Statement::Prepare(worker, tra, "SELECT ID FROM ACCOUNTS");
            Cursor cursor = select.Open(tra);
            Statement insert = Statement::Prepare(worker, tra, "INSERT INTO ACCOUNTS (ID) VALUES (?)");
            insert.Params().SetInt32(0, 1);
            insert.Execute(tra);  // duplicate key
        },
        FbError);
    EXPECT_EQ(held("MON$TRANSACTIONS"), 0);
    EXPECT_EQ(held("MON$STATEMENTS"), statements);
    EXPECT_THROW(
        {
            Attachment other = Connect(Database());
            Transaction tra = Transaction::Start(other);
            Blob blob = Blob::Create(other, tra);
            blob.Write("unfinished");
            (void)Statement::Prepare(other, tra, "SELECT * FROM NOWHERE");
        },
        FbError);
    EXPECT_EQ(attachments(), attachmentsBefore);
}

TEST_F(FbErrors, UsingHandlesThatAreNotOpenIsAClientError) {
    Attachment none;
    EXPECT_FALSE(none.Connected());
    EXPECT_THROW(Transaction::Start(none), FbClientError);
    EXPECT_THROW(none.Ping(), FbClientError);
    Transaction ended;
    EXPECT_THROW(ended.Commit(), FbClientError);
    Statement unprepared;
    EXPECT_THROW(unprepared.Execute(ended), FbClientError);
    Cursor closed;
    EXPECT_FALSE(closed.FetchNext());
}

TEST(ConnectionLostCodes, NetworkAndShutdownCodesOnly) {
    for (long code : {335544721L, 335544722L, 335544726L, 335544727L, 335544741L, 335544856L, 335544648L})
        EXPECT_TRUE(IsConnectionLostCode(code)) << code;
    for (long code : {0L, 335544472L, 335544345L, 335544569L}) EXPECT_FALSE(IsConnectionLostCode(code)) << code;
}

}  // namespace
}  // namespace platform::fb
