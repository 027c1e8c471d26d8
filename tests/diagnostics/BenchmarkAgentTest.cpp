/*
 * Tests the benchmark agent's Unix-socket protocol from the measuring tool's side. ToolClient
 * connects to the agent's per-process socket and can name its own listening socket, where the
 * agent then connects back. Frames are a 4-byte tag, a 4-byte length and text. The AgentTest
 * fixture builds a logger, a temporary folder, the agent over the process-wide TBenchmarker and
 * the client, in that order, and restores the benchmarker afterwards. Sync uses the version
 * question as a barrier, because the agent handles frames in order.
 */
#include "diagnostics/BenchmarkAgent.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "diagnostics/BenchmarkPoint.h"
#include "diagnostics/Benchmarker.h"
#include "tests/diagnostics/RecordingLogger.h"
#include "tests/platform/core/TempDir.h"

namespace kv {
namespace {

using namespace std::chrono_literals;
using Frame = std::pair<std::uint32_t, std::string>;

// A file descriptor closed with the object.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Swapping hands the old descriptor to the moved-from object, which closes it when it is
    // destroyed; reset relies on this by assigning an empty temporary.
    Fd& operator=(Fd&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }
    void reset() { *this = Fd(); }

private:
    int fd_;
};

sockaddr_un Address(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Longer paths are cut to fit, and the zeroed struct keeps the last byte as the terminator.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
}

// The measuring tool's side: its own socket, where the agent sends to, and a connection to the
// agent's socket, found by the process id.
class ToolClient {
public:
    // The agent must already be listening when this runs; the fixture gets that by declaring agent
    // before tool.
    explicit ToolClient(const std::string& folder) : path_(folder + "/narzedzie.sock") {
        listen_ = Fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        const sockaddr_un own = Address(path_);
        EXPECT_EQ(::bind(listen_.get(), reinterpret_cast<const sockaddr*>(&own), sizeof own), 0);
        EXPECT_EQ(::listen(listen_.get(), 2), 0);
        agent_ = Connect(TBenchmarkAgent::SocketPathFor(::getpid(), folder));
    }

    static Fd Connect(const std::string& path) {
        Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        const sockaddr_un address = Address(path);
        EXPECT_EQ(::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
        return fd;
    }

    void SendBytes(const std::string& bytes) const {
        // MSG_NOSIGNAL makes a send to a closed agent connection fail the assertion instead of
        // raising SIGPIPE.
        ASSERT_EQ(::send(agent_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    void Send(std::uint32_t tag, const std::string& text = {}) const { SendBytes(BenchmarkFrame(tag, text)); }

    // Names the tool's socket and takes the agent's connection to it.
    void Introduce() {
        Send(kBmToolSocket, path_);
        pollfd ready{listen_.get(), POLLIN, 0};
        // After the tool socket is named, the agent connects back to it; five seconds is the limit
        // for that connection.
        ASSERT_EQ(::poll(&ready, 1, 5000), 1);
        fromAgent_ = Fd(::accept4(listen_.get(), nullptr, nullptr, SOCK_CLOEXEC));
    }

    // The next frame from the agent on the tool's socket (or on the asking connection).
    std::optional<Frame> Receive(std::chrono::milliseconds wait = 5000ms, bool onAgentConnection = false) const {
        const int fd = onAgentConnection ? agent_.get() : fromAgent_.get();
        std::string header = ReadExactly(fd, 8, wait);
        // A header shorter than 8 bytes means a timeout or end of stream and gives no frame; a
        // short body is returned as read.
        if (header.size() != 8) return std::nullopt;
        std::uint32_t tag = 0;
        std::uint32_t length = 0;
        std::memcpy(&tag, header.data(), 4);
        // Tag and length are copied in host byte order.
        std::memcpy(&length, header.data() + 4, 4);
        return Frame(tag, ReadExactly(fd, length, wait));
    }

    // Every frame is handled in order: once the version question is answered, all before it were.
    void Sync() const {
        Send(kBmVersionAsk);
        const auto answer = Receive();
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->first, kBmVersion);
    }

    Fd& AgentConnection() { return agent_; }

private:
    static std::string ReadExactly(int fd, std::size_t size, std::chrono::milliseconds wait) {
        std::string bytes;
        while (bytes.size() < size) {
            pollfd ready{fd, POLLIN, 0};
            // The limit applies to each poll, so a frame that arrives in pieces can take longer
            // than wait in total.
            if (::poll(&ready, 1, static_cast<int>(wait.count())) != 1) break;
            char chunk[4096];
            const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, size - bytes.size()));
            if (n <= 0) break;
            bytes.append(chunk, static_cast<std::size_t>(n));
        }
        return bytes;
    }

    std::string path_;
    Fd listen_;
    Fd agent_;
    Fd fromAgent_;
};

// The process's own benchmarker behind a fresh agent in a private folder, left as found.
class AgentTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the socket exists before the tool connects to it.
    AgentTest() : agent(TBenchmarker::Instance(), temp.Path().string()), tool(temp.Path().string()) {}
    ~AgentTest() override {
        // Enabled, suspended and with no active points is the state the next test expects of the
        // shared benchmarker.
        TBenchmarker::Instance().SetEnabled(true);
        TBenchmarker::Instance().Command(kBmSuspend, {});
        ResetBenchmarkPoints();
    }

    test::RecordingLogger logger;  // installed before the agent's thread starts, removed after it ends
    platform::test::TempDir temp;
    TBenchmarkAgent agent;
    ToolClient tool;
};

TEST_F(AgentTest, SocketIsTheOwnersOnlyAndNamedAfterTheProcess) {
    struct stat info {};
    ASSERT_EQ(::stat(agent.SocketPath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    // Only the owner may read or write the socket.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_NE(agent.SocketPath().find("benchmarker-" + std::to_string(::getpid()) + ".sock"), std::string::npos);
}

TEST_F(AgentTest, VersionQuestionIsAnsweredWhereTheToolListens) {
    tool.Send(kBmVersionAsk);  // no tool socket yet: the answer comes back on the same connection
    EXPECT_EQ(tool.Receive(5000ms, true), Frame(kBmVersion, "0.1.2.0"));
    tool.Introduce();
    tool.Send(kBmVersionAsk);
    EXPECT_EQ(tool.Receive(), Frame(kBmVersion, "0.1.2.0"));
    // The tool's own version is stored by the benchmarker, and Sync makes sure both frames were
    // handled before the checks.
    tool.Send(kBmVersion, "7.1");
    tool.Send(kBmLine, "zapisz to");
    tool.Sync();
    EXPECT_EQ(TBenchmarker::Instance().LastOtherVersion(), "7.1");
    EXPECT_EQ(TBenchmarker::Instance().Data().back(), "zapisz to");
}

TEST_F(AgentTest, MeasuredCallIsReportedToTheTool) {
    TBenchmarkPoint point("testy.agent.TSonda.Mierz");
    tool.Introduce();
    // Installing the class name activates this point, whose name begins with it.
    tool.Send(kBmInstall, "testy.agent.TSonda");
    tool.Sync();
    ASSERT_TRUE(point.Active());
    point.Measure([] { std::this_thread::sleep_for(2ms); });
    // One measured call yields start, suspend and then a text line with the marker and the point
    // name.
    EXPECT_EQ(tool.Receive(), Frame(kBmStart, ""));
    EXPECT_EQ(tool.Receive(), Frame(kBmSuspend, ""));
    const auto line = tool.Receive();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->first, kBmLine);
    EXPECT_TRUE(line->second.starts_with("[BENCHMARKER] - testy.agent.TSonda.Mierz : ")) << line->second;

    // An empty remove frame deactivates the point again.
    tool.Send(kBmRemove, "");
    tool.Sync();
    EXPECT_FALSE(point.Active());
}

TEST_F(AgentTest, BadFramesAreLoggedAndTheAgentGoesOn) {
    tool.Introduce();
    const struct {
        const char* what;
        std::string bytes;
        bool breaksConnection;
    } cases[] = {
        {"unknown tag", BenchmarkFrame(547, "x"), false},
        {"text where none belongs", BenchmarkFrame(kBmStart, "x"), false},
        {"invalid UTF-8", BenchmarkFrame(kBmLine, "zle \xC3\x28 bajty"), false},
        {"overlong UTF-8", BenchmarkFrame(kBmLine, "\xC0\xAF"), false},
        {"more than 1 MB", BenchmarkFrame(kBmLine, "").substr(0, 4) + std::string("\x01\x00\x10\x00", 4), true},
        {"peer gone mid-frame", BenchmarkFrame(kBmLine, "całość").substr(0, 10), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = logger.Count();
        tool.SendBytes(c.bytes);
        if (c.breaksConnection) {
            // Assigning a new connection closes the old descriptor, which the agent sees as the
            // peer leaving; the loop then waits up to 1 s for the log entry.
            tool.AgentConnection() = ToolClient::Connect(agent.SocketPath());  // the old one goes
            for (int i = 0; i < 500 && logger.Count() == before; ++i) std::this_thread::sleep_for(2ms);
        }
        tool.Sync();  // still serving
        EXPECT_GT(logger.Count(), before);
    }
    // Frames with invalid UTF-8 never reach the recorded data.
    EXPECT_TRUE(TBenchmarker::Instance().Data().empty() ||
                TBenchmarker::Instance().Data().back().find("bajty") == std::string::npos);
}

TEST_F(AgentTest, NothingIsDoneWhileDisabled) {
    TBenchmarkPoint point("testy.agent.TWylaczony.Mierz");
    tool.Introduce();
    TBenchmarker::Instance().SetEnabled(false);
    tool.Send(kBmInstall, "testy.agent.TWylaczony");
    tool.Send(kBmVersionAsk);
    // While disabled, even the version question gets no answer, so nothing after it was handled
    // either.
    EXPECT_FALSE(tool.Receive(300ms));
    EXPECT_FALSE(point.Active());
}

TEST_F(AgentTest, SamplingReadsTheToolsProcessUntilSuspended) {
    tool.Introduce();
    tool.Send(kBmStart);
    tool.Sync();
    TBenchmarkSamples samples;
    // Polls for up to 2.5 s until at least five samples exist.
    for (int i = 0; i < 500 && samples.Handles.size() < 5; ++i) {
        std::this_thread::sleep_for(5ms);
        samples = TBenchmarker::Instance().Samples();
    }
    ASSERT_GE(samples.Handles.size(), 5u);
    EXPECT_EQ(samples.Cpu.size(), samples.Handles.size());
    EXPECT_EQ(samples.Memory.size(), samples.Handles.size());
    EXPECT_TRUE(samples.Gdi.empty());
    EXPECT_GT(samples.Memory.back(), 1024u * 1024u);
    EXPECT_GE(samples.Handles.back(), 3u);  // at least the standard streams and the sockets
    for (const float cpu : samples.Cpu) EXPECT_GE(cpu, 0.0f);

    tool.Send(kBmSuspend);
    tool.Sync();
    // After this pause no sampling pass is still under way, so the count must stay the same over
    // the next 60 ms.
    std::this_thread::sleep_for(30ms);  // a pass under way ends
    const std::size_t suspended = TBenchmarker::Instance().Samples().Handles.size();
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(TBenchmarker::Instance().Samples().Handles.size(), suspended);
}

}  // namespace
}  // namespace kv
