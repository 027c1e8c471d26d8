/*
 * Keeps a list of action pointers without duplicates, stamping Modified and LastModified on each
 * real change, and runs actions between level-200 log lines. The active-control reporter is one
 * process-wide function object that SetActiveControlReporter swaps.
 */
#include "ui/controls/kvActionList.h"

#include <algorithm>
#include <utility>

#include "common/GlobalInterface.h"

namespace kv {
namespace {

TActiveControlReporter& Reporter() {
    static TActiveControlReporter reporter;
    return reporter;
}

void Log200(const std::string& text) { LogMsg("[LV200] " + text, 200); }

// A component's description for log lines; it is empty in this system, so the lines end after
// their fixed words.
std::string ComponentInfo(const platform::TComponent*) { return {}; }

}  // namespace

TActiveControlReporter SetActiveControlReporter(TActiveControlReporter reporter) {
    // std::exchange installs the new reporter and hands back the previous one, so a caller can
    // restore it later.
    return std::exchange(Reporter(), std::move(reporter));
}

void TkvActionList::Add(TAction& action) {
    if (std::find(actions_.begin(), actions_.end(), &action) != actions_.end()) return;
    actions_.push_back(&action);
    Changed();
}

void TkvActionList::Remove(TAction& action) {
    const auto it = std::find(actions_.begin(), actions_.end(), &action);
    if (it == actions_.end()) return;
    actions_.erase(it);
    Changed();
}

void TkvActionList::Changed() {
    Modified = true;
    LastModified = platform::Now();
}

bool TkvActionList::Execute(TAction& action, const platform::TComponent* source) {
    Log200("Uruchamiam akcję " + ComponentInfo(&action));
    Log200("Z listy " + ComponentInfo(this));
    Log200("Źródłowym komponentem akcji jest " + ComponentInfo(source));
    // The reporter is called only when one is installed; an empty one is skipped.
    if (const TActiveControlReporter& reporter = Reporter()) reporter("Aktywna kontrolka podczas wywołania akcji: ");
    // If the action throws, the closing "Akcja wykonana" line is not written.
    const bool ran = action.Execute();
    Log200("Akcja wykonana");
    return ran;
}

}  // namespace kv
