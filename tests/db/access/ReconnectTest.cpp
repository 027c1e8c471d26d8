// Automatic reconnection: a private server of this test's own is stopped and started again
// under a connection, between operations and in the middle of a fetch.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "db/access/FIBDatabase.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "platform/firebird/FbError.h"
#include "tests/db/PrivateServer.h"
#include "tests/db/access/AccessTestSupport.h"

namespace kv {
namespace {

const std::string kPassword = "Reconnect-3069";
using test::PrivateServer;

bool LostConnectionCode(long code) { return platform::fb::IsConnectionLostCode(code); }

TEST(ReconnectTest, LostConnectionIsRecoveredOrReported) {
    if (getuid() != 0) GTEST_SKIP() << "starting a private server needs root";
    PrivateServer server(kPassword);
    TFIBDatabase db;
    db.SetDBName(server.Database());
    db.DBParams().Add("USER 'SYSDBA'");
    db.DBParams().Add("PASSWORD '" + kPassword + "'");
    db.CreateDataBase();
    db.Open();
    TFIBTransaction t;
    t.SetMainDatabase(&db);
    t.ExecSQLImmediate("CREATE TABLE WIERSZE (ID INTEGER, T VARCHAR(200))");
    t.Commit();
    t.ExecSQLImmediate(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 30000) DO BEGIN"
        " INSERT INTO WIERSZE VALUES (:I, LPAD('', 200, 'x')); I = I + 1; END END");
    t.Commit();
    TFIBQuery q;
    q.SetTransaction(&t);
    q.SelectSQL().SetText("SELECT ID, T FROM WIERSZE");

    // 1. No transaction open: the next operation reconnects and runs as if nothing happened.
    const auto serial = db.ConnectionSerial();
    server.Stop();
    server.Start();
    EXPECT_NE(db.Version(), "");
    EXPECT_GT(db.ConnectionSerial(), serial);
    ASSERT_TRUE(q.Open());
    q.Close();
    t.Commit();

    // 2. The server stops in the middle of a fetch and stays down: the open transaction's work
    // is lost, reconnecting fails, the loss is reported and the connection is closed.
    q.FetchBlockSize = 100;
    ASSERT_TRUE(q.Open());
    ASSERT_EQ(q.RecordCount(), 100);
    server.Stop();
    try {
        q.FetchAll();
        FAIL() << "fetched from a stopped server";
    } catch (const EFIBInterBaseError& e) {
        EXPECT_TRUE(e.IsConnectionLost()) << e.Message();
        EXPECT_TRUE(LostConnectionCode(e.IBErrorCode())) << e.IBErrorCode();
        EXPECT_EQ(e.SenderObj(), &q);
    }
    EXPECT_FALSE(q.Active());
    EXPECT_FALSE(t.Active());
    EXPECT_FALSE(db.Connected());

    // 3. Back up: the program reconnects and works on.
    server.Start();
    db.Open();
    ASSERT_TRUE(q.Open());
    q.FetchAll();
    EXPECT_EQ(q.RecordCount(), 30000);
    q.Close();

    // 4. Stopped and started again under an open transaction: the loss is reported once, the
    // connection is back for the next operation.
    ASSERT_TRUE(q.Open());
    server.Stop();
    server.Start();
    try {
        q.FetchAll();
        FAIL() << "the open transaction's loss went unreported";
    } catch (const EFIBInterBaseError& e) {
        EXPECT_TRUE(e.IsConnectionLost()) << e.Message();
    }
    EXPECT_TRUE(db.Connected());
    EXPECT_FALSE(t.Active());
    ASSERT_TRUE(q.Open());
    q.Close();
    t.Commit();
    db.DropDatabase();
}

}  // namespace
}  // namespace kv
