#pragma once
// The dataset of the access layer: TFIBQuery and its published twins TpFIBDataSet and
// TpFIBQuery. One class is both a statement to run (ExecQuery) and a result set (Open),
// with the FIBPlus-style interface the suite's code expects.
//
// Open decides between opening and executing by the statement's text, substitutes the
// textual "!" parameters first, and fetches rows on demand in blocks (FetchMore) straight
// from the client's output buffer into the compact record store: numbers stay exact (NUMERIC
// as scaled integers), text is turned from WIN1250 into UTF-8, and BLOB columns bring only
// their ids; a BLOB's contents are read when its field is read, in the transaction that
// fetched the row.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "db/access/FIBBlobStream.h"
#include "db/access/FIBCommand.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Params.h"
#include "platform/firebird/NamedParams.h"
#include "platform/firebird/Statement.h"

namespace kv {

class TFIBDatabase;
class TFIBTransaction;
class TFIBQuery;

// The texts the query runs to insert, modify, delete and re-read a row, with the connection
// and transaction they run on (bound when the query rebinds it).
class TFIBUpdateObject {
public:
    platform::TStringList InsertSQL, ModifySQL, DeleteSQL, FetchRowSQL;
    bool EnableInsert = true, EnableUpdate = true, EnableDelete = true;
    TFIBDatabase* Connection = nullptr;
    TFIBTransaction* Transaction = nullptr;
};

// Owned holder of the five texts; its properties read and write the query's own.
class TSQLs {
public:
    explicit TSQLs(TFIBQuery& query) : query_(&query) {}
    platform::TStringList& SelectSQL();
    platform::TStringList& InsertSQL();
    platform::TStringList& UpdateSQL();
    platform::TStringList& DeleteSQL();
    platform::TStringList& RefreshSQL();

private:
    TFIBQuery* query_;
};

// What posting needs to know about the row's table: its name, the key field (names joined by
// ";"), the key's generator and whether the key is taken from it at post time.
struct TFIBUpdateOptions {
    std::string UpdateTableName;
    std::string KeyFields;
    std::string GeneratorName;  // stored: the generator used is "GEN_" plus the table name
    bool FetchGeneratorsAtPost = false;
};

// The host's generator functions: the next key value for a table, 32- and 64-bit. Without
// them an inserted row's key is left as it is.
struct TGeneratorFunctions {
    std::function<std::int32_t(TFIBDatabase& db, const std::string& table)> NextValue32;
    std::function<std::int64_t(TFIBDatabase& db, const std::string& table)> NextValue64;
};
void SetGeneratorFunctions(TGeneratorFunctions functions);

struct TFakeCacheModelOptions {
    int BufferChunks = 0;  // stored only
};

// The host may install a function that names a field's origin; Open sets every field's
// Origin from it. Empty by default.
using TFieldOriginFunction = std::function<std::string(TFIBQuery& query, platform::TField& field)>;
void SetFieldOriginFunction(TFieldOriginFunction function);

// What Open does with a statement text, by its words (see Open).
enum class TStatementRoute { Open, OpenOrExecute, Execute };
[[nodiscard]] TStatementRoute RouteOfStatement(std::string_view sql);

// Replaces the ":name" placeholders of the textual ("!name") parameters by their values.
// `values` pairs each parameter's name without "!" with its text.
[[nodiscard]] std::string SubstituteTextualParams(std::string sql,
                                    const std::vector<std::pair<std::string, std::string>>& values);

// "CommandKind = sk..." of a statement text, by its leading words.
[[nodiscard]] std::string CommandKindTextOf(std::string_view sql);

// A stable 32-bit hash (FNV-1a) of a text.
[[nodiscard]] std::uint32_t TextHash(std::string_view text);

class TFIBQuery : public platform::TDataSet {
public:
    PLATFORM_COMPONENT_CLASS(TFIBQuery, platform::TDataSet)

    explicit TFIBQuery(platform::TComponent* owner = nullptr);
    ~TFIBQuery() override;

    // ---- connection and transaction
    // Without a connection of its own the query uses its transaction's.
    TFIBDatabase* Database() const;
    void SetDatabase(TFIBDatabase* database);
    TFIBTransaction* Transaction() const { return transaction_; }
    void SetTransaction(TFIBTransaction* transaction);

    // ---- texts
    TSQLs& SQLs() { return FSQLs; }
    platform::TStringList& SelectSQL() { return selectSQL_; }
    // The other four live in the update object, created on first access.
    platform::TStringList& InsertSQL() { return UpdateObject().InsertSQL; }
    platform::TStringList& UpdateSQL() { return UpdateObject().ModifySQL; }
    platform::TStringList& DeleteSQL() { return UpdateObject().DeleteSQL; }
    platform::TStringList& RefreshSQL() { return UpdateObject().FetchRowSQL; }
    TFIBUpdateObject& UpdateObject();
    bool HasUpdateObject() const { return updateObject_ != nullptr; }
    // The text of the last Open before and after the textual parameters went in.
    const std::string& OrginalSQL() const { return FOrginalSQL; }
    const std::string& ExecutedSQL() const { return executedSQL_; }

    // ---- parameters (from the ":NAME" placeholders of SelectSQL, kept in step with it)
    platform::TParams& Params();
    // Creates the parameter when the query has none of that name.
    platform::TParam& ParamByName(std::string_view name);
    bool ParamExist(std::string_view name, int& index);

    // ---- fields
    platform::TField* FN(std::string_view name) const { return FindField(name); }
    // "Field '%s' not found" when absent.
    platform::TField& FBN(std::string_view name) const { return FieldByName(name); }
    bool FieldExist(std::string_view name, int& index) const;
    int FieldsCount() const { return FieldCount(); }
    platform::TField& FieldByRelName(std::string_view name);

    // ---- running
    // Opens a result-set statement or executes any other; true when the dataset is active.
    // The same path runs when the query is opened through the dataset base (Open, SetActive).
    bool Open();
    void ExecQuery();
    void CloseOpen(bool doFetchAll);
    // Prepares the text Open would run (the textual parameters substituted).
    void Prepare();
    void UnPrepare();
    bool Prepared() const { return statement_.Prepared(); }
    // Rows changed by the last execution; for a result set, the rows fetched so far.
    std::int64_t RowsAffected() const;
    std::string CommandKindText() const { return CommandKindTextOf(StatementText()); }
    [[noreturn]] std::string GroupByClause() const;
    void HandleOldPropertyForDFM(std::string_view, std::string_view) {}

    TFIBUpdateOptions& UpdateOptions() { return updateOptions_; }
    bool CanInsert() const;
    bool CanEdit() const;
    bool CanDelete() const;
    bool CanRefresh() const { return FUpdateOverride || CanModify(); }
    // Runs the update object's statement of that kind for the current row, its parameters
    // bound as posting binds them; nothing for an empty text. EDatabaseError when an UPDATE or
    // DELETE meets no row.
    void ApplyRowStatement(platform::TUpdateStatus kind) { RunRowCommand(kind); }

    // ---- locating
    // Closes, opens and returns to the row it was on (names joined by ";").
    void ReopenLocate(std::string_view locateFieldNames = {});
    // One field: from the first row, by the field's text; several: the platform's Locate.
    bool LocateKVFastFirst(std::string_view keyFields, const platform::TVariant& keyValues,
                           platform::TLocateOptions options = 0);
    bool LocateEx(std::string_view keyFields, const platform::TVariant& keyValues, platform::TLocateOptions options = 0);
    bool LocateNext(std::string_view keyFields, const platform::TVariant& keyValues,
                    platform::TLocateOptions options = 0);
    bool LocatePrior(std::string_view keyFields, const platform::TVariant& keyValues,
                     platform::TLocateOptions options = 0);

    // ---- refresh
    // Re-reads the active row through RefreshSQL; false when it cannot (the caller then
    // refreshes the whole result).
    bool kvRefreshOneRow();
    // While set, the next Resync only clears it (an internal fetch moved nothing).
    void Resync() override;
    void SetResyncOverride(bool on) { FResyncOverride = on; }
    bool UpdateOverride() const { return FUpdateOverride; }

    // ---- BLOB contents of the active row
    // Rows are read with their BLOB ids only. Reading a BLOB field of a row without its
    // contents fetches them: through a window of neighbouring rows (one more run of the
    // statement) when scrolling, else for that row alone.
    bool PrefetchBlobs = true;
    // The field's contents as a stream (fetched first unless a delete is under way).
    std::unique_ptr<TFIBBlobStream> CreateBlobStream(platform::TField& field, TBlobStreamMode mode);
    // Statements the prefetch window has run since the query was created.
    std::int64_t PrefetchStatements() const { return prefetchStatements_; }
    bool kvActiveRowFeched();
    void kvActiveRowBlobsFetch(bool force);
    void kvActiveRowBlobsFetchNew(platform::TField* field);

    // ---- stored for compatibility
    bool poEmptyStrToNull = false, poGetOrderInfo = false, poImportDefaultValues = false,
         poUseBooleanField = false, ParamCheck = true;
    int PrepareOptions = 0;
    bool UniDirectional() const { return FIsUniDirectional; }
    void SetUniDirectional(bool on) { FIsUniDirectional = on; }
    TFakeCacheModelOptions& CacheModelOptions();

    // Around each execution of a non-select statement.
    Hook BeforeExecute, AfterExecute;

    // ---- for the transaction and the connection
    void TransactionGone(TFIBTransaction* transaction);
    // The connection was lost: cursor and statement go without a word to the server.
    void ConnectionLost();

protected:
    void OpenDataSet() override;
    void InternalInitFieldDefs() override;
    void InternalOpen() override;
    void InternalClose() override;
    int FetchMore(int count) override;
    void PrepareFieldRead(const platform::TField& field) override;
    platform::TField* CreateFieldForDef(const platform::TFieldDef& def) override;
    void SetFieldData(platform::TField& field, const platform::TVariant& value) override;
    platform::TVariant GetOldValue(const platform::TField& field) override;
    void Notification(platform::TComponent* component, platform::TOperation operation) override;
    // Posting and deleting run the update object's texts first (at once, or from
    // ApplyUpdates in cached mode); a failing statement leaves the dataset as it was.
    void InternalPost() override;
    // The old values a field's holder keeps belong to one edit: a new edit starts without
    // them, and posting or cancelling discards them.
    void InternalEdit() override;
    void DoBeforeInsert() override;
    void InternalCancel() override;
    // Refused (EFIBClientError UpdatesPending) while cached updates wait for ApplyUpdates: the
    // rows they name would be replaced under the journal.
    void InternalRefresh() override;
    void InternalDelete() override;
    void ApplyRecordUpdate(platform::TUpdateStatus kind) override;

private:
    void OpenCursor();
    // How one output column goes from the client's buffer into the store.
    struct ColumnPlan {
        enum Kind : std::uint8_t {
            Int16, Int32, Int64,        // whole numbers
            Scaled16, Scaled32, Scaled64,  // NUMERIC/DECIMAL to currency (scale -1..-4)
            ScaledDouble,               // more than four decimals: the nearest double
            Float, Double, Timestamp, Date, Time, Boolean,
            Text, FixedText,            // WIN1250 to UTF-8 (CHAR padding trimmed)
            RawText, FixedRawText,      // UTF-8 or binary: kept as they come
            Blob, TextBlob, Null,
        };
        Kind kind;
        unsigned offset;      // of the value in the output buffer
        unsigned nullOffset;  // of the null indicator
        std::int64_t factor;  // currency scaling: 10^(4 + scale)
        int scale;
        unsigned length;      // bytes of the value (a CHAR's with its padding)
    };
    // Ends an open that ran the statement instead (error 308, open-or-execute): silent.
    struct DataSetOpenAborted : platform::EAbort {
        DataSetOpenAborted() : EAbort("Operation aborted") {}
    };

    std::string StatementText() const;
    void SyncParams();
    TFIBTransaction& EnsureTransaction();
    TFIBDatabase& RequireDatabase();
    void PrepareText(const std::string& sql);
    // The statement text with the textual parameters substituted, into executedSQL_.
    void ComposeExecutedSQL();
    void BindParams();
    void StoreOutputParams();
    void Execute();
    void ExecuteWithRetry();
    // Runs the statement once: true when it ran; false when it failed before the server ran
    // it (a retry is safe); any other failure is raised.
    [[nodiscard]] bool TryRunStatement();
    // Prepares, binds and executes; `ran` is set once the execution is under way.
    void RunStatement(bool* ran = nullptr);
    // What follows a statement that ran: the rows it changed, output parameters, the hook.
    void FinishExecution();
    void LogExecuteFailure(const std::string& message) const;
    void OpenResultSet(bool openOrExecute);
    std::uint32_t ExecutionHash() const;
    void BuildFieldDefs();
    // One row's BLOBs: through the prefetch window when it may help, else that row's alone.
    void FetchBlobs(int storeIndex, int onlyColumn, bool force);
    void FetchRowBlobs(int storeIndex, int onlyColumn, bool force);
    // Reads one BLOB of a loaded row, converts it by its column and stores it: the one place.
    void LoadBlob(TFIBDatabase& db, TFIBTransaction& tx, int storeIndex, int col, const platform::fb::BlobId& id);
    void PrefetchWindow(int storeIndex);
    bool SameRow(int storeIndex, const platform::fb::OutputMessage& fetched) const;
    // ---- posting
    TFIBTransaction& UpdateTransaction();
    void ResetCommands();
    void FullRefresh();
    enum class TLocateFrom { Start, Next, Prior };
    bool LocateSearch(std::string_view keyFields, const platform::TVariant& keyValues,
                      platform::TLocateOptions options, TLocateFrom from);
    void FillKeyFromGenerator();
    void RunRowCommand(platform::TUpdateStatus kind);
    platform::TParam UpdateParamValue(const std::string& name);

    TSQLs FSQLs;
    std::string FSqlOrgTextBeforeSqlChangeIfParamNull;
    std::string FOrginalSQL;
    bool FWasExecuted = false;
    std::uint32_t FLastExecutedSQLHash = 0;
    bool FDoOpenFromExecute = false;
    bool FUpdateOverride = false;
    bool FResyncOverride = false;
    bool FDeleteInProgress = false;
    bool FIsUniDirectional = false;
    std::unique_ptr<TFakeCacheModelOptions> FCacheModelOptions;
    TFIBUpdateOptions updateOptions_;
    TFIBCommand insertCommand_, modifyCommand_, deleteCommand_, refreshCommand_;
    // The prefetch window's statement and its cursor, kept while windows follow one another.
    TFIBCommand prefetchCommand_;
    platform::fb::Cursor prefetchCursor_;
    int prefetchNext_ = 0;  // the row the cursor gives next
    std::int64_t prefetchStatements_ = 0;

    platform::TStringList selectSQL_;
    std::unique_ptr<TFIBUpdateObject> updateObject_;
    TFIBDatabase* database_ = nullptr;
    TFIBTransaction* transaction_ = nullptr;
    bool ownTransaction_ = false;

    platform::TParams params_;
    std::string paramsSyncedText_;
    std::string executedSQL_;
    bool openOrExecute_ = false;  // the open in progress may execute instead

    platform::fb::Statement statement_;
    std::string preparedSQL_;
    std::uint64_t preparedSerial_ = 0;
    platform::fb::ParsedSql parsed_;
    platform::fb::Cursor cursor_;
    std::vector<ColumnPlan> plan_;
    std::vector<int> wideDecimalColumns_;  // NUMERIC columns that may leave the currency range
    // The client's buffer holds a fetched row that could not be stored: the next FetchMore
    // takes it first, so no row is passed over.
    bool pendingRow_ = false;
    bool hasBlobColumns_ = false;  // reads of rows without BLOBs skip the read hook at once
    std::unique_ptr<platform::RowWriter> writer_;
    std::string textBuffer_;
    std::int64_t rowsAffected_ = 0;
};

class TpFIBDataSet : public TFIBQuery {
public:
    PLATFORM_COMPONENT_CLASS(TpFIBDataSet, TFIBQuery)
    using TFIBQuery::TFIBQuery;
};

class TpFIBQuery : public TFIBQuery {
public:
    PLATFORM_COMPONENT_CLASS(TpFIBQuery, TFIBQuery)
    using TFIBQuery::TFIBQuery;
};

}  // namespace kv
