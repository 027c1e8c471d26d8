#include "ui/input/CzytajCosConsole.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>

#include "platform/core/Locale.h"
#include "platform/core/TextCase.h"
#include "ui/input/CzytajCzasConsole.h"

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
    if (dialog.Rodzaj == TCzytajCosRodzaj::Lista) return ChooseItem(dialog);
    if (dialog.Rodzaj == TCzytajCosRodzaj::Zaznaczenia) return TickItems(dialog);
    if (dialog.Timed()) return ReadCzasOnConsole(dialog, in_, out_);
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

// The entries numbered from 1, the chosen one marked; a line with a number chooses, an empty line
// keeps the choice; anything else asks again.
void TCzytajCosConsolePresenter::ChooseItem(TfCzytajCos& dialog) {
    for (std::size_t i = 0; i < dialog.Items.size(); ++i)
        out_ << (static_cast<int>(i) == dialog.ItemIndex ? "* " : "  ") << i + 1 << ". " << dialog.Items[i] << '\n';
    while (true) {
        out_ << dialog.Label1 << " [" << dialog.ItemIndex + 1 << ']' << std::flush;
        std::string line;
        if (!ReadConsoleLine(in_, out_, line, false)) return dialog.BitBtn2Click();
        std::int32_t number = 0;
        if (line.empty() || (platform::TryStrToInt(line, number) && number >= 1 &&
                             number <= static_cast<std::int32_t>(dialog.Items.size()))) {
            if (!line.empty()) dialog.ItemIndex = number - 1;
            return dialog.BitBtn1Click();
        }
    }
}

// The items numbered from 1 with their ticks; a number toggles its item, an empty line confirms.
void TCzytajCosConsolePresenter::TickItems(TfCzytajCos& dialog) {
    while (true) {
        for (std::size_t i = 0; i < dialog.Items.size(); ++i)
            out_ << (dialog.Checked[i] ? "[x] " : "[ ] ") << i + 1 << ". " << dialog.Items[i] << '\n';
        out_ << "Numer do zaznaczenia, Enter kończy:" << std::flush;
        std::string line;
        if (!ReadConsoleLine(in_, out_, line, false)) return dialog.BitBtn2Click();
        if (line.empty()) return dialog.BitBtn1Click();
        std::int32_t number = 0;
        if (platform::TryStrToInt(line, number) && number >= 1 &&
            number <= static_cast<std::int32_t>(dialog.Items.size()))
            dialog.Checked[static_cast<std::size_t>(number - 1)] = !dialog.Checked[static_cast<std::size_t>(number - 1)];
    }
}

}  // namespace kv
