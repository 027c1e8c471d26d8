#pragma once
// Internal plumbing of the binding: the client library's master interface and a status
// object per handle. Not for the layers above: they use the handle classes.

#include <firebird/Interface.h>

#include <memory>

namespace platform::fb::detail {

Firebird::IMaster* Master();
Firebird::IProvider* Provider();
Firebird::IUtil* Util();

// The status wrapper every call of the client interface takes by default. The interface's
// methods check their status right after the call; this check raises the call's FbError, so a
// failed call can never go unnoticed, and a call that succeeds clears the thread's last error
// code (a later error of the layer itself must not carry an old server code).
class ThrowingStatus : public Firebird::BaseStatusWrapper<ThrowingStatus> {
public:
    explicit ThrowingStatus(Firebird::IStatus* status) : BaseStatusWrapper(status) {}
    static void checkException(ThrowingStatus* status);
};

// One IStatus per handle, so no call allocates a status of its own (the fetch loop in
// particular). `&status` is the throwing form for every call. Quiet() is the non-throwing form,
// only for destructors and liveness probes: the caller reads Failed() and Errors() after it.
class Status {
public:
    Status();
    ~Status();
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    ThrowingStatus* operator&() { return &throwing_; }
    Firebird::CheckStatusWrapper* Quiet() { return &quiet_; }
    // The outcome of the last Quiet() call.
    bool Failed() const { return (quiet_.getState() & Firebird::IStatus::STATE_ERRORS) != 0; }
    const std::intptr_t* Errors() const { return quiet_.getErrors(); }

private:
    Firebird::IStatus* raw_;
    ThrowingStatus throwing_;
    Firebird::CheckStatusWrapper quiet_;
};

using StatusPtr = std::unique_ptr<Status>;
[[nodiscard]] inline StatusPtr NewStatus() { return std::make_unique<Status>(); }

// Releases a reference-counted interface once (nullptr is fine).
template <typename T>
void Release(T*& p) noexcept {
    if (p != nullptr) {
        p->release();
        p = nullptr;
    }
}

// Holds the reference an interface call returned and releases it on every way out.
template <typename T>
struct Releaser {
    void operator()(T* p) const noexcept { p->release(); }
};
template <typename T>
using Reference = std::unique_ptr<T, Releaser<T>>;

}  // namespace platform::fb::detail
