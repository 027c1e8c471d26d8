#pragma once
// The process-wide state of the database error handling: the handling mode on a stack, and the
// slots the handler writes with every error it meets. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"

namespace kv {

class EFIBError;

enum TkvDbErrorHandlingType {
    htOknoIAbort = 0,  // show a window, then end the user's action
    htBezOkna = 1,     // no window: raise EKvDbError instead
};

class TkvDbErrorHandlingTypeStack {
public:
    void AddTop(TkvDbErrorHandlingType mode) { modes_.push_back(mode); }
    // Pops the last mode; nothing on an empty stack.
    void DeleteTop();
    // The last pushed mode; on an empty stack htBezOkna when a verbose global logger is
    // installed (nobody sits at the screen), htOknoIAbort otherwise.
    [[nodiscard]] TkvDbErrorHandlingType GetTop() const;
    [[nodiscard]] int Count() const { return static_cast<int>(modes_.size()); }

private:
    std::vector<TkvDbErrorHandlingType> modes_;
};

// The one stack of the process.
TkvDbErrorHandlingTypeStack& DbErrorHandlingStack();
[[nodiscard]] TkvDbErrorHandlingType CurrentDbErrorHandling();

// Pushes a mode for its lifetime and pops it again on every way out.
class TkvDbErrorHandlingScope {
public:
    explicit TkvDbErrorHandlingScope(TkvDbErrorHandlingType mode) { DbErrorHandlingStack().AddTop(mode); }
    ~TkvDbErrorHandlingScope() { DbErrorHandlingStack().DeleteTop(); }
    TkvDbErrorHandlingScope(const TkvDbErrorHandlingScope&) = delete;
    TkvDbErrorHandlingScope& operator=(const TkvDbErrorHandlingScope&) = delete;
};

// ---- written by the handler
extern std::string LastDbErrorMessage;   // the last error's message
extern int LastDbErrorCode;              // its IBErrorCode; 0 for errors that are not database errors
extern std::string LastDbPolishMessage;  // the last translation
// Set after a broken network connection; from then on the handler ignores every error.
extern bool DbFatalErrorFlag;
// Called with a lost connection's error instead of any window (empty by default).
extern std::function<void(const EFIBError&)> DbConnectionLostHandler;

// The exit status of a program that a broken network connection ended.
inline constexpr int kExitDbConnectionBroken = 3;

}  // namespace kv
