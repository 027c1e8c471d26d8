#pragma once
// What a host program with windows tells the layers below about itself: a timed information
// box, whether its main window exists, how many of the suite's modal windows are open. The
// Qt binding installs them; every one may be absent (no box, no main window, no modal window).

#include <cstdint>
#include <functional>
#include <string>

namespace kv {

struct THostHooks {
    // An information box that closes itself after `seconds` (KomInfCzas).
    std::function<void(const std::string& text, std::int32_t seconds)> KomInfCzas;
    // Whether the application has its main window.
    std::function<bool()> MainWindowExists;
    // The number of the suite's modal windows open now (TXPForm::OpenModalCount).
    std::function<int()> OpenModalCount;
};

// Main thread only, like the windows they stand for.
const THostHooks& HostHooks();
void SetHostHooks(THostHooks hooks);

// The hooks' answers with their absence filled in: nothing shown, false, 0.
void HostKomInfCzas(const std::string& text, std::int32_t seconds);
bool HostMainWindowExists();
int HostOpenModalCount();

}  // namespace kv
