#include "db/access/FIBTransaction.h"

#include <algorithm>

#include "db/access/FIBDatabase.h"
#include "db/access/FIBError.h"
#include "db/access/FIBQuery.h"
#include "db/access/InternalAssert.h"
#include "platform/core/TextCase.h"
#include "platform/firebird/Attachment.h"
#include "platform/firebird/ParamBlocks.h"

namespace kv {
namespace {

bool IsIsolationItem(std::string_view name) {
    for (const char* item : {"concurrency", "consistency", "read_committed", "rec_version", "no_rec_version"})
        if (platform::fb::TpbIndexOf(name) == platform::fb::TpbIndexOf(item)) return true;
    return false;
}

bool IsAccessItem(std::string_view name) {
    return platform::fb::TpbIndexOf(name) == platform::fb::TpbIndexOf("read") ||
           platform::fb::TpbIndexOf(name) == platform::fb::TpbIndexOf("write");
}

std::string ItemName(const std::string& line) {
    const auto eq = line.find('=');
    return platform::Trim(eq == std::string::npos ? std::string_view(line) : std::string_view(line).substr(0, eq));
}

}  // namespace

TransIsolationEffect MapTransIsolation(std::string_view name) {
    if (name == "tiSnapshot") return {TxIsolation::Snapshot, std::nullopt};
    if (name == "tiReadCommitted") return {TxIsolation::ReadCommitted, false};
    if (name == "tiTableStabilityReadOnly") return {std::nullopt, true};
    if (name == "tiTableStabilityReadWrite") return {std::nullopt, false};
    if (name == "tiReadCommittedReadOnly") return {TxIsolation::ReadCommitted, true};
    return {TxIsolation::Unspecified, std::nullopt};  // "tiNone" and anything else
}

TFIBTransaction::TFIBTransaction(platform::TComponent* owner) : TComponent(owner) {
    trParams_.OnChange = [this] { TRParamsChanged(); };
}

TFIBTransaction::~TFIBTransaction() {
    if (handle_.Active()) {
        for (TFIBQuery* q : std::vector<TFIBQuery*>(dataSets_)) q->Close();
        handle_ = platform::fb::Transaction();  // rolls back
    }
    for (TFIBQuery* q : std::vector<TFIBQuery*>(dataSets_)) q->TransactionGone(this);
    dataSets_.clear();
    if (database_ != nullptr) database_->RemoveTransaction(this);
}

// ---- connection ------------------------------------------------------------------------------

void TFIBTransaction::SetMainDatabase(TFIBDatabase* database) {
    if (database == database_) return;
    if (database_ != nullptr) database_->RemoveTransaction(this);
    database_ = database;
    if (database_ != nullptr) database_->AddTransaction(this);
    for (TFIBQuery* q : std::vector<TFIBQuery*>(dataSets_)) q->SetDatabase(database_);
}

TFIBDatabase& TFIBTransaction::RequireDatabase() {
    if (database_ == nullptr) throw EFIBClientError(TFIBClientErrorKind::NoDatabase, {}, this);
    if (!database_->Connected()) throw EFIBClientError(TFIBClientErrorKind::NotConnected, {}, this);
    return *database_;
}

int TFIBTransaction::AddDatabase(TFIBDatabase* database, std::string_view params) {
    if (!params.empty()) trParams_.Add(params);
    return IndexOfFIBDatabase(database);
}

int TFIBTransaction::DatabaseCount() const { return FIBDatabaseCount(); }
TFIBDatabase* TFIBTransaction::FIBDataBase(int index) const { return FIBDatabaseAt(index); }

// ---- mapped properties -----------------------------------------------------------------------

TTPBMode TFIBTransaction::TPBMode() const {
    switch (isolation_) {
        case TxIsolation::ReadCommitted: return tpbReadCommitted;
        case TxIsolation::RepeatableRead: return tpbRepeatableRead;
        default: return tpbDefault;
    }
}

void TFIBTransaction::SetTPBMode(TTPBMode mode) {
    isolation_ = mode == tpbRepeatableRead ? TxIsolation::RepeatableRead : TxIsolation::ReadCommitted;
}

TIBTransactionAction TFIBTransaction::TimeoutAction() const {
    return disconnectAction_ == TxDisconnectAction::Commit ? TACommit : TARollback;
}

void TFIBTransaction::SetTimeoutAction(TIBTransactionAction action) {
    switch (action) {
        case TACommit: disconnectAction_ = TxDisconnectAction::Commit; break;
        case TARollback: disconnectAction_ = TxDisconnectAction::Rollback; break;
        case TARollbackRetaining:
        case TACommitRetaining: disconnectAction_ = TxDisconnectAction::None; break;
    }
}

void TFIBTransaction::SetActive(bool active) {
    if (active) StartTransaction();
}

void TFIBTransaction::TRParamsChanged() {
    if (ClassName() != "TkvTransaction") return;
    const TransIsolationEffect effect = MapTransIsolation(TransIsolation());
    if (effect.isolation) isolation_ = *effect.isolation;
    if (effect.readOnly) readOnly_ = *effect.readOnly;
}

platform::TStringList TFIBTransaction::TPBLines() const {
    platform::TStringList lines;
    bool noRecVersion = false;
    for (const std::string& line : trParams_) {
        const std::string name = ItemName(line);
        if (name.empty() || platform::fb::TpbIndexOf(name) < 0) continue;
        if (platform::fb::TpbIndexOf(name) == platform::fb::TpbIndexOf("no_rec_version")) noRecVersion = true;
        if (isolation_ == TxIsolation::Unspecified && IsIsolationItem(name)) lines.Add(line);
    }
    switch (isolation_) {
        case TxIsolation::Unspecified: break;
        case TxIsolation::ReadCommitted:
            lines.Add("read_committed");
            lines.Add(noRecVersion ? "no_rec_version" : "rec_version");
            break;
        case TxIsolation::RepeatableRead:
        case TxIsolation::Snapshot: lines.Add("concurrency"); break;
        case TxIsolation::Serializable: lines.Add("consistency"); break;
    }
    lines.Add(readOnly_ ? "read" : "write");
    for (const std::string& line : trParams_) {
        const std::string name = ItemName(line);
        if (name.empty() || platform::fb::TpbIndexOf(name) < 0) continue;
        if (!IsIsolationItem(name) && !IsAccessItem(name)) lines.Add(line);
    }
    return lines;
}

// ---- operations ------------------------------------------------------------------------------

void TFIBTransaction::StartTransaction() {
    if (handle_.Active()) {
        KV_SWALLOWED_ASSERT("Otwieranie aktywnej transakcji !!!!");
        return;
    }
    DoStart();
}

void TFIBTransaction::DoStart() {
    TFIBDatabase& db = RequireDatabase();
    std::string tpb;
    try {
        tpb = platform::fb::BuildTpb(TPBLines());
    } catch (...) {
        RethrowAsFIBError(this);
    }
    db.Run([&] { handle_ = platform::fb::Transaction::Start(db.Attachment(), tpb); }, this);
}

platform::fb::Transaction& TFIBTransaction::Handle() {
    if (!handle_.Active()) {
        if (!AutoStart) throw EFIBClientError(TFIBClientErrorKind::TransactionNotActive, {}, this);
        DoStart();
    }
    return handle_;
}

void TFIBTransaction::CloseDataSetsWhenEnded() {
    if (handle_.Active()) return;
    for (TFIBQuery* q : std::vector<TFIBQuery*>(dataSets_))
        if (q->Active()) q->Close();
}

void TFIBTransaction::Commit() {
    if (!handle_.Active()) return;
    RequireDatabase().Run([this] { handle_.Commit(); }, this);
    CloseDataSetsWhenEnded();
}

void TFIBTransaction::CommitRetaining() {
    if (!handle_.Active()) return;
    RequireDatabase().Run([this] { handle_.CommitRetaining(); }, this);
    CloseDataSetsWhenEnded();
}

void TFIBTransaction::Rollback() {
    if (!handle_.Active()) return;
    RequireDatabase().Run([this] { handle_.Rollback(); }, this);
    CloseDataSetsWhenEnded();
}

void TFIBTransaction::RollbackRetaining() {
    if (!handle_.Active()) return;
    RequireDatabase().Run([this] { handle_.RollbackRetaining(); }, this);
    CloseDataSetsWhenEnded();
}

void TFIBTransaction::ExecSQLImmediate(std::string_view sql) {
    TFIBDatabase& db = RequireDatabase();
    db.Run([&] { db.Attachment().ExecuteImmediate(Handle(), sql); }, this, sql);
}

// ---- datasets and the connection's life ------------------------------------------------------

void TFIBTransaction::AddDataSet(TFIBQuery* query) {
    if (std::find(dataSets_.begin(), dataSets_.end(), query) == dataSets_.end()) dataSets_.push_back(query);
}

void TFIBTransaction::RemoveDataSet(TFIBQuery* query) {
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), query), dataSets_.end());
}

void TFIBTransaction::Abandon() {
    if (!handle_.Active()) return;
    platform::fb::Transaction lost = std::move(handle_);
    handle_ = platform::fb::Transaction();
    for (TFIBQuery* q : std::vector<TFIBQuery*>(dataSets_)) q->ConnectionLost();
    // `lost` rolls back on its way out; on a dead connection that fails quietly.
}

void TFIBTransaction::EndOnDisconnect() {
    if (!handle_.Active()) return;
    for (TFIBQuery* q : std::vector<TFIBQuery*>(dataSets_))
        if (q->Active()) q->Close();
    try {
        if (disconnectAction_ == TxDisconnectAction::Commit)
            handle_.Commit();
        else
            handle_.Rollback();
    } catch (...) {
        handle_ = platform::fb::Transaction();
        RethrowAsFIBError(this);
    }
}

}  // namespace kv
