// TkvDataSetTool: the row lock and the post, with their retries of a lock conflict.

#include "catalogue/OrvanaString.h"
#include "common/Global.h"
#include "common/GlobalInterface.h"
#include "data/kvDataSetTool.h"
#include "data/kvDbActivity.h"
#include "data/kvSQL.h"
#include "data/kvToolQuery.h"
#include "db/DbErrorHandling.h"
#include "db/DbLockHolder.h"
#include "db/KvOptions.h"
#include "db/access/FIBError.h"
#include "db/kvDatabase.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TextCase.h"

namespace kv {
namespace {

// The wait cursor for the length of a scope.
class [[nodiscard]] TWaitCursorScope {
public:
    // The constructor switches the wait cursor on and the destructor off, so it also goes off when
    // the scope is left by an exception.
    TWaitCursorScope() { WaitCursorOn(); }
    ~TWaitCursorScope() { WaitCursorOff(); }
    TWaitCursorScope(const TWaitCursorScope&) = delete;
    TWaitCursorScope& operator=(const TWaitCursorScope&) = delete;
};

// The error-handling mode is the interactive one (windows and the silent abort).
bool InteractiveErrorMode() { return CurrentDbErrorHandling() == htOknoIAbort; }

// No user sits at the screen: a verbose global logger is installed.
bool ServerMode() {
    // A null logger, or one that is not verbose, means a user is assumed to be present.
    const TGlobalLogger* logger = GlobalLogger();
    return logger != nullptr && logger->Verbose;
}

// The conflict's message when `error` is another transaction's lock; nullopt otherwise.
std::optional<std::string> LockConflictMessage(const std::exception_ptr& error) {
    // The stored exception is rethrown only to inspect its type. Only an EFIBInterBaseError that
    // reports a lock conflict yields its message; every other exception, of any type, is swallowed
    // here and gives nullopt, while the caller still holds the exception_ptr.
    try {
        std::rethrow_exception(error);
    } catch (const EFIBInterBaseError& e) {
        if (e.IsLockConflict()) return std::string(e.what());
    } catch (...) {
    }
    return std::nullopt;
}

std::vector<std::string> KeyColumns(const std::string& idColumns) {
    std::vector<std::string> columns;
    for (const std::string& column : platform::SplitFieldNames(idColumns)) columns.push_back(column);
    return columns;
}

// "update T set K1=K1 where ", "(K1 = :ID1)", " and ", "(K2 = :ID2)", ...
std::string LockStatementText(const std::string& table, const std::vector<std::string>& columns) {
    // A self-assigning update of the first key column that changes no data but claims the matching
    // row for the transaction. For table T and columns A;B the lines are "update T set A=A where
    // ", "(A = :ID1)", " and ", "(B = :ID2)". Needs at least one column; LockAttempt asserts that
    // before calling.
    platform::TStringList lines;
    lines.Add("update " + table + " set " + columns.front() + "=" + columns.front() + " where ");
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) lines.Add(" and ");
        lines.Add("(" + columns[i] + " = :ID" + std::to_string(i + 1) + ")");
    }
    return lines.Text();
}

// A key value bound by its own type: NULL cleared, a text as text, anything else a 64-bit integer.
void BindKey(platform::TParam& param, const platform::TVariant& value) {
    // NULL is tested first and text second; every other variant, whatever its type, is bound
    // through AsInt64.
    if (value.IsNullOrEmpty())
        param.Clear();
    else if (value.IsString())
        param.SetAsString(value.AsString());
    else
        param.SetAsLargeInt(value.AsInt64());
}

// The holder of the lock, read on the dataset's connection (only the suite's connection knows).
TLockHolder HolderOf(const std::string& conflictMessage, const TFIBQuery& dataSet) {
    // A connection of any class other than TkvDatabase reaches ReadLockHolder as null.
    return ReadLockHolder(conflictMessage, dynamic_cast<TkvDatabase*>(dataSet.Database()));
}

}  // namespace

// One lock pause of kLockSleep with the wait cursor shown for its length.
void TkvDataSetTool::Wait() const {
    const TWaitCursorScope cursor;
    sleep_(kLockSleep);
}

// The statement is cached across calls and reused while it fits the same table and key columns.
TkvSQL& TkvDataSetTool::LockStatement(const std::string& table, const std::string& idColumns) {
    const std::string text = LockStatementText(table, KeyColumns(idColumns));
    // A statement changed behind the tool's back, or one for another table or other key
    // columns, is built anew.
    if (FLockQuery && (FLockQuery->SelectSQL().Text() != FOldLockQuerySqlTxt || text != FOldLockQuerySqlTxt)) {
        LogMsg("TkvDataSetTool.LockRow.FOldLockQuerySqlTxt = " + FOldLockQuerySqlTxt + "\r\n", 100);
        FLockQuery.reset();
    }
    if (!FLockQuery) {
        FLockQuery = std::make_unique<TkvSQL>();
        FLockQuery->SetDatabase(FIBCustomDataSet.Database());
        FLockQuery->SetTransaction(FIBCustomDataSet.Transaction());
        FLockQuery->SelectSQL().SetText(text);
        // The text is stored as the statement gives it back, so the comparison above compares like
        // with like.
        FOldLockQuerySqlTxt = FLockQuery->SelectSQL().Text();
    }
    // The connection is set only when the statement is built, but the transaction is matched to
    // the dataset's on every call.
    if (FLockQuery->Transaction() != FIBCustomDataSet.Transaction())
        FLockQuery->SetTransaction(FIBCustomDataSet.Transaction());
    return *FLockQuery;
}

// One key column binds the whole IdValue; several bind element i to parameter ID(i+1), in the
// order of IdColumns.
void TkvDataSetTool::BindLockKey(const std::string& idColumns) {
    const platform::TVariant key = query_->IdValue();
    const std::size_t count = KeyColumns(idColumns).size();
    for (std::size_t i = 0; i < count; ++i)
        BindKey(FLockQuery->ParamByName("ID" + std::to_string(i + 1)), count == 1 ? key : key[i]);
}

// Asserts that key columns and a table name exist. One update touching at least one row means
// Locked; none means RowGone. Database exceptions are not caught here and reach kvLockRow.
TkvDataSetTool::TLockAttempt TkvDataSetTool::LockAttempt() {
    const std::string idColumns = query_ != nullptr ? platform::Trim(query_->IdColumns()) : std::string();
    const std::string table = TableName();
    KV_ASSERT(!KeyColumns(idColumns).empty(), "ID_name is empty");
    KV_ASSERT(!platform::Trim(table).empty(), "TableName is empty");
    TkvSQL& statement = LockStatement(table, idColumns);
    BindLockKey(idColumns);
    statement.ExecQuery();
    return statement.RowsAffected() > 0 ? TLockAttempt::Locked : TLockAttempt::RowGone;
}

// The holder's description is framed by blank lines, or is a single space when empty. resLOCKROW
// gets a line break, the quoted table name, and that description followed by the suffix.
std::string TkvDataSetTool::LockText(const std::string& conflictMessage, const std::string& suffix) const {
    const std::string holder = LockHolderUserText(HolderOf(conflictMessage, FIBCustomDataSet));
    const std::string described = holder.empty() ? std::string(" ") : "\r\n" + holder + "\r\n\r\n";
    return GetOrvanaString("resLOCKROW", {"\r\n", "\"" + TableName() + "\"", described + suffix});
}

// The log entry lists the table, every bound parameter (NULL as empty text), the statement and the
// holder's technical text, masked by Mask before it is written at level 100.
void TkvDataSetTool::LogLockConflict(const std::string& conflictMessage) const {
    std::string line = "TkvDataSetTool.LockRow: Blokada wiersza przez inną transakcję (innego użytkownika)\r\nTabela: " +
                       TableName() + "\r\n";
    if (FLockQuery) {
        const platform::TParams& params = FLockQuery->Params();
        for (int i = 0; i < params.Count(); ++i)
            line += "Parametr " + params[i].Name + " = " + (params[i].IsNull() ? std::string() : params[i].AsString()) +
                    "\r\n";
        line += "SQL: " + FLockQuery->SelectSQL().Text() + "\r\n";
    }
    line += LockHolderTechnicalText(HolderOf(conflictMessage, FIBCustomDataSet));
    LogMsg(Mask(std::move(line)), 100);
}

// Option "-l" skips locking and reports success. Otherwise the lock is tried until it succeeds,
// the row is gone, a non-conflict error occurs, or the retries and the user's answer run out.
// Every outcome other than success returns false.
bool TkvDataSetTool::kvLockRow(std::string_view param, TkvLockLoop pentla, const std::string& komunikat) {
    if (HasKvOption(param, "-l")) return true;
    const TDbActivityScope activity(daLockRow);
    const TWaitCursorScope cursor;
    const int limit = GetLock_Sleep_Count(param);
    // Asking is possible only without "-e" and in the interactive error mode; otherwise an
    // exhausted retry goes straight to failure.
    const bool mayAsk = !HasKvOption(param, "-e") && InteractiveErrorMode();
    int attempt = 1;
    for (;;) {
        std::exception_ptr error;
        try {
            if (LockAttempt() == TLockAttempt::Locked) return true;
        } catch (const platform::EAssertionFailed&) {
            throw;
        } catch (...) {
            error = std::current_exception();
        }
        // No exception and no lock means the update matched no row. The user is told and the
        // operation aborted, unless "-a" is given.
        if (!error) {
            Inform(GetOrvanaString("resNIEZNALEZIONOWIERSZA", {"\r\n", "\"" + TableName() + "\""}));
            if (!HasKvOption(param, "-a")) platform::Abort();
            return false;
        }
        const std::optional<std::string> conflict = LockConflictMessage(error);
        // A failure that is not a lock conflict is not retried.
        if (!conflict) {
            HandleException(error, param);
            return false;
        }
        ++attempt;
        bool retry = false;
        // The first try has attempt 1, so llRetry gives limit tries in all. With limit 3 the tries
        // run at 1, 2 and 3; after the third conflict attempt is 4 and the user is asked, if
        // allowed. A yes resets attempt to 0.
        if (pentla == llRetry) {
            if (attempt <= limit) {
                retry = true;
            } else if (mayAsk) {
                const std::string question = komunikat.empty()
                                                 ? LockText(*conflict, " " + GetOrvanaString("resPOWTORZYCPYT"))
                                                 : komunikat;
                if (Ask(question)) {
                    attempt = 0;
                    retry = true;
                }
            }
        }
        if (retry) {
            // No extra cursor scope is needed here; the one opened at the start of the call is
            // still active.
            sleep_(kLockSleep);
            continue;
        }
        // Only llOnce, with asking allowed, shows the conflict to the user. Every exhausted
        // conflict is logged; outside the interactive mode it goes to HandleException, inside it
        // aborts unless "-a" is given.
        if (pentla == llOnce && mayAsk) Inform(komunikat.empty() ? LockText(*conflict, {}) : komunikat);
        LogLockConflict(*conflict);
        if (!InteractiveErrorMode())
            HandleException(error, param);
        else if (!HasKvOption(param, "-a"))
            platform::Abort();
        return false;
    }
}

// In server mode no window is shown: the question is logged at level 0 and the answer is taken as
// no, so the operation stops.
bool TkvDataSetTool::AskAgain(const std::string& question) const {
    if (ServerMode()) {
        LogMsg("Wykryto blokadę wiersza z wyświetlaniem okienka z pytaniem do użytownika w trybie serwerowym !!\n\r"
               "Odpowiedź z okienka zostanie przestawiona na przerwanie opercji!\n\rOryginalna treść pytania : " +
                   question,
               0);
        return false;
    }
    return Ask(question);
}

// Posts the dataset, retrying only on lock conflicts. Any other failure goes to HandleException at
// once.
bool TkvDataSetTool::kvPost(std::string_view param) {
    const TDbActivityScope activity(daPost);
    const int limit = GetLock_Sleep_Count(param);
    const bool mayAsk = !HasKvOption(param, "-e") && InteractiveErrorMode();
    // Starting at 0 gives limit+1 posts before asking; with limit 3 the conflicts raise attempt to
    // 1, 2 and 3, each followed by a wait, and the fourth conflict reaches the question.
    int attempt = 0;
    for (;;) {
        std::exception_ptr error;
        try {
            FIBCustomDataSet.Post();
            return true;
        } catch (...) {
            error = std::current_exception();
        }
        if (!LockConflictMessage(error)) {
            HandleException(error, param);
            return false;
        }
        ++attempt;
        if (attempt <= limit) {
            Wait();
            continue;
        }
        if (mayAsk) {
            const std::string question = GetOrvanaString(
                "resLOCKROWPOW", {"\r\n", "\"" + TableName() + "\"", " " + GetOrvanaString("resPOWTORZYCPYT")});
            // AskAgain declines in server mode. A yes restarts the full round of waits.
            if (AskAgain(question)) {
                attempt = 0;
                continue;
            }
        }
        // Unlike the lock, a post that stops on a conflict always hands the conflict error to
        // HandleException, whatever the error mode.
        HandleException(error, param);
        return false;
    }
}

}  // namespace kv
