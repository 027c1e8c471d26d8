#include "tool/ProcessSignals.h"

#include <ibase.h>

#include <csignal>

#include "tool/ConsoleTerminal.h"

namespace kv {
namespace {

int EndAfterShutdown(const int reason, const int, void*) {
    if (reason == fb_shutrsn_signal) {
        // The library does not say which of the two it was; a terminated program is the usual end.
        // The terminal first: the signal may have come while the password prompt had its echo off.
        RestoreConsoleTerminal();
        std::signal(SIGTERM, SIG_DFL);
        std::raise(SIGTERM);
    }
    return 0;
}

}  // namespace

void EndOnInterruptSignals() {
    ISC_STATUS_ARRAY status{};
    fb_shutdown_callback(status, EndAfterShutdown, fb_shut_finish, nullptr);
}

}  // namespace kv
