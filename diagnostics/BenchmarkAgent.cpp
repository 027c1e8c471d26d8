/*
 * Serves a Unix stream socket, named after this process's id in a per-user folder, on which
 * programs of the same user send framed commands to a TBenchmarker. A frame is an 8-byte header
 * (tag, then text length, each 4 bytes in host order) followed by that many bytes of text. Impl
 * binds in its constructor, installs itself as the benchmarker's sender and starts a serving
 * thread that polls a wake pipe, the listening socket and each client. Outgoing frames go to the
 * single tool socket named by a kBmToolSocket frame. The serving thread and the sender both use
 * that socket, under toolLock_.
 */
#include "diagnostics/BenchmarkAgent.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "common/GlobalInterface.h"
#include "diagnostics/Benchmarker.h"
#include "platform/core/Exceptions.h"

namespace kv {
namespace {

constexpr std::size_t kHeader = 8;

void Log(const std::string& text) { LogMsg("[BENCHMARKER] " + text, 100); }

// Rejects overlong forms through least[] ("\xC0\x80" decodes to 0, below 0x80), code points above
// 0x10FFFF, surrogates and lead bytes of five or more bytes.
bool ValidUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07;
        } else {
            return false;
        }
        // Lead byte at i needs `extra` bytes after it. For a two-byte text starting with a
        // three-byte lead, 0 + 2 >= 2 rejects it.
        if (i + static_cast<std::size_t>(extra) >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        const std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

bool KnownTag(std::uint32_t tag) {
    switch (tag) {
        case kBmLine: case kBmInstall: case kBmRemove: case kBmClassList: case kBmToolSocket:
        case kBmStart: case kBmSuspend: case kBmVersionAsk: case kBmVersion: return true;
        default: return false;
    }
}

bool TakesNoText(std::uint32_t tag) { return tag == kBmStart || tag == kBmSuspend || tag == kBmVersionAsk; }

// The path must fit sun_path together with its terminating zero, which memcpy copies.
sockaddr_un Address(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) throw platform::Exception("Za długa ścieżka gniazda: " + path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

// SO_PEERCRED reports the peer's credentials, compared with this process's real user id.
bool SameUser(int fd, pid_t* pid) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
    if (pid != nullptr) *pid = peer.pid;
    return peer.uid == ::getuid();
}

// MSG_NOSIGNAL turns a vanished peer into a failed send instead of SIGPIPE. An interrupted send is
// retried; any other failure or a zero-byte send returns false.
bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// "abc" gives an 11-byte frame whose length field is 3.
std::string BenchmarkFrame(std::uint32_t tag, const std::string& text) {
    const auto length = static_cast<std::uint32_t>(text.size());
    std::string frame(kHeader, '\0');
    std::memcpy(frame.data(), &tag, 4);
    std::memcpy(frame.data() + 4, &length, 4);
    return frame + text;
}

// XDG_RUNTIME_DIR is used only when it is an absolute path. A failing mkdir is ignored, since the
// folder may exist already. lstat then requires a real directory, not a symbolic link, owned by
// this user, and chmod narrows it to 0700.
std::string TBenchmarkAgent::RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string folder = (runtime != nullptr && *runtime == '/')
                                   ? std::string(runtime) + "/orvana"
                                   : "/tmp/orvana-" + std::to_string(::getuid());
    ::mkdir(folder.c_str(), 0700);
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        throw platform::Exception("Folder gniazda nie należy do użytkownika: " + folder);
    ::chmod(folder.c_str(), 0700);
    return folder;
}

std::string TBenchmarkAgent::SocketPathFor(pid_t pid, const std::string& folder) {
    return (folder.empty() ? RuntimeFolder() : folder) + "/benchmarker-" + std::to_string(pid) + ".sock";
}

class TBenchmarkAgent::Impl {
public:
    Impl(TBenchmarker& benchmarker, const std::string& folder)
        : benchmarker_(benchmarker), path_(SocketPathFor(::getpid(), folder)) {
        // Non-blocking, so Accept can take connections until accept4 fails.
        listen_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (listen_ < 0) throw platform::Exception("Nie można utworzyć gniazda agenta");
        const sockaddr_un address = Address(path_);
        ::unlink(path_.c_str());  // left behind by an earlier process with the same id
        // The socket file is created with owner read and write only; the old mask is restored at
        // once.
        const mode_t old = ::umask(0177);
        const int bound = ::bind(listen_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::umask(old);
        if (bound != 0 || ::listen(listen_, 8) != 0) {
            ::close(listen_);
            throw platform::Exception("Nie można nasłuchiwać na " + path_);
        }
        // Writing to this pipe is the only way the destructor ends the serving thread's unlimited
        // poll.
        if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
            ::close(listen_);
            ::unlink(path_.c_str());
            throw platform::Exception("Nie można utworzyć łącza agenta");
        }
        benchmarker_.SetSender([this](std::uint32_t tag, const std::string& text) { SendToTool(tag, text); });
        thread_ = std::thread(&Impl::Serve, this);
    }

    // Joins the serving thread before closing the descriptors it polls, and clears the sender so
    // the benchmarker no longer calls into this object.
    ~Impl() {
        const char stop = 1;
        (void)!::write(wake_[1], &stop, 1);
        thread_.join();
        benchmarker_.SetSender({});
        for (const Client& client : clients_) ::close(client.fd);
        {
            const std::lock_guard guard(toolLock_);
            if (tool_ >= 0) ::close(tool_);
        }
        ::close(listen_);
        ::close(wake_[0]);
        ::close(wake_[1]);
        ::unlink(path_.c_str());
    }

    const std::string& Path() const { return path_; }

private:
    struct Client {
        int fd;
        std::string buffer;
    };

    void Serve() {
        for (;;) {
            // Rebuilt on each pass because clients_ changes. Entry 0 is the wake pipe, entry 1 the
            // listener, and client i is entry i + 2.
            std::vector<pollfd> fds{{wake_[0], POLLIN, 0}, {listen_, POLLIN, 0}};
            for (const Client& client : clients_) fds.push_back({client.fd, POLLIN, 0});
            if (::poll(fds.data(), fds.size(), -1) < 0) {
                if (errno == EINTR) continue;
                Log("poll: " + std::string(std::strerror(errno)));
                return;
            }
            // Any event on the wake pipe ends serving.
            if (fds[0].revents != 0) return;
            if (fds[1].revents & POLLIN) Accept();
            // Back to front, so that closing a client keeps the indexes of the rest.
            for (std::size_t i = fds.size(); i-- > 2;)
                if (fds[i].revents != 0) Read(i - 2);
        }
    }

    // Drains every pending connection. Connections from another user are closed unread.
    void Accept() {
        for (;;) {
            const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0) return;
            if (!SameUser(fd, nullptr)) {
                Log("połączenie innego użytkownika odrzucone");
                ::close(fd);
                continue;
            }
            clients_.push_back({fd, {}});
        }
    }

    // Reads until the socket would block. End of stream or an error drops the client, and leftover
    // bytes mean a frame was cut short.
    void Read(std::size_t index) {
        Client& client = clients_[index];
        char chunk[65536];
        for (;;) {
            const ssize_t n = ::read(client.fd, chunk, sizeof chunk);
            if (n > 0) {
                client.buffer.append(chunk, static_cast<std::size_t>(n));
                if (!TakeFrames(client)) return Drop(index);
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
            if (!client.buffer.empty()) Log("połączenie zerwane w połowie ramki");
            return Drop(index);
        }
    }

    void Drop(std::size_t index) {
        ::close(clients_[index].fd);
        clients_.erase(clients_.begin() + static_cast<std::ptrdiff_t>(index));
    }

    // Handles every complete frame; false when the connection cannot go on.
    bool TakeFrames(Client& client) {
        while (client.buffer.size() >= kHeader) {
            std::uint32_t tag = 0;
            std::uint32_t length = 0;
            std::memcpy(&tag, client.buffer.data(), 4);
            std::memcpy(&length, client.buffer.data() + 4, 4);
            // Checked before waiting for the text, so a header announcing more than
            // kBenchmarkFrameLimit drops the client at once.
            if (length > kBenchmarkFrameLimit) {
                Log("ramka dłuższa niż 1 MB (" + std::to_string(length) + " bajtów)");
                return false;
            }
            // A 10-byte buffer announcing 5 bytes of text needs 13 and waits for the next read.
            if (client.buffer.size() < kHeader + length) return true;
            const std::string text = client.buffer.substr(kHeader, length);
            client.buffer.erase(0, kHeader + length);
            Handle(client.fd, tag, text);
        }
        return true;
    }

    // An invalid frame is logged and skipped, but the client stays connected. While the
    // benchmarker is disabled, valid frames are ignored silently.
    void Handle(int fd, std::uint32_t tag, const std::string& text) {
        if (!KnownTag(tag)) return Log("nieznany znacznik ramki " + std::to_string(tag));
        if (TakesNoText(tag) && !text.empty()) return Log("niepotrzebny tekst w ramce " + std::to_string(tag));
        if (!ValidUtf8(text)) return Log("tekst ramki " + std::to_string(tag) + " nie jest w UTF-8");
        if (!benchmarker_.Enabled()) return;
        switch (tag) {
            case kBmToolSocket: ConnectTool(text); break;
            case kBmVersionAsk: {
                // To the tool when it named its socket, else back to whoever asked.
                const std::string frame = BenchmarkFrame(kBmVersion, kBenchmarkerVersion);
                if (!SendFrameToTool(frame)) WriteAll(fd, frame);
                break;
            }
            default: benchmarker_.Command(tag, text);
        }
    }

    // A blocking connection to the tool's socket. The tool must run as the same user, and its
    // process id goes to the benchmarker. An over-long path throws in Address, which is caught
    // here and logged.
    void ConnectTool(const std::string& path) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        pid_t pid = 0;
        bool ok = false;
        try {
            const sockaddr_un address = Address(path);
            ok = fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                 SameUser(fd, &pid);
        } catch (const platform::Exception& e) {
            Log(e.Message());
        }
        if (!ok) {
            if (fd >= 0) ::close(fd);
            return Log("nie można połączyć z gniazdem narzędzia \"" + path + "\"");
        }
        {
            const std::lock_guard guard(toolLock_);
            // A new tool socket replaces the previous one.
            if (tool_ >= 0) ::close(tool_);
            tool_ = fd;
        }
        benchmarker_.SetOtherPid(pid);
    }

    bool SendFrameToTool(const std::string& frame) {
        const std::lock_guard guard(toolLock_);
        if (tool_ < 0) return false;
        // A failed write closes the tool socket, so later frames return false until the tool names
        // a socket again.
        if (WriteAll(tool_, frame)) return true;
        ::close(tool_);  // the tool went away
        tool_ = -1;
        return false;
    }

    void SendToTool(std::uint32_t tag, const std::string& text) { SendFrameToTool(BenchmarkFrame(tag, text)); }

    TBenchmarker& benchmarker_;
    std::string path_;
    int listen_ = -1;
    int wake_[2] = {-1, -1};
    std::vector<Client> clients_;  // the serving thread's own
    std::mutex toolLock_;
    int tool_ = -1;
    std::thread thread_;
};

// Construction throws when the socket, its binding or the wake pipe cannot be set up.
TBenchmarkAgent::TBenchmarkAgent(TBenchmarker& benchmarker, const std::string& folder)
    : impl_(std::make_unique<Impl>(benchmarker, folder)) {}

TBenchmarkAgent::~TBenchmarkAgent() = default;

const std::string& TBenchmarkAgent::SocketPath() const { return impl_->Path(); }

}  // namespace kv
