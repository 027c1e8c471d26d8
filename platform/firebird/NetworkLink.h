#pragma once
// The TCP link the client library opens for one remote attachment, told apart by both its
// addresses. The client library gives no way to bound a wait on a server that keeps a link
// open and never answers (a Firebird 3 server may do so on the link of an attachment killed
// through MON$ATTACHMENTS); cutting the link makes every later call on the attachment's
// handles fail at once with a network error instead.
//
// A link is found by comparing the process's sockets before and after the attach: exactly
// one new TCP socket, joined to the port the connection string names, or none is taken.
// `Sever` shuts the socket down only while it still joins the same two addresses, so a
// descriptor number reused for another socket is never touched. The client library keeps
// owning (and closes) the descriptor.

#include <sys/socket.h>

#include <set>
#include <string>

namespace platform::fb {

class NetworkLink {
public:
    // The sockets of the process before an attach.
    class Watch {
    public:
        Watch();
        // The link opened since, for the connection string `database`; unknown when none or
        // several qualify (a local attachment, another thread attaching at the same time).
        [[nodiscard]] NetworkLink Found(const std::string& database) const;

    private:
        std::set<int> before_;
    };

    NetworkLink() noexcept = default;

    bool Known() const noexcept { return fd_ >= 0; }
    // Shuts the link down both ways; false when it is unknown or no longer the same socket.
    bool Sever() const noexcept;

private:
    struct Ends {
        sockaddr_storage local{};
        sockaddr_storage peer{};
        socklen_t localSize = 0;
        socklen_t peerSize = 0;
    };
    static bool ReadEnds(int fd, Ends& ends) noexcept;

    int fd_ = -1;
    Ends ends_;
};

// The TCP port a connection string names ("host/port:path", "inet://host:port/path"), the
// service's default port for "host:path", 0 for a local path.
int ConnectionPort(const std::string& database);

}  // namespace platform::fb
