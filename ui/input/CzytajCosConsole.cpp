#include "ui/input/CzytajCosConsole.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>

#include "platform/core/TextCase.h"

namespace kv {
namespace {

// Echo of standard input off for its lifetime, when standard input is a terminal.
class EchoOff {
public:
    explicit EchoOff(bool wanted) {
        if (!wanted || ::isatty(STDIN_FILENO) == 0 || ::tcgetattr(STDIN_FILENO, &saved_) != 0) return;
        termios quiet = saved_;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        active_ = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    ~EchoOff() {
        if (active_) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;
    bool Active() const { return active_; }

private:
    termios saved_{};
    bool active_ = false;
};

constexpr int kConsoleCharWidth = 6;  // the console measure of the message box

}  // namespace

bool ReadConsoleLine(std::istream& in, std::ostream& out, std::string& line, bool hidden) {
    const bool terminal = &in == &std::cin && ::isatty(STDIN_FILENO) != 0;
    EchoOff echo(hidden && terminal);
    const bool got = static_cast<bool>(std::getline(in, line));
    if (!got || !terminal || echo.Active()) out << '\n' << std::flush;
    if (got && !line.empty() && line.back() == '\r') line.pop_back();
    return got;
}

TCzytajCosConsolePresenter::TCzytajCosConsolePresenter(std::istream& in, std::ostream& out, bool hideOnTerminal)
    : in_(in), out_(out), hideOnTerminal_(hideOnTerminal) {}

TCzytajCosConsolePresenter::TCzytajCosConsolePresenter() : TCzytajCosConsolePresenter(std::cin, std::cout, true) {}

void TCzytajCosConsolePresenter::ShowModal(TfCzytajCos& dialog) {
    dialog.FormShow(static_cast<int>(platform::Utf8Length(dialog.Label1)) * kConsoleCharWidth);
    dialog.FormActivate();
    out_ << "--- " << dialog.Caption << " ---\n";
    // A number or an amount the dialog refuses (its message is shown by then) is asked again.
    while (dialog.ModalResult == TCzytajCosResult::None) {
        out_ << dialog.Label1;
        if (dialog.Label2Visible) out_ << '\n' << dialog.Label2;
        if (!dialog.Text.empty() && dialog.PasswordChar == 0) out_ << " [" << dialog.Text << ']';
        out_ << std::flush;
        std::string line;
        if (!ReadConsoleLine(in_, out_, line, hideOnTerminal_ && dialog.PasswordChar != 0)) {
            dialog.BitBtn2Click();
            return;
        }
        // An empty line keeps the text shown in brackets, like Enter in an untouched edit.
        if (!line.empty()) dialog.SetText(line);
        dialog.BitBtn1Click();
    }
}

}  // namespace kv
