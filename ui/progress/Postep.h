#pragma once
// TZarzadcaPostep (unit oPostep): the one progress manager of the program. Long operations
// report through it; it keeps one row per nested task and shows them in the installed
// presenter's window.
//
// Not breakable: the caller works between DodajOknoPostepu, StepIt and EndStepIt while the
// window is shown without a modal loop. Breakable: the window is shown modally and the work,
// handed over as AOnOperation, runs from the window's 50 ms timer; the stop button asks
// "Czy na pewno przerwać?" and the work tests Przerwano (StepIt does nothing once stopped).
//
// A step costs a few comparisons: the window is redrawn (and, when breakable, user actions let
// through) at most every 50 ms and whenever a task starts or ends.
//
// The manager belongs to the thread that created it; a call from another thread is an
// assertion failure.

#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ui/progress/PanelElem.h"
#include "ui/progress/PostepPresenter.h"
#include "ui/progress/PostepUklad.h"

namespace kv {

class TZarzadcaPostep {
public:
    // Without a clock the coarse monotonic clock; without a presenter no window (TPostepBezOkna).
    explicit TZarzadcaPostep(TPostepZegar zegar = {}, std::shared_ptr<IPostepPresenter> presenter = nullptr);
    ~TZarzadcaPostep();
    TZarzadcaPostep(const TZarzadcaPostep&) = delete;
    TZarzadcaPostep& operator=(const TZarzadcaPostep&) = delete;

    // Replaces the presenter (the window or the console); only between operations.
    void SetPresenter(std::shared_ptr<IPostepPresenter> presenter);
    IPostepPresenter& Presenter() const { return *FPresenter; }

    // Starts a task; logs "[LV200] Dodawanie okna postępu z opisem "...".". A task started while
    // the operation is stopped is ignored (and so is its EndStepIt). In breakable mode the call
    // returns once the window closed; an exception of AOnOperation passes on from here after
    // the window closed. AWymusAnimacje has no effect.
    void DodajOknoPostepu(const std::string& AOpisOper, std::int32_t AMax, bool AAllowBreak = false,
                          bool AWymusAnimacje = false, TOnOperation AOnOperation = {});
    // One step of the current task; a non-empty text replaces its description.
    void StepIt(const std::string& AOpisOperacji = std::string());
    // Ends the current task; the outermost one closes the window and clears the stop.
    void EndStepIt();
    // Ends tasks until only the rows counted by ZapamietajIlosc are left.
    void EndStepItAll();
    void ZapamietajIlosc();
    // Lets pending user actions through, redraws and brings the window to the front.
    void ProcessMessage();

    void Przerwij();
    void Odblokuj();
    bool Przerwano() const { return FPrzerwano; }

    // Of the current task (0 / nothing without tasks).
    std::int32_t Position() const;
    void SetPosition(std::int32_t value);
    std::int32_t Max() const;
    // Also re-lays the first row and resizes the window.
    void SetMax(std::int32_t value);
    std::string OpisOperacji() const;
    void SetOpisOperacji(const std::string& value);
    bool WyswietlajCzas() const;
    void SetWyswietlajCzas(bool value);
    bool WyswietlajOpisOperacji() const;
    void SetWyswietlajOpisOperacji(bool value);
    const std::string& OpisNagl() const { return FOpisNagl; }
    void SetOpisNagl(const std::string& value);
    bool AllowBreak() const { return FAllowBreak; }
    // Shows or hides the stop button.
    void SetAllowBreak(bool value);
    // Rows exist and the window is visible.
    bool Aktywny() const;
    // The current row; nullptr without tasks.
    TPanelElem* AktProgress();
    const TPanelElem* AktProgress() const;

    // --- what the window shows ---
    const std::vector<std::unique_ptr<TPanelElem>>& Wiersze() const { return FListaZadan; }
    int AktualnyIndeks() const { return FAktualnyProgress; }
    TPostepRozmiar Rozmiar() const { return FRozmiar; }
    bool NaglowekWidoczny() const { return FNaglowekWidoczny; }
    // The footer with the stop button: only while the operation is breakable.
    bool StopkaWidoczna() const { return FJestNagliStopka && FStopkaWidoczna && FAllowBreak; }
    bool CzyModal() const { return FCzyModal; }
    bool InProgress() const { return FInProgress; }
    bool KlepsydraPokazana() const { return FKlepsydraPokazana; }
    int PominieteZadania() const { return FPominiete; }
    TPostepChwila Teraz() const { return FZegar(); }

    // --- handlers, called by the presenter ---
    // The one-shot timer of a breakable window: the busy cursor on, the operation run, the
    // window closed. An exception of the operation is kept and raised by DodajOknoPostepu.
    void Timer();
    // The stop button (and Escape): asks the stop question; Yes stops and closes. The time the
    // question was open is left out of every row's estimate.
    void PrzyciskPrzerwij();
    // Whether the user may close the window now: not while a breakable operation runs unstopped.
    bool MoznaZamknac() const;
    // The window closed by itself (the user, the window system).
    void OknoZamkniete();

private:
    void SprawdzWatek() const;
    bool Gadatliwy() const;
    void Pokaz();
    void Zamknij();
    void UruchomOperacje();
    void PrzywrocKursor();
    void Odswiez(TPostepPowod powod);

    TPostepZegar FZegar;
    std::shared_ptr<IPostepPresenter> FPresenter;
    std::thread::id FWatek;

    bool FCzyModal = false;
    bool FJestNagliStopka = false;
    bool FAllowBreak = false;
    bool FPrzerwano = false;
    bool FInProgress = false;
    bool FKlepsydraPokazana = false;
    bool FNaglowekWidoczny = false;
    bool FStopkaWidoczna = false;
    int FAktualnyProgress = 0;
    std::vector<std::unique_ptr<TPanelElem>> FListaZadan;
    int FnieKasuj = 0;
    int FPominiete = 0;  // tasks started while stopped; their EndStepIt only counts down
    std::string FOpisNagl = "Zadanie w toku";
    TPostepRozmiar FRozmiar = postep_uklad::kPoczatkowy;
    TPostepChwila FNastepneOdswiezenie{};
    std::exception_ptr FWyjatek;  // of the operation, raised once the modal loop is over
};

// The manager of the program, created on first use.
TZarzadcaPostep& GlobalnyPostep();

// Redraws of the steps are at least this far apart.
inline constexpr std::chrono::milliseconds kPostepOdstepOdswiezania{50};

}  // namespace kv
