// Cutting the network link of a lost connection: which port a connection string names, a
// link told apart from a later socket on the same descriptor number, and ending the handles
// of an attachment whose server stopped answering.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "platform/firebird/NetworkLink.h"
#include "tests/platform/firebird/FbTestHelpers.h"

namespace platform::fb {
namespace {

// Ports as the client library's connection-string syntax gives them; 3050 is the service's
// registered port (gds_db).
TEST(ConnectionPort, TheSyntaxesOfAConnectionString) {
    const struct {
        const char* database;
        int port;
    } cases[] = {
        {"localhost/3061:/data/a.fdb", 3061},
        {"serwer:/data/a.fdb", 3050},
        {"serwer/gds_db:/data/a.fdb", -1},  // a service name: its port is not known here
        {"[::1]/3062:/data/a.fdb", 3062},
        {"[::1]:/data/a.fdb", 3050},
        {"inet://serwer:3063//data/a.fdb", 3063},
        {"inet://serwer//data/a.fdb", 3050},
        {"inet6://[::1]:3064//data/a.fdb", 3064},
        {"inet6://[::1]//data/a.fdb", 3050},
        {"/data/a.fdb", 0},
        {"C:\\dane\\a.fdb", 0},
        {"xnet://a.fdb", 0},
        {"alias", 0},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ConnectionPort(c.database), c.port) << c.database;
}

// A TCP listener on an ephemeral port of this machine.
class Listener {
public:
    Listener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd_, 4) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("no listening socket");
        port_ = ntohs(address.sin_port);
    }
    ~Listener() { ::close(fd_); }
    int Port() const { return port_; }
    int Fd() const { return fd_; }
    int Accept() const { return ::accept(fd_, nullptr, nullptr); }

private:
    int fd_ = -1;
    int port_ = 0;
};

int ConnectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("no connection");
    return fd;
}

TEST(NetworkLink, OnlyTheSocketOpenedSinceTheWatchAndOnlyWhileItIsTheSame) {
    Listener listener;
    const std::string database = "localhost/" + std::to_string(listener.Port()) + ":/data/a.fdb";
    const int older = ConnectTo(listener.Port());
    const int olderServer = listener.Accept();
    const NetworkLink::Watch watch;
    const int first = ConnectTo(listener.Port());
    const int firstServer = listener.Accept();
    const NetworkLink link = watch.Found(database);
    ASSERT_TRUE(link.Known());

    // The descriptor number comes back for another connection: that one is not cut.
    ::close(first);
    const int second = ConnectTo(listener.Port());
    const int secondServer = listener.Accept();
    ASSERT_EQ(second, first);
    EXPECT_FALSE(link.Sever());
    EXPECT_EQ(::send(second, "x", 1, MSG_NOSIGNAL), 1);
    char byte = 0;
    EXPECT_EQ(::recv(secondServer, &byte, 1, 0), 1);

    // Two new sockets to the port: neither is taken.
    const NetworkLink::Watch again;
    const int a = ConnectTo(listener.Port());
    const int b = ConnectTo(listener.Port());
    EXPECT_FALSE(again.Found(database).Known());
    // None to the port named: nothing is taken either.
    EXPECT_FALSE(again.Found("localhost/1:/data/a.fdb").Known());
    for (int fd : {older, olderServer, second, firstServer, secondServer, a, b}) ::close(fd);
}

TEST(NetworkLink, SeveringCutsTheLinkBothWays) {
    Listener listener;
    const NetworkLink::Watch watch;
    const int client = ConnectTo(listener.Port());
    const int server = listener.Accept();
    const NetworkLink link = watch.Found("localhost/" + std::to_string(listener.Port()) + ":x");
    EXPECT_TRUE(link.Sever());
    char byte = 0;
    EXPECT_EQ(::recv(server, &byte, 1, 0), 0);  // the far end reads the end of the stream
    EXPECT_EQ(::recv(client, &byte, 1, 0), 0);  // a read here no longer waits
    ::close(client);
    ::close(server);
}

// Passes bytes between one client and the real server until frozen; frozen, it reads
// nothing more, as a server that keeps a link open and never answers.
class FreezingProxy {
public:
    explicit FreezingProxy(int serverPort) : serverPort_(serverPort), thread_([this] { Run(); }) {}
    ~FreezingProxy() {
        stop_ = true;
        thread_.join();
    }
    int Port() const { return listener_.Port(); }
    void Freeze() { frozen_ = true; }
    void Thaw() { frozen_ = false; }

private:
    void Run() {
        pollfd waiting{listener_.Fd(), POLLIN, 0};
        while (!stop_ && ::poll(&waiting, 1, 50) == 0) {
        }
        if (stop_) return;
        const int client = listener_.Accept();
        const int server = ConnectTo(serverPort_);
        pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        char buffer[16384];
        bool open = true;
        while (!stop_ && open) {
            if (frozen_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
            if (::poll(ends, 2, 50) <= 0) continue;
            for (int i = 0; i < 2 && open; ++i) {
                if (ends[i].revents == 0) continue;
                const ssize_t size = ::recv(ends[i].fd, buffer, sizeof buffer, 0);
                open = size > 0 && ::send(ends[1 - i].fd, buffer, static_cast<std::size_t>(size), MSG_NOSIGNAL) == size;
            }
        }
        ::close(client);
        ::close(server);
    }
    Listener listener_;
    int serverPort_;
    std::atomic<bool> frozen_{false};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class NetworkLinkServer : public kv::test::DatabaseSuite {};

TEST_F(NetworkLinkServer, HandlesOfASeveredAttachmentEndWithoutWaitingForTheServer) {
    const std::string& address = Database().Server().address;  // host/port
    FreezingProxy proxy(std::stoi(address.substr(address.find('/') + 1)));
    const std::string viaProxy = "localhost/" + std::to_string(proxy.Port()) + ":" +
                                 Database().ConnectionString().substr(address.size() + 1);
    auto attachment = std::make_unique<Attachment>(Attachment::Attach(viaProxy, test::SuiteDpb(Database().Server().password)));
    auto transaction = std::make_unique<Transaction>(Transaction::Start(*attachment));
    EXPECT_EQ(test::SelectInt(*attachment, *transaction, "SELECT 7 FROM RDB$DATABASE"), 7);

    proxy.Freeze();
    attachment->Sever();
    auto ending = std::async(std::launch::async, [&] {
        transaction.reset();  // a rollback
        attachment.reset();   // a detach
    });
    const bool ended = ending.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    proxy.Thaw();  // lets a waiting call finish, so that a failure still ends the test
    ending.get();
    EXPECT_TRUE(ended) << "ending the handles waited for the server";
}

}  // namespace
}  // namespace platform::fb
