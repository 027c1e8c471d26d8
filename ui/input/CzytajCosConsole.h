#pragma once
// The input dialog on a terminal: the prompt (with the current text in brackets), then one line
// read as the entry's text; an empty line keeps the current text. End of input is Cancel; a
// number or amount the dialog refuses is asked for again; a list entry is chosen by its number,
// check-list items are toggled by theirs; a time is read by CzytajCzasConsole.h. A masked entry
// (a password) is read without echo when the input is a terminal. A line carries no keys, so the
// text entry's key handler is never called here.

#include <iosfwd>
#include <string>

#include "ui/input/CzytajCos.h"

namespace kv {

// Reads one line (without its "\r\n" or "\n"); false at end of input. With hidden set and a
// terminal behind standard input, the terminal's echo is off while the line is typed. Whenever
// the terminal did not echo the Enter (echo off, input not a terminal, end of input), out gets
// the line break, so that what follows starts on a line of its own. The text is never echoed.
bool ReadConsoleLine(std::istream& in, std::ostream& out, std::string& line, bool hidden);

class TCzytajCosConsolePresenter : public ICzytajCosPresenter {
public:
    // The streams are not owned and must outlive the presenter. hideOnTerminal: switch the echo
    // of standard input off for masked entries (only when that is a terminal).
    TCzytajCosConsolePresenter(std::istream& in, std::ostream& out, bool hideOnTerminal);
    TCzytajCosConsolePresenter();  // standard input and output

    void ShowModal(TfCzytajCos& dialog) override;

private:
    void ChooseItem(TfCzytajCos& dialog);
    void TickItems(TfCzytajCos& dialog);

    std::istream& in_;
    std::ostream& out_;
    bool hideOnTerminal_;
};

}  // namespace kv
