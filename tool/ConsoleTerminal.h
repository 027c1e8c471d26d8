#pragma once
// The terminal behind standard input, as the program found it. The password prompt reads without
// echo; whatever ends the program meanwhile must leave the terminal as it was: the normal end,
// Ctrl+C or a TERM (through the client library's shutdown, see ProcessSignals), a hang-up,
// Ctrl+\ or an abort.

namespace kv {

// Remembers the terminal's modes (when standard input is a terminal) and, while it lives, ends
// the program on a hang-up, Ctrl+\ or an abort only after putting them back; the destructor puts
// them back too. A signal whose action was "ignore" when it was made stays ignored. One at a time.
class TConsoleTerminal {
public:
    TConsoleTerminal();
    ~TConsoleTerminal();
    TConsoleTerminal(const TConsoleTerminal&) = delete;
    TConsoleTerminal& operator=(const TConsoleTerminal&) = delete;
};

// Puts the remembered modes back; nothing when none are remembered or nothing changed. Safe to
// call from a signal handler.
void RestoreConsoleTerminal() noexcept;

}  // namespace kv
