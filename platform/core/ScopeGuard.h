#pragma once
// Scope guards: a variable set for the length of a scope, and an action run when a
// scope ends. Both act on every way out of the scope, a return and an exception alike,
// so "set a flag, run, reset it" needs no try/catch at the call site.

#include <utility>

namespace platform {

// Sets `variable` to `value` and gives it back its previous value when the guard goes:
//
//   const ScopedValue deleting(FDeleteInProgress, true);
//   ... // FDeleteInProgress is true here, and false again after the scope
//
// Nested guards on one variable unwind in order. The variable must outlive the guard.
template <class T>
class [[nodiscard]] ScopedValue {
public:
    ScopedValue(T& variable, T value) : variable_(variable), saved_(std::exchange(variable, std::move(value))) {}
    ~ScopedValue() { variable_ = std::move(saved_); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

    // The value the variable gets back.
    const T& Saved() const { return saved_; }

private:
    T& variable_;
    T saved_;
};

// The variable's type decides: ScopedValue(hook, [&](...) {...}) holds a hook.
template <class T, class U>
ScopedValue(T&, U) -> ScopedValue<T>;

// Runs `action` when the guard goes (it must not throw):
//
//   source.DisableControls();
//   const ScopeExit enable([&] { source.EnableControls(); });
template <class F>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(F action) : action_(std::move(action)) {}
    ~ScopeExit() { action_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    F action_;
};

}  // namespace platform
