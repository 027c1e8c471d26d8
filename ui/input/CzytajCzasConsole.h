#pragma once
// The time forms of the input dialog on a terminal: the prompt with the current time in
// brackets, then one line. The picker's line is a time of day "HH:mm"; the time edit's line is
// typed into the edit character by character (a character the edit would swallow refuses the
// line) and must read as a time. A refused line shows how to write a time and is asked again; an
// empty line keeps the current time; end of input is Cancel.

#include <iosfwd>

#include "ui/input/CzytajCos.h"

namespace kv {

void ReadCzasOnConsole(TfCzytajCos& dialog, std::istream& in, std::ostream& out);

}  // namespace kv
