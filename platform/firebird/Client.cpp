#include "platform/firebird/Client.h"

#include <new>

#include "platform/firebird/FbError.h"

namespace platform::fb::detail {

Firebird::IMaster* Master() {
    static Firebird::IMaster* const master = Firebird::fb_get_master_interface();
    return master;
}

Firebird::IProvider* Provider() {
    // The dispatcher lives as long as the process; it is never released on purpose, the
    // client library may already be shutting down when static objects are destroyed.
    static Firebird::IProvider* const provider = Master()->getDispatcher();
    return provider;
}

Firebird::IUtil* Util() {
    static Firebird::IUtil* const util = Master()->getUtilInterface();
    return util;
}

namespace {
Firebird::IStatus* NewRawStatus() {
    Firebird::IStatus* status = Master()->getStatus();
    if (status == nullptr) throw std::bad_alloc();
    return status;
}
}  // namespace

void ThrowingStatus::checkException(ThrowingStatus* status) {
    if (status->dirty && (status->getState() & Firebird::IStatus::STATE_ERRORS) != 0) RaiseStatus(status->getErrors());
    ClearLastErrorCode();
}

Status::Status() : raw_(NewRawStatus()), throwing_(raw_), quiet_(raw_) {}

Status::~Status() { raw_->dispose(); }

}  // namespace platform::fb::detail
