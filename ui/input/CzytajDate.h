#pragma once
// The date form of the input dialog (kvCzytajCos with a date), without windows: the designed
// form of TfCzytajCos with the date edit (113 pixels, top 10, right of the prompt) in place of the
// typed edit. OK runs the date edit's leaving check first: a date that is incomplete, does not
// exist or lies outside the bounds keeps the dialog open (the edit flashes and keeps the focus,
// no message box). The presenter installed at start-up (a Qt window or the console) shows it.

#include <memory>
#include <string>

#include "platform/core/DateTime.h"
#include "ui/edits/DateEditModel.h"
#include "ui/input/CzytajCos.h"

namespace kv {

class TfCzytajDate {
public:
    TfCzytajDate();

    // The designed form: caption, prompt, panel and buttons; its Edit rectangle is the date
    // edit's (the typed edit itself stays hidden).
    TfCzytajCos Form;
    // The date edit.
    TDateEditModel Date;

    // The date edit right of the prompt (measured by the presenter), the form sized to it.
    void FormShow(int label1Width) { Form.FormShow(label1Width); }
    // The date edit gets the focus; then CzytajCosOnActivate, when set.
    void FormActivate();
    // OK: the date edit's leaving check; refused, the dialog stays open (Fault tells why).
    void BitBtn1Click();
    void BitBtn2Click() { Form.BitBtn2Click(); }
    TDateFault Fault = TDateFault::None;
};

class ICzytajDatePresenter {
public:
    virtual ~ICzytajDatePresenter() = default;
    virtual void ShowModal(TfCzytajDate& dialog) = 0;
};

// The installed presenter; the console one on standard input and output when none was installed.
std::shared_ptr<ICzytajDatePresenter> CzytajDatePresenter();
void SetCzytajDatePresenter(std::shared_ptr<ICzytajDatePresenter> presenter);

// The date entry: Wartosc is the initial date (0 shows an empty field); the edit's minimum is
// MinDate and its maximum MaxDate unless MaxDate is before MinDate (0 leaves a bound unchecked).
// On OK Wartosc receives the edit's date (0 for an empty field); Cancel leaves it unchanged.
bool kvCzytajCos(const std::string& Nazwa, platform::TDateTime& Wartosc, platform::TDateTime MinDate,
                 platform::TDateTime MaxDate);

}  // namespace kv
