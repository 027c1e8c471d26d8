// Events under a server that goes away: a private server of this test's own is stopped and
// started again under a registered alerter. No crash, no hang, and the events arrive again
// after the connection is back (re-attached by the alerter's check, or opened by the program).
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "db/access/FIBDatabase.h"
#include "db/access/FIBTransaction.h"
#include "db/kvEventAlerterQuery.h"
#include "platform/firebird/ParamBlocks.h"
#include "tests/db/EventTestSupport.h"

namespace kv {
namespace {

using namespace std::chrono_literals;

const std::string kScript = std::string(KV_SOURCE_DIR) + "/scripts/fbserver.sh";
const std::string kPassword = "Zdarzenia-3965";

bool PortFree(int port) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool taken = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(s);
    return !taken;
}

class PrivateServer {
public:
    PrivateServer() : dir_("/tmp/kvt-events-" + std::to_string(getpid())) {
        for (port_ = 3965; port_ < 3995 && !PortFree(port_); ++port_) {
        }
        Start();
    }
    ~PrivateServer() {
        Stop();
        std::system(("rm -rf " + dir_).c_str());
    }
    void Start() { Run("start " + dir_ + " " + std::to_string(port_) + " " + kPassword); }
    void Stop() { Run("stop " + dir_); }
    std::string Database() const { return "localhost/" + std::to_string(port_) + ":" + dir_ + "/data/e.fdb"; }

private:
    static void Run(const std::string& args) {
        const std::string command = kScript + " " + args + " >/dev/null";
        if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
    }
    std::string dir_;
    int port_ = 0;
};

platform::fb::Attachment Poster(const PrivateServer& server) {
    platform::TStringList lines;
    lines.Add("user_name=SYSDBA");
    lines.Add("password=" + kPassword);
    return platform::fb::Attachment::Attach(server.Database(), platform::fb::BuildDpb(lines));
}

TEST(EventReconnectTest, EventsArriveAgainAfterTheServerIsStoppedAndStarted) {
    if (getuid() != 0) GTEST_SKIP() << "starting a private server needs root";
    PrivateServer server;
    TFIBDatabase db;
    db.SetDBName(server.Database());
    db.DBParams().Add("USER 'SYSDBA'");
    db.DBParams().Add("PASSWORD '" + kPassword + "'");
    db.CreateDataBase();
    db.Open();
    TFIBTransaction t;
    t.SetMainDatabase(&db);
    t.ExecSQLImmediate("CREATE TABLE S (ID INTEGER)");
    t.Commit();

    TkvEventAlerterQuery alerter;
    alerter.AddEvent("ZM_SERWER");
    alerter.SetDataBase(&db);
    alerter.SetRegistered(true);
    test::TEventQuery q(&alerter);
    q.SetDatabase(&db);
    q.SetTransaction(&t);
    q.SelectSQL().SetText("SELECT ID FROM S");
    alerter.AddQuery("ZM_SERWER", &q);
    test::PumpFor(200ms);
    {
        platform::fb::Attachment poster = Poster(server);
        test::PostEvents(poster, {"ZM_SERWER"});
        ASSERT_TRUE(test::PumpUntil([&] { return q.closes == 1; }));
    }

    // 1. Stopped and started while idle: the host's check attaches again and listens again.
    server.Stop();
    server.Start();
    alerter.CheckConnection();
    EXPECT_TRUE(db.Connected());
    EXPECT_TRUE(alerter.Listening());
    EXPECT_EQ(q.closes, 2);  // the gap's events were missed
    test::PumpFor(200ms);
    {
        platform::fb::Attachment poster = Poster(server);
        test::PostEvents(poster, {"ZM_SERWER"});
        ASSERT_TRUE(test::PumpUntil([&] { return q.closes == 3; }));
    }

    // 2. Stopped and checked while down: no hang, the connection is given up; the program
    // opens it again when the server is back, and the events come again.
    server.Stop();
    alerter.CheckConnection();
    EXPECT_FALSE(db.Connected());
    EXPECT_TRUE(alerter.Registered());
    EXPECT_FALSE(alerter.Listening());
    test::PumpFor(100ms);
    server.Start();
    db.Open();
    EXPECT_TRUE(alerter.Listening());
    EXPECT_EQ(q.closes, 4);
    test::PumpFor(200ms);
    {
        platform::fb::Attachment poster = Poster(server);
        test::PostEvents(poster, {"ZM_SERWER"});
        ASSERT_TRUE(test::PumpUntil([&] { return q.closes == 5; }));
    }
    alerter.SetRegistered(false);
    db.DropDatabase();
}

}  // namespace
}  // namespace kv
