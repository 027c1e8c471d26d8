#include "ui/input/CzytajCzasConsole.h"

#include <optional>
#include <ostream>
#include <string>

#include "ui/input/CzytajCzas.h"
#include "ui/input/CzytajCosConsole.h"

namespace kv {
namespace {

constexpr const char* kHowToWrite = "Podaj czas w postaci GG:MM";

std::string Shown(const TfCzytajCos& dialog) {
    return dialog.Rodzaj == TCzytajCosRodzaj::Czas ? CzasPickerText(dialog.Czas) : dialog.CzasEdit.ValueText();
}

// The line typed into an empty time edit, then left; none when the edit swallows a character or
// the text does not read as a time.
std::optional<std::string> TypedIntoTheEdit(const TCzasEditModel& rules, const std::string& line) {
    TCzasEditModel typing = rules;
    typing.Text.clear();
    for (const char c : line) {
        if (!typing.Accepts(static_cast<unsigned char>(c))) return std::nullopt;
        typing.Text += c;
    }
    typing.Leave();
    if (typing.Text.empty()) return std::nullopt;
    return typing.Text;
}

// Takes one line into the dialog; false when it is refused.
bool Take(TfCzytajCos& dialog, const std::string& line) {
    if (dialog.Rodzaj == TCzytajCosRodzaj::Czas) {
        const auto time = CzasPickerValue(line);
        if (time) dialog.Czas = *time;
        return time.has_value();
    }
    const auto text = TypedIntoTheEdit(dialog.CzasEdit, line);
    if (text) dialog.CzasEdit.Text = *text;
    return text.has_value();
}

}  // namespace

void ReadCzasOnConsole(TfCzytajCos& dialog, std::istream& in, std::ostream& out) {
    while (dialog.ModalResult == TCzytajCosResult::None) {
        out << dialog.Label1 << " [" << Shown(dialog) << ']' << std::flush;
        std::string line;
        if (!ReadConsoleLine(in, out, line, false)) return dialog.BitBtn2Click();
        if (!line.empty() && !Take(dialog, line)) {
            out << kHowToWrite << '\n';
            continue;
        }
        dialog.BitBtn1Click();
    }
}

}  // namespace kv
