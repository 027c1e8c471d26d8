#include "ui/messages/Komunikat.h"

#include "catalogue/OrvanaString.h"
#include "common/GlobalInterface.h"
#include "platform/core/Exceptions.h"
#include "ui/messages/KomGlobals.h"
#include "ui/messages/KomUklad.h"

namespace kv {
namespace {

// Takes the first prepared answer, if any.
bool TakePreparedAnswer(TKomButtonType& answer) {
    if (KomKolejkaOdpowiedzi.empty()) return false;
    answer = KomKolejkaOdpowiedzi.front();
    KomKolejkaOdpowiedzi.erase(KomKolejkaOdpowiedzi.begin());
    return true;
}

}  // namespace

TfKomunikat::TfKomunikat(std::shared_ptr<IKomPresenter> presenter)
    : FPresenter(presenter ? std::move(presenter) : KomPresenter()) {}

TKomButtonType TfKomunikat::KomNew(const std::string& aKomunikat, const std::vector<TKomButtonType>& aPrzyciski,
                                   TKomButtonType aDomyslnyPrzycisk, TKomRodzajOkna aRodzajOkna,
                                   const std::string& aOpisDodPrzyciskow, const std::string& aOpisCheckBox,
                                   std::int32_t aCzas, const TArrayKDodIkony& aIkony, std::int32_t aRozmiarProc,
                                   const std::string& aWndCaption, const std::string& aNaglowek,
                                   const std::vector<std::string>& aLink, bool aBlokada) {
    fBlokada = aBlokada;
    TKomButtonType prepared = kTak;
    if (TakePreparedAnswer(prepared)) return prepared;
    if (KomStalaOdpowiedzAktywna) return KomStalaOdpowiedz;

    TKomArgumenty args{aKomunikat, aPrzyciski, aDomyslnyPrzycisk, aRodzajOkna, aOpisDodPrzyciskow,
                       aOpisCheckBox, aCzas, aIkony, aRozmiarProc, aWndCaption, aNaglowek, aLink, KomDuzyTekst};
    if (KomDuzyTekst) {
        args.RozmiarProc = 300;
        args.Komunikat = "<FONT:MS Sans Serif><SIZE:24>" + aKomunikat;
    }

    if (aPrzyciski.empty())
        platform::AssertFailed("Nie podano żadnych przycisków, okno nie zostanie wyświetlone", kKomSourceName,
                               __LINE__);
    if (aKomunikat.empty()) platform::AssertFailed("Nie podano treści komunikatu", kKomSourceName, __LINE__);

    // The exit question is never redirected: the user must always see it.
    if (KomPrzekierowanieAktywne() && aKomunikat != GetOrvanaString("resCZYNAPEWNOWYJSCZPROGRAMU")) {
        KomPrzekierowanie->Send(aKomunikat);
        return aDomyslnyPrzycisk;
    }

    FDomyslny = aDomyslnyPrzycisk;
    odpowiedz = aDomyslnyPrzycisk;
    FWyglad = TKomUklad(FPresenter->Measure()).Buduj(args);
    FCaption = FWyglad.Caption;
    czas = FWyglad.Czas;
    potwierdzenie = !FWyglad.CheckVisible;
    if (FWyglad.CheckVisible && czas >= 1)
        platform::AssertFailed("Okno czasowe i potwierdzenie(CheckBox) w tym samym komunikat = sprzeczność",
                               kKomSourceName, __LINE__);

    if (const auto& beep = KomBeepHook())
        beep(aRodzajOkna);
    else
        FPresenter->Beep(aRodzajOkna);
    FPresenter->ShowModal(*this);

    KomOstatniCheckBox = FCheckBoxChecked;
    return odpowiedz;
}

TKomButtonType TfKomunikat::KomNew(const std::string& aKomunikat, const std::vector<TKomButtonType>& aPrzyciski,
                                   TKomButtonType aDomyslnyPrzycisk, const std::string& aOpisDodPrzyciskow,
                                   const std::vector<TKomKDodIkona>& aIkony, TKomRodzajOkna aRodzajOkna,
                                   const std::string& aOpisCheckBox, std::int32_t aCzas, std::int32_t aRozmiarProc) {
    // Large print is applied once, by the main overload.
    const TArrayKDodIkony ikony(aIkony.begin(), aIkony.end());
    return KomNew(aKomunikat, aPrzyciski, aDomyslnyPrzycisk, aRodzajOkna, aOpisDodPrzyciskow, aOpisCheckBox, aCzas,
                  ikony, aRozmiarProc, std::string(), std::string(), {}, true);
}

void TfKomunikat::klik(TKomButtonType tag) {
    if (tag == kOK) {
        // A blocking box confirms only with its check box ticked; otherwise OK is a "yes".
        if (!fBlokada) {
            potwierdzenie = true;
            odpowiedz = kTak;
        } else {
            odpowiedz = (FWyglad.CheckVisible && potwierdzenie) ? kTak : kOK;
        }
    } else {
        odpowiedz = tag;
    }
    NacisnietoPrzycick = true;
}

void TfKomunikat::CheckBoxClick(bool checked) {
    FCheckBoxChecked = checked;
    potwierdzenie = checked;
}

bool TfKomunikat::Timer() {
    if (czas <= 0) return false;
    --czas;
    const std::size_t blank = FCaption.find(' ');
    if (blank != std::string::npos) FCaption.erase(blank);
    FCaption += " " + std::to_string(czas) + "s";
    if (czas > 0) return false;
    NacisnietoPrzycick = true;
    return true;
}

void TfKomunikat::Komunikat1690() { NacisnietoPrzycick = true; }

bool TfKomunikat::KlikZamyka(TKomButtonType type) {
    const TKomButtonType answer = odpowiedz;
    const bool confirmed = potwierdzenie;
    const bool pressed = NacisnietoPrzycick;
    klik(type);
    if (OknoCloseQuery()) return true;
    odpowiedz = answer;
    potwierdzenie = confirmed;
    NacisnietoPrzycick = pressed;
    return false;
}

void TfKomunikat::OdpowiedzDomyslna() {
    if (KlikZamyka(FDomyslny)) return;
    // The default needs a confirmation nobody can give any more: the box's own refusal answers.
    for (const TKomButtonType refusal : {kAnuluj, kAnulujWsz, kNie, kNieWsz})
        for (const TKomPrzycisk& button : FWyglad.Buttons)
            if (button.Typ == refusal && KlikZamyka(refusal)) return;
    // No refusal of its own: the box is abandoned, like a box without buttons.
    odpowiedz = kAnuluj;
    NacisnietoPrzycick = true;
}

bool TfKomunikat::OknoCloseQuery() const {
    if ((odpowiedz == kTak || odpowiedz == kOK) && !potwierdzenie) return false;
    return NacisnietoPrzycick;
}

}  // namespace kv
