#pragma once
// The transaction of the access layer: TFIBTransaction and its published twin
// TpFIBTransaction. The platform transaction underneath has an isolation, a read-only flag
// and a disconnect action; the FIBPlus-style properties (TPBMode, IsReadOnly, TimeoutAction,
// TransIsolation of the suite's TkvTransaction) are mapped onto those. TRParams is stored
// unchanged; the TPB sent to the server takes isolation and access from the properties and
// every other item (wait mode, lock time-out, table reservations) from TRParams.
//
// Lifetimes: either may be freed first. A transaction freed before its queries closes them and
// leaves them without a transaction; a connection freed before its transactions ends them (by
// their disconnect action) and leaves them without a connection; a query whose connection or
// transaction is gone raises EFIBClientError on its next use, never touches a freed handle.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/access/NotifyingStringList.h"
#include "platform/core/StringList.h"
#include "platform/dataset/Component.h"
#include "platform/firebird/Transaction.h"

namespace kv {

class TFIBDatabase;
class TFIBQuery;

// The platform transaction's isolation. Unspecified sends the isolation TRParams names
// (the server's default, concurrency, when it names none).
enum class TxIsolation { Unspecified, ReadCommitted, RepeatableRead, Snapshot, Serializable };
enum class TxDisconnectAction { None, Commit, Rollback };

enum TTPBMode { tpbDefault, tpbReadCommitted, tpbRepeatableRead };
enum TIBTransactionAction { TARollback, TACommit, TARollbackRetaining, TACommitRetaining };

// What a TransIsolation name of the suite's TkvTransaction sets; nullopt leaves it unchanged.
struct TransIsolationEffect {
    std::optional<TxIsolation> isolation;
    std::optional<bool> readOnly;
};
TransIsolationEffect MapTransIsolation(std::string_view transIsolation);

class TFIBTransaction : public platform::TComponent {
public:
    PLATFORM_COMPONENT_CLASS(TFIBTransaction, platform::TComponent)

    explicit TFIBTransaction(platform::TComponent* owner = nullptr);
    // An open transaction is rolled back; its datasets are closed.
    ~TFIBTransaction() override;

    // ---- connection
    TFIBDatabase* MainDatabase() const { return database_; }
    // Moves the transaction to the new connection's list and re-points its queries at it.
    void SetMainDatabase(TFIBDatabase* database);

    // ---- the platform transaction's options
    TxIsolation Isolation() const { return isolation_; }
    void SetIsolation(TxIsolation isolation) { isolation_ = isolation; }
    bool IsReadOnly() const { return readOnly_; }
    void SetIsReadOnly(bool readOnly) { readOnly_ = readOnly; }
    TxDisconnectAction DisconnectAction() const { return disconnectAction_; }
    void SetDisconnectAction(TxDisconnectAction action) { disconnectAction_ = action; }
    // A statement run on an inactive transaction starts it (there is no automatic stop).
    bool AutoStart = true;
    bool AutoCommit = true;  // stored: the suite commits explicitly

    // ---- FIBPlus-style mapped properties
    TTPBMode TPBMode() const;
    void SetTPBMode(TTPBMode mode);
    TIBTransactionAction TimeoutAction() const;
    void SetTimeoutAction(TIBTransactionAction action);
    bool InTransaction() const { return handle_.Active(); }
    bool Active() const { return handle_.Active(); }
    // true starts (an active transaction gets a swallowed assertion and stays as it is);
    // false does nothing.
    void SetActive(bool active);

    TNotifyingStringList& TRParams() { return trParams_; }
    const TNotifyingStringList& TRParams() const { return trParams_; }
    // The suite's TkvTransaction publishes its isolation level by this name ("tiSnapshot",
    // ...); for any other class nothing is mapped.
    virtual std::string TransIsolation() const { return {}; }
    // The TPB items this transaction starts with (what BuildTpb gets).
    platform::TStringList TPBLines() const;

    // ---- operations; after an ending one that leaves the transaction inactive, every open
    // dataset attached to it is closed.
    void StartTransaction();
    void Commit();  // Commit and Rollback on an inactive transaction do nothing
    void CommitRetaining();
    void Rollback();
    void RollbackRetaining();
    // One statement without parameters or result, in this transaction (started if needed).
    void ExecSQLImmediate(std::string_view sql);

    // Appends `params` (when given) to TRParams; the connection's index in the connection
    // manager, or -1.
    int AddDatabase(TFIBDatabase* database, std::string_view params = {});
    int DatabaseCount() const;
    TFIBDatabase* FIBDataBase(int index) const;
    void RemoveDatabase(TFIBDatabase*) {}  // accepted and ignored
    void ReplaceDatabase(TFIBDatabase*, TFIBDatabase*) {}

    // ---- for the layer's queries
    // The live handle; starts the transaction when AutoStart (else EFIBClientError).
    platform::fb::Transaction& Handle();
    // The connection, checked to be set and connected.
    TFIBDatabase& RequireDatabase();
    void AddDataSet(TFIBQuery* query);
    void RemoveDataSet(TFIBQuery* query);
    const std::vector<TFIBQuery*>& DataSets() const { return dataSets_; }

private:
    friend class TFIBDatabase;

    void TRParamsChanged();
    void DoStart();
    void CloseDataSetsWhenEnded();
    // The connection was lost: the handle goes without a word to the server.
    void Abandon();
    // The connection closes: commit or roll back by the disconnect action.
    void EndOnDisconnect();

    TFIBDatabase* database_ = nullptr;
    TxIsolation isolation_ = TxIsolation::Unspecified;
    bool readOnly_ = false;
    TxDisconnectAction disconnectAction_ = TxDisconnectAction::Rollback;
    TNotifyingStringList trParams_;
    platform::fb::Transaction handle_;
    std::vector<TFIBQuery*> dataSets_;
};

class TpFIBTransaction : public TFIBTransaction {
public:
    PLATFORM_COMPONENT_CLASS(TpFIBTransaction, TFIBTransaction)
    using TFIBTransaction::TFIBTransaction;
};

}  // namespace kv
