#pragma once
// The hand-over of a failed database operation to the suite's error handling. Every database
// component of the suite (transactions, queries, statements) catches its failure and passes
// it here with its own copies of the error; the options text of the operation and the
// process-wide handling mode (DbErrorHandling.h) decide what happens next:
//
// | error            | mode         | options  | outcome                                          |
// |------------------|--------------|----------|--------------------------------------------------|
// | database error   | htOknoIAbort |          | error window, then the silent abort               |
// | database error   | htOknoIAbort | -e       | silent abort                                      |
// | database error   | htOknoIAbort | -a       | error window, the caller goes on                  |
// | database error   | htOknoIAbort | -e -a    | nothing (the slots are filled)                    |
// | other error      | htOknoIAbort | no -e    | "błąd: \r" + message in the error box, then the   |
// |                  |              |          | silent abort unless -a                            |
// | silent abort     | htOknoIAbort | any      | no box; silent abort unless -a                    |
// | database error   | htBezOkna    | no -a    | EKvDbError raised                                 |
// | database error   | htBezOkna    | -a       | nothing                                           |
// | other error      | htBezOkna    | any      | a plain error with the same message raised        |
// | lost connection  | htOknoIAbort | any      | only DbConnectionLostHandler (335544648, 335544741)|
// | broken network   | htOknoIAbort | any      | error window, both framework connections closed,  |
// |                  |              |          | the process ends with kExitDbConnectionBroken      |
// |                  |              |          | (with a verbose logger: only the handler)          |
// | after a broken network, any error            | ignored                                           |

#include <exception>
#include <string>
#include <string_view>

#include "db/DbErrorHandling.h"
#include "db/KvDbError.h"

namespace kv {

class TFIBDatabase;

// `database` is the connection the failure belongs to (may be null; its component name is the
// database name shown); `objectClassName` names the component that failed; `paramJSON` (a JSON
// array of objects with ParamName, ParamValue, ParamInfo) and `paramsSQL` ("name=value" lines)
// describe the statement's parameters (either may be empty); `lastErrorStr`, `lastIbError` and
// `lastError` are the caller's own copies of the error: the message, the error when it is a
// database error (EFIBError, else empty) and the error itself; `options` holds the option
// letters ("-e", "-a"); `sqlText` is the statement text. Nothing happens without an error, for
// what is not an exception object, and after a broken network connection. Passwords never reach
// the log, the window or the redirect.
void ObsluzBladOperacji(TFIBDatabase* database, std::string_view objectClassName, const std::exception_ptr& error,
                        std::string_view paramJSON, std::string_view paramsSQL, std::string& lastErrorStr,
                        std::exception_ptr& lastIbError, std::exception_ptr& lastError, std::string_view options,
                        std::string_view sqlText);

// The message of an error ("" for none, a fixed text for what is not an exception object).
[[nodiscard]] std::string ErrorMessage(const std::exception_ptr& error);

}  // namespace kv
