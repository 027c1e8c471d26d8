// ruvex --console on a pseudo-terminal: the password prompt switches the echo off, and every way
// the program can end there (Ctrl+C, Ctrl+\, a TERM, a hang-up, the end of input) must leave the
// terminal as the program found it. The settings name a port where nobody listens, so the
// factory-default login fails at once and the prompt comes without any server.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <utmp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/core/TempDir.h"

namespace kv::test {
namespace {

using platform::test::TempDir;
using platform::test::WriteBytes;
using namespace std::chrono_literals;

constexpr auto kPatience = 20s;

// One run of the program on a fresh pseudo-terminal. The child is killed and reaped, and both
// ends of the terminal closed, whatever the test's outcome.
class ProgramOnTerminal {
public:
    ProgramOnTerminal(const std::string& program, const std::string& folder) {
        // Everything the child needs is made here: after the fork it only calls what is safe there.
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            if (name != "KV_SERVER_SETTINGS_FILE" && name != "KV_REGISTRY_FILE" && name != "KV_FIREBIRD_DEFAULT_PASSWORD")
                env.push_back(entry);
        }
        env.push_back("KV_SERVER_SETTINGS_FILE=" + folder + "/serwer.ini");
        env.push_back("KV_REGISTRY_FILE=" + folder + "/registry.json");
        std::vector<char*> envp;
        for (auto& entry : env) envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string path = program;
        std::string option = "--console";
        char* const argv[] = {path.data(), option.data(), nullptr};

        // A new terminal has the usual interactive modes (echo, line editing, Ctrl+C and the like).
        if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) return;
        ::tcgetattr(slave_, &initial_);
        pid_ = ::fork();
        if (pid_ == 0) {
            // The child, on the terminal as its controlling one: its own settings only, and no
            // core file for Ctrl+\.
            ::close(master_);
            if (::login_tty(slave_) != 0) ::_exit(126);
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            // Whatever the test runner ignores or blocks, the program meets the signals afresh.
            for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) ::signal(signal, SIG_DFL);
            sigset_t none;
            ::sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            if (::chdir(folder.c_str()) == 0) ::execve(path.c_str(), argv, envp.data());
            ::_exit(127);
        }
    }
    ~ProgramOnTerminal() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            int status;
            ::waitpid(pid_, &status, 0);
        }
        if (slave_ >= 0) ::close(slave_);
        if (master_ >= 0) ::close(master_);
    }
    ProgramOnTerminal(const ProgramOnTerminal&) = delete;
    ProgramOnTerminal& operator=(const ProgramOnTerminal&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    const termios& Initial() const { return initial_; }
    const std::string& Output() const { return output_; }
    // After WaitForExit: how the program ended, as "exit N" or "signal N".
    std::string Ending() const {
        return WIFSIGNALED(status_) ? "signal " + std::to_string(WTERMSIG(status_))
                                    : "exit " + std::to_string(WEXITSTATUS(status_));
    }

    // Reads what the program wrote until `text` has appeared; false after the time is up.
    bool WaitForOutput(const std::string& text) {
        return WaitUntil([&] { return output_.find(text) != std::string::npos; });
    }
    // The terminal's modes as the program left them.
    termios Modes() const {
        termios t{};
        ::tcgetattr(slave_, &t);
        return t;
    }
    bool WaitUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Drain(50);
        }
        return true;
    }
    void Type(const std::string& keys) { ASSERT_EQ(::write(master_, keys.data(), keys.size()), ssize_t(keys.size())); }
    // Waits for the program's end; false when it is still running after the time is up.
    bool WaitForExit() {
        return WaitUntil([&] {
            if (::waitpid(pid_, &status_, WNOHANG) != pid_) return false;
            reaped_ = true;
            return true;
        });
    }

private:
    void Drain(int milliseconds) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, milliseconds) <= 0 || (p.revents & POLLIN) == 0) return;
        char buf[4096];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) output_.append(buf, static_cast<std::size_t>(n));
    }

    int master_ = -1;
    int slave_ = -1;
    pid_t pid_ = -1;
    bool reaped_ = false;
    int status_ = 0;
    termios initial_{};
    std::string output_;
};

struct WayOut {
    const char* name;
    std::function<void(ProgramOnTerminal&)> act;
    std::string ending;  // how the program ends then
};

void PrintTo(const WayOut& way, std::ostream* os) { *os << way.name; }

class RuvexTerminalTest : public ::testing::TestWithParam<WayOut> {
protected:
    void SetUp() override {
        const std::string program = dir_.File("ruvex");
        std::filesystem::copy_file(KV_RUVEX_PATH, program);
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        WriteBytes(dir_.File("baza.set"), "[MAIN]\r\nREMOTE=1\r\nSERWER_NAME=localhost/1\r\nPROTOCOL_NAME=0\r\n");
    }
    TempDir dir_;
};

TEST_P(RuvexTerminalTest, TheEchoComesBackOnEveryWayOutOfThePasswordPrompt) {
    ProgramOnTerminal run(dir_.File("ruvex"), dir_.Path().string());
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForOutput("Hasło: ")) << run.Output();
    // The prompt reads the password without echo.
    ASSERT_TRUE(run.WaitUntil([&] { return (run.Modes().c_lflag & ECHO) == 0; })) << "the echo never went off";

    GetParam().act(run);
    ASSERT_TRUE(run.WaitForExit()) << "still running; output:\n" << run.Output();
    const termios after = run.Modes();
    EXPECT_NE(after.c_lflag & ECHO, 0u) << "the echo is still off";
    EXPECT_EQ(after.c_lflag, run.Initial().c_lflag);
    EXPECT_EQ(run.Ending(), GetParam().ending);
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, RuvexTerminalTest,
    // A signal ends the program by that signal (after the client library's shutdown); the end of
    // input is "Przerwij" (exit status 1).
    ::testing::Values(WayOut{"CtrlC", [](ProgramOnTerminal& r) { r.Type("\x03"); }, "signal 2"},
                      WayOut{"CtrlBackslash", [](ProgramOnTerminal& r) { r.Type("\x1c"); }, "signal 3"},
                      WayOut{"Terminated", [](ProgramOnTerminal& r) { ::kill(r.Pid(), SIGTERM); }, "signal 15"},
                      WayOut{"HungUp", [](ProgramOnTerminal& r) { ::kill(r.Pid(), SIGHUP); }, "signal 1"},
                      WayOut{"EndOfInput", [](ProgramOnTerminal& r) { r.Type("\x04"); }, "exit 1"}),
    [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::test
