// TFIBQuery: connection, texts, parameters and the open-or-execute path.

#include "db/access/FIBQuery.h"

#include "common/GlobalInterface.h"
#include "platform/core/ScopeGuard.h"
#include "db/access/FIBBCDField.h"
#include "db/access/FIBDatabase.h"
#include "db/access/FIBError.h"
#include "db/access/FIBTransaction.h"
#include "db/access/FieldExtensions.h"
#include "db/access/InternalAssert.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TextCase.h"

namespace kv {

using platform::TField;
using platform::TParam;
using platform::TVariant;

namespace {

// A function-local static, so the origin function exists on first use whatever the order of static
// initialization; it stays empty until SetFieldOriginFunction installs one, and OpenDataSet then
// skips setting origins.
TFieldOriginFunction& OriginFunction() {
    static TFieldOriginFunction function;
    return function;
}

// A text counts as blank when nothing is left after trimming, so a list of empty or space-only
// lines disables its operation in CanInsert, CanEdit and CanDelete.
bool IsBlankText(const platform::TStringList& list) { return platform::Trim(list.Text()).empty(); }

}  // namespace

// Replaces the one process-wide function; installing an empty one turns origin setting off for
// later opens.
void SetFieldOriginFunction(TFieldOriginFunction function) { OriginFunction() = std::move(function); }

// Each TSQLs accessor forwards to the query, so the lists it hands out are the query's own; the
// four non-select ones create the update object on first use.
platform::TStringList& TSQLs::SelectSQL() { return query_->SelectSQL(); }
platform::TStringList& TSQLs::InsertSQL() { return query_->InsertSQL(); }
platform::TStringList& TSQLs::UpdateSQL() { return query_->UpdateSQL(); }
platform::TStringList& TSQLs::DeleteSQL() { return query_->DeleteSQL(); }
platform::TStringList& TSQLs::RefreshSQL() { return query_->RefreshSQL(); }

// ---- life ------------------------------------------------------------------------------------

TFIBQuery::TFIBQuery(platform::TComponent* owner) : TDataSet(owner), FSQLs(*this) {
    CheckRequired = false;  // checked in InternalPost, after the generated key went in
}

TFIBQuery::~TFIBQuery() {
    InternalClose();  // the base closes without calling us: we are gone by then
    statement_ = platform::fb::Statement();
    // Undoes the FreeNotification of SetDatabase, so the connection never notifies a destroyed
    // query.
    if (database_ != nullptr) RemoveFreeNotification(database_);
    if (transaction_ != nullptr) {
        // Takes the query off the transaction's dataset list, so the transaction never reaches it
        // again.
        transaction_->RemoveDataSet(this);
        transaction_ = nullptr;
    }
}

void TFIBQuery::Notification(platform::TComponent* component, platform::TOperation operation) {
    TDataSet::Notification(component, operation);
    // When the connection is freed, the cursor, statement and row commands are dropped as after a
    // lost connection before the pointer is forgotten, so nothing later touches the freed
    // connection.
    if (operation == platform::TOperation::opRemove && component == database_) {
        ConnectionLost();
        database_ = nullptr;
    }
}

TFIBDatabase* TFIBQuery::Database() const {
    // The query's own connection wins; otherwise the transaction's main database, and null when
    // neither is set.
    if (database_ != nullptr) return database_;
    return transaction_ != nullptr ? transaction_->MainDatabase() : nullptr;
}

void TFIBQuery::SetDatabase(TFIBDatabase* database) {
    // Setting the same connection again closes and resets nothing; any other change discards the
    // prepared statement and the row commands, which were prepared on the old connection.
    if (database == database_) return;
    if (Active()) Close();
    statement_ = platform::fb::Statement();
    preparedSQL_.clear();
    ResetCommands();
    if (database_ != nullptr) RemoveFreeNotification(database_);
    database_ = database;
    // Registers so Notification learns when the new connection is freed.
    if (database_ != nullptr) FreeNotification(database_);
    // Keeps an existing update object in step; one not created yet gets the connection in
    // UpdateObject().
    if (updateObject_) updateObject_->Connection = database_;
}

void TFIBQuery::SetTransaction(TFIBTransaction* transaction) {
    if (transaction == transaction_) return;
    if (Active()) Close();
    TFIBTransaction* old = transaction_;
    transaction_ = transaction;
    if (old != nullptr) {
        old->RemoveDataSet(this);
        // A transaction the query created for itself (see EnsureTransaction) is deleted once it is
        // replaced.
        if (ownTransaction_) delete old;
    }
    // Cleared for any new transaction; EnsureTransaction sets it again only after calling
    // SetTransaction.
    ownTransaction_ = false;
    if (transaction_ != nullptr) transaction_->AddDataSet(this);
}

void TFIBQuery::TransactionGone(TFIBTransaction* transaction) {
    // A notice about any other transaction is ignored; the pointer is dropped without
    // RemoveDataSet because that transaction is going.
    if (transaction != transaction_) return;
    if (Active()) Close();
    transaction_ = nullptr;
    ownTransaction_ = false;
}

void TFIBQuery::ConnectionLost() {
    // Closes first while still active, then replaces the handles with empty ones.
    if (Active()) Close();
    cursor_ = platform::fb::Cursor();
    statement_ = platform::fb::Statement();
    preparedSQL_.clear();
    ResetCommands();
}

void TFIBQuery::ResetCommands() {
    // The prefetch window's cursor and command plus the four row commands; each was prepared on a
    // connection, so every change of connection resets them.
    prefetchCursor_ = platform::fb::Cursor();
    prefetchCommand_.Reset();
    for (TFIBCommand* command : {&insertCommand_, &modifyCommand_, &deleteCommand_, &refreshCommand_}) command->Reset();
}

TFIBTransaction& TFIBQuery::EnsureTransaction() {
    if (transaction_ == nullptr) {
        KV_SWALLOWED_ASSERT("Uwaga!! Błąd programisty! FIBQuery nie ma ustawionej transakcji!");
        auto* own = new TFIBTransaction(this);
        own->SetIsReadOnly(true);
        // The fallback read-only transaction runs on the database found by the name
        // "FirmaDatabase".
        own->SetMainDatabase(FindFIBDatabase("FirmaDatabase"));
        SetTransaction(own);
        // Set after SetTransaction, which clears the flag, so this transaction is deleted when a
        // later one replaces it.
        ownTransaction_ = true;
    }
    // A transaction without connection runs on the query's own.
    if (transaction_->MainDatabase() == nullptr && database_ != nullptr) transaction_->SetMainDatabase(database_);
    return *transaction_;
}

TFIBDatabase& TFIBQuery::RequireDatabase() {
    TFIBDatabase* db = Database();
    // NoDatabase when neither query nor transaction names a connection, NotConnected when it
    // exists but is closed; both name the query as raiser.
    if (db == nullptr) throw EFIBClientError(TFIBClientErrorKind::NoDatabase, {}, this);
    if (!db->Connected()) throw EFIBClientError(TFIBClientErrorKind::NotConnected, {}, this);
    return *db;
}

// ---- texts and parameters --------------------------------------------------------------------

TFIBUpdateObject& TFIBQuery::UpdateObject() {
    if (!updateObject_) updateObject_ = std::make_unique<TFIBUpdateObject>();
    // (Re)bound: the connection, and the connection's transaction for its commands.
    updateObject_->Connection = Database();
    // The commands run in the connection's default transaction, not in the query's; both stay null
    // without a connection.
    updateObject_->Transaction = Database() != nullptr ? Database()->DefaultTransaction() : nullptr;
    return *updateObject_;
}

TFakeCacheModelOptions& TFIBQuery::CacheModelOptions() {
    if (!FCacheModelOptions) FCacheModelOptions = std::make_unique<TFakeCacheModelOptions>();
    return *FCacheModelOptions;
}

// Parameters and the executed text are derived from SelectSQL alone.
std::string TFIBQuery::StatementText() const { return selectSQL_.Text(); }

// The parameters follow the text: a name that appears keeps its parameter (and value), a new
// one gets an empty input parameter; textual and output parameters stay.
void TFIBQuery::SyncParams() {
    const std::string text = StatementText();
    // An unchanged text keeps the set as it is, so values stay across calls; an edit of the text
    // is noticed only at the next Params, ParamByName or ParamExist.
    if (text == paramsSyncedText_) return;
    paramsSyncedText_ = text;
    platform::TParams fresh;
    for (const std::string& name : platform::fb::ParseNamedParams(text).names) {
        // Empty names and repeats are skipped: "WHERE A=:X OR B=:X" gives one parameter X.
        if (name.empty() || fresh.FindParam(name) != nullptr) continue;
        // A name already known keeps its type, direction and value through Assign.
        if (const TParam* old = params_.FindParam(name))
            fresh.CreateParam(old->DataType, name, old->ParamType).Assign(*old);
        else
            fresh.CreateParam(platform::ftUnknown, name, platform::ptInput);
    }
    // Second pass: textual ("!name"), output and result parameters the text no longer names are
    // carried over after those from the text.
    for (int i = 0; i < params_.Count(); ++i) {
        const TParam& old = params_[i];
        const bool keep = (!old.Name.empty() && old.Name[0] == '!') || old.ParamType == platform::ptOutput ||
                          old.ParamType == platform::ptResult;
        if (keep && fresh.FindParam(old.Name) == nullptr)
            fresh.CreateParam(old.DataType, old.Name, old.ParamType).Assign(old);
    }
    params_ = fresh;
}

platform::TParams& TFIBQuery::Params() {
    SyncParams();
    return params_;
}

TParam& TFIBQuery::ParamByName(std::string_view name) {
    SyncParams();
    if (TParam* p = params_.FindParam(name)) return *p;
    // An unknown name gets an input parameter of unknown type; it lasts only until the text
    // changes, since SyncParams keeps just textual, output and result parameters that the text
    // does not name.
    return params_.CreateParam(platform::ftUnknown, name, platform::ptInput);
}

bool TFIBQuery::ParamExist(std::string_view name, int& index) {
    SyncParams();
    index = params_.IndexOf(name);
    return index >= 0;
}

bool TFIBQuery::FieldExist(std::string_view name, int& index) const {
    const TField* field = FindField(name);
    index = field != nullptr ? Fields().IndexOf(field) : -1;
    return field != nullptr;
}

TField& TFIBQuery::FieldByRelName(std::string_view name) {
    KV_SWALLOWED_ASSERT("Możliwy błąd!!");
    return FieldByName(name);
}

std::string TFIBQuery::GroupByClause() const { throw platform::Exception("Do napisania!!"); }

bool TFIBQuery::CanInsert() const {
    // All three must hold: the update object exists (it is not created here), its text is not
    // blank, and the enable flag is set.
    return updateObject_ && !IsBlankText(updateObject_->InsertSQL) && updateObject_->EnableInsert;
}
bool TFIBQuery::CanEdit() const {
    return updateObject_ && !IsBlankText(updateObject_->ModifySQL) && updateObject_->EnableUpdate;
}
bool TFIBQuery::CanDelete() const {
    return updateObject_ && !IsBlankText(updateObject_->DeleteSQL) && updateObject_->EnableDelete;
}

// While active, the records fetched so far; otherwise the count FinishExecution stored.
std::int64_t TFIBQuery::RowsAffected() const { return Active() ? RecordCount() : rowsAffected_; }

// ---- open or execute -------------------------------------------------------------------------

bool TFIBQuery::Open() {
    // A statement that was executed rather than opened leaves the dataset inactive, so this
    // returns false.
    TDataSet::Open();
    return Active();
}

void TFIBQuery::ComposeExecutedSQL() {
    SyncParams();
    FOrginalSQL = StatementText();
    std::vector<std::pair<std::string, std::string>> textual;
    // Only names longer than "!" count: a parameter "!COND" with the text "A=1" replaces ":COND"
    // in the statement.
    for (int i = 0; i < params_.Count(); ++i)
        if (const TParam& p = params_[i]; p.Name.size() > 1 && p.Name[0] == '!')
            textual.emplace_back(p.Name.substr(1), p.AsString());
    executedSQL_ = SubstituteTextualParams(FOrginalSQL, textual);
}

void TFIBQuery::OpenDataSet() {
    EnsureTransaction();
    ComposeExecutedSQL();
    // The route is judged on the substituted text, so a textual parameter can change it.
    const TStatementRoute route = RouteOfStatement(executedSQL_);
    if (route == TStatementRoute::Execute) {
        const std::uint32_t hash = ExecutionHash();
        // Runs when nothing is recorded or the text and input values differ; a record is kept only
        // while ExecQuery drives the open.
        const bool run = !FWasExecuted || hash != FLastExecutedSQLHash;
        FWasExecuted = FDoOpenFromExecute;
        FLastExecutedSQLHash = FDoOpenFromExecute ? hash : 0;
        if (run) ExecuteWithRetry();
    } else {
        try {
            OpenResultSet(route == TStatementRoute::OpenOrExecute);
        } catch (...) {
            // A failed open clears the record on the way out, so a later execute is not skipped.
            FWasExecuted = false;
            FLastExecutedSQLHash = 0;
            throw;
        }
        FWasExecuted = false;
        FLastExecutedSQLHash = 0;
    }
    // Origins are set only for an active result; an executed statement leaves no fields.
    if (Active() && OriginFunction())
        for (TField* field : Fields()) field->SetOrigin(OriginFunction()(*this, *field));
}

std::uint32_t TFIBQuery::ExecutionHash() const {
    try {
        std::string text = executedSQL_;
        for (int i = 0; i < params_.Count(); ++i) {
            const TParam& p = params_[i];
            // Output and result parameters are left out of the hash: running the statement changes
            // them.
            if (p.ParamType != platform::ptOutput && p.ParamType != platform::ptResult) text += p.AsString();
        }
        return TextHash(text);
    } catch (...) {
        // When a value cannot be read as text the hash is a fixed 1.
        return 1;
    }
}

void TFIBQuery::ExecQuery() {
    // Closes first so that Open reaches OpenDataSet again.
    if (Active()) Close();
    FDoOpenFromExecute = true;
    // Clears the flag and the hash even when Open throws, so a later plain Open is not taken for
    // an ExecQuery.
    const platform::ScopeExit done([this] {
        FDoOpenFromExecute = false;
        FLastExecutedSQLHash = 0;
    });
    Open();
}

void TFIBQuery::CloseOpen(bool doFetchAll) {
    if (Active()) Close();
    Open();
    // FetchAll only when the open left a result set.
    if (doFetchAll && Active()) FetchAll();
}

void TFIBQuery::OpenResultSet(bool openOrExecute) {
    // Read by the open in progress; cleared on every way out.
    openOrExecute_ = openOrExecute;
    try {
        OpenRows();
    } catch (const DataSetOpenAborted&) {
        // The statement ran instead of opening.
    } catch (...) {
        openOrExecute_ = false;
        throw;
    }
    openOrExecute_ = false;
}

// One more try is given only to what cannot have changed data: a statement that failed to
// prepare or bind, or that the server refused before running it, is prepared afresh and run
// once more through open-or-execute. A statement the server ran is never run again, whatever
// failed after it (its output parameters, the after-execute hook). A failure that is raised is
// logged, unless it is another user's lock or a lost connection.
void TFIBQuery::ExecuteWithRetry() {
    // The hook runs once; a retry does not call it again.
    if (BeforeExecute) BeforeExecute(*this);
    // False only when the first try failed before the server ran the statement.
    if (!TryRunStatement()) {
        try {
            cursor_ = platform::fb::Cursor();
            statement_ = platform::fb::Statement();
            preparedSQL_.clear();
            PrepareText(executedSQL_);
            // When the fresh preparation has a cursor, open-or-execute takes over and
            // FinishExecution is skipped.
            if (statement_.HasCursor()) return OpenResultSet(true);
            RunStatement();
        } catch (const std::exception& e) {
            // Every failure of the second try is logged and raised.
            LogExecuteFailure(e.what());
            throw;
        }
    }
    FinishExecution();
}

bool TFIBQuery::TryRunStatement() {
    // Starts false, so a failure before preparation has finished counts as not run.
    bool ran = false;
    try {
        RunStatement(&ran);
        return true;
    } catch (const EFIBInterBaseError& e) {
        // Lock conflicts and lost connections pass on at once: neither retried nor logged here.
        if (e.IsLockConflict() || e.IsConnectionLost()) throw;
        if (!ran || e.IsStatementRefused()) return false;
        LogExecuteFailure(e.what());
        throw;
    } catch (const platform::EAbort&) {
        // An abort passes unchanged, neither retried nor logged.
        throw;
    } catch (const std::exception& e) {
        // Any other failure before execution (preparing, binding) earns the retry.
        if (!ran) return false;
        LogExecuteFailure(e.what());
        throw;
    }
}

void TFIBQuery::LogExecuteFailure(const std::string& message) const {
    // The log line carries the message, then the command kind of SelectSQL, then the executed
    // text.
    LogMsg("TFIBQuery.Open; Błąd Execute = " + message + "\r\n" + CommandKindText() + executedSQL_, 100);
}

void TFIBQuery::Execute() {
    // Unlike ExecuteWithRetry, a failure here is neither retried nor logged.
    if (BeforeExecute) BeforeExecute(*this);
    RunStatement();
    FinishExecution();
}

void TFIBQuery::RunStatement(bool* ran) {
    TFIBTransaction& tx = EnsureTransaction();
    TFIBDatabase& db = RequireDatabase();
    db.Run([&] {
        if (ran != nullptr) *ran = false;
        PrepareText(executedSQL_);
        BindParams();
        platform::fb::Transaction& handle = tx.Handle();
        // Turns true only after preparing, binding and taking the transaction's handle, just
        // before Execute, so failures in those steps count as not run.
        if (ran != nullptr) *ran = true;
        statement_.Execute(handle);
    }, this, executedSQL_);
}

void TFIBQuery::FinishExecution() {
    TFIBDatabase& db = RequireDatabase();
    // Stored before the output parameters and the hook, so a failure in either leaves this count
    // already updated.
    rowsAffected_ = db.Run([&] { return static_cast<std::int64_t>(statement_.RowsAffected()); }, this, executedSQL_);
    StoreOutputParams();
    if (AfterExecute) AfterExecute(*this);
}

void TFIBQuery::Prepare() {
    TFIBDatabase* db = Database();
    // Adopts the connection's default transaction when none is set, so EnsureTransaction has no
    // need to create one.
    if (transaction_ == nullptr && db != nullptr && db->DefaultTransaction() != nullptr)
        SetTransaction(db->DefaultTransaction());
    EnsureTransaction();
    ComposeExecutedSQL();
    PrepareText(executedSQL_);
}

void TFIBQuery::UnPrepare() {
    if (Active()) Close();
    statement_ = platform::fb::Statement();
    preparedSQL_.clear();
}

// ---- field values ----------------------------------------------------------------------------

TField* TFIBQuery::CreateFieldForDef(const platform::TFieldDef& def) {
    // BCD columns get a TFIBBCDField; every other type goes to the base.
    if (def.DataType == platform::ftBCD) return new TFIBBCDField(this);
    return TDataSet::CreateFieldForDef(def);
}

void TFIBQuery::SetFieldData(TField& field, const TVariant& value) {
    const bool editing = State() == platform::dsEdit || State() == platform::dsInsert;
    // Only during edit or insert and only for writable data fields, the value before this write is
    // handed on before the base stores the new one.
    if (editing && field.FieldKind() == platform::fkData && !field.ReadOnly())
        RememberFirstValue(field, TDataSet::GetOldValue(field));
    TDataSet::SetFieldData(field, value);
}

TVariant TFIBQuery::GetOldValue(const TField& field) {
    // A field holder's kept value wins over the base's old value.
    if (const TFIB2FDParamsHolder* holder = FindFieldHolder(field)) return holder->Fvalue;
    return TDataSet::GetOldValue(field);
}

}  // namespace kv
