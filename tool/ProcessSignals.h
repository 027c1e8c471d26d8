#pragma once
// Once the Firebird client library is loaded it catches SIGINT and SIGTERM and only shuts its own
// connections down; the program would go on running. This lets those signals end the program as
// they are meant to, after the library's shutdown and after the terminal's modes are put back
// (see ConsoleTerminal).

namespace kv {

// Call once at the start of the program.
void EndOnInterruptSignals();

}  // namespace kv
