// The query's kv operations: opening, posting and deleting through its dataset tool, the
// re-query, the COUNT query, sorting and the cache checks.

#include "data/kvQuery.h"

#include <exception>

#include "common/Global.h"
#include "common/GlobalInterface.h"
#include "data/FieldInfo.h"
#include "data/kvDataSetScopes.h"
#include "data/kvQueryCache.h"
#include "data/kvRowKey.h"
#include "db/kvDatabase.h"
#include "db/kvTransaction.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TextCase.h"

namespace kv {

namespace {

// Finds a flag anywhere in the param string as a plain substring, so "+b" also matches inside a
// longer text such as "-a+b".
bool Has(const std::string& param, std::string_view letters) { return param.find(letters) != std::string::npos; }

// Shows the wait cursor while an instance lives and hides it again on every exit path, exceptions
// included; it cannot be copied, so a copy can never switch the cursor off twice.
class TWaitCursor {
public:
    TWaitCursor() { WaitCursorOn(); }
    ~TWaitCursor() { WaitCursorOff(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// Does nothing when GlobalMessages() returns null, so a missing message service silently drops the
// text.
void ShowError(const std::string& text) {
    if (auto messages = GlobalMessages()) messages->BladOk_OLite(text);
}

}  // namespace

bool ReQueryByRefresh = false;

// ---- opening -------------------------------------------------------------------------------

void TkvQuery::CheckTransaction(const std::string& operation) {
    KV_ASSERT(Transaction() != nullptr,
              "Uwaga!! Błąd programisty! TkvQuery nie ma ustawionej transakcji, a jest wywołana metoda " + operation + "!");
}

// Begins a transaction only when the one attached is a TkvTransaction and is not yet active; other
// transaction types are left as they are.
void TkvQuery::StartTransactionIfNeeded() {
    auto* transaction = dynamic_cast<TkvTransaction*>(Transaction());
    if (transaction != nullptr && !transaction->Active()) transaction->kvBeginTrans("-c");
}

// With "+b" the fetch block size drops to 10 for this call only; the guard below puts the old size
// back on every return, including the early false after a failed "+r" prepare and any exception.
bool TkvQuery::kvOpen(const std::string& param) {
    CheckTransaction("kvOpen");
    StartTransactionIfNeeded();
    const int blockSize = FetchBlockSize;
    if (Has(param, "+b")) FetchBlockSize = 10;
    struct TRestoreBlock {
        TkvQuery& query;
        int size;
        ~TRestoreBlock() { query.FetchBlockSize = size; }
    } restoreBlock{*this, blockSize};
    if (Has(param, "+r") && !tool_->kvPrepare(param)) return false;
    // Bound values are put back before the tool opens, so the open runs with the parameters last
    // given.
    RestoreBoundValues();
    return tool_->kvOpen(param);
}

bool TkvQuery::kvPrepare(const std::string& param) {
    CheckTransaction("kvPrepare");
    StartTransactionIfNeeded();
    RestoreBoundValues();
    return tool_->kvPrepare(param);
}

bool TkvQuery::kvUnPrepare(const std::string& param) { return tool_->kvUnPrepare(param); }

// Rows from ClearNullUpdatableRows are cleared before the tool closes the query.
bool TkvQuery::kvClose(const std::string& param) {
    ClearNullUpdatableRows();
    return tool_->kvClose(param);
}

// ---- moving --------------------------------------------------------------------------------

bool TkvQuery::kvFirst(const std::string& param) {
    // May close a stale cached result and reopen it, so the tool moves to the first row of fresh
    // data.
    CheckCache();
    return tool_->kvFirst(param);
}

bool TkvQuery::kvLast(const std::string& param) {
    TWaitCursor wait;
    return tool_->kvLast(param);
}

bool TkvQuery::kvNext(const std::string& param) { return tool_->kvNext(param); }
bool TkvQuery::kvPrior(const std::string& param) { return tool_->kvPrior(param); }

bool TkvQuery::kvLocate(const std::string& KeyFields, const platform::TVariant& KeyValues,
                        platform::TLocateOptions Options, const std::string& param) {
    CheckCache();
    return tool_->kvLocate(KeyFields, KeyValues, Options, param);
}

bool TkvQuery::kvLocateNext(const std::string& KeyFields, const platform::TVariant& KeyValues,
                            platform::TLocateOptions Options, const std::string& param) {
    return tool_->kvLocateNext(KeyFields, KeyValues, Options, param);
}

// ---- changing ------------------------------------------------------------------------------

bool TkvQuery::kvInsert(const std::string& param) { return tool_->kvInsert(param); }
bool TkvQuery::kvAppend(const std::string& param) { return tool_->kvAppend(param); }
bool TkvQuery::kvAppendNextRow(const std::string& param) { return tool_->kvAppendNextRow(param); }
// Values are saved through ZapamietajWartosciPrzedEdit before the tool enters edit state, so they
// reflect the row as it was read.
bool TkvQuery::kvEdit(const std::string& param) {
    ZapamietajWartosciPrzedEdit();
    return tool_->kvEdit(param);
}

// Already editing or inserting counts as success and leaves the current edit untouched.
bool TkvQuery::kvEditIfNeed(const std::string& param) { return EditInsertState() ? true : kvEdit(param); }

bool TkvQuery::kvPost(const std::string& param) {
    // Tracked fields decide what counts as a change.
    FJestZmiana = FSledzenieZmian ? CzyJestZmiana() : Modified();
    // The state is stored before posting because a successful post leaves edit or insert, and
    // ZapamietajWartosciPoEdit below depends on the earlier state.
    FBeforePostState = State();
    // With "+z" an edit that changed no non-calculated field is cancelled instead of posted;
    // inserts are always posted.
    if (Has(param, "+z") && State() != platform::dsInsert) {
        bool changed = false;
        for (platform::TField* field : Fields()) {
            if (field->Calculated()) continue;
            if (!platform::VarSameValue(field->platform::TField::AsVariant(), field->OldValue())) {
                changed = true;
                break;
            }
        }
        if (!changed) return kvCancel(param);
    }
    // FMemoFieldsStr may list names separated by ';' or ','; the semicolons are turned into commas
    // before splitting.
    for (const std::string& name : platform::SplitFieldNames(ReplaceText(";", ",", FMemoFieldsStr))) {
        platform::TField* memo = FindField(name);
        // A memo's empty value is one space.
        if (memo != nullptr && memo->IsNull()) memo->SetAsString(" ");
    }
    bool posted = false;
    // The cache is marked changed whether the post succeeds, fails or throws, so other cached
    // queries of the same table do not trust their data after a failed write either.
    try {
        posted = tool_->kvPost(param);
    } catch (...) {
        MarkTableChanged();
        throw;
    }
    MarkTableChanged();
    if (posted && (FBeforePostState == platform::dsEdit || FBeforePostState == platform::dsInsert))
        ZapamietajWartosciPoEdit();
    // A close that was requested during the edit runs only after a successful post; a failed post
    // keeps the query open and the flag set.
    if (posted && closeWhenEditEnds_) {
        closeWhenEditEnds_ = false;
        kvClose("-a-e");
    }
    return posted;
}

bool TkvQuery::kvPostIfNeed(const std::string& param) { return EditInsertState() ? kvPost(param) : true; }

bool TkvQuery::kvCancel(const std::string& param) {
    const bool cancelled = tool_->kvCancel(param);
    // The pending close runs only once the tool has really left edit or insert state; if the
    // cancel left it editing, the flag stays set.
    if (closeWhenEditEnds_ && !EditInsertState()) {
        closeWhenEditEnds_ = false;
        kvClose("-a-e");
    }
    return cancelled;
}

bool TkvQuery::kvCancelIfNeed(const std::string& param) { return tool_->kvCancelIfNeed(param); }

// FJestZmiana is set and the cache marked on every outcome, including a delete that returns false
// or throws.
bool TkvQuery::kvDelete(const std::string& param) {
    ZapamietajWartosciPrzedEdit();
    bool deleted = false;
    try {
        deleted = tool_->kvDelete(param);
    } catch (...) {
        MarkTableChanged();
        FJestZmiana = true;
        throw;
    }
    MarkTableChanged();
    FJestZmiana = true;
    return deleted;
}

bool TkvQuery::kvApplyUpdates(const std::string& param) { return tool_->kvApplyUpdates(param); }
bool TkvQuery::kvCancelUpdates(const std::string& param) { return tool_->kvCancelUpdates(param); }

bool TkvQuery::kvLockRow(const std::string& param, TkvLockLoop pentla, const std::string& komunikat) {
    return tool_->kvLockRow(param, pentla, komunikat);
}

// ---- re-query ------------------------------------------------------------------------------

void TkvQuery::kvRefresh(const std::string& param) {
    // Re-reads as F5 with the current row's key, so the same row is found again after reopening.
    TWaitCursor wait;
    ReQuery(F5, IdValue(), param);
}

void TkvQuery::ReopenForRequery(const std::string& param) {
    ClearNullUpdatableRows();
    // Any "r" in the param, or the global ReQueryByRefresh, refreshes in place; otherwise the
    // query is closed, its bound values restored and opened again. Any "t" then moves to the last
    // row.
    if (Has(param, "r") || ReQueryByRefresh) {
        TpFIBDataSet::Refresh();
    } else {
        TpFIBDataSet::Close();
        RestoreBoundValues();
        TpFIBDataSet::Open();
    }
    if (Has(param, "t")) TpFIBDataSet::Last();
}

bool TkvQuery::LocateKey(const platform::TVariant& key, int hintRecNo) {
    // A null or empty key returns false without moving.
    if (key.IsNullOrEmpty()) return false;
    // Rows seldom move between two reads: the row at the old number is tried first.
    if (hintRecNo > 0 && !TpFIBDataSet::IsEmpty()) {
        // The hint counts only if SetRecNo really landed on that number and the row there carries
        // the wanted key; otherwise the full Locate runs.
        SetRecNo(hintRecNo);
        if (RecNo() == hintRecNo && platform::VarSameValue(IdValue(), key)) return true;
    }
    // Several key columns: every one of them, with the values in list order.
    return Locate(FIdColumns, key, 0);
}

void TkvQuery::ReQuery(Tklawisz kl, const platform::TVariant& IdValueArg, const std::string& param) {
    // Controls stay disabled for the whole re-query, so the moves and the reopen do not repaint
    // them.
    TControlsDisabled disabled(*this);
    try {
        bool go = true;
        // The handler can stop the re-query by setting go to false.
        if (OnReQuery) OnReQuery(*this, kl, IdValueArg, param, go);
        if (!go) return;
        switch (kl) {
            case F2:
                break;
            case F3:
            case CtrlF3: {
                const int hint = RecNo();
                ReopenForRequery(param);
                LocateKey(IdValueArg, hint);
                break;
            }
            case F5: {
                // A caller's key is used only when it is a single number of at least 10000; for
                // example 12345 is located, while 42, an array or a string fall back to the
                // current row's key.
                const bool given = !IdValueArg.IsArray() && IdValueArg.IsNumeric() && IdValueArg.AsInt64() >= 10000;
                const platform::TVariant target = given ? IdValueArg : IdValue();
                const int hint = RecNo();
                ReopenForRequery(param);
                LocateKey(target, hint);
                break;
            }
            case F8: {
                // The target becomes the row after the current one, or the current row again when
                // it was already the last.
                TpFIBDataSet::Next();
                if (Eof()) TpFIBDataSet::Prior();
                const platform::TVariant target = IdValue();
                const int hint = RecNo();
                ReopenForRequery(param);
                LocateKey(target, hint);
                break;
            }
            default:
                ReopenForRequery(param);
                break;
        }
    } catch (...) {
        // Errors go to the tool's handler with the param and are not rethrown to the caller.
        tool_->HandleException(std::current_exception(), param);
    }
}

// ---- the key -------------------------------------------------------------------------------

platform::TVariant TkvQuery::IdValue() { return KeyOfCurrentRow(*this, FIdColumns); }

std::int32_t TkvQuery::GetNextIdValue(const std::string& param) {
    return tool_->GetNextIdValue(FPrimaryTableName, param);
}

// ---- counting ------------------------------------------------------------------------------

int TkvQuery::kvRecordCount(const std::string& param) {
    (void)param;
    // Without select parts or id columns the count is only the number of rows already fetched.
    if (parts_.select.empty() || FIdColumns.empty()) return RecordCount();
    TWaitCursor wait;
    auto counter = Create();
    counter->SetDatabase(Database());
    counter->SetTransaction(Transaction());
    // The count runs in a separate query that uses the same database and transaction, so it sees
    // the same uncommitted changes.
    if (!parts_.groupBy.empty()) {
        // A grouped query counts its groups (one constant per group: a derived table needs
        // a name for every column its select list would give).
        TSelectParts grouped = parts_;
        // The inner select drops DISTINCT and the ordering, so each group yields one row; for
        // example three groups give SELECT COUNT(*) over three rows, giving 3.
        grouped.select = "1 AS KV_GRUPA";
        grouped.distinct = false;
        grouped.where = where_.InOrder();
        grouped.orderBy.clear();
        grouped.orderType.clear();
        std::string inner = ComposeSelectSql(grouped).Text();
        counter->SelectSQL().SetText("SELECT COUNT(*) FROM (\r\n" + inner + ")");
    } else {
        // Counts the first id column only, prefixed with its table alias when the field has one,
        // such as "T.ID"; the query's DISTINCT becomes COUNT(DISTINCT ...).
        std::string column = platform::Trim(GetToken(FIdColumns, 1, ';'));
        if (const platform::TField* field = FindField(column)) {
            const std::string alias = AliasPola(*field);
            if (!alias.empty()) column = alias + "." + column;
        }
        counter->SetSqlSelect(parts_.distinct ? "COUNT(DISTINCT " + column + ")" : "COUNT(" + column + ")");
        counter->SetSqlFrom(parts_.from);
        counter->SetAllWhereSQL(*this);
        counter->SetSqlPlan(parts_.plan);
    }
    // Every value this query binds, by name, prepared or not.
    platform::TParams& own = Params();
    // Parameters the counter lacks are skipped.
    for (int i = 0; i < own.Count(); ++i)
        if (platform::TParam* target = counter->Params().FindParam(own[i].Name)) target->Assign(own[i]);
    // A failed open or an empty result gives 0.
    if (!counter->kvOpen("")) return 0;
    const int count = counter->IsEmpty() ? 0 : counter->Fields()[0]->AsInteger();
    counter->kvClose("");
    return count;
}

// ---- sorting -------------------------------------------------------------------------------

std::string TkvQuery::CheckSort(const std::string& orderBy, const std::string& orderType) const {
    const std::string type = platform::UpperCaseAscii(platform::Trim(orderType));
    if (!type.empty() && type != "ASC" && type != "DESC") return "Nieprawidłowy kierunek sortowania: " + orderType;
    if (platform::Trim(orderBy).empty()) return {};
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = orderBy.find(',', start);
        const std::string item = platform::Trim(orderBy.substr(start, comma - start));
        bool known = false;
        if (!item.empty() && item.find_first_not_of("0123456789") == std::string::npos) {
            const int number = std::atoi(item.c_str());
            known = number >= 1 && number <= FieldCount();
        }
        for (platform::TField* field : Fields()) {
            if (known) break;
            known = platform::AnsiSameText(field->FieldName(), item) || platform::AnsiSameText(NazwaSqlPola(*field), item);
        }
        if (!known) return "Nieprawidłowe pole sortowania: " + item;
        if (comma == std::string::npos) return {};
        start = comma + 1;
    }
}

void TkvQuery::SetSort(const std::string& ASqlOrderBy, const std::string& ASqlOrderType) {
    TWaitCursor wait;
    std::string orderBy = ASqlOrderBy;
    std::string orderType = ASqlOrderType;
    // Any order that names NR_OZNACZDOK has its direction inverted, so ASC is sent as DESC; an
    // empty or other type is kept.
    if (platform::UpperCaseAscii(orderBy).find("NR_OZNACZDOK") != std::string::npos) {
        if (platform::SameTextAscii(orderType, "ASC"))
            orderType = "DESC";
        else if (platform::SameTextAscii(orderType, "DESC"))
            orderType = "ASC";
    }
    if (const std::string problem = CheckSort(orderBy, orderType); !problem.empty()) {
        ShowError(problem);
        return;
    }
    bool go = true;
    if (OnSetSort) OnSetSort(*this, orderBy, orderType, go);
    if (!go) return;

    const std::string previousBy = parts_.orderBy;
    const std::string previousType = parts_.orderType;
    // Parameter values are copied before the close and put back by name after each rebuild of the
    // SQL.
    const platform::TParams saved = Params();
    const auto restoreParams = [&] {
        for (int i = 0; i < saved.Count(); ++i)
            if (platform::TParam* param = Params().FindParam(saved[i].Name)) param->Assign(saved[i]);
    };
    // Closed before the order changes so the new SQL is built for a closed query.
    kvClose("");
    parts_.orderBy = orderBy;
    parts_.orderType = orderType;
    RebuildSelectSql();
    restoreParams();
    // A new order the server refuses is reported, and the previous one opened again.
    if (kvOpen("-a") && Active()) return;
    // The old order is restored and the query reopened with an empty param.
    parts_.orderBy = previousBy;
    parts_.orderType = previousType;
    RebuildSelectSql();
    restoreParams();
    kvOpen("");
}

// ---- cache ---------------------------------------------------------------------------------

void TkvQuery::CheckCache() {
    // A query that is not cacheable returns at once and is not reopened here.
    if (!fCacheAble) return;
    const std::uint8_t mode = CacheQueryModeOf(Database());
    // Mode 1 skips every staleness check; mode 2 also closes a result older than kCacheExpiry; any
    // other mode closes it when the table's changed flag is set or its change count differs from
    // the one recorded when it was last opened.
    if (mode != 1 && Active()) {
        if (mode == 2 && CacheNow() - fLastTimeRead > kCacheExpiry) kvClose();
        const int index = CacheTableIndex(FPrimaryTableName);
        // Index 0 or below means the table is not tracked, so its change state is not checked.
        if (Active() && index > 0 &&
            (CacheQueryChanged[static_cast<std::size_t>(index)] || CacheTableChangeCount(index) != cacheReadCount_)) {
            CacheQueryChanged[static_cast<std::size_t>(index)] = false;
            kvClose();
        }
    }
    if (mode != 1) fLastTimeRead = CacheNow();
    // Whatever was closed above is reopened here, so callers always get an open query.
    if (!Active()) kvOpen("");
}

void TkvQuery::MarkTableChanged() {
    // This checks the default cache mode, not the mode of this query's database that CheckCache
    // uses.
    if (CacheQueryModeDefault == 1) return;
    MarkCacheTableChanged(CacheTableIndex(FPrimaryTableName));
}

void TkvQuery::DoAfterOpen() {
    TpFIBDataSet::DoAfterOpen();
    if (fCacheAble) {
        // Records the table's change count at this opening; CheckCache compares against it to
        // detect later writes.
        cacheReadCount_ = CacheTableChangeCount(CacheTableIndex(FPrimaryTableName));
        // Listeners are iterated over a copy, so one that registers or unregisters during its
        // callback cannot invalidate the loop.
        const std::vector<IQueryReopened*> listeners = FListaDoOdsw;
        for (IQueryReopened* listener : listeners) listener->QueryReopened(*this);
    }
    // Text keys read this opening's fields.
    BindMarkFields();
    // Runs on every open, whether or not the query is cacheable.
    if (OnMarkChangedGrid) OnMarkChangedGrid(*this);
}

void TkvQuery::DoOnNewRecord() {
    tool_->DoOnNewRecord();
    TpFIBDataSet::DoOnNewRecord();
}

void TkvQuery::RegisterAbs(IQueryReopened* Sender) {
    // A listener already registered is not added twice; UnRegisterAbs removes every entry for the
    // sender.
    for (IQueryReopened* listener : FListaDoOdsw)
        if (listener == Sender) return;
    FListaDoOdsw.push_back(Sender);
}

void TkvQuery::UnRegisterAbs(IQueryReopened* Sender) {
    std::erase(FListaDoOdsw, Sender);
}

// ---- row state -----------------------------------------------------------------------------

bool TkvQuery::IsEmpty() {
    // May reopen a stale cached result before the check.
    CheckCache();
    return TpFIBDataSet::IsEmpty();
}

bool TkvQuery::kvIsEmpty() {
    if (!Active()) return true;
    TControlsDisabled disabled(*this);
    // Being able to step forward or back proves a row exists; each step is undone so the cursor
    // stays put. Only when neither step moves does the row count decide.
    if (TpFIBDataSet::MoveBy(1) != 0) {
        TpFIBDataSet::MoveBy(-1);
        return false;
    }
    if (TpFIBDataSet::MoveBy(-1) != 0) {
        TpFIBDataSet::MoveBy(1);
        return false;
    }
    return RecordCount() == 0;
}

bool TkvQuery::IsOneRecord() {
    if (!Active()) return false;
    TControlsDisabled disabled(*this);
    // A row after the current one means more than one row; otherwise the fetched count must be
    // exactly 1.
    if (TpFIBDataSet::MoveBy(1) != 0) {
        TpFIBDataSet::MoveBy(-1);
        return false;
    }
    return RecordCount() == 1;
}

int TkvQuery::RecNo_KvFixed() const {
    const int recNo = RecNo();
    // A record number of 0 falls back to the store index plus one, for example index 4 gives 5; a
    // negative index gives 0.
    if (recNo != 0) return recNo;
    const int index = CurrentStoreIndex();
    return index < 0 ? 0 : index + 1;
}

// Returns null for a query with no fields.
platform::TField* TkvQuery::LastField() const { return FieldCount() == 0 ? nullptr : Fields()[FieldCount() - 1]; }

platform::TField* TkvQuery::AddField(const PdefPola& fd, const std::string& SqlAlias) {
    return tool_->AddField(fd, SqlAlias);
}

platform::TField* TkvQuery::AddField(int TableDefId, const std::string& FieldName, const std::string& SqlAlias) {
    return tool_->AddField(TableDefId, FieldName, SqlAlias);
}

void TkvQuery::AddFields(int TableDefId, const std::string& FieldNames, const std::string& SqlAlias) {
    tool_->AddFields(TableDefId, FieldNames, SqlAlias);
}

}  // namespace kv
