/*
 * Implements the one-value input dialog: the handlers of TfCzytajCos and the entry points that ask
 * for a text, a whole number, an amount, a list choice or check-list ticks. Each entry point
 * builds a dialog on the stack, sets its kind and fields, and hands it to the presenter's
 * ShowModal. It then reads back Text, ItemIndex or Checked and returns whether ModalResult is Ok.
 * The OK handler checks numbers and amounts through the Entry model, and a refusal puts
 * ModalResult back to None so the dialog stays open. The presenter lives in one function-local
 * static and defaults to the console one.
 */
#include "ui/input/CzytajCos.h"

#include <algorithm>
#include <unordered_set>

#include "common/Global.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Locale.h"
#include "platform/core/TextCase.h"
#include "ui/input/CzytajCosConsole.h"
#include "ui/messages/Komunikaty.h"

namespace kv {
namespace {

// A function-local static, so the slot exists on first use; both the getter and the setter go
// through it.
std::shared_ptr<ICzytajCosPresenter>& PresenterSlot() {
    static std::shared_ptr<ICzytajCosPresenter> presenter;
    return presenter;
}

// Counted in UTF-8 characters, so a prompt of 101 characters is split and one of 100 is not.
constexpr std::size_t kLongPrompt = 100;
constexpr int kCzasWidth = 113;  // the time control

// A long prompt goes on two lines: up to its first "1", and from there on.
void PutPrompt(TfCzytajCos& dialog, const std::string& prompt, bool split) {
    dialog.Label1 = prompt;
    if (!split || platform::Utf8Length(prompt) <= kLongPrompt) return;
    // The byte offset of an ASCII '1' always falls on a character boundary, so both substrings
    // stay valid UTF-8.
    const auto one = prompt.find('1');
    if (one == std::string::npos) return;
    dialog.Label1 = prompt.substr(0, one);
    dialog.Label2 = prompt.substr(one);
    dialog.Label2Visible = true;
    // The form grows for the second line, and FormShow later moves the buttons below the taller
    // panel.
    dialog.Label2Pos.Width = 270;
    dialog.ClientHeight = 180;
    dialog.Panel1.Height = 125;
}

}  // namespace

TCzytajCosOnActivate CzytajCosOnActivate;

// Example: label1Width 70 gives Label1 right edge 80, Edit.Left 90, Edit right edge 211,
// ClientWidth 226, Cancel at 141 and OK at 65.
void TfCzytajCos::FormShow(int label1Width, int widestItem) {
    Label1Pos.Width = label1Width;
    // The check list keeps the fixed layout that kvCzytajCosCheckBoxList set up.
    if (Rodzaj == TCzytajCosRodzaj::Zaznaczenia) return;  // the list fills the fixed form
    if (Rodzaj == TCzytajCosRodzaj::Lista) {
        // A widest entry of 300 gives 321; one of 200 gives 221, so the width stays 250.
        Edit.Width = std::max(widestItem + 21, 250);
        ListPos = {Label1Pos.Right() + 10, 10, Edit.Width, Edit.Height};
    }
    Edit.Left = Label1Pos.Right() + 10;
    if (Timed()) CzasPos = {Edit.Left, 10, kCzasWidth, Edit.Height};
    ClientWidth = Edit.Right() + 15;
    Panel1.Width = ClientWidth;
    BitBtn2.Left = ClientWidth - 85;
    // With no Cancel button, OK takes Cancel's place at the right.
    BitBtn1.Left = BitBtn2Visible ? BitBtn2.Left - 76 : BitBtn2.Left;
    // With a split prompt, Panel1's height of 125 puts both buttons at top 128.
    if (Label2Visible) {
        BitBtn1.Top = Panel1.Bottom() + 3;
        BitBtn2.Top = BitBtn1.Top;
    }
}

void TfCzytajCos::FormActivate() {
    if (EditVisible) {
        EditFocused = true;
        if (SelectAll) {
            SelStart = 0;
            SelLength = static_cast<int>(platform::Utf8Length(Text));
        } else {
            SelStart = static_cast<int>(InitialLength);
            SelLength = 0;
            // An amount opened by a typed character keeps only that first character, and the caret
            // goes after it.
            if (Rodzaj == TCzytajCosRodzaj::Kwota && WstawJakoZnak) {
                Text = platform::Utf8Left(Text, 1);
                SelStart = static_cast<int>(platform::Utf8Length(Text));
            }
        }
    }
    if (Timed()) CzasFocused = true;
    // The hook runs last, so it sees the focus and selection already set and may change them.
    if (CzytajCosOnActivate) CzytajCosOnActivate(*this);
}

void TfCzytajCos::SetText(std::string_view typed) {
    // Utf8Left cuts by characters: MaxLength 3 turns "żółw" into "żół". A MaxLength of 0 or less
    // keeps the whole text.
    Text = MaxLength > 0 ? platform::Utf8Left(typed, static_cast<std::size_t>(MaxLength)) : std::string(typed);
}

void TfCzytajCos::Refuse(const TEditReply& reply) {
    // The box is shown here, so the stored reply has its Information cleared. ModalResult None
    // keeps the dialog open, with the edit refocused.
    if (!reply.Information.empty()) KomInf(reply.Information, 100);
    EditReply = reply;
    EditReply.Refused = true;
    EditReply.Information.clear();
    EditFocused = true;
    ModalResult = TCzytajCosResult::None;
}

void TfCzytajCos::BitBtn1Click() {
    // Cleared so that the flash of an earlier refused OK does not carry over.
    EditReply = {};
    if (!Typed()) {
        if (Rodzaj == TCzytajCosRodzaj::Godziny) CzasEdit.Leave();  // Enter leaves no field
        ModalResult = TCzytajCosResult::Ok;  // texts, times and lists carry no limits
        return;
    }
    // The edit's leaving check runs on Text, and its resulting text is written back before any
    // refusal, so the operator sees it.
    Entry.SetText(Text);
    const auto leave = Entry.Leave();
    Text = Entry.Text();
    if (!leave.Exited) return Refuse(leave.Reply);
    TEditReply unconvertible;
    // A text that does not convert is refused with a flash and a beep, but with no information
    // box.
    unconvertible.FlashRed = unconvertible.Beep = true;
    TEditReply limit;
    if (Rodzaj == TCzytajCosRodzaj::Liczba) {
        std::int32_t value = 0;
        try {
            value = Entry.Value().AsInteger();
        } catch (const platform::Exception&) {
            return Refuse(unconvertible);  // empty text, a lone "-"
        }
        // Equal limits such as 0 and 0 mean no limit. With 1..10, a value of 12 asks for at most
        // 10.
        if (WartMinInt != WartMaxInt) {
            if (value < WartMinInt)
                limit.Information = "Podaj wartość większą lub równą: " + platform::IntToStr(WartMinInt);
            else if (value > WartMaxInt)
                limit.Information = "Podaj wartość mniejszą lub równą: " + platform::IntToStr(WartMaxInt);
        }
    } else {
        const platform::Currency value = Entry.Value().AsCurrency();
        // The limits are shown with the entry's precision and settings, so the message matches how
        // the edit shows amounts.
        const auto shown = [this](platform::Currency bound) {
            return FormatNumber(Entry.Precision(), "", bound.ToDouble(), Entry.Settings());
        };
        if (Zakres == tzmm_Dodatnie && value <= platform::Currency{}) {
            limit.Information = "Podaj wartość >0";
        } else if (Zakres == tzmm_RozneOdZera && value == platform::Currency{}) {
            return Refuse({});
        } else if (Zakres == tzmm_MinMax && WartMin != WartMax) {
            if (value < WartMin)
                limit.Information = "Podaj wartość większą lub równą: " + shown(WartMin);
            else if (value > WartMax)
                limit.Information = "Podaj wartość mniejszą lub równą: " + shown(WartMax);
        }
    }
    if (!limit.Information.empty()) return Refuse(limit);
    ModalResult = TCzytajCosResult::Ok;
}

std::shared_ptr<ICzytajCosPresenter> CzytajCosPresenter() {
    // When no presenter is installed, or a null one was set, the console presenter is created on
    // this call and kept.
    if (!PresenterSlot()) PresenterSlot() = std::make_shared<TCzytajCosConsolePresenter>();
    return PresenterSlot();
}

void SetCzytajCosPresenter(std::shared_ptr<ICzytajCosPresenter> presenter) { PresenterSlot() = std::move(presenter); }

bool CzytajCosTekst(const TCzytajCosTekst& how, std::string& Wartosc) {
    TfCzytajCos dialog;
    PutPrompt(dialog, how.Nazwa, how.SplitPrompt);
    dialog.MaxLength = how.MaxDlugosc;
    dialog.SetText(Wartosc);
    // Measured after the MaxLength cut, so the caret lands at the end of the text actually shown.
    dialog.InitialLength = platform::Utf8Length(dialog.Text);
    dialog.SelectAll = how.SelectAll;
    dialog.PasswordChar = how.Maska;
    // MaxDlugosc 20 gives 200 pixels; 80 would give 800 and is capped at 600.
    if (how.AjustWindowWidthToLength) dialog.Edit.Width = std::min(10 * how.MaxDlugosc, 600);
    dialog.Show = how.Show;
    dialog.OnKeyDown = how.KeyDown;
    CzytajCosPresenter()->ShowModal(dialog);
    // Copied back whatever the result, so Cancel also returns the edited text.
    Wartosc = dialog.Text;
    return dialog.ModalResult == TCzytajCosResult::Ok;
}

bool kvCzytajCos(const std::string& Nazwa, std::string& Wartosc, int MaxDlugosc, bool ASelectAll,
                 bool AAjustWindowWidthToLengh) {
    // Splits long prompts and lets the class-wide IgnoreShow apply.
    return CzytajCosTekst(
        {Nazwa, MaxDlugosc, ASelectAll, AAjustWindowWidthToLengh, true, 0, TCzytajCosShow::ClassSettings, {}},
        Wartosc);
}

bool kvCzytajCosServer(const std::string& Nazwa, std::string& Wartosc, int MaxDlugosc, bool ASelectAll,
                       bool AAjustWindowWidthToLengh) {
    // No prompt split, and the window is shown despite IgnoreShow.
    return CzytajCosTekst(
        {Nazwa, MaxDlugosc, ASelectAll, AAjustWindowWidthToLengh, false, 0, TCzytajCosShow::IgnoreShowOff, {}},
        Wartosc);
}

bool kvCzytajCos(const std::string& ANazwa, std::string& Wartosc, int MaxDlugosc, bool ASelectAll,
                 TCzytajCosKeyDown aKeyDown) {
    return CzytajCosTekst({ANazwa, MaxDlugosc, ASelectAll, false, true, 0, TCzytajCosShow::ClassSettings,
                           std::move(aKeyDown)},
                          Wartosc);
}

bool kvCzytajCos(const std::string& ANazwa, std::int32_t& AWartosc, std::int32_t AWartMin, std::int32_t AWartMax,
                 bool ASelectAll) {
    TfCzytajCos dialog;
    PutPrompt(dialog, ANazwa, false);
    dialog.Rodzaj = TCzytajCosRodzaj::Liczba;
    dialog.Entry.Settypdanych(TINTEGER);
    dialog.Entry.SetValue(Variant(AWartosc));
    dialog.Text = dialog.Entry.Text();
    // The caret goes after the digits of the plain integer text, not after Entry's formatted text.
    dialog.InitialLength = platform::Utf8Length(platform::IntToStr(AWartosc));
    dialog.WartMinInt = AWartMin;
    dialog.WartMaxInt = AWartMax;
    dialog.SelectAll = ASelectAll;
    CzytajCosPresenter()->ShowModal(dialog);
    // The final text is parsed again through Entry, after OK and after Cancel alike.
    dialog.Entry.SetText(dialog.Text);
    try {
        AWartosc = dialog.Entry.Value().AsInteger();
    } catch (const platform::Exception&) {
        // Cancel on a text that is no number keeps the caller's value.
    }
    return dialog.ModalResult == TCzytajCosResult::Ok;
}

bool kvCzytajCos(const std::string& Nazwa, platform::Currency& Wartosc, platform::Currency WartMin,
                 platform::Currency WartMax, int prec, TZakresMinMax atypzakr, bool AWstawJakoZnak, bool ASelectAll) {
    TfCzytajCos dialog;
    PutPrompt(dialog, Nazwa, false);
    dialog.Rodzaj = TCzytajCosRodzaj::Kwota;
    dialog.Entry.Settypdanych(TDOUBLE);
    dialog.Entry.SetPrecision(prec);
    dialog.Entry.SetValue(Variant(Wartosc));
    dialog.Text = dialog.Entry.Text();
    // The caret position comes from the amount's text in the entry's settings.
    dialog.InitialLength = platform::Utf8Length(platform::ToString(Wartosc, dialog.Entry.Settings()));
    dialog.WartMin = WartMin;
    dialog.WartMax = WartMax;
    dialog.Zakres = atypzakr;
    dialog.WstawJakoZnak = AWstawJakoZnak;
    dialog.SelectAll = ASelectAll;
    CzytajCosPresenter()->ShowModal(dialog);
    dialog.Entry.SetText(dialog.Text);
    Wartosc = dialog.Entry.Value().AsCurrency();
    return dialog.ModalResult == TCzytajCosResult::Ok;
}

namespace {

// The drop-down list form: no edit, no Cancel.
bool ChooseFromList(const std::string& prompt, std::vector<std::string> items, int initial, int& chosen) {
    TfCzytajCos dialog;
    PutPrompt(dialog, prompt, false);
    dialog.Rodzaj = TCzytajCosRodzaj::Lista;
    dialog.EditVisible = false;
    dialog.BitBtn2Visible = false;
    // Two items "a" and "b" give the hint "- a\n- b".
    for (const std::string& item : items) dialog.ListHint += (dialog.ListHint.empty() ? "- " : "\n- ") + item;
    dialog.Items = std::move(items);
    // An index outside the list falls back to 0: with 3 items, both 5 and -1 give 0.
    dialog.ItemIndex = initial >= 0 && initial < static_cast<int>(dialog.Items.size()) ? initial : 0;
    CzytajCosPresenter()->ShowModal(dialog);
    // Taken whatever the result; the callers map a non-OK result to 0.
    chosen = dialog.ItemIndex;
    return dialog.ModalResult == TCzytajCosResult::Ok;
}

}  // namespace

bool kvCzytajCosZCombo(const std::string& Nazwa, std::int32_t& AWartosc, const Variant& Items) {
    std::vector<std::string> texts;
    // A null or empty variant gives an empty list.
    if (!Items.IsNullOrEmpty())
        for (std::size_t i = 0; i < Items.ArrayCount(); ++i) texts.push_back(platform::VarToStr(Items[i]));
    int chosen = 0;
    const bool ok = ChooseFromList(Nazwa, std::move(texts), AWartosc, chosen);
    AWartosc = ok ? chosen : 0;
    return ok;
}

bool kvCzytajCosZComboLiczbaCalkowita(const std::string& Nazwa, std::int32_t& AWartosc, std::int32_t aFrom,
                                      std::int32_t aTo) {
    std::vector<std::string> texts;
    // The counter is 64-bit, so it can pass aTo even when aTo is the largest int32. aFrom above
    // aTo gives an empty list.
    for (std::int64_t n = aFrom; n <= aTo; ++n) texts.push_back(platform::IntToStr(n));
    int chosen = 0;
    // Position 3 becomes index 2; a position of 0 or less becomes index 0.
    const bool ok = ChooseFromList(Nazwa, std::move(texts), AWartosc >= 1 ? AWartosc - 1 : 0, chosen);
    // The result is a position, not the number: with aFrom 10, picking "12" gives 3.
    AWartosc = ok ? chosen + 1 : 0;
    return ok;
}

bool kvCzytajCosCheckBoxList(const std::string& aNazwa, const platform::TStringList& aItems,
                             platform::TStringList& aChecked) {
    TfCzytajCos dialog;
    dialog.Caption = aNazwa;
    dialog.Rodzaj = TCzytajCosRodzaj::Zaznaczenia;
    dialog.EditVisible = false;
    dialog.ClientWidth = 350;
    dialog.ClientHeight = 350;
    // The panel and the list fill the form except the bottom 31 pixels. The buttons sit at top
    // 323, Cancel at left 265 and OK at 189.
    dialog.Panel1 = {0, 0, 350, 350 - 31};
    dialog.ListPos = {0, 0, 350, 350 - 31};
    dialog.BitBtn1.Top = dialog.BitBtn2.Top = 350 - 27;
    dialog.BitBtn2.Left = 350 - 85;
    dialog.BitBtn1.Left = dialog.BitBtn2.Left - 76;
    // Ticks match by text, so every item whose text is in aChecked starts ticked.
    std::unordered_set<std::string> ticked;
    for (int i = 0; i < aChecked.Count(); ++i) ticked.insert(aChecked[i]);
    for (int i = 0; i < aItems.Count(); ++i) {
        dialog.Items.push_back(aItems[i]);
        dialog.Checked.push_back(ticked.count(aItems[i]) != 0);
    }
    CzytajCosPresenter()->ShowModal(dialog);
    // aChecked is rebuilt in list order from the final ticks, after Cancel too.
    aChecked.Clear();
    for (std::size_t i = 0; i < dialog.Items.size(); ++i)
        if (dialog.Checked[i]) aChecked.Add(dialog.Items[i]);
    return dialog.ModalResult == TCzytajCosResult::Ok;
}

}  // namespace kv
