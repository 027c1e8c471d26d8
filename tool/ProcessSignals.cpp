#include "tool/ProcessSignals.h"

#include <ibase.h>
#include <semaphore.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "tool/ConsoleTerminal.h"

namespace kv {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr unsigned kShutdownTimeoutMs = 5000;

// What a signal handler may touch: the first signal and the semaphore that wakes the ender.
volatile sig_atomic_t gSignal = 0;
sem_t gSignalled;

void NoteSignal(int signal) {
    if (gSignal == 0) gSignal = signal;
    ::sem_post(&gSignalled);
}

// The program has failed: no shutdown can be trusted now, only the terminal is put back.
void AbortAfterRestoring(int signal) {
    RestoreConsoleTerminal();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Waits for the first ending signal, shuts the client library down, puts the terminal back and
// lets the signal end the program by its default action (with a core file for Ctrl+\).
void EndWhenSignalled() {
    while (::sem_wait(&gSignalled) != 0 && errno == EINTR) {
    }
    const int signal = gSignal;
    fb_shutdown(kShutdownTimeoutMs, fb_shutrsn_signal);
    RestoreConsoleTerminal();
    ::signal(signal, SIG_DFL);
    ::kill(::getpid(), signal);
}

void Install(int signal, void (*handler)(int)) {
    struct sigaction previous {};
    ::sigaction(signal, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = handler;
    // The program goes on (reading its input, say) until the ender ends it; an interrupted read
    // would otherwise look like the end of input.
    action.sa_flags = SA_RESTART;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

}  // namespace

void EndOnInterruptSignals() {
    ::sem_init(&gSignalled, 0, 0);
    std::thread(EndWhenSignalled).detach();
    for (const int signal : kEndingSignals) Install(signal, NoteSignal);
    Install(SIGABRT, AbortAfterRestoring);
}

}  // namespace kv
