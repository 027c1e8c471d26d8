#pragma once
// TkvSQL: a statement that returns no result set or runs once (UPDATE, DELETE, EXECUTE
// PROCEDURE, a one-row SELECT read through its fields), with the suite's kv operations. Each
// returns true on success; a failure goes to the error policy (ObsluzBladOperacji) with the
// operation's option letters ("-e": nothing shown, "-a": no abort, the call returns false) and
// is kept in the last-error properties until the next failure.

#include <exception>
#include <string>
#include <string_view>

#include "db/access/FIBQuery.h"

namespace kv {

class TkvSQL : public TpFIBQuery {
public:
    PLATFORM_COMPONENT_CLASS(TkvSQL, TpFIBQuery)
    using TpFIBQuery::TpFIBQuery;

    bool kvPrepare(std::string_view param = {});
    // The activity indicator shows 1 for the call. A statement with a transaction but no
    // connection of its own takes the transaction's main database.
    bool kvExecQuery(std::string_view param = {});
    bool kvExecSQL(std::string_view param = {}) { return kvExecQuery(param); }
    // Closes the statement's cursor.
    bool kvClose(std::string_view param = {});

    // The last failure (shared copies: they stay valid after the call); not cleared by a
    // successful call. LastIbError is empty when the last failure was not a database error.
    const std::exception_ptr& LastError() const { return FLastError; }
    const std::exception_ptr& LastIbError() const { return FLastIbError; }
    const std::string& LastErrorStr() const { return FLastErrorS; }

private:
    void HandOver(const std::exception_ptr& error, std::string_view param);

    std::exception_ptr FLastError;
    std::exception_ptr FLastIbError;
    std::string FLastErrorS;
};

}  // namespace kv
