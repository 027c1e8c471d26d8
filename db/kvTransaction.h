#pragma once
// TkvTransaction: the suite's transaction. On the access layer's transaction it adds a fixed
// set of isolation levels, nesting of begin and commit by a call counter, guards that turn an
// unexpected begin, commit or rollback into an error, a notice before each commit and
// rollback, start and stop times, the hand-over of every failure to the error handling
// (ObsluzBladOperacji), and one-line operations that read a value or a row in this
// transaction. IKVTransaction offers the plain operations to code that knows only the
// interface.
//
// The interface operations returning a query (PodajQI, PodajQISQL) take it from the factory
// the suite's query component installs (IKVQuery.h).

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "db/access/FIBTransaction.h"
#include "platform/core/DateTime.h"
#include "platform/core/StringList.h"
#include "platform/dataset/Variant.h"

namespace kv {

class TFIBQuery;
class ICacheQueryObject;
class IKVQuery;

enum TkvTransIsolation {
    tiNone,
    tiSnapshot,
    tiReadCommitted,
    tiTableStabilityReadOnly,
    tiTableStabilityReadWrite,
    tiReadCommittedReadOnly
};
enum TkvStopAction { saNone, saRollback, saCommit };
using TonBeforeAction = std::function<void(TkvStopAction kvStopAction)>;

// "tiNone", "tiSnapshot", ...: the name the access layer maps (TFIBTransaction::TransIsolation).
[[nodiscard]] std::string_view TransIsolationName(TkvTransIsolation level);
// The transaction parameters a level gives, one a line, in order.
[[nodiscard]] platform::TStringList TransIsolationParams(TkvTransIsolation level);

// The guards' error text.
inline constexpr std::string_view kBladKontroliTransakcji = "Błąd kontroli transakcji";

// The transaction as code sees it that must not depend on the component. No reference
// counting: the component's owner keeps it alive. These operations bypass the counting and
// the guards of the kv operations.
class IKVTransaction {
public:
    virtual void Commit() = 0;
    virtual std::string get_Name() const = 0;
    virtual void set_Name(const std::string& name) = 0;
    virtual void StartTransaction() = 0;
    virtual void CommitRetaining() = 0;
    virtual void Rollback() = 0;
    virtual void RollbackRetaining() = 0;
    virtual bool GetActive() const = 0;

protected:
    ~IKVTransaction() = default;
};

class TkvTransaction : public TpFIBTransaction, public IKVTransaction {
public:
    PLATFORM_COMPONENT_CLASS(TkvTransaction, TpFIBTransaction)

    // Read committed ("read_committed", "rec_version", "nowait"), rolled back when its
    // connection closes, both guards off, Tag the next number of the process's sequence
    // (the first transaction gets 1).
    explicit TkvTransaction(platform::TComponent* owner = nullptr);
    // Frees the queries of the registered cache objects that run in it; clears
    // DefaultTransaction when that names it.
    ~TkvTransaction() override;

    // A new transaction on DefaultDatabase (none when that is not set); `owner` frees it, or
    // the caller when there is none.
    [[nodiscard]] static TkvTransaction* CreateTransaction(platform::TComponent* owner);

    // ---- isolation
    TkvTransIsolation GetTransIsolation() const { return FTransIsolation; }
    // Rebuilds the parameter list by the level (nothing for the current level). Changing the
    // level of a running transaction is an assertion failure.
    void SetTransIsolation(TkvTransIsolation value);
    // tiReadCommittedReadOnly or tiReadCommitted, and the read-only flag.
    void SetAsReadOnly(bool aReadOnly);
    std::string TransIsolation() const override { return std::string(TransIsolationName(FTransIsolation)); }
    // The parameter list (TRParams).
    TNotifyingStringList& Params() { return TRParams(); }

    // ---- guards: when set, the kv operations they cover raise "Błąd kontroli transakcji"
    // (straight to the caller, not through the error handling)
    bool KontrolaCommit() const { return FKontrolaCommit; }  // kvCommit, kvCommitRetaining
    void SetKontrolaCommit(bool on) { FKontrolaCommit = on; }
    bool KontrolaTrans() const { return FKontrolaTrans; }  // every kv begin, commit, rollback
    void SetKontrolaTrans(bool on) { FKontrolaTrans = on; }

    // ---- kv operations: `param` holds option letters; "-c" (kvBeginTrans: start without
    // counting) is read here, the whole text goes to the error handling with a failure, which
    // then returns false ("-a") or ends the user's action.
    bool kvBeginTrans(std::string_view param = {});
    // Counting down: commits retaining while the count stays above 0, else commits. Nothing
    // to do (true) when never started.
    bool kvCommit(std::string_view param = {});
    bool kvCommitRetaining(std::string_view param = {});
    bool kvRollback(std::string_view param = {});
    bool kvRollbackRetaining(std::string_view param = {});
    int CallCount() const { return FCallCount; }
    // Called before each commit (saCommit) and rollback (saRollback) of the kv operations.
    TonBeforeAction onBeforeAction;
    // Local time of the last start (0 after a failed one) and of the last commit or rollback
    // (0 while running).
    platform::TDateTime DateTimeStart() const { return FDateTimeStart; }
    platform::TDateTime DateTimeStop() const { return FDateTimeStop; }
    // The error handling's copies of the last failure of a kv operation.
    const std::exception_ptr& LastError() const { return FLastError; }
    const std::exception_ptr& LastIbError() const { return FLastIbError; }

    // ---- stored settings
    TIBTransactionAction DefaultAction = TARollback;
    TkvStopAction AutoStopAction = saNone;

    // ---- one-value operations, on one reusable query of the transaction. Query errors pass
    // through. The parts are program-written SQL (SelectSql.h).
    // The first field of the first row (Null when there is none).
    platform::TVariant PodajzQuery(const std::string& aSelect, const std::string& aFrom,
                                   const std::string& aWhere = {}, const std::string& aWhereUser = {},
                                   const std::string& aWhereFilter = {}, const std::string& aOrderBy = {},
                                   const std::string& aOrderType = {}, const std::string& aGroupBy = {},
                                   const std::string& aPlan = {});
    // The first field of the first row of "Select aSelect from aProcName(aParams)".
    platform::TVariant PodajzProcedury(const std::string& aSelect, const std::string& aProcName,
                                       const std::string& aParams);
    // The reusable query itself, open on the composed statement; valid until the next
    // one-value operation.
    TFIBQuery& PodajzQueryTmp(const std::string& aSelect, const std::string& aFrom,
                              const std::string& aWhere = {}, const std::string& aWhereUser = {},
                              const std::string& aWhereFilter = {}, const std::string& aOrderBy = {},
                              const std::string& aOrderType = {}, const std::string& aGroupBy = {},
                              const std::string& aPlan = {});
    // The first row as an array of the field values (Null for each when there is no row).
    platform::TVariant PodajzQueryVar(const std::string& aSelect, const std::string& aFrom,
                                      const std::string& aWhere = {}, const std::string& aWhereUser = {},
                                      const std::string& aWhereFilter = {}, const std::string& aOrderBy = {},
                                      const std::string& aOrderType = {}, const std::string& aGroupBy = {},
                                      const std::string& aPlan = {});
    // aFullCount: every row, each an array of its values, in order; else the first row's array.
    platform::TVariant GetFromQueryVar(const std::string& aSQL, bool aFullCount);
    // Runs one statement; the rows it changed.
    std::int64_t WykonajSQL(const std::string& aSql);
    // The server's CURRENT_TIMESTAMP; an inactive transaction is started for it and rolled
    // back again. The Minuty variant has seconds and milliseconds 0.
    platform::TDateTime GetTimeFromServer();
    platform::TDateTime GetTimeFromServerMinuty();

    // ---- queries through the interface: a new query in interface mode on this transaction
    // (one reference for the caller), with the SELECT text of PodajQISQL; null while no query
    // component installed its factory.
    [[nodiscard]] IKVQuery* PodajQI();
    [[nodiscard]] IKVQuery* PodajQISQL(const std::string& aSQL);

    // ---- diagnostics: the queries attached to the transaction, with their owners and texts
    // (open ones marked), every one or only the open ones, into a text file.
    void WriteSqlObjectState(const std::string& aFileName, bool onlyActive);

    // ---- cache objects: registered (once) when their switch is on; when the transaction
    // ends its life the queries of theirs that run in it are closed and freed.
    void AddToCacheQueryList(ICacheQueryObject* aCacheQuery);
    void DelFromCacheQuerylist(ICacheQueryObject* aCacheQuery);

    // ---- IKVTransaction
    void Commit() override { TpFIBTransaction::Commit(); }
    std::string get_Name() const override { return Name(); }
    void set_Name(const std::string& name) override { SetName(name); }
    void StartTransaction() override { TpFIBTransaction::StartTransaction(); }
    void CommitRetaining() override { TpFIBTransaction::CommitRetaining(); }
    void Rollback() override { TpFIBTransaction::Rollback(); }
    void RollbackRetaining() override { TpFIBTransaction::RollbackRetaining(); }
    bool GetActive() const override { return Active(); }

private:
    void CheckTrans() const;
    void CheckCommit() const;
    // Hands `error` of a kv operation with its options to the error handling.
    void HandOver(const std::exception_ptr& error, std::string_view param);
    void BeforeAction(TkvStopAction action);
    // One of the transaction's reusable queries, created on first use (owned), closed and
    // bound to this transaction and its connection again.
    TFIBQuery& Reusable(TFIBQuery*& slot);
    // The reusable query of the one-value operations, open on the composed statement.
    TFIBQuery& OpenNinePart(const std::string& aSelect, const std::string& aFrom, const std::string& aWhere,
                            const std::string& aWhereUser, const std::string& aWhereFilter,
                            const std::string& aOrderBy, const std::string& aOrderType,
                            const std::string& aGroupBy, const std::string& aPlan);
    void FreeCacheQueries();

    bool FKontrolaCommit = false;
    bool FKontrolaTrans = false;
    std::exception_ptr FLastError;
    std::exception_ptr FLastIbError;
    int FCallCount = 0;
    TkvTransIsolation FTransIsolation = tiNone;
    TFIBQuery* FQPodajzQuery = nullptr;      // owned (as components)
    TFIBQuery* FQTimeFromSerwer = nullptr;
    TFIBQuery* FSQL = nullptr;
    std::vector<ICacheQueryObject*> FListCacheQuery;  // not owned
    platform::TDateTime FDateTimeStart = 0;
    platform::TDateTime FDateTimeStop = 0;
};

}  // namespace kv
