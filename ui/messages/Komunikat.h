#pragma once
// TfKomunikat (unit oKomunikatyPRO): the message box. KomNew builds the whole box from
// its arguments, lets the installed presenter show it modally and returns the button
// that was pressed. The handlers below are what the presenter calls while the box is
// shown; the box alone decides what a click answers and whether it may close.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/messages/KomLayout.h"
#include "ui/messages/KomPresenter.h"
#include "ui/messages/KomTypes.h"

namespace kv {

class ITKomunikatyForm {
public:
    virtual ~ITKomunikatyForm() = default;

    virtual TKomButtonType KomNew(const std::string& aKomunikat, const std::vector<TKomButtonType>& aPrzyciski,
                                  TKomButtonType aDomyslnyPrzycisk, TKomRodzajOkna aRodzajOkna,
                                  const std::string& aOpisDodPrzyciskow, const std::string& aOpisCheckBox,
                                  std::int32_t aCzas, const TArrayKDodIkony& aIkony, std::int32_t aRozmiarProc,
                                  const std::string& aWndCaption, const std::string& aNaglowek,
                                  const std::vector<std::string>& aLink, bool aBlokada) = 0;

    // No caption, header or links; aBlokada true.
    virtual TKomButtonType KomNew(const std::string& aKomunikat, const std::vector<TKomButtonType>& aPrzyciski,
                                  TKomButtonType aDomyslnyPrzycisk, const std::string& aOpisDodPrzyciskow,
                                  const std::vector<TKomKDodIkona>& aIkony, TKomRodzajOkna aRodzajOkna,
                                  const std::string& aOpisCheckBox, std::int32_t aCzas,
                                  std::int32_t aRozmiarProc) = 0;
};

class TfKomunikat : public ITKomunikatyForm {
public:
    // Without a presenter the installed one (KomPresenter()) shows the box.
    explicit TfKomunikat(std::shared_ptr<IKomPresenter> presenter = nullptr);

    using ITKomunikatyForm::KomNew;
    TKomButtonType KomNew(const std::string& aKomunikat, const std::vector<TKomButtonType>& aPrzyciski,
                          TKomButtonType aDomyslnyPrzycisk, TKomRodzajOkna aRodzajOkna,
                          const std::string& aOpisDodPrzyciskow, const std::string& aOpisCheckBox,
                          std::int32_t aCzas, const TArrayKDodIkony& aIkony, std::int32_t aRozmiarProc,
                          const std::string& aWndCaption, const std::string& aNaglowek,
                          const std::vector<std::string>& aLink, bool aBlokada) override;
    TKomButtonType KomNew(const std::string& aKomunikat, const std::vector<TKomButtonType>& aPrzyciski,
                          TKomButtonType aDomyslnyPrzycisk, const std::string& aOpisDodPrzyciskow,
                          const std::vector<TKomKDodIkona>& aIkony, TKomRodzajOkna aRodzajOkna,
                          const std::string& aOpisCheckBox, std::int32_t aCzas, std::int32_t aRozmiarProc) override;

    // --- handlers, called by the presenter while the box is shown ---
    // A button was clicked (tag = its type). Afterwards the presenter tries to close.
    void klik(TKomButtonType tag);
    // The confirmation check box was (un)ticked.
    void CheckBoxClick(bool checked);
    // One second of the countdown; true when it ran out and the box wants to close.
    bool Timer();
    // The private "close with OK" message (the benchmarker's close-new-modals switch).
    void Komunikat1690();
    // Nobody can answer any more (end of console input): the default button answers when the
    // closing rule lets it close the box; else the box's first refusal among Anuluj, Anuluj
    // wszystko, Nie, Nie na wszystkie; else kAnuluj. An unconfirmed Tak or OK never answers.
    void OdpowiedzDomyslna();
    // Whether the box may close now; buttons, Escape, Alt+F4 and the countdown all ask.
    bool OknoCloseQuery() const;

    // --- state ---
    const TKomWyglad& Wyglad() const { return FWyglad; }
    const std::string& Caption() const { return FCaption; }
    TKomButtonType Odpowiedz() const { return odpowiedz; }
    TKomButtonType DomyslnyPrzycisk() const { return FDomyslny; }
    bool Blokada() const { return fBlokada; }
    bool Potwierdzenie() const { return potwierdzenie; }
    bool NacisnietoPrzycisk() const { return NacisnietoPrzycick; }
    bool CheckBoxChecked() const { return FCheckBoxChecked; }
    std::int32_t Czas() const { return czas; }

private:
    // Clicks the button if the click lets the box close; otherwise leaves the box as it was.
    bool KlikZamyka(TKomButtonType type);

    std::shared_ptr<IKomPresenter> FPresenter;
    TKomWyglad FWyglad;
    std::string FCaption;
    TKomButtonType FDomyslny = kOK;
    bool FCheckBoxChecked = false;

    bool fBlokada = true;
    std::int32_t czas = 0;
    bool NacisnietoPrzycick = false;
    bool potwierdzenie = false;
    TKomButtonType odpowiedz = kTak;
};

}  // namespace kv
