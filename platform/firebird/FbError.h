#pragma once
// Errors of the Firebird binding. Every status vector the client library returns is turned
// into an FbError in one place (RaiseStatus), which also records the code as the calling
// thread's last error code for the access layer above.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"

namespace platform::fb {

// The server error codes the framework tests for by number: the one table of them (each is
// checked against the client library's own constant where the binding is built).
namespace codes {
inline constexpr long kArithmetic = 335544321;            // isc_arith_except
inline constexpr long kBadDbHandle = 335544324;           // isc_bad_db_handle
inline constexpr long kBadReqHandle = 335544327;          // isc_bad_req_handle
inline constexpr long kDeadlock = 335544336;              // isc_deadlock
inline constexpr long kLockConflict = 335544345;          // isc_lock_conflict
inline constexpr long kReqSync = 335544364;               // isc_req_sync
inline constexpr long kUpdateConflict = 335544451;        // isc_update_conflict
inline constexpr long kLogin = 335544472;                 // isc_login
inline constexpr long kBadStmtHandle = 335544485;         // isc_bad_stmt_handle
inline constexpr long kLockTimeout = 335544510;           // isc_lock_timeout
inline constexpr long kShutdown = 335544528;              // isc_shutdown
inline constexpr long kDsqlError = 335544569;             // isc_dsql_error
inline constexpr long kRelationUnknown = 335544580;       // isc_dsql_relation_err
inline constexpr long kDsqlStmtHandle = 335544585;        // isc_dsql_stmt_handle
inline constexpr long kConnLost = 335544648;              // isc_conn_lost
inline constexpr long kSingletonSelect = 335544652;       // isc_sing_select_err
inline constexpr long kUniqueKeyViolation = 335544665;    // isc_unique_key_violation
inline constexpr long kUnpreparedStmt = 335544711;        // isc_unprepared_stmt
inline constexpr long kNetworkError = 335544721;          // isc_network_error
inline constexpr long kNetConnect = 335544722;            // isc_net_connect_err
inline constexpr long kNetRead = 335544726;               // isc_net_read_err
inline constexpr long kNetWrite = 335544727;              // isc_net_write_err
inline constexpr long kLostDbConnection = 335544741;      // isc_lost_db_connection
inline constexpr long kServiceAttachError = 335544792;    // isc_service_att_err
inline constexpr long kAttShutdown = 335544856;           // isc_att_shutdown
inline constexpr long kConcurrentTransaction = 335544878; // isc_concurrent_transaction
inline constexpr long kReadConflict = 335545096;          // isc_read_conflict
}  // namespace codes

// A server-side (status-vector) error.
class FbError : public platform::Exception {
public:
    struct Parts {
        std::vector<long> codes;            // every isc code of the vector, in order
        int sqlCode = 0;                    // isc_sqlcode
        std::string sqlMessage;             // isc_sql_interprete of sqlCode
        std::vector<std::string> messages;  // fb_interpret lines, UTF-8
        std::string sqlState;               // five characters, empty when the vector has none
    };

    explicit FbError(Parts parts);

    // The first isc code of the vector (what the access layer calls the error code); 0 if none.
    long ErrorCode() const noexcept { return parts_.codes.empty() ? 0 : parts_.codes.front(); }
    const std::vector<long>& Codes() const noexcept { return parts_.codes; }
    bool HasCode(long code) const noexcept;
    int SqlCode() const noexcept { return parts_.sqlCode; }
    const std::string& SqlMessage() const noexcept { return parts_.sqlMessage; }
    const std::vector<std::string>& Messages() const noexcept { return parts_.messages; }
    const std::string& SqlState() const noexcept { return parts_.sqlState; }

    // True when any code of the vector says the connection to the server is gone (after the
    // first such error the client answers every call on that attachment with isc_bad_db_handle).
    bool IsConnectionLost() const noexcept;

private:
    Parts parts_;
};

// Errors of the binding itself (misuse, unknown parameter-block names, values that cannot be
// sent as asked); no status vector behind them.
class FbClientError : public platform::Exception {
public:
    using Exception::Exception;
};

// Builds the FbError of a status vector (an ISC_STATUS array or IStatus::getErrors()).
[[nodiscard]] FbError ErrorFromStatus(const std::intptr_t* status);

// Records the vector's first code as this thread's last error code and throws its FbError.
[[noreturn]] void RaiseStatus(const std::intptr_t* status);

// The first code of the last status vector raised on this thread; 0 before any, after
// ClearLastErrorCode() and after every call of the client interface that succeeded.
long LastErrorCode() noexcept;
void ClearLastErrorCode() noexcept;

bool IsConnectionLostCode(long code) noexcept;

// Codes of a conflict with a lock another transaction holds. The server (Firebird 3) answers
// an update or delete of a row that a concurrent transaction changed with deadlock first, then
// update conflict or read conflict and the concurrent transaction's number, in every isolation
// and with nowait as well as after a lock time-out; lock conflict comes for table reservations
// and lock time-out for waits on them. All of these mean "another user holds it".
bool IsLockConflictCode(long code) noexcept;

// Codes with which the server refuses a prepared statement before running it (its handle is
// no longer valid or was never prepared): nothing of it ran.
bool IsStatementRefusedCode(long code) noexcept;

// The server's standard text of an SQL code (isc_sql_interprete), UTF-8.
[[nodiscard]] std::string SqlCodeMessage(int sqlCode);

// Every line the client library's status interpretation yields (fb_interpret), UTF-8.
[[nodiscard]] std::vector<std::string> InterpretStatus(const std::intptr_t* status);

// Every isc (isc_arg_gds) code of a status vector, in order.
[[nodiscard]] std::vector<long> StatusCodes(const std::intptr_t* status);

}  // namespace platform::fb
