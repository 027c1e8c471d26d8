#pragma once
// A transaction on one attachment (move-only; rolled back when destroyed while active).
// Lifetimes: it must not outlive its attachment (see Attachment.h). It may end before the
// statements prepared in it (they are used again in the next transaction) and before the
// cursors opened in it (their next fetch raises isc_bad_result_set).

#include <memory>
#include <string_view>

namespace Firebird {
class ITransaction;
}

namespace platform::fb {

namespace detail {
class Status;
}

class Attachment;

class Transaction {
public:
    Transaction() noexcept;
    ~Transaction();
    Transaction(Transaction&& other) noexcept;
    Transaction& operator=(Transaction&& other) noexcept;

    // `tpb` comes from BuildTpb; empty gives the server's default (concurrency, write, wait).
    [[nodiscard]] static Transaction Start(Attachment& attachment, std::string_view tpb = {});

    bool Active() const noexcept { return handle_ != nullptr; }

    // Each throws FbError and leaves the transaction as it was when the server refuses.
    void Commit();
    void CommitRetaining();
    void Rollback();
    void RollbackRetaining();

    Firebird::ITransaction* Handle() const;  // FbClientError when not active

private:
    explicit Transaction(Firebird::ITransaction* handle);
    void RequireActive() const;

    Firebird::ITransaction* handle_ = nullptr;
    std::unique_ptr<detail::Status> status_;
};

}  // namespace platform::fb
