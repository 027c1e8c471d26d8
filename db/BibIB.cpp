#include "db/BibIB.h"

#include "common/GlobalInterface.h"
#include "db/HidePasswords.h"
#include "db/KvOptions.h"
#include "db/access/FIBError.h"
#include "platform/core/Exceptions.h"

namespace kv {
namespace {

bool IsDatabaseError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const EFIBError&) {
        return true;
    } catch (...) {
        return false;
    }
}

bool IsErrorObject(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception&) {
        return true;
    } catch (...) {
        return false;
    }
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

void ObsluzBladOperacji(TFIBDatabase* /*database*/, std::string_view /*objectClassName*/,
                        const std::exception_ptr& error, std::string_view /*paramJSON*/,
                        std::string_view /*paramsSQL*/, std::string& lastErrorStr, std::exception_ptr& lastIbError,
                        std::exception_ptr& lastError, std::string_view options, std::string_view sqlText) {
    if (!error || !IsErrorObject(error)) return;
    lastError = error;
    lastErrorStr = ErrorMessage(error);
    lastIbError = IsDatabaseError(error) ? error : nullptr;
    LogMsg("Error:" + HidePasswords(lastErrorStr) + "\r\n\r\nSqlText:" + HidePasswords(sqlText) + "\r\n\r\n", 100);
    if (!HasKvOption(options, "-a")) platform::Abort();
}

}  // namespace kv
