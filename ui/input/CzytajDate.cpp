/*
 * Runs the date form of the input dialog: a process-wide presenter slot, the TfCzytajDate wrapper
 * that puts a date edit in place of the typed edit, and the kvCzytajCos overload that fills it,
 * shows it and copies the date back on OK. The wrapper forwards showing and Cancel to the inner
 * TfCzytajCos and puts the date edit's leaving check in front of OK.
 */
#include "ui/input/CzytajDate.h"

#include "ui/input/CzytajDateConsole.h"

namespace kv {
namespace {

// A function-local static, so the slot exists on its first use whatever the order of static
// initialization; it is empty until it is set or first asked for.
std::shared_ptr<ICzytajDatePresenter>& PresenterSlot() {
    static std::shared_ptr<ICzytajDatePresenter> presenter;
    return presenter;
}

}  // namespace

std::shared_ptr<ICzytajDatePresenter> CzytajDatePresenter() {
    // An empty slot, also after SetCzytajDatePresenter(nullptr), gets a fresh console presenter on
    // the next call.
    if (!PresenterSlot()) PresenterSlot() = std::make_shared<TCzytajDateConsolePresenter>();
    return PresenterSlot();
}

void SetCzytajDatePresenter(std::shared_ptr<ICzytajDatePresenter> presenter) { PresenterSlot() = std::move(presenter); }

TfCzytajDate::TfCzytajDate() {
    Form.Edit = {90, 10, 113, 23};
    Form.EditVisible = false;
}

void TfCzytajDate::FormActivate() {
    // The edit is entered only when it lacks the focus, so a repeated activation does not enter it
    // twice.
    if (!Date.Focused()) Date.Enter();
    Form.FormActivate();
}

void TfCzytajDate::BitBtn1Click() {
    const auto leave = Date.Leave();
    Fault = leave.Fault;
    if (!leave.Exited) return;  // the edit keeps the focus
    // Leave has taken the focus away; entering again gives it back before OK is set.
    Date.Enter();               // the dialog closes with the edit still holding the focus
    Form.ModalResult = TCzytajCosResult::Ok;
}

bool kvCzytajCos(const std::string& Nazwa, platform::TDateTime& Wartosc, platform::TDateTime MinDate,
                 platform::TDateTime MaxDate) {
    TfCzytajDate dialog;
    dialog.Form.Label1 = Nazwa;
    dialog.Date.SetDate(Wartosc);  // before the bounds: a zero value shows an empty field
    dialog.Date.SetMinDate(MinDate);
    // With MinDate 0 and MaxDate 0 both bounds are set; with MaxDate before MinDate only the
    // minimum is set.
    if (!(MaxDate < MinDate)) dialog.Date.SetMaxDate(MaxDate);
    CzytajDatePresenter()->ShowModal(dialog);
    if (dialog.Form.ModalResult != TCzytajCosResult::Ok) return false;
    Wartosc = dialog.Date.Date();
    return true;
}

bool TfCzytajCos::CzytajCos(const std::string& Nazwa, platform::TDateTime& Wartosc, platform::TDateTime MinDate,
                            platform::TDateTime MaxDate) const {
    // The date overload of the member forwards to the free date entry point.
    return kvCzytajCos(Nazwa, Wartosc, MinDate, MaxDate);
}

}  // namespace kv
