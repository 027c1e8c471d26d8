/*
 * Implements the suite's transaction: nested begin/commit/rollback counting on top of the access
 * layer, isolation presets as parameter lists, one-value helpers that reuse a few owned query
 * components, and the cached queries of other objects that must be closed when the transaction
 * goes. kvBeginTrans raises a call count, and kvCommit and kvRollback lower it. They keep the
 * transaction open with a retaining action while calls are still open and end it when the count
 * reaches zero. Errors in these operations go to ObsluzBladOperacji and come back as false.
 */
#include "db/kvTransaction.h"

#include "db/IKVQuery.h"

#include <algorithm>
#include <memory>

#include "common/Global.h"
#include "db/BibIB.h"
#include "db/CacheQueryObject.h"
#include "db/HidePasswords.h"
#include "db/KvOptions.h"
#include "db/SelectSql.h"
#include "db/access/FIBDatabase.h"
#include "db/access/FIBError.h"
#include "db/access/FIBQuery.h"
#include "db/kvDatabase.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeGuard.h"

namespace kv {
namespace {

// The process's sequence of transactions: each new one takes the next number as its Tag.
int transactionSequence = 0;

// Raised by CheckTrans and CheckCommit while their guard flag is set.
[[noreturn]] void GuardError() {
    throw EFIBClientError(TFIBClientErrorKind::Other, {std::string(kBladKontroliTransakcji)});
}

// The result has one element per field. With no row it holds Nulls of the same length, so callers
// can still index by field.
platform::TVariant RowValues(const TFIBQuery& query, bool hasRow) {
    std::vector<platform::TVariant> values;
    values.reserve(static_cast<std::size_t>(query.FieldsCount()));
    for (int i = 0; i < query.FieldsCount(); ++i)
        values.push_back(hasRow ? query.Fields()[i]->AsVariant() : platform::TVariant::Null());
    return platform::TVariant::Array(std::move(values));
}

void AppendSqlFrame(std::string& text, const std::string& sql) {
    // Passwords are masked before the SQL goes into diagnostic text.
    text += "\r\n<SQL>\r\n" + HidePasswords(sql) + "\r\n</SQL>";
}

}  // namespace

// ---- isolation levels --------------------------------------------------------------------------

std::string_view TransIsolationName(TkvTransIsolation level) {
    switch (level) {
        case tiNone: return "tiNone";
        case tiSnapshot: return "tiSnapshot";
        case tiReadCommitted: return "tiReadCommitted";
        case tiTableStabilityReadOnly: return "tiTableStabilityReadOnly";
        case tiTableStabilityReadWrite: return "tiTableStabilityReadWrite";
        case tiReadCommittedReadOnly: return "tiReadCommittedReadOnly";
    }
    // This is reached only for a value outside the enumerators.
    return "tiNone";
}

platform::TStringList TransIsolationParams(TkvTransIsolation level) {
    platform::TStringList lines;
    auto add = [&lines](std::initializer_list<const char*> items) {
        for (const char* item : items) lines.Add(item);
    };
    switch (level) {
        case tiNone: break;
        // Both read-committed presets and the snapshot preset carry "nowait", so a lock conflict
        // fails at once instead of waiting.
        case tiSnapshot: add({"concurrency", "nowait"}); break;
        case tiReadCommitted: add({"read_committed", "rec_version", "nowait"}); break;
        // The table-stability presets have no "nowait" and use the server's default lock wait.
        case tiTableStabilityReadOnly: add({"read", "consistency"}); break;
        case tiTableStabilityReadWrite: add({"write", "consistency"}); break;
        case tiReadCommittedReadOnly: add({"read_committed", "rec_version", "nowait", "read"}); break;
    }
    return lines;
}

// ---- life ------------------------------------------------------------------------------------

TkvTransaction::TkvTransaction(platform::TComponent* owner) : TpFIBTransaction(owner) {
    SetTransIsolation(tiReadCommitted);
    // A timeout rolls the transaction back rather than committing it.
    SetTimeoutAction(TARollback);
    SetTPBMode(tpbDefault);
    // Tags count up from 1 across the process, so each transaction gets a different number.
    Tag = ++transactionSequence;
}

TkvTransaction::~TkvTransaction() {
    // Clearing the global keeps DefaultTransaction from naming a freed transaction.
    if (DefaultTransaction == this) DefaultTransaction = nullptr;
    // Cached queries of other objects are closed and dropped first. Then the owned reusable
    // queries are destroyed, while the transaction is still intact.
    FreeCacheQueries();
    DestroyComponents();  // the reusable queries, while the transaction is still whole
}

TkvTransaction* TkvTransaction::CreateTransaction(platform::TComponent* owner) {
    auto* transaction = new TkvTransaction(owner);
    transaction->SetMainDatabase(DefaultDatabase);
    return transaction;
}

void TkvTransaction::SetTransIsolation(TkvTransIsolation value) {
    // The level can be changed only while no transaction is running.
    KV_ASSERT(!Active(), "Call SetTransIsolation on active atransaction !!!");
    // Setting the current level again leaves TRParams untouched.
    if (value == FTransIsolation) return;
    FTransIsolation = value;
    TRParams().Assign(TransIsolationParams(value));  // the access layer maps the new level
}

void TkvTransaction::SetAsReadOnly(bool aReadOnly) {
    const TkvTransIsolation level = aReadOnly ? tiReadCommittedReadOnly : tiReadCommitted;
    // False always returns to plain read committed, which also replaces a snapshot or
    // table-stability level set earlier.
    if (level != FTransIsolation) SetTransIsolation(level);
    SetIsReadOnly(aReadOnly);
}

// ---- kv operations ---------------------------------------------------------------------------

void TkvTransaction::CheckTrans() const {
    if (FKontrolaTrans) GuardError();
}

void TkvTransaction::CheckCommit() const {
    if (FKontrolaCommit) GuardError();
}

void TkvTransaction::HandOver(const std::exception_ptr& error, std::string_view param) {
    std::string lastErrorStr;
    ObsluzBladOperacji(MainDatabase(), ClassName(), error, {}, {}, lastErrorStr, FLastIbError, FLastError, param, {});
}

void TkvTransaction::BeforeAction(TkvStopAction action) {
    if (onBeforeAction) onBeforeAction(action);
}

bool TkvTransaction::kvBeginTrans(std::string_view param) {
    // The guard check is outside the try, so a guard error is thrown instead of being reported as
    // false.
    CheckTrans();
    try {
        if (!Active()) {
            // The start time is recorded only when this call may start the transaction, and the
            // stop time is reset with it.
            FDateTimeStart = platform::Now();
            FDateTimeStop = 0;
        }
        // With "-c" an inactive transaction is started but the count is left alone. An active one
        // with count 2 stays at 2.
        if (!HasKvOption(param, "-c")) {
            if (Active()) {
                // A nested begin only raises the count, for example from 1 to 2, and starts
                // nothing.
                ++FCallCount;
            } else {
                StartTransaction();
                FCallCount = 1;
            }
        } else if (!Active()) {
            StartTransaction();
        }
    } catch (...) {
        // A failed begin clears the start time and returns false once the error has been handed
        // over.
        FDateTimeStart = 0;
        HandOver(std::current_exception(), param);
        return false;
    }
    return true;
}

bool TkvTransaction::kvCommit(std::string_view param) {
    CheckCommit();
    CheckTrans();
    // With no open call and no running transaction there is nothing to end, and the result is
    // success.
    if (FCallCount <= 0 && !Active()) return true;
    try {
        // The count is lowered before the server call and stays lowered if the call fails. From 2
        // it goes to 1 and CommitRetaining keeps the transaction open; from 1 it goes to 0 and
        // Commit ends it. A transaction begun with "-c" at count 0 goes to -1 and is committed.
        --FCallCount;
        BeforeAction(saCommit);
        if (FCallCount > 0)
            CommitRetaining();
        else
            Commit();
        FDateTimeStop = platform::Now();
    } catch (...) {
        HandOver(std::current_exception(), param);
        return false;
    }
    return true;
}

bool TkvTransaction::kvRollback(std::string_view param) {
    CheckTrans();
    // Rollback does not check the commit guard, so it is still allowed while commits are refused.
    if (FCallCount <= 0 && !Active()) return true;
    try {
        --FCallCount;
        BeforeAction(saRollback);
        if (FCallCount > 0)
            RollbackRetaining();
        else
            Rollback();
        FDateTimeStop = platform::Now();
    } catch (...) {
        HandOver(std::current_exception(), param);
        return false;
    }
    return true;
}

// The retaining calls leave the call count unchanged and never end the transaction.
bool TkvTransaction::kvCommitRetaining(std::string_view param) {
    CheckCommit();
    CheckTrans();
    try {
        BeforeAction(saCommit);
        CommitRetaining();
        FDateTimeStop = platform::Now();
    } catch (...) {
        HandOver(std::current_exception(), param);
        return false;
    }
    return true;
}

bool TkvTransaction::kvRollbackRetaining(std::string_view param) {
    CheckTrans();
    try {
        BeforeAction(saRollback);
        RollbackRetaining();
        FDateTimeStop = platform::Now();
    } catch (...) {
        HandOver(std::current_exception(), param);
        return false;
    }
    return true;
}

// ---- one-value operations ----------------------------------------------------------------------

TFIBQuery& TkvTransaction::Reusable(TFIBQuery*& slot) {
    // A slot is created once, with this transaction as its owner, so DestroyComponents frees it.
    // Each use closes the previous result and binds the slot to this transaction and its database
    // again.
    if (slot == nullptr) slot = new TpFIBDataSet(this);
    slot->Close();
    slot->SetTransaction(this);
    slot->SetDatabase(MainDatabase());
    return *slot;
}

TFIBQuery& TkvTransaction::OpenNinePart(const std::string& aSelect, const std::string& aFrom,
                                        const std::string& aWhere, const std::string& aWhereUser,
                                        const std::string& aWhereFilter, const std::string& aOrderBy,
                                        const std::string& aOrderType, const std::string& aGroupBy,
                                        const std::string& aPlan) {
    // PodajzQuery, PodajzProcedury, PodajzQueryVar and PodajzQueryTmp all share this one slot.
    TFIBQuery& query = Reusable(FQPodajzQuery);
    // The plan goes as written: the query component passes it through the connection's plan
    // pre-processor.
    query.SelectSQL() = ComposeSelectSql(
        NinePartSelect(aSelect, aFrom, aWhere, aWhereUser, aWhereFilter, aOrderBy, aOrderType, aGroupBy, aPlan));
    query.Open();
    return query;
}

platform::TVariant TkvTransaction::PodajzQuery(const std::string& aSelect, const std::string& aFrom,
                                               const std::string& aWhere, const std::string& aWhereUser,
                                               const std::string& aWhereFilter, const std::string& aOrderBy,
                                               const std::string& aOrderType, const std::string& aGroupBy,
                                               const std::string& aPlan) {
    TFIBQuery& query =
        OpenNinePart(aSelect, aFrom, aWhere, aWhereUser, aWhereFilter, aOrderBy, aOrderType, aGroupBy, aPlan);
    // The result is the first column of the first row, or Null when no row came back.
    return query.IsEmpty() ? platform::TVariant::Null() : query.Fields()[0]->AsVariant();
}

platform::TVariant TkvTransaction::PodajzProcedury(const std::string& aSelect, const std::string& aProcName,
                                                   const std::string& aParams) {
    TFIBQuery& query = Reusable(FQPodajzQuery);
    // The parts are joined as given. An aParams of "1, 2" gives "Select X from P(1, 2)", and an
    // empty aParams gives "P()".
    query.SelectSQL().SetText("Select " + aSelect + " from " + aProcName + "(" + aParams + ")");
    query.Open();
    return query.IsEmpty() ? platform::TVariant::Null() : query.Fields()[0]->AsVariant();
}

TFIBQuery& TkvTransaction::PodajzQueryTmp(const std::string& aSelect, const std::string& aFrom,
                                          const std::string& aWhere, const std::string& aWhereUser,
                                          const std::string& aWhereFilter, const std::string& aOrderBy,
                                          const std::string& aOrderType, const std::string& aGroupBy,
                                          const std::string& aPlan) {
    // The returned query is the shared slot: it stays open only until the next call that reuses
    // FQPodajzQuery.
    return OpenNinePart(aSelect, aFrom, aWhere, aWhereUser, aWhereFilter, aOrderBy, aOrderType, aGroupBy, aPlan);
}

platform::TVariant TkvTransaction::PodajzQueryVar(const std::string& aSelect, const std::string& aFrom,
                                                  const std::string& aWhere, const std::string& aWhereUser,
                                                  const std::string& aWhereFilter, const std::string& aOrderBy,
                                                  const std::string& aOrderType, const std::string& aGroupBy,
                                                  const std::string& aPlan) {
    TFIBQuery& query =
        OpenNinePart(aSelect, aFrom, aWhere, aWhereUser, aWhereFilter, aOrderBy, aOrderType, aGroupBy, aPlan);
    return RowValues(query, !query.IsEmpty());
}

platform::TVariant TkvTransaction::GetFromQueryVar(const std::string& aSQL, bool aFullCount) {
    // A query of its own, freed on return, leaves the shared slot undisturbed.
    const std::unique_ptr<TFIBQuery> query(new TpFIBDataSet(this));
    query->SetTransaction(this);
    query->SetDatabase(MainDatabase());
    query->SelectSQL().Add(aSQL);
    query->Open();
    // Without aFullCount only the first row is returned, as one array of field values.
    if (!aFullCount) return RowValues(*query, !query->IsEmpty());
    // Last and then First fetch every row so that RecordCount is complete for the reserve. The
    // result is an array of row arrays.
    query->Last();
    query->First();
    std::vector<platform::TVariant> rows;
    rows.reserve(static_cast<std::size_t>(query->RecordCount()));
    for (; !query->Eof(); query->Next()) rows.push_back(RowValues(*query, true));
    return platform::TVariant::Array(std::move(rows));
}

std::int64_t TkvTransaction::WykonajSQL(const std::string& aSql) {
    TFIBQuery& statement = Reusable(FSQL);
    // The statement text is cleared on every exit, including a throwing one.
    const platform::ScopeExit clearText([&statement] { statement.SelectSQL().Clear(); });
    statement.SelectSQL().SetText(aSql);
    statement.ExecQuery();
    return statement.RowsAffected();
}

platform::TDateTime TkvTransaction::GetTimeFromServer() {
    // The statement is built once with fixed SQL. Its database is filled in later, when it has
    // none.
    if (FQTimeFromSerwer == nullptr) {
        FQTimeFromSerwer = new TpFIBDataSet(this);
        FQTimeFromSerwer->SetTransaction(this);
        FQTimeFromSerwer->SelectSQL().Add("SELECT CURRENT_TIMESTAMP");
        FQTimeFromSerwer->SelectSQL().Add("FROM RDB$DATABASE");
    }
    TFIBQuery& statement = *FQTimeFromSerwer;
    if (statement.Database() == nullptr) statement.SetDatabase(MainDatabase());
    // When no transaction is running, one is started just for this read and rolled back
    // afterwards. A running one is left as it is.
    const bool started = !Active();
    if (started) kvBeginTrans();
    platform::TDateTime now = 0;
    try {
        statement.ExecQuery();
        now = statement.Fields()[0]->AsDateTime();
        statement.Close();
    } catch (...) {
        statement.Close();
        // The transaction started here is ended before the original exception is rethrown.
        if (started) kvRollback("-a-e");
        throw;
    }
    if (started) kvRollback();
    return now;
}

platform::TDateTime TkvTransaction::GetTimeFromServerMinuty() {
    return SetDatePart(0, 'I', SetDatePart(0, 'S', GetTimeFromServer()));
}

// ---- diagnostics -----------------------------------------------------------------------------

void TkvTransaction::WriteSqlObjectState(const std::string& aFileName, bool onlyActive) {
    platform::TStringList lines;
    // Each data set on the transaction is listed, except one with no owner.
    for (TFIBQuery* query : DataSets()) {
        const platform::TComponent* owner = query->Owner();
        if (owner == nullptr) continue;
        std::string text = owner->ClassName();
        if (owner->Owner() != nullptr) text += " --- " + owner->Owner()->ClassName();
        if (query->Active()) text += "!!!!!!!! ACTIVE !!!!!!!!!!";
        AppendSqlFrame(text, query->SelectSQL().Text());
        // Update, delete and refresh SQL are added only when there is an update object, and an
        // empty list is left out.
        if (query->HasUpdateObject()) {
            for (platform::TStringList* sql : {&query->UpdateSQL(), &query->DeleteSQL(), &query->RefreshSQL()})
                if (sql->Count() > 0) AppendSqlFrame(text, sql->Text());
        }
        // The text is built for every data set, but with onlyActive only the open ones are
        // written.
        if (!onlyActive || query->Active()) {
            lines.Add("");
            lines.Add("--------------------");
            lines.Add(text);
        }
    }
    lines.SaveToFile(aFileName);
}

// ---- cache objects -----------------------------------------------------------------------------

void TkvTransaction::AddToCacheQueryList(ICacheQueryObject* aCacheQuery) {
    // Only objects with caching switched on are kept, each once.
    if (aCacheQuery == nullptr || !aCacheQuery->CacheQueryOn()) return;
    if (std::find(FListCacheQuery.begin(), FListCacheQuery.end(), aCacheQuery) == FListCacheQuery.end())
        FListCacheQuery.push_back(aCacheQuery);
}

void TkvTransaction::DelFromCacheQuerylist(ICacheQueryObject* aCacheQuery) {
    // Every occurrence is removed, and an object not in the list changes nothing.
    FListCacheQuery.erase(std::remove(FListCacheQuery.begin(), FListCacheQuery.end(), aCacheQuery),
                          FListCacheQuery.end());
}

void TkvTransaction::FreeCacheQueries() {
    for (ICacheQueryObject* object : FListCacheQuery) {
        if (!object->CacheQueryOn()) continue;
        auto& queries = object->CacheQueryList();
        // Walking backwards by index keeps the erase from shifting entries not yet visited. Only
        // queries bound to this transaction are closed and removed.
        for (std::size_t i = queries.size(); i-- > 0;) {
            TFIBQuery* query = queries[i].get();
            if (query == nullptr || query->Transaction() != this) continue;
            if (query->Active()) query->Close();
            queries.erase(queries.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // The list is emptied afterwards, so each object is served once.
    FListCacheQuery.clear();
}

IKVQuery* TkvTransaction::PodajQI() { return CreateKVQuery(*this, {}); }

IKVQuery* TkvTransaction::PodajQISQL(const std::string& aSQL) { return CreateKVQuery(*this, aSQL); }

}  // namespace kv
