#pragma once
// No exception leaves a Qt event handler of the edits: an error that reaches one is shown in the
// error box (KomBlad) and logged; the platform's silent abort ends the action quietly.

#include <exception>
#include <string>

#include "common/GlobalInterface.h"
#include "platform/core/Exceptions.h"
#include "ui/messages/Komunikaty.h"

namespace kv {

template <class Action>
void GuardEvent(const char* where, Action&& action) noexcept {
    try {
        try {
            action();
        } catch (const platform::EAbort&) {
        } catch (const std::exception& e) {
            LogMsg(std::string("[LV200] ") + where + ": " + e.what(), 200);
            KomBlad(e.what(), 100);
        }
    } catch (...) {
        LogMsg(std::string("[LV200] ") + where + ": nieznany błąd", 200);
    }
}

}  // namespace kv
