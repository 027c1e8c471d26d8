/*
 * Turns client status vectors into FbError exceptions carrying the error codes, interpreted
 * message lines, SQLCODE with its message and SQLSTATE. It also sorts codes into groups:
 * connection lost, lock conflict and statement refused. RaiseStatus is the single throwing path
 * and records the error code in a per-thread slot; ClearLastErrorCode empties that slot after a
 * call succeeds. The static_assert ties the named codes to the client library's constants at
 * compile time.
 */
#include "platform/firebird/FbError.h"

#include <ibase.h>

#include <algorithm>
#include <array>

#include "platform/firebird/Text.h"

namespace platform::fb {

// The table agrees with the client library's constants.
static_assert(codes::kArithmetic == isc_arith_except && codes::kBadDbHandle == isc_bad_db_handle &&
              codes::kBadReqHandle == isc_bad_req_handle && codes::kDeadlock == isc_deadlock &&
              codes::kLockConflict == isc_lock_conflict && codes::kReqSync == isc_req_sync &&
              codes::kUpdateConflict == isc_update_conflict && codes::kLogin == isc_login &&
              codes::kBadStmtHandle == isc_bad_stmt_handle && codes::kLockTimeout == isc_lock_timeout &&
              codes::kShutdown == isc_shutdown && codes::kDsqlError == isc_dsql_error &&
              codes::kRelationUnknown == isc_dsql_relation_err && codes::kDsqlStmtHandle == isc_dsql_stmt_handle &&
              codes::kConnLost == isc_conn_lost && codes::kSingletonSelect == isc_sing_select_err &&
              codes::kUniqueKeyViolation == isc_unique_key_violation &&
              codes::kUnpreparedStmt == isc_unprepared_stmt && codes::kNetworkError == isc_network_error &&
              codes::kNetConnect == isc_net_connect_err && codes::kNetRead == isc_net_read_err &&
              codes::kNetWrite == isc_net_write_err && codes::kLostDbConnection == isc_lost_db_connection &&
              codes::kServiceAttachError == isc_service_att_err && codes::kAttShutdown == isc_att_shutdown &&
              codes::kConcurrentTransaction == isc_concurrent_transaction &&
              codes::kReadConflict == isc_read_conflict);

namespace {

// Per thread, so a failure on one connection's thread never shows up as another thread's last
// error.
thread_local long lastErrorCode = 0;

// With no interpreted lines the text falls back to the first code, or to "Firebird error 0" when
// there are no codes either.
std::string JoinLines(const std::vector<std::string>& lines, long code) {
    if (lines.empty()) return "Firebird error " + std::to_string(code);
    std::string text;
    for (const auto& line : lines) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

}  // namespace

// The exception's text is built from the messages before `parts` is moved into the member.
FbError::FbError(Parts parts)
    : Exception(JoinLines(parts.messages, parts.codes.empty() ? 0 : parts.codes.front())),
      parts_(std::move(parts)) {}

bool FbError::HasCode(long code) const noexcept {
    return std::find(parts_.codes.begin(), parts_.codes.end(), code) != parts_.codes.end();
}

// True when any code in the vector, not just the first, says the connection is gone.
bool FbError::IsConnectionLost() const noexcept {
    return std::any_of(parts_.codes.begin(), parts_.codes.end(), IsConnectionLostCode);
}

bool IsConnectionLostCode(long code) noexcept {
    switch (code) {
        case codes::kNetworkError:
        case codes::kNetConnect:
        case codes::kNetRead:
        case codes::kNetWrite:
        case codes::kLostDbConnection:
        case codes::kAttShutdown:
        case codes::kConnLost:
        case codes::kShutdown:
        case codes::kBadDbHandle:
            return true;
        default:
            return false;
    }
}

bool IsLockConflictCode(long code) noexcept {
    switch (code) {
        case codes::kLockConflict:
        case codes::kDeadlock:
        case codes::kUpdateConflict:
        case codes::kReadConflict:
        case codes::kConcurrentTransaction:
        case codes::kLockTimeout:
            return true;
        default:
            return false;
    }
}

bool IsStatementRefusedCode(long code) noexcept {
    switch (code) {
        case codes::kBadReqHandle:
        case codes::kBadStmtHandle:
        case codes::kDsqlStmtHandle:
        case codes::kUnpreparedStmt:
        case codes::kReqSync:
            return true;
        default:
            return false;
    }
}

std::vector<long> StatusCodes(const std::intptr_t* status) {
    std::vector<long> result;
    if (status == nullptr) return result;
    // Walks argument pairs up to isc_arg_end. Only isc_arg_gds entries are collected, and zero
    // codes are skipped.
    for (const ISC_STATUS* p = status; *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        if (kind == isc_arg_gds && *p != 0) result.push_back(static_cast<long>(*p));
        // A counted string takes two slots (length, pointer); every other argument one.
        p += (kind == isc_arg_cstring) ? 2 : 1;
    }
    return result;
}

// fb_interpret copies one message into the buffer and moves `cursor` past it; a return of 0 means
// no messages are left. Each line is converted from the server's text to UTF-8.
std::vector<std::string> InterpretStatus(const std::intptr_t* status) {
    std::vector<std::string> lines;
    if (status == nullptr) return lines;
    std::array<char, 1024> buffer{};
    const ISC_STATUS* cursor = status;
    while (fb_interpret(buffer.data(), static_cast<unsigned>(buffer.size()), &cursor) > 0)
        lines.push_back(ServerTextToUtf8(buffer.data()));
    return lines;
}

std::string SqlCodeMessage(int sqlCode) {
    std::array<char, 512> buffer{};
    // Fills the buffer with the text for this SQLCODE; the zeroed buffer keeps it terminated if
    // nothing is written.
    isc_sql_interprete(static_cast<short>(sqlCode), buffer.data(), static_cast<short>(buffer.size()));
    return ServerTextToUtf8(buffer.data());
}

FbError ErrorFromStatus(const std::intptr_t* status) {
    FbError::Parts parts;
    parts.codes = StatusCodes(status);
    parts.messages = InterpretStatus(status);
    // A null status still yields an FbError, with empty codes and messages and the default SQL
    // fields.
    if (status != nullptr) {
        parts.sqlCode = static_cast<int>(isc_sqlcode(status));
        parts.sqlMessage = SqlCodeMessage(parts.sqlCode);
        // SQLSTATE is five characters plus the terminator, so six bytes.
        char state[6] = {};
        fb_sqlstate(state, status);
        parts.sqlState = state;
    }
    return FbError(std::move(parts));
}

// The code is stored before throwing, so LastErrorCode on this thread reports the failure until a
// successful call clears it.
void RaiseStatus(const std::intptr_t* status) {
    FbError error = ErrorFromStatus(status);
    lastErrorCode = error.ErrorCode();
    throw error;
}

long LastErrorCode() noexcept { return lastErrorCode; }

void ClearLastErrorCode() noexcept { lastErrorCode = 0; }

}  // namespace platform::fb
