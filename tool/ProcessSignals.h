#pragma once
// Ctrl+C, a TERM, a hang-up and Ctrl+\ end the program as they are meant to: after the Firebird
// client library has closed its connections (fb_shutdown) and after the terminal's modes are put
// back (see ConsoleTerminal). The library's own handling of SIGINT and SIGTERM is not relied on:
// its shutdown thread sometimes ends at start, and the signal is then lost while the program
// runs on. An abort (a failed program) puts the terminal back too.

namespace kv {

// Call once at the start of the program, before the client library is first used: the library
// then keeps these handlers and calls them from its own. A signal whose action is "ignore" at
// that moment stays ignored.
void EndOnInterruptSignals();

}  // namespace kv
