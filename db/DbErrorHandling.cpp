/*
 * Holds the error handler's process-wide slots and the one stack of handling modes.
 */
#include "db/DbErrorHandling.h"

#include "common/GlobalInterface.h"

namespace kv {

std::string LastDbErrorMessage;
int LastDbErrorCode = 0;
std::string LastDbPolishMessage;
bool DbFatalErrorFlag = false;
std::function<void(const EFIBError&)> DbConnectionLostHandler;

void TkvDbErrorHandlingTypeStack::DeleteTop() {
    if (!modes_.empty()) modes_.pop_back();
}

TkvDbErrorHandlingType TkvDbErrorHandlingTypeStack::GetTop() const {
    if (!modes_.empty()) return modes_.back();
    const TGlobalLogger* logger = GlobalLogger();
    // The logger is read on each call, so installing a verbose logger later changes the mode an
    // empty stack yields.
    return logger != nullptr && logger->Verbose ? htBezOkna : htOknoIAbort;
}

TkvDbErrorHandlingTypeStack& DbErrorHandlingStack() {
    // A function-local static, built on first use.
    static TkvDbErrorHandlingTypeStack stack;
    return stack;
}

TkvDbErrorHandlingType CurrentDbErrorHandling() { return DbErrorHandlingStack().GetTop(); }

}  // namespace kv
