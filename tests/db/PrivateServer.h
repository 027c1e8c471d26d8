#pragma once
// A private Firebird server of a test's own (root only), on the first free port from 3069, in a
// folder of its own under /tmp; started on construction, stopped and removed on destruction.
// For tests that stop the server under a connection.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace kv::test {

class PrivateServer {
public:
    explicit PrivateServer(std::string password, const std::string& label = "reconnect")
        : dir_("/tmp/kvt-" + label + "-" + std::to_string(getpid())), password_(std::move(password)) {
        for (port_ = 3069; port_ < 3099 && !PortFree(port_); ++port_) {
        }
        Start();
    }
    ~PrivateServer() {
        Stop();
        std::system(("rm -rf " + dir_).c_str());
    }
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    void Start() { Run("start " + dir_ + " " + std::to_string(port_) + " " + password_); }
    void Stop() { Run("stop " + dir_); }
    std::string Database(const std::string& file = "r.fdb") const {
        return "localhost/" + std::to_string(port_) + ":" + dir_ + "/data/" + file;
    }
    const std::string& Password() const { return password_; }

private:
    static bool PortFree(int port) {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool taken = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(s);
        return !taken;
    }
    static void Run(const std::string& args) {
        const std::string command = std::string(KV_SOURCE_DIR) + "/scripts/fbserver.sh " + args + " >/dev/null";
        if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
    }

    std::string dir_;
    std::string password_;
    int port_ = 0;
};

}  // namespace kv::test
