#include "ui/input/CzytajDateConsole.h"

#include <iostream>

#include "platform/core/TextCase.h"
#include "ui/edits/DateText.h"
#include "ui/input/CzytajCosConsole.h"

namespace kv {
namespace {

constexpr int kConsoleCharWidth = 6;  // the console measure of the message box

}  // namespace

TCzytajDateConsolePresenter::TCzytajDateConsolePresenter(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

TCzytajDateConsolePresenter::TCzytajDateConsolePresenter() : TCzytajDateConsolePresenter(std::cin, std::cout) {}

void TCzytajDateConsolePresenter::ShowModal(TfCzytajDate& dialog) {
    dialog.FormShow(static_cast<int>(platform::Utf8Length(dialog.Form.Label1)) * kConsoleCharWidth);
    dialog.FormActivate();
    out_ << "--- " << dialog.Form.Caption << " ---\n";
    while (dialog.Form.ModalResult == TCzytajCosResult::None) {
        out_ << dialog.Form.Label1;
        if (!dialog.Date.IsEmpty()) out_ << " [" << dialog.Date.Text() << ']';
        out_ << std::flush;
        std::string line;
        if (!ReadConsoleLine(in_, out_, line, false)) {
            dialog.BitBtn2Click();
            return;
        }
        if (!line.empty() && line.find_first_of("0123456789") == std::string::npos) continue;  // typing refused
        if (!line.empty()) {
            // A date is written as the edit shows it (the bounds are the OK's business); any
            // other text goes into the mask as it stands, so that OK refuses it.
            platform::TDateTime date = 0;
            dialog.Date.SetText(TryDateFromText(line, dialog.Date.Settings(), date)
                                    ? DateToText(date, dialog.Date.Settings())
                                    : line);
        }
        dialog.BitBtn1Click();
    }
}

}  // namespace kv
