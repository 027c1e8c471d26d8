/*
 * Handles a failed database operation. It stores the error in the caller's slots and the
 * process-wide ones, and logs it with passwords hidden. Then the error's kind, the current
 * handling mode and the "-e"/"-a" options choose what follows: raising, an error window, the
 * connection-lost handler, ending the process or the silent abort. A broken network connection
 * sets DbFatalErrorFlag, so every later call returns at once.
 */
#include "db/BibIB.h"

#include <cstdlib>
#include <iostream>

#include "common/GlobalInterface.h"
#include "db/DbErrorCodes.h"
#include "db/DbErrorTranslation.h"
#include "db/HidePasswords.h"
#include "db/IbErrorWnd.h"
#include "db/KvOptions.h"
#include "db/access/FIBError.h"
#include "db/kvDatabase.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SilentAbort.h"

namespace kv {
namespace {

// Rethrowing is the only way to test the held object's type; a thrown non-std::exception value,
// such as an int, gives false, and the handler ignores it.
bool IsErrorObject(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception&) {
        return true;
    } catch (...) {
        return false;
    }
}

bool VerboseLogger() {
    const TGlobalLogger* logger = GlobalLogger();
    return logger != nullptr && logger->Verbose;
}

// Only server errors (EFIBInterBaseError) count, and only with one of the two lost-connection
// codes; other EFIBError kinds with those codes go on to the window path.
bool IsLostConnection(const EFIBError& error) {
    return dynamic_cast<const EFIBInterBaseError*>(&error) != nullptr &&
           (error.IBErrorCode() == kIscConnectionLost || error.IBErrorCode() == kIscConnectionLostWrite);
}

void NotifyConnectionLost(const EFIBError& error) {
    if (DbConnectionLostHandler) DbConnectionLostHandler(error);
}

void ForceCloseFrameworkConnections() {
    for (TkvDatabase* database : {DefaultDatabase, SecondaryDatabase}) {
        if (database == nullptr) continue;
        // Each failure is swallowed so that the second database is still closed and the exit still
        // happens.
        try {
            database->ForceClose();
        } catch (const std::exception&) {
            // The process ends next; nothing more to close.
        }
    }
}

// The broken network connection ends the program after its window, as a failure.
[[noreturn]] void EndAfterBrokenConnection() {
    std::cout.flush();
    std::cerr.flush();
    std::exit(kExitDbConnectionBroken);
}

}  // namespace

std::string ErrorMessage(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Nieznany błąd";
    }
}

void ObsluzBladOperacji(TFIBDatabase* database, std::string_view objectClassName, const std::exception_ptr& error,
                        std::string_view paramJSON, std::string_view paramsSQL, std::string& lastErrorStr,
                        std::exception_ptr& lastIbError, std::exception_ptr& lastError, std::string_view options,
                        std::string_view sqlText) {
    // DbFatalErrorFlag is checked before any slot is written, so the errors raised while
    // connections are closed change nothing.
    if (!error || !IsErrorObject(error) || DbFatalErrorFlag) return;
    const std::string message = ErrorMessage(error);
    lastError = error;
    lastErrorStr = message;
    LastDbErrorMessage = message;
    // Reset here so that a non-database error does not keep the previous error's code; the
    // database path sets it below.
    LastDbErrorCode = 0;
    LogMsg("Error:" + HidePasswords(message) + "\r\n\r\nSqlText:" + HidePasswords(sqlText) + "\r\n\r\n", 100);

    const TkvDbErrorHandlingType mode = CurrentDbErrorHandling();
    const bool noWindow = HasKvOption(options, "-e");
    const bool noAbort = HasKvOption(options, "-a");
    auto* kvDatabase = dynamic_cast<TkvDatabase*>(database);
    const std::string databaseName = database != nullptr ? database->Name() : std::string();
    const std::string objectName(objectClassName);

    // Rethrown once more to reach the EFIBError part; any other kind leaves dbError null and takes
    // the plain-error path.
    const EFIBError* dbError = nullptr;
    try {
        std::rethrow_exception(error);
    } catch (const EFIBError& e) {
        dbError = &e;  // the exception object lives as long as `error` holds it
    } catch (...) {
    }

    if (dbError == nullptr) {
        lastIbError = nullptr;
        // In htBezOkna a non-database error is raised again as a plain error whatever the options,
        // so "-a" does not hold it back.
        if (mode == htBezOkna) throw platform::Exception(message);
        if (!noWindow && !platform::IsSilentAbort(error)) ShowErrorMsg("błąd: \r" + HidePasswords(message));
        if (!noAbort) platform::Abort();
        return;
    }

    lastIbError = error;
    LastDbErrorCode = dbError->IBErrorCode();
    // LastDbPolishMessage is not written in this mode, so it keeps the previous translation.
    if (mode == htBezOkna) {
        if (!noAbort) throw EKvDbError::MCreateIB(databaseName, objectName, *dbError, kvDatabase);
        return;
    }

    LastDbPolishMessage = TranslateDbError(*dbError, kvDatabase);
    // For a lost connection only the handler is called: no window, no abort, whatever the options;
    // with no handler installed nothing at all happens.
    if (IsLostConnection(*dbError)) {
        NotifyConnectionLost(*dbError);
        return;
    }
    if (dbError->IBErrorCode() == kIscNetworkError) {
        // The flag is set before the window and the closing, so any error raised during them is
        // ignored.
        DbFatalErrorFlag = true;
        if (VerboseLogger()) {
            NotifyConnectionLost(*dbError);
            return;
        }
        // The parameters are left out of this window; the statement text is still shown.
        ShowDbErrorWindow(*dbError, databaseName, objectName, {}, {}, sqlText, kvDatabase);
        ForceCloseFrameworkConnections();
        EndAfterBrokenConnection();
    }
    if (!noWindow) ShowDbErrorWindow(*dbError, databaseName, objectName, paramJSON, paramsSQL, sqlText, kvDatabase);
    if (!noAbort) platform::Abort();
}

}  // namespace kv
