#include "db/IbErrorWndConsole.h"

#include <unistd.h>

#include <charconv>
#include <iostream>
#include <string>

#include "platform/core/TextCase.h"

namespace kv {
namespace {

// "\r" of the explanation (the window's line breaks) as new lines.
std::string PlainText(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

int ParseChoice(const std::string& line) {
    int value = -1;
    const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
    return ec == std::errc() && end == line.data() + line.size() ? value : -1;
}

}  // namespace

TIbErrorWndConsolePresenter::TIbErrorWndConsolePresenter(std::istream& in, std::ostream& out) : in_(in), out_(out) {}
TIbErrorWndConsolePresenter::TIbErrorWndConsolePresenter() : TIbErrorWndConsolePresenter(std::cin, std::cout) {}

void TIbErrorWndConsolePresenter::WriteChoices(const TfIbErrorWnd& window) const {
    out_ << "1) " << window.BBok().Caption << '\n';
    if (window.BBNie().Visible) out_ << "2) " << window.BBNie().Caption << '\n';
    out_ << "0) " << (window.DetailsDown() ? "Ukryj szczegóły" : "Szczegóły") << '\n';
}

TIbErrorWndResult TIbErrorWndConsolePresenter::ShowModal(TfIbErrorWnd& window) {
    window.FormActivate();
    out_ << "--- " << TfIbErrorWnd::kCaption << " ---\n" << PlainText(window.LabelText()) << '\n';
    const bool question = window.BBNie().Visible;
    const int fallback = question && window.ActiveControl() == TIbErrorWndControl::Nie ? 2 : 1;
    const bool piped = &in_ != &std::cin || ::isatty(STDIN_FILENO) != 1;
    WriteChoices(window);
    for (;;) {
        out_ << "Wybór (Enter = " << fallback << "): " << std::flush;
        std::string line;
        if (!std::getline(in_, line)) {
            out_ << '\n';
            return fallback == 1 ? TIbErrorWndResult::Ok : TIbErrorWndResult::Cancel;
        }
        if (piped) out_ << '\n';
        line = platform::Trim(line);
        const int choice = line.empty() ? fallback : ParseChoice(line);
        if (choice == 0) {
            window.Szczegy1Click();
            if (window.DetailsDown()) out_ << window.DetailsText() << '\n';
            WriteChoices(window);
        } else if (choice == 1) {
            return TIbErrorWndResult::Ok;
        } else if (choice == 2 && question) {
            return TIbErrorWndResult::Cancel;
        } else {
            out_ << "Nieprawidłowy wybór.\n";
        }
    }
}

}  // namespace kv
