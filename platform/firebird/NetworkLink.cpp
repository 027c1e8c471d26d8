#include "platform/firebird/NetworkLink.h"

#include <dirent.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

namespace platform::fb {

namespace {

constexpr int kDefaultPort = 3050;

std::set<int> OpenSockets() {
    std::set<int> sockets;
    DIR* dir = ::opendir("/proc/self/fd");
    if (dir == nullptr) return sockets;
    const int own = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
        const int fd = std::atoi(entry->d_name);
        if (fd == own) continue;
        char target[64];
        const std::string path = std::string("/proc/self/fd/") + entry->d_name;
        const ssize_t size = ::readlink(path.c_str(), target, sizeof target - 1);
        if (size > 7 && std::string_view(target, 7) == "socket:") sockets.insert(fd);
    }
    ::closedir(dir);
    return sockets;
}

int PortOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

bool IsStream(int fd) {
    int type = 0;
    socklen_t size = sizeof type;
    return ::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) == 0 && type == SOCK_STREAM;
}

int ParsePort(std::string_view text) {
    if (text.empty() || text.size() > 5) return -1;
    int port = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;  // a service name: left to the services table
        port = port * 10 + (c - '0');
    }
    return port;
}

}  // namespace

int ConnectionPort(const std::string& database) {
    std::string_view text(database);
    if (text.empty()) return 0;
    const std::size_t scheme = text.find("://");
    if (scheme != std::string_view::npos) {
        const std::string_view name = text.substr(0, scheme);
        if (name != "inet" && name != "inet4" && name != "inet6") return 0;  // xnet, wnet: not over TCP
        text.remove_prefix(scheme + 3);
        const std::string_view host = text.substr(0, text.find('/'));
        const std::size_t bracket = host.rfind(']');
        const std::size_t colon = host.rfind(':');
        if (colon == std::string_view::npos || (bracket != std::string_view::npos && colon < bracket))
            return kDefaultPort;
        return ParsePort(host.substr(colon + 1));
    }
    // An IPv6 host stands in brackets; a one-letter "host" is a drive ("C:...").
    const std::size_t hostEnd = text.front() == '[' ? text.find(']') : 0;
    if (hostEnd == std::string_view::npos) return 0;
    const std::size_t colon = text.find(':', hostEnd);
    if (colon == std::string_view::npos || colon < 2 || text.front() == '/') return 0;
    const std::string_view host = text.substr(0, colon);
    const std::size_t slash = host.find('/', hostEnd);
    if (slash == std::string_view::npos) return kDefaultPort;
    return ParsePort(host.substr(slash + 1));
}

NetworkLink::Watch::Watch() : before_(OpenSockets()) {}

NetworkLink NetworkLink::Watch::Found(const std::string& database) const {
    NetworkLink link;
    const int port = ConnectionPort(database);
    if (port == 0) return link;
    int found = -1;
    Ends foundEnds;
    for (int fd : OpenSockets()) {
        if (before_.count(fd) != 0 || !IsStream(fd)) continue;
        Ends ends;
        if (!ReadEnds(fd, ends)) continue;
        if (port > 0 && PortOf(ends.peer) != port) continue;
        if (found >= 0) return link;  // two candidates: none is taken
        found = fd;
        foundEnds = ends;
    }
    link.fd_ = found;
    link.ends_ = foundEnds;
    return link;
}

bool NetworkLink::ReadEnds(int fd, Ends& ends) noexcept {
    ends.localSize = sizeof ends.local;
    ends.peerSize = sizeof ends.peer;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&ends.local), &ends.localSize) != 0) return false;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&ends.peer), &ends.peerSize) != 0) return false;
    return ends.peer.ss_family == AF_INET || ends.peer.ss_family == AF_INET6;
}

bool NetworkLink::Sever() const noexcept {
    if (fd_ < 0) return false;
    Ends now;
    if (!ReadEnds(fd_, now)) return false;
    if (now.localSize != ends_.localSize || now.peerSize != ends_.peerSize ||
        std::memcmp(&now.local, &ends_.local, now.localSize) != 0 ||
        std::memcmp(&now.peer, &ends_.peer, now.peerSize) != 0)
        return false;
    return ::shutdown(fd_, SHUT_RDWR) == 0;
}

}  // namespace platform::fb
