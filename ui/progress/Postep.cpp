#include "ui/progress/Postep.h"

#include <time.h>

#include "common/Global.h"
#include "common/GlobalInterface.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeGuard.h"
#include "ui/messages/Komunikaty.h"

namespace kv {
namespace {

constexpr const char* kZrodlo = "oPostep";

// The monotonic clock at the resolution of the scheduler's tick (a few ms): plenty for 50 ms
// redraws and estimates over many steps, and read in a few nanoseconds on every step.
TPostepChwila ZegarZgrubny() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return TPostepChwila(std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
}

}  // namespace

void TPostepBezOkna::PokazModalnie(TZarzadcaPostep& postep) {
    widoczne_ = true;
    postep.Timer();
    widoczne_ = false;
}

TZarzadcaPostep::TZarzadcaPostep(TPostepZegar zegar, std::shared_ptr<IPostepPresenter> presenter)
    : FZegar(zegar ? std::move(zegar) : TPostepZegar(ZegarZgrubny)),
      FPresenter(presenter ? std::move(presenter) : std::make_shared<TPostepBezOkna>()),
      FWatek(std::this_thread::get_id()) {}

TZarzadcaPostep::~TZarzadcaPostep() { PrzywrocKursor(); }

void TZarzadcaPostep::SetPresenter(std::shared_ptr<IPostepPresenter> presenter) {
    SprawdzWatek();
    FPresenter = presenter ? std::move(presenter) : std::make_shared<TPostepBezOkna>();
}

void TZarzadcaPostep::SprawdzWatek() const {
    if (std::this_thread::get_id() != FWatek)
        platform::AssertFailed("Postęp operacji wywołany spoza wątku okien", kZrodlo, __LINE__);
}

bool TZarzadcaPostep::Gadatliwy() const {
    const TGlobalLogger* logger = GlobalLogger();
    return logger != nullptr && logger->Verbose;
}

void TZarzadcaPostep::Odswiez(TPostepPowod powod) {
    if (Gadatliwy()) return;
    FPresenter->Odswiez(*this, powod);
    FNastepneOdswiezenie = FZegar() + kPostepOdstepOdswiezania;
}

void TZarzadcaPostep::DodajOknoPostepu(const std::string& AOpisOper, std::int32_t AMax, bool AAllowBreak,
                                       bool AWymusAnimacje, TOnOperation AOnOperation) {
    SprawdzWatek();
    LogMsg("[LV200] Dodawanie okna postępu z opisem \"" + AOpisOper + "\".", 200);
    if (FPrzerwano) {
        ++FPominiete;
        return;
    }
    if (!FJestNagliStopka && AAllowBreak) FJestNagliStopka = true;
    FNaglowekWidoczny = true;
    FStopkaWidoczna = FJestNagliStopka;

    const TPostepChwila teraz = FZegar();
    if (!FListaZadan.empty() && FAktualnyProgress + 1 < static_cast<int>(FListaZadan.size())) {
        // A row left after the current one is taken again.
        TPanelElem& wiersz = *FListaZadan[static_cast<std::size_t>(++FAktualnyProgress)];
        wiersz.mCreate(AOpisOper, AMax, AWymusAnimacje, teraz);
        wiersz.FOnOperation = std::move(AOnOperation);
        Odswiez(TPostepPowod::Start);
        UruchomOperacje();
        return;
    }

    if (!FAllowBreak) FAllowBreak = AAllowBreak;
    FRozmiar = RozmiarOknaPostepu(static_cast<int>(FListaZadan.size()) + 1, AMax, FAllowBreak);
    auto wiersz = std::make_unique<TPanelElem>();
    wiersz->mCreate(AOpisOper, AMax, AWymusAnimacje, teraz);
    wiersz->FOnOperation = std::move(AOnOperation);
    FListaZadan.push_back(std::move(wiersz));
    FAktualnyProgress = static_cast<int>(FListaZadan.size()) - 1;

    if (FListaZadan.size() > 1 && AAllowBreak && !FCzyModal && !Gadatliwy()) {
        // A breakable task inside a modeless one: the window comes back as a modal one.
        FPresenter->Zamknij(*this);
    }
    Pokaz();
}

void TZarzadcaPostep::Pokaz() {
    if (Gadatliwy()) {
        // Nobody looks at the screen: no window, but the work is done all the same.
        UruchomOperacje();
        return;
    }
    if (FAllowBreak && !FPresenter->Widoczne() && !FCzyModal) {
        FCzyModal = true;
        FWyjatek = nullptr;
        Odswiez(TPostepPowod::Start);
        FPresenter->PokazModalnie(*this);  // Timer runs the operation inside
        if (FWyjatek) std::rethrow_exception(std::exchange(FWyjatek, nullptr));
        return;
    }
    if (!FPresenter->Widoczne()) FPresenter->Pokaz(*this);
    Odswiez(TPostepPowod::Start);
    UruchomOperacje();
}

void TZarzadcaPostep::UruchomOperacje() {
    if (FListaZadan.empty() || FPrzerwano) return;
    // A copy: the operation may end its own task, and with it the row that holds it.
    const TOnOperation operacja = FListaZadan[static_cast<std::size_t>(FAktualnyProgress)]->FOnOperation;
    if (operacja) operacja();
}

void TZarzadcaPostep::Timer() {
    SprawdzWatek();
    if (FAllowBreak && !FKlepsydraPokazana) {
        WaitCursorOn(false, 1);
        FKlepsydraPokazana = true;
    }
    try {
        const platform::ScopedValue inProgress(FInProgress, true);
        UruchomOperacje();
    } catch (...) {
        // No exception may cross the window's event loop: it passes on from DodajOknoPostepu.
        FWyjatek = std::current_exception();
    }
    Zamknij();
}

void TZarzadcaPostep::Zamknij() {
    if (FPresenter->Widoczne()) FPresenter->Zamknij(*this);
    PrzywrocKursor();
}

void TZarzadcaPostep::OknoZamkniete() { PrzywrocKursor(); }

void TZarzadcaPostep::PrzywrocKursor() {
    if (!FKlepsydraPokazana) return;
    FKlepsydraPokazana = false;
    WaitCursorOff();
}

bool TZarzadcaPostep::MoznaZamknac() const { return !(FInProgress && !FPrzerwano); }

void TZarzadcaPostep::PrzyciskPrzerwij() {
    SprawdzWatek();
    if (FPrzerwano) return;
    const TPostepChwila pytanie = FZegar();
    if (KomPytTNNie("Czy na pewno przerwać?")) {
        FPrzerwano = true;
        Zamknij();
    }
    const auto pauza = FZegar() - pytanie;
    for (const auto& wiersz : FListaZadan) wiersz->PrzesunPoczatek(pauza);
}

void TZarzadcaPostep::Przerwij() {
    SprawdzWatek();
    FPrzerwano = true;
}

void TZarzadcaPostep::Odblokuj() {
    SprawdzWatek();
    FPrzerwano = false;
}

void TZarzadcaPostep::StepIt(const std::string& AOpisOperacji) {
    SprawdzWatek();
    if (FListaZadan.empty() || FPrzerwano) return;
    const TPostepChwila teraz = FZegar();
    FListaZadan[static_cast<std::size_t>(FAktualnyProgress)]->StepIt(AOpisOperacji, teraz);
    if (teraz < FNastepneOdswiezenie || Gadatliwy()) return;
    FNastepneOdswiezenie = teraz + kPostepOdstepOdswiezania;
    FPresenter->Odswiez(*this, TPostepPowod::Krok);
    if (FAllowBreak) FPresenter->PrzetworzZdarzenia(*this);
}

void TZarzadcaPostep::EndStepIt() {
    SprawdzWatek();
    if (FPominiete > 0) {
        --FPominiete;
        return;
    }
    if (!FListaZadan.empty()) {
        Odswiez(TPostepPowod::Koniec);
        TPanelElem& wiersz = *FListaZadan[static_cast<std::size_t>(FAktualnyProgress)];
        if (wiersz.MaPasek()) wiersz.Zakoncz();
    }
    if (FListaZadan.empty() || FAktualnyProgress <= 0) {
        FPrzerwano = false;
        FAllowBreak = false;
        FCzyModal = false;
        if (!FListaZadan.empty()) Zamknij();
        PrzywrocKursor();
        FNaglowekWidoczny = false;
        FStopkaWidoczna = false;
        FListaZadan.clear();
        FAktualnyProgress = 0;
    } else {
        --FAktualnyProgress;
        FListaZadan.pop_back();
        Odswiez(TPostepPowod::Start);
    }
    if (FnieKasuj > static_cast<int>(FListaZadan.size())) FnieKasuj = static_cast<int>(FListaZadan.size());
}

void TZarzadcaPostep::EndStepItAll() {
    SprawdzWatek();
    FPominiete = 0;
    while (static_cast<int>(FListaZadan.size()) > FnieKasuj) EndStepIt();
}

void TZarzadcaPostep::ZapamietajIlosc() {
    SprawdzWatek();
    FnieKasuj = static_cast<int>(FListaZadan.size());
}

void TZarzadcaPostep::ProcessMessage() {
    SprawdzWatek();
    if (Gadatliwy()) return;
    FPresenter->PrzetworzZdarzenia(*this);
    Odswiez(TPostepPowod::Krok);
    FPresenter->NaWierzch();
}

TPanelElem* TZarzadcaPostep::AktProgress() {
    return FListaZadan.empty() ? nullptr : FListaZadan[static_cast<std::size_t>(FAktualnyProgress)].get();
}

const TPanelElem* TZarzadcaPostep::AktProgress() const {
    return FListaZadan.empty() ? nullptr : FListaZadan[static_cast<std::size_t>(FAktualnyProgress)].get();
}

std::int32_t TZarzadcaPostep::Position() const {
    const TPanelElem* wiersz = AktProgress();
    return wiersz ? wiersz->Position() : 0;
}

void TZarzadcaPostep::SetPosition(std::int32_t value) {
    SprawdzWatek();
    if (TPanelElem* wiersz = AktProgress()) wiersz->SetPosition(value);
}

std::int32_t TZarzadcaPostep::Max() const {
    const TPanelElem* wiersz = AktProgress();
    return wiersz ? wiersz->Max() : 0;
}

void TZarzadcaPostep::SetMax(std::int32_t value) {
    SprawdzWatek();
    TPanelElem* wiersz = AktProgress();
    if (wiersz == nullptr) return;
    wiersz->SetMax(value);
    // Row 0 is laid out again: with a maximum it shows its bar, without one its activity icon.
    TPanelElem& pierwszy = *FListaZadan.front();
    pierwszy.SetIkonaWidoczna(!pierwszy.MaPasek());
    FRozmiar = RozmiarOknaPostepu(static_cast<int>(FListaZadan.size()), value, FAllowBreak);
    Odswiez(TPostepPowod::Start);
}

std::string TZarzadcaPostep::OpisOperacji() const {
    const TPanelElem* wiersz = AktProgress();
    return wiersz ? wiersz->Opis() : std::string();
}

void TZarzadcaPostep::SetOpisOperacji(const std::string& value) {
    SprawdzWatek();
    if (TPanelElem* wiersz = AktProgress()) wiersz->SetOpis(value);
}

bool TZarzadcaPostep::WyswietlajCzas() const {
    const TPanelElem* wiersz = AktProgress();
    return wiersz != nullptr && wiersz->WyswietlajCzas();
}

void TZarzadcaPostep::SetWyswietlajCzas(bool value) {
    SprawdzWatek();
    if (TPanelElem* wiersz = AktProgress()) wiersz->SetWyswietlajCzas(value);
}

bool TZarzadcaPostep::WyswietlajOpisOperacji() const {
    const TPanelElem* wiersz = AktProgress();
    return wiersz != nullptr && wiersz->OpisWidoczny();
}

void TZarzadcaPostep::SetWyswietlajOpisOperacji(bool value) {
    SprawdzWatek();
    if (TPanelElem* wiersz = AktProgress()) wiersz->SetOpisWidoczny(value);
}

void TZarzadcaPostep::SetOpisNagl(const std::string& value) {
    SprawdzWatek();
    FOpisNagl = value;
}

void TZarzadcaPostep::SetAllowBreak(bool value) {
    SprawdzWatek();
    FAllowBreak = value;
    if (value) FJestNagliStopka = FStopkaWidoczna = true;
}

bool TZarzadcaPostep::Aktywny() const { return !FListaZadan.empty() && FPresenter->Widoczne(); }

TZarzadcaPostep& GlobalnyPostep() {
    static TZarzadcaPostep postep;
    return postep;
}

}  // namespace kv
