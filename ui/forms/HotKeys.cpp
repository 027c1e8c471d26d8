/*
 * Keeps one process-wide hot-key list, created on the first Instance call and reachable through
 * Exists without creating it. Owners add entries and RemoveOwner drops them. KeyDown calls every
 * entry whose key and shift state match, and reports a handler that throws as an assertion instead
 * of letting the exception out.
 */
#include "ui/forms/HotKeys.h"

#include <algorithm>
#include <memory>

#include "platform/core/Exceptions.h"

namespace kv {
namespace {

// A function-local static pointer that stays empty until Instance fills it; Exists reads only this
// pointer, so a caller can check for the list during teardown without creating one.
std::unique_ptr<TFromEventKeyDownLista>& List() {
    static std::unique_ptr<TFromEventKeyDownLista> list;
    return list;
}

}  // namespace

TFromEventKeyDownLista& TFromEventKeyDownLista::Instance() {
    if (!List()) List() = std::make_unique<TFromEventKeyDownLista>();
    return *List();
}

bool TFromEventKeyDownLista::Exists() { return List() != nullptr; }

void TFromEventKeyDownLista::Add(int key, unsigned shift, std::function<void()> run, const void* owner) {
    entries_.push_back({key, shift, std::move(run), owner});
}

void TFromEventKeyDownLista::RemoveOwner(const void* owner) {
    // Removes every entry with this owner, including duplicates; an owner with no entries leaves
    // the list as it was.
    std::erase_if(entries_, [owner](const TFromEventKeyDown& e) { return e.Owner == owner; });
}

void TFromEventKeyDownLista::KeyDown(int key, unsigned shift) {
    // A handler may add or drop entries: go over a copy.
    const std::vector<TFromEventKeyDown> entries = entries_;
    for (const TFromEventKeyDown& entry : entries) {
        // Key and shift state must both be equal: an entry for Ctrl+F (ssCtrl = 4) does not fire
        // for Ctrl+Shift+F (5). An entry with an empty callable is skipped.
        if (entry.FKey != key || entry.FShift != shift || !entry.FOnRun) continue;
        try {
            entry.FOnRun();
        } catch (...) {
            platform::AssertFailed("TFromEventKeyDownLista - wywołanie funkcji ktora nie istnieje juz w pamieci",
                                   "FromEventKeyDown", __LINE__);
        }
    }
}

}  // namespace kv
