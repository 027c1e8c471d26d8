#pragma once
// TPanelElem: one row of the progress window without the window: its description, its bar
// (scaled to at most 199 steps), its step count in the caller's units and the remaining-time
// estimate. The window shows what it holds.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/controls/ProgressBarModel.h"

namespace kv {

using TPostepChwila = std::chrono::steady_clock::time_point;
// The manager's monotonic clock; tests give their own.
using TPostepZegar = std::function<TPostepChwila()>;
// The work of a breakable operation.
using TOnOperation = std::function<void()>;

class TPanelElem {
public:
    // Description, maximum (zero or less: a row without a bar) and start time. AAnimacja is
    // accepted and has no effect: the row's activity icon is never animated.
    void mCreate(const std::string& AOpisOper, std::int32_t AMax, bool AAnimacja, TPostepChwila teraz);

    // One step; true when the bar moved. A non-empty text replaces the description.
    bool StepIt(const std::string& AOpisOperacji, TPostepChwila teraz);

    std::int32_t Max() const { return fTrueMax; }
    // Scales the bar and re-lays the row: with a bar the description moves to the left edge
    // and the activity icon hides; without one the description moves right.
    void SetMax(std::int32_t value);
    // Steps done, in the caller's units.
    std::int32_t Position() const { return fCurrent; }
    // Moves the count and the bar (the count divided by the scale).
    void SetPosition(std::int32_t value);

    bool MaPasek() const { return fTrueMax > 0; }
    // Caller's steps per bar step (fTrueMax div 100; 0 below 100).
    std::int32_t DivCheck() const { return fDivCheck; }
    const TkvProgressBarModel& Pasek() const { return FProgressBar; }

    const std::string& Opis() const { return FOpisOperacji; }
    void SetOpis(const std::string& value) { FOpisOperacji = value; }
    bool OpisWidoczny() const { return FOpisWidoczny; }
    void SetOpisWidoczny(bool value) { FOpisWidoczny = value; }
    int OpisLeft() const { return FOpisLeft; }
    bool IkonaWidoczna() const { return FIkonaWidoczna; }
    void SetIkonaWidoczna(bool value) { FIkonaWidoczna = value; }

    bool WyswietlajCzas() const { return FWyswietlajCzas; }
    void SetWyswietlajCzas(bool value) { FWyswietlajCzas = value; }
    // The remaining-time label: visible once an estimate reached a second, until the task ends.
    bool CzasWidoczny() const { return FCzasWidoczny; }
    std::chrono::nanoseconds Pozostalo() const { return FPozostalo; }
    // H:MM:SS of the estimate, days counted as 24 hours.
    std::string CzasTekst() const;
    TPostepChwila Poczatek() const { return FPoczatek; }
    // The estimate ignores a pause (the stop question): the start moves forward by it.
    void PrzesunPoczatek(std::chrono::nanoseconds pauza) { FPoczatek += pauza; }

    // The end of the task: the bar back at its minimum, the time label hidden at "0:00:00".
    void Zakoncz();

    TOnOperation FOnOperation;
    bool FEnabled = true;

private:
    void Szacuj(TPostepChwila teraz);

    std::string FOpisOperacji;
    TkvProgressBarModel FProgressBar;
    TPostepChwila FPoczatek{};
    std::chrono::nanoseconds FPozostalo{0};
    std::int32_t fTrueMax = 0;
    std::int32_t fDivCheck = 0;
    std::int32_t fMax = 0;
    std::int32_t fCurrent = 0;
    int FOpisLeft = 6;
    bool FWyswietlajCzas = true;
    bool FCzasWidoczny = false;
    bool FOpisWidoczny = true;
    bool FIkonaWidoczna = false;
    bool fAnimacja = false;
};

}  // namespace kv
