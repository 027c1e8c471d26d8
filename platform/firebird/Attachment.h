#pragma once
// A connection to one database (move-only; detaches when destroyed). Like every handle of
// the binding it keeps one status object for its calls: one thread at a time per handle.
//
// Lifetimes: an attachment outlives every transaction, statement, cursor and BLOB made on it.
// Its owner ends them first (the access layer's connection does so on every way out): the
// server refuses to detach while a transaction is open, and the client library leaves the
// handles of a connection given up that way in a state no later call can use.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/firebird/NetworkLink.h"
#include "platform/firebird/Text.h"

namespace Firebird {
class IAttachment;
}

namespace platform::fb {

namespace detail {
class Status;
}

class Transaction;

struct DatabaseInfo {
    std::vector<std::string> versionLines;          // isc_info_version: every line
    std::vector<std::string> firebirdVersionLines;  // isc_info_firebird_version: every line
    int odsMajor = 0;
    int odsMinor = 0;
    int sweepInterval = 0;
    bool forcedWrites = false;
    int pageSize = 0;
};

class Attachment {
public:
    Attachment() noexcept;
    ~Attachment();
    Attachment(Attachment&& other) noexcept;
    Attachment& operator=(Attachment&& other) noexcept;

    // `database` is the connection string ("host/port:path"); `dpb` comes from BuildDpb. The
    // DPB's lc_ctype decides how SQL text is sent (see WireTextOf).
    [[nodiscard]] static Attachment Attach(const std::string& database, std::string_view dpb);
    [[nodiscard]] static Attachment Create(const std::string& database, std::string_view dpb);

    bool Connected() const noexcept { return handle_ != nullptr; }

    // Detaches. The handle goes in every case: a server that refuses (transactions still open)
    // has shut the attachment down all the same. The refusal is thrown as FbError; a
    // connection that was already lost is not an error here.
    void Detach();
    // Drops the database and ends the attachment.
    void Drop();

    // For a connection known to be lost: cuts its network link without a word to the server,
    // so that ending its handles (rollback, detach, freeing statements) fails at once instead
    // of waiting on a server that may never answer. Nothing happens to a local attachment.
    void Sever() noexcept;

    // One round trip to the server; FbError when it fails.
    void Ping();
    // False when the connection is lost (the handle stays until Detach or destruction);
    // other errors are thrown.
    bool IsAlive();

    DatabaseInfo Info();

    // Runs one statement without parameters or result in the transaction. Statements that
    // start or end transactions belong to Transaction, not here.
    void ExecuteImmediate(Transaction& transaction, std::string_view sql);

    WireText Coding() const noexcept { return coding_; }
    Firebird::IAttachment* Handle() const noexcept { return handle_; }

private:
    Attachment(Firebird::IAttachment* handle, WireText coding, NetworkLink link);
    void RequireConnected() const;

    Firebird::IAttachment* handle_ = nullptr;
    WireText coding_ = WireText::Win1250;
    NetworkLink link_;
    std::unique_ptr<detail::Status> status_;
};

}  // namespace platform::fb
