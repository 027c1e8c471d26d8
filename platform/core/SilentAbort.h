#pragma once
// Telling the silent abort apart from other stored errors.

#include <exception>

#include "platform/core/Exceptions.h"

namespace platform {

// True when the stored error is the silent abort (EAbort).
inline bool IsSilentAbort(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace platform
