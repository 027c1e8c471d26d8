#include "tool/ConsoleTerminal.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>

namespace kv {
namespace {

// A signal handler can reach only what lies outside any object: the modes to put back and
// whether there are any.
termios gSavedModes{};
volatile sig_atomic_t gSaved = 0;

bool SameModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace

void RestoreConsoleTerminal() noexcept {
    if (gSaved == 0) return;
    termios now{};
    if (::tcgetattr(STDIN_FILENO, &now) == 0 && SameModes(now, gSavedModes)) return;
    // A program in the background may change the modes only with SIGTTOU blocked; otherwise the
    // change would stop it instead.
    sigset_t ttou, previous;
    ::sigemptyset(&ttou);
    ::sigaddset(&ttou, SIGTTOU);
    ::pthread_sigmask(SIG_BLOCK, &ttou, &previous);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &gSavedModes);
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

TConsoleTerminal::TConsoleTerminal() {
    if (::isatty(STDIN_FILENO) != 0 && ::tcgetattr(STDIN_FILENO, &gSavedModes) == 0) gSaved = 1;
}

TConsoleTerminal::~TConsoleTerminal() {
    RestoreConsoleTerminal();
    gSaved = 0;
}

}  // namespace kv
