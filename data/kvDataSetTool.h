#pragma once
// TkvDataSetTool: the object through which every kv operation of a query runs. Each operation
// returns a Boolean and hands a failure to the error policy (ObsluzBladOperacji) with its
// option letters instead of letting it escape:
//
//   "-e"  nothing shown            "-a"  no silent abort (nor EKvDbError): the call returns false
//   "+p"  kvDelete asks first      "-l"  kvEdit, kvDelete, kvLockRow lock nothing
//   "+c"  30 lock attempts, not 10 "+t"  kvOpen fetches every row
//
// Before editing and deleting the tool locks the row (an UPDATE of the key onto itself, one
// statement per tool, reused), retrying a lock conflict every 500 ms and then asking whether to
// try again; a post that meets a lock is retried the same way. The activity indicator
// (kvDbActivity.h) and the wait cursor are set for an operation and reset on every way out.

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/DefFields.h"
#include "db/access/FIBQuery.h"
#include "platform/dataset/Params.h"
#include "platform/dataset/Variant.h"

namespace kv {

class IkvToolQuery;
class TkvSQL;

// Whether a row lock that meets another transaction's lock tries again.
enum TkvLockLoop : bool { llOnce = false, llRetry = true };

class TkvDataSetTool {
public:
    // The wait between two attempts of a lock or a post.
    using TSleep = std::function<void(std::chrono::milliseconds)>;
    static constexpr std::chrono::milliseconds kLockSleep{500};

    // `query` is the suite's query behind `dataSet` (the same object), or null for a plain
    // dataset. Neither is owned; both outlive the tool.
    explicit TkvDataSetTool(TFIBQuery& dataSet, IkvToolQuery* query = nullptr);
    // Closes and frees the lock statement.
    ~TkvDataSetTool();
    TkvDataSetTool(const TkvDataSetTool&) = delete;
    TkvDataSetTool& operator=(const TkvDataSetTool&) = delete;

    // ---- opening and closing
    // True at once when open. On a failure of the suite's query with CheckSortOnOpen and an
    // ORDER BY, the order is cleared and the open tried once more.
    bool kvOpen(std::string_view param = {});
    bool kvClose(std::string_view param = {});
    // Only for TpFIBDataSet (else an assertion failure).
    bool kvPrepare(std::string_view param = {});
    bool kvUnPrepare(std::string_view param = {});

    // ---- moving (no error handling)
    // First and Last move when there is a current record and return whether there is.
    bool kvFirst(std::string_view param = {});
    bool kvLast(std::string_view param = {});
    // False when the move reached the end (the beginning).
    bool kvNext(std::string_view param = {});
    bool kvPrior(std::string_view param = {});
    bool kvLocate(std::string_view keyFields, const platform::TVariant& keyValues, platform::TLocateOptions options,
                  std::string_view param = {});
    bool kvLocateNext(std::string_view keyFields, const platform::TVariant& keyValues, platform::TLocateOptions options,
                      std::string_view param = {});

    // ---- changing
    bool kvAppend(std::string_view param = {});
    // kvAppend, then the key from the connection's generator of PrimaryTableName (64-bit for a
    // BIGINT key). The suite's query with one key column only (else an assertion failure).
    bool kvAppendNextRow(std::string_view param = {});
    bool kvInsert(std::string_view param = {});
    // Locks the row, then enters edit mode whatever the lock gave; the lock's result.
    bool kvEdit(std::string_view param = {});
    bool kvEditIfNeed(std::string_view param = {});
    // Lock conflicts are retried (GetLock_Sleep_Count, 500 ms apart), then the question
    // "resLOCKROWPOW" decides; in server mode (a verbose global logger) its answer is "no".
    bool kvPost(std::string_view param = {});
    bool kvPostIfNeed(std::string_view param = {});
    bool kvCancel(std::string_view param = {});
    bool kvCancelIfNeed(std::string_view param = {});
    // "+p": DeleteQuestion first. Then the row lock (with retries), then the delete.
    bool kvDelete(std::string_view param = {});
    bool kvCancelUpdates(std::string_view param = {});
    // Accepted for compatibility; they do nothing (true and false).
    bool kvApplyUpdates(std::string_view param = {}) const;
    bool kvExecProc(std::string_view param = {}) const;

    // ---- the row lock
    // True when the row is locked until the transaction ends (or "-l"). A row another
    // transaction holds is tried again with llRetry (GetLock_Sleep_Count attempts 500 ms apart,
    // then the repeat question: `komunikat` when given, else the lock text naming the holder).
    // A row that no longer exists shows "resNIEZNALEZIONOWIERSZA".
    bool kvLockRow(std::string_view param, TkvLockLoop pentla, const std::string& komunikat = {});
    // Nothing to do: the lock ends with the transaction.
    bool kvUnLockRow(std::string_view param = {}) const;
    // 30 with "+c", else 10.
    [[nodiscard]] static int GetLock_Sleep_Count(std::string_view param);

    // ---- the rest
    // Edit or insert state.
    [[nodiscard]] bool GetEditInsertState() const;
    // The next value of the generator GEN_<GenTableName> (0 after a failure).
    std::int32_t GetNextIdValue(const std::string& GenTableName, std::string_view param = {});
    // "Czy na pewno skasować ...?" with DelStr (empty: "wiersz"); true for "Tak".
    static bool DeleteQuestion(const std::string& DelStr);
    // New-record defaults (called by the query's new-record notification): every NULL field
    // with a default expression, and every required text field without one, gets its value:
    // text and memo fields the plain text of the default (abc and 'abc' give abc; "" for a
    // required field without default) through the text setter, integer fields the default as
    // an integer, float, currency and decimal fields as a number in the program's format.
    void DoOnNewRecord();

    // ---- fields from the data dictionary (the served dataset must be closed)
    // The field of definition `fd` with the table alias.
    platform::TField* AddField(const PdefPola& fd, const std::string& AliasTab);
    // The definition of FieldName in table TableDefId (an assertion failure when either is
    // missing), with the table's alias when AliasTab is empty.
    platform::TField* AddField(int TableDefId, const std::string& FieldName, const std::string& AliasTab);
    // "*": every definition of the table in order; else each name of the ";"-list.
    void AddFields(int TableDefId, const std::string& FieldNames, const std::string& AliasTab);

    // Hands an error of the served dataset to the error policy. A sensitive field's value
    // becomes "#####" in the error's texts and the parameters before anybody sees them.
    void HandleException(const std::exception_ptr& error, std::string_view param);

    // ---- properties
    [[nodiscard]] const std::string& GetLastErrorStr() const { return FLastErrorStr; }
    [[nodiscard]] const std::exception_ptr& LastError() const { return FLastError; }
    [[nodiscard]] const std::exception_ptr& LastIbError() const { return FLastIbError; }
    [[nodiscard]] const std::string& deleteStr() const { return FdeleteStr; }
    void SetdeleteStr(std::string text) { FdeleteStr = std::move(text); }
    // The served dataset's parameters at the last error.
    [[nodiscard]] const platform::TParams& Params() const { return fParams; }
    // The lock statement (null before the first lock).
    [[nodiscard]] TkvSQL* LockQuery() const { return FLockQuery.get(); }
    // Replaces the 500 ms wait (an empty function restores the real one).
    void SetSleep(TSleep sleep);

private:
    enum class TLockAttempt { Locked, RowGone };
    // Checks the key columns and table, builds or reuses the statement, binds the key and runs
    // it. Database errors pass through.
    TLockAttempt LockAttempt();
    TkvSQL& LockStatement(const std::string& table, const std::string& idColumns);
    void BindLockKey(const std::string& idColumns);
    // "Wiersz jest zablokowany ..." with the holder of the lock in `conflict`.
    std::string LockText(const std::string& conflictMessage, const std::string& suffix) const;
    void LogLockConflict(const std::string& conflictMessage) const;
    // Whether to go on after a lock conflict that used up its attempts.
    bool AskAgain(const std::string& question) const;
    void Wait() const;
    std::string Mask(std::string text) const;
    std::string TableName() const;

    static void Inform(const std::string& text);
    static bool Ask(const std::string& text);

    TFIBQuery& FIBCustomDataSet;
    IkvToolQuery* query_;
    std::exception_ptr FLastError;
    std::exception_ptr FLastIbError;
    std::string FLastErrorStr;
    std::string FdeleteStr;
    std::unique_ptr<TkvSQL> FLockQuery;
    std::string FOldLockQuerySqlTxt;
    platform::TParams fParams;
    TSleep sleep_;
};

}  // namespace kv
