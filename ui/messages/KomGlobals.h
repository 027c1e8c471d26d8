#pragma once
// Process-wide state of the message service. Nothing in the framework sets the prepared
// or constant answers or large print; a host program (or a test) may. Main thread only,
// like the boxes themselves. The redirect KomPrzekierowanie, shared with units below the
// windows, lives in the common unit (common/GlobalInterface.h).

#include <functional>
#include <vector>

#include "common/GlobalInterface.h"
#include "ui/messages/KomTypes.h"

namespace kv {

// Prepared answers: each box takes the first one instead of showing itself.
extern std::vector<TKomButtonType> KomKolejkaOdpowiedzi;
// When active, every box answers KomStalaOdpowiedz without showing itself.
extern bool KomStalaOdpowiedzAktywna;
extern TKomButtonType KomStalaOdpowiedz;
// Large print: 300 percent and a 24-point header in front of every message.
extern bool KomDuzyTekst;
// Whether the confirmation check box of the last box shown was ticked.
extern bool KomOstatniCheckBox;
// True while KomPokaz has a box open.
extern bool KomWyswietlany;

// The benchmarker's "close new modal windows" switch; a box asks it when it is shown.
// Absent means never.
void SetKomCloseNewModalsQuery(std::function<bool()> query);
bool KomCloseNewModals();

// Replaces the window kind's system sound (tests record the kind instead). Empty: the
// presenter plays it.
void SetKomBeepHook(std::function<void(TKomRodzajOkna)> hook);
const std::function<void(TKomRodzajOkna)>& KomBeepHook();

}  // namespace kv
