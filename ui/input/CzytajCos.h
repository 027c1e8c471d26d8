#pragma once
// TfCzytajCos (unit oCzytajCos): the one-value input dialog, without windows: the dialog's
// designed layout, its show/activate/OK/Cancel handlers and the entry points of the text, number,
// amount and list forms (the time forms are in CzytajCzas.h). The presenter installed at start-up
// (a Qt window or the console) shows the dialog and feeds the operator's actions to the handlers.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/Variant.h"
#include "platform/core/Currency.h"
#include "platform/core/StringList.h"
#include "ui/edits/CzasEditModel.h"
#include "ui/edits/QEditModel.h"

namespace kv {

// How an amount entry limits its value.
enum TZakresMinMax { tzmm_MinMax, tzmm_Dodatnie, tzmm_RozneOdZera };

// Which value the dialog asks for: a text, a whole number, an amount, one item of a drop-down
// list, the ticks of a check list, a time of day (the time picker) or a number of hours (the
// time edit).
enum class TCzytajCosRodzaj { Tekst, Liczba, Kwota, Lista, Zaznaczenia, Czas, Godziny };

// Whether the class-wide IgnoreShow of the suite's windows may suppress the dialog's window.
enum class TCzytajCosShow { ClassSettings, IgnoreShowOff };

class TfCzytajCos;
// The key-down handler of the text entry's edit: Key is the key code of the window system (as
// the form-wide hot keys take it), Shift its TShiftKind bits; setting Key to 0 swallows the key.
// The handler may change the dialog's Text and SelStart. Enter and Escape go to the buttons.
using TCzytajCosKeyDown = std::function<void(TfCzytajCos& sender, int& Key, unsigned Shift)>;

struct TCzytajCosRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
};

enum class TCzytajCosResult { None, Ok, Cancel };

class TfCzytajCos {
public:
    // --- the designed form ---
    std::string Caption = "Podaj";
    int ClientWidth = 223;
    int ClientHeight = 75;
    TCzytajCosRect Panel1{0, 0, 223, 44};
    std::string Label1;                       // the prompt, at 10, 14 (its width is the text's)
    TCzytajCosRect Label1Pos{10, 14, 0, 13};
    std::string Label2;                       // a second prompt line, hidden unless split off
    TCzytajCosRect Label2Pos{11, 37, 0, 0};
    bool Label2Visible = false;
    TCzytajCosRect Edit{90, 10, 121, 23};
    bool EditVisible = true;
    TCzytajCosRect BitBtn1{64, 48, 75, 25};   // "OK", the default button
    TCzytajCosRect BitBtn2{144, 48, 75, 25};  // "&Anuluj", the cancel button
    bool BitBtn2Visible = true;

    // --- the entry field ---
    std::string Text;
    int MaxLength = 0;       // characters; 0 means no limit
    char PasswordChar = 0;   // shown instead of every character; 0 shows them
    bool EditFocused = false;
    int SelStart = 0;        // caret, in characters
    int SelLength = 0;

    // --- what the entry point set up for this dialog ---
    std::size_t InitialLength = 0;  // caret position after activation
    bool SelectAll = false;
    TCzytajCosRodzaj Rodzaj = TCzytajCosRodzaj::Tekst;
    // The edit's rules (its kind and decimals); for a number or an amount OK runs its leaving
    // check on Text first.
    TQEditModel Entry;
    std::int32_t WartMinInt = 0;  // the whole-number limits, in force when they differ
    std::int32_t WartMaxInt = 0;
    platform::Currency WartMin;   // the amount limits
    platform::Currency WartMax;
    TZakresMinMax Zakres = tzmm_MinMax;
    bool WstawJakoZnak = false;   // opened by a typed character: only that character stays
    // What the edit shows after a refused OK (the red flash and the beep of a value that does not
    // convert); the information box is already shown by then.
    TEditReply EditReply;

    // --- a list: the drop-down list's entries or the check list's items ---
    std::vector<std::string> Items;
    int ItemIndex = 0;             // the drop-down list's chosen entry
    std::string ListHint;          // the drop-down list's hint: every entry after "- ", one a line
    TCzytajCosRect ListPos;        // the drop-down list, or the check list filling the panel
    std::vector<bool> Checked;     // the check list's ticks, one per item

    // --- the time forms: the time picker (a time of day) or the time edit counting hours
    TCzytajCosRect CzasPos;        // the time control, right of the prompt
    platform::TDateTime Czas = 0;  // the picker's time of day
    TCzasEditModel CzasEdit;       // the time edit's rules and text
    bool CzasFocused = false;

    // --- the text entry with a key handler
    TCzytajCosKeyDown OnKeyDown;
    // kvCzytajCosServer: shown even when the class-wide IgnoreShow would suppress it.
    TCzytajCosShow Show = TCzytajCosShow::ClassSettings;

    TCzytajCosResult ModalResult = TCzytajCosResult::None;

    // --- handlers ---
    // Places the edit right of the prompt (whose measured width the presenter passes) and sizes
    // the form and the buttons to it; a drop-down list goes where the edit is, as wide as its
    // widest entry (measured by the presenter) + 21, at least 250.
    void FormShow(int label1Width, int widestItem = 0);
    // The edit gets the focus, the selection or caret; then CzytajCosOnActivate, when set.
    void FormActivate();
    // The operator's text, cut to MaxLength characters as the edit would.
    void SetText(std::string_view typed);
    // OK: a text is taken as it is; a number or an amount passes the edit's leaving check and the
    // entry's limits, else the dialog stays open with the edit focused.
    void BitBtn1Click();
    void BitBtn2Click() { ModalResult = TCzytajCosResult::Cancel; }
    // A number or an amount: the entries whose OK checks the value.
    bool Typed() const { return Rodzaj == TCzytajCosRodzaj::Liczba || Rodzaj == TCzytajCosRodzaj::Kwota; }
    // The time picker or the time edit.
    bool Timed() const { return Rodzaj == TCzytajCosRodzaj::Czas || Rodzaj == TCzytajCosRodzaj::Godziny; }

    // --- the entry points as methods of a dialog object: each forwards to the entry point of the
    // same name with the prefix "kv" (which asks with a dialog of its own)
    bool CzytajCos(const std::string& Nazwa, std::string& Wartosc, int MaxDlugosc, bool ASelectAll,
                   bool AAjustWindowWidthToLengh) const;
    bool CzytajCosServer(const std::string& Nazwa, std::string& Wartosc, int MaxDlugosc, bool ASelectAll,
                         bool AAjustWindowWidthToLengh) const;
    bool CzytajCosStringEvent(const std::string& ANazwa, std::string& Wartosc, int MaxDlugosc, bool ASelectAll,
                              TCzytajCosKeyDown aKeyDown) const;
    bool CzytajCosInteger(const std::string& ANazwa, std::int32_t& AWartosc, std::int32_t AWartMin,
                          std::int32_t AWartMax, bool ASelectAll) const;
    bool CzytajCosCurrency(const std::string& Nazwa, platform::Currency& Wartosc, platform::Currency WartMin,
                           platform::Currency WartMax, int prec, TZakresMinMax atypzakr, bool AWstawJakoZnak,
                           bool ASelectAll) const;
    // The date entry (defined with the date form).
    bool CzytajCos(const std::string& Nazwa, platform::TDateTime& Wartosc, platform::TDateTime MinDate,
                   platform::TDateTime MaxDate) const;
    bool CzytajCzas(const std::string& Nazwa, platform::TDateTime& Wartosc, platform::TDateTime MinDate,
                    platform::TDateTime MaxDate) const;
    bool CzytajCzas1(const std::string& Nazwa, platform::TDateTime& Wartosc, platform::TDateTime MinDate,
                     platform::TDateTime MaxDate) const;
    bool CzytajCosZCombo(const std::string& Nazwa, std::int32_t& AWartosc, const Variant& Items) const;
    bool CzytajCosZComboLiczbaCalkowita(const std::string& Nazwa, std::int32_t& AWartosc, std::int32_t aFrom,
                                        std::int32_t aTo) const;
    bool CzytajCosCheckBoxList(const std::string& aNazwa, const platform::TStringList& aItems,
                               platform::TStringList& aChecked) const;

private:
    void Refuse(const TEditReply& reply);
};

// Called with the dialog whenever a dialog becomes active; a caller sets it before asking and
// clears it afterwards to adapt the dialog. Empty by default.
using TCzytajCosOnActivate = std::function<void(TfCzytajCos& sender)>;
extern TCzytajCosOnActivate CzytajCosOnActivate;

// Shows one dialog modally: calls FormShow and FormActivate, feeds the operator's typing and
// clicks to the handlers, and returns once ModalResult is set.
class ICzytajCosPresenter {
public:
    virtual ~ICzytajCosPresenter() = default;
    virtual void ShowModal(TfCzytajCos& dialog) = 0;
};

// The installed presenter; the console one on standard input and output when none was installed.
std::shared_ptr<ICzytajCosPresenter> CzytajCosPresenter();
void SetCzytajCosPresenter(std::shared_ptr<ICzytajCosPresenter> presenter);

// The text entry: at most MaxDlugosc characters, Wartosc as the initial text with the caret at
// its end (or all selected); with AAjustWindowWidthToLengh the edit is 10 x MaxDlugosc pixels
// wide, at most 600. A prompt over 100 characters is split at its first "1" into two lines.
// Wartosc receives the edit's text also after Cancel; true when the operator confirmed.
bool kvCzytajCos(const std::string& Nazwa, std::string& Wartosc, int MaxDlugosc, bool ASelectAll,
                 bool AAjustWindowWidthToLengh);
// The same without splitting the prompt, for the server tools.
bool kvCzytajCosServer(const std::string& Nazwa, std::string& Wartosc, int MaxDlugosc, bool ASelectAll,
                       bool AAjustWindowWidthToLengh);

// The text entry whose edit passes its keys to aKeyDown first (see TCzytajCosKeyDown); otherwise
// as the text entry above, without the width adjustment.
bool kvCzytajCos(const std::string& ANazwa, std::string& Wartosc, int MaxDlugosc, bool ASelectAll,
                 TCzytajCosKeyDown aKeyDown);

// The text entries' common body; Maska masks the typed characters (passwords). The entry points
// above pass none.
struct TCzytajCosTekst {
    std::string Nazwa;
    int MaxDlugosc = 0;
    bool SelectAll = false;
    bool AjustWindowWidthToLength = false;
    bool SplitPrompt = true;
    char Maska = 0;
    TCzytajCosShow Show = TCzytajCosShow::ClassSettings;
    TCzytajCosKeyDown KeyDown;
};
bool CzytajCosTekst(const TCzytajCosTekst& how, std::string& Wartosc);

// The whole-number entry: AWartosc is the initial value and receives the edit's value also after
// Cancel (unchanged when the text is no number); the limits are checked on OK when they differ.
bool kvCzytajCos(const std::string& ANazwa, std::int32_t& AWartosc, std::int32_t AWartMin, std::int32_t AWartMax,
                 bool ASelectAll);
// The amount entry with prec decimals, limited as atypzakr says; with AWstawJakoZnak the dialog
// was opened by a typed character, which Wartosc's text starts with.
bool kvCzytajCos(const std::string& Nazwa, platform::Currency& Wartosc, platform::Currency WartMin,
                 platform::Currency WartMax, int prec, TZakresMinMax atypzakr, bool AWstawJakoZnak, bool ASelectAll);
// A choice from a drop-down list of the texts in Items (a variant array): AWartosc is the initial
// index (the first when it is none) and receives the chosen index on OK, else 0.
bool kvCzytajCosZCombo(const std::string& Nazwa, std::int32_t& AWartosc, const Variant& Items);
// A choice from the numbers aFrom..aTo: AWartosc is the initial position counted from 1 (the
// first when below 1) and receives the chosen position on OK, else 0.
bool kvCzytajCosZComboLiczbaCalkowita(const std::string& Nazwa, std::int32_t& AWartosc, std::int32_t aFrom,
                                      std::int32_t aTo);
// Ticks in a check list of aItems, those in aChecked ticked first; aChecked receives the ticked
// items in list order, after OK and after Cancel.
bool kvCzytajCosCheckBoxList(const std::string& aNazwa, const platform::TStringList& aItems,
                             platform::TStringList& aChecked);

}  // namespace kv
