#pragma once
// TFromEventKeyDownLista: the process-wide list of form-wide hot keys. Each entry belongs to an
// owner and goes with it, so that no handler of a gone object is ever called.

#include <cstdint>
#include <functional>
#include <vector>

namespace kv {

// Shift state bits of a key.
enum TShiftKind : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };

struct TFromEventKeyDown {
    int FKey = 0;  // the key code of the window system
    unsigned FShift = 0;
    std::function<void()> FOnRun;
    const void* Owner = nullptr;
};

class TFromEventKeyDownLista {
public:
    // Created on the first request.
    static TFromEventKeyDownLista& Instance();
    static bool Exists();

    void Add(int key, unsigned shift, std::function<void()> run, const void* owner);
    // Drops every entry of the owner (called when the owner goes).
    void RemoveOwner(const void* owner);
    // Calls, in list order, every entry whose key and shift state match exactly. A handler that
    // raises is reported as the assertion "TFromEventKeyDownLista - wywołanie funkcji ktora nie
    // istnieje juz w pamieci" from "FromEventKeyDown".
    void KeyDown(int key, unsigned shift);
    int Count() const { return static_cast<int>(entries_.size()); }

private:
    std::vector<TFromEventKeyDown> entries_;
};

}  // namespace kv
