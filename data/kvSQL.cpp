/*
 * Wraps the statement's prepare, execute and close so that none of them throws: each failure is
 * caught and handed to ObsluzBladOperacji with the connection, the class name, the parameters
 * text, the statement text, the option letters and the three last-error members.
 */
#include "data/kvSQL.h"

#include "data/kvDbActivity.h"
#include "data/kvErrorHandOver.h"
#include "db/BibIB.h"
#include "db/access/FIBTransaction.h"

namespace kv {

void TkvSQL::HandOver(const std::exception_ptr& error, std::string_view param) {
    ObsluzBladOperacji(Database(), ClassName(), error, {}, ParamsSQLText(Params()), FLastErrorS, FLastIbError,
                       FLastError, param, SelectSQL().Text());
}

bool TkvSQL::kvPrepare(std::string_view param) {
    try {
        Prepare();
    } catch (...) {
        HandOver(std::current_exception(), param);
        return false;
    }
    return true;
}

bool TkvSQL::kvExecQuery(std::string_view param) {
    // The activity scope covers both the execution and the error handling of a failure.
    const TDbActivityScope activity(daExecute);
    try {
        // Without a connection of its own the statement reads the transaction's; it now keeps it.
        if (Transaction() != nullptr && Transaction()->MainDatabase() != nullptr &&
            Database() == Transaction()->MainDatabase())
            SetDatabase(Transaction()->MainDatabase());
        ExecQuery();
    } catch (...) {
        HandOver(std::current_exception(), param);
        return false;
    }
    return true;
}

bool TkvSQL::kvClose(std::string_view param) {
    try {
        Close();
    } catch (...) {
        HandOver(std::current_exception(), param);
        return false;
    }
    return true;
}

}  // namespace kv
