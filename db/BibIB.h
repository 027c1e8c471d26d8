#pragma once
// The hand-over of a failed database operation to the suite's error handling. Every database
// component of the suite (transactions, queries, statements) catches its failure and passes
// it here with its own copies of the error; the options text of the operation decides what
// happens next ("-a": return normally instead of ending the user's action).
//
// This body records and logs the error and ends the user's action with the silent abort
// (platform::Abort) unless the options hold "-a"; showing the error and the Polish
// explanation belong to the full error policy that replaces it.

#include <exception>
#include <string>
#include <string_view>

namespace kv {

class TFIBDatabase;

// `database` is the connection the failure belongs to (may be null); `objectClassName` names
// the component that failed; `paramJSON` and `paramsSQL` describe the statement's parameters
// (either may be empty); `lastErrorStr`, `lastIbError` and `lastError` are the caller's own
// copies of the error: the message, the error when it is a database error (EFIBError, else
// empty) and the error itself; `sqlText` is the statement text. Nothing happens without an
// error. Passwords never reach the log.
void ObsluzBladOperacji(TFIBDatabase* database, std::string_view objectClassName, const std::exception_ptr& error,
                        std::string_view paramJSON, std::string_view paramsSQL, std::string& lastErrorStr,
                        std::exception_ptr& lastIbError, std::exception_ptr& lastError, std::string_view options,
                        std::string_view sqlText);

// The message of an error ("" for none, a fixed text for what is not an exception object).
[[nodiscard]] std::string ErrorMessage(const std::exception_ptr& error);

}  // namespace kv
