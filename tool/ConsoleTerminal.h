#pragma once
// The terminal behind standard input, as the program found it. The password prompt reads without
// echo; whatever ends the program meanwhile must leave the terminal as it was: the normal end
// through the destructor, a signal through ProcessSignals.

namespace kv {

// Remembers the terminal's modes (when standard input is a terminal) and puts them back when it
// goes. One at a time.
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
