/*
 * Owns one Firebird transaction interface. Start asks the attachment for it, the commit and
 * rollback calls end or continue it, and the destructor rolls back whatever is still active.
 * handle_ is cleared only after a final commit or rollback has returned, because that success is
 * what releases the interface.
 */
#include "platform/firebird/Transaction.h"

#include <utility>

#include "platform/firebird/Attachment.h"
#include "platform/firebird/Client.h"
#include "platform/firebird/FbError.h"

namespace platform::fb {

Transaction::Transaction() noexcept = default;

Transaction::Transaction(Firebird::ITransaction* handle) : handle_(handle), status_(detail::NewStatus()) {}

Transaction::~Transaction() {
    if (handle_ == nullptr) return;
    // An active transaction that is destroyed is rolled back, never committed.
    handle_->rollback(status_->Quiet());
    // rollback releases the interface when it succeeds (a lost connection makes it fail).
    if (status_->Failed()) handle_->release();
    handle_ = nullptr;
}

Transaction::Transaction(Transaction&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), status_(std::move(other.status_)) {}

Transaction& Transaction::operator=(Transaction&& other) noexcept {
    if (this != &other) {
        Transaction old(std::move(*this));
        handle_ = std::exchange(other.handle_, nullptr);
        status_ = std::move(other.status_);
    }
    return *this;
}

Transaction Transaction::Start(Attachment& attachment, std::string_view tpb) {
    if (!attachment.Connected()) throw FbClientError("The database is not connected");
    // A local status is enough for the start, and the new Transaction creates its own for later
    // calls.
    detail::Status status;
    Firebird::ITransaction* handle = attachment.Handle()->startTransaction(
        &status, static_cast<unsigned>(tpb.size()), reinterpret_cast<const unsigned char*>(tpb.data()));
    return Transaction(handle);
}

void Transaction::RequireActive() const {
    if (handle_ == nullptr) throw FbClientError("The transaction is not active");
}

Firebird::ITransaction* Transaction::Handle() const {
    RequireActive();
    return handle_;
}

void Transaction::Commit() {
    RequireActive();
    // If commit throws, handle_ keeps its value and the transaction stays active for a retry or a
    // rollback.
    handle_->commit(&*status_);
    handle_ = nullptr;  // released by the successful commit
}

void Transaction::CommitRetaining() {
    RequireActive();
    // The retaining forms keep the same handle, so the transaction stays active afterwards.
    handle_->commitRetaining(&*status_);
}

void Transaction::Rollback() {
    RequireActive();
    handle_->rollback(&*status_);
    handle_ = nullptr;
}

void Transaction::RollbackRetaining() {
    RequireActive();
    handle_->rollbackRetaining(&*status_);
}

}  // namespace platform::fb
