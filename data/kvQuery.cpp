// The query's construction and release, its statement parts and the texts composed of them.

#include "data/kvQuery.h"

#include <utility>

#include "common/Global.h"
#include "data/FieldInfo.h"
#include "data/kvQueryCache.h"
#include "db/SqlIdentifier.h"
#include "db/kvDatabase.h"
#include "db/kvGlobals.h"
#include "db/kvTransaction.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TextCase.h"
#include "platform/firebird/NamedParams.h"

namespace kv {

namespace {

// Restores a flag on every way out.
class TFlagScope {
public:
    // Setting the flag and restoring its previous value lets scopes nest: a RebuildSelectSql
    // inside CreateUpdateSql leaves the flag true until the outer scope ends.
    explicit TFlagScope(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
    ~TFlagScope() { flag_ = previous_; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& flag_;
    bool previous_;
};

// Splits a ';' list using the 1-based token functions and trims each item; Join with ";" builds
// the same form back.
std::vector<std::string> Items(const std::string& list) {
    std::vector<std::string> items;
    const int count = TokenCount(list, ';');
    for (int i = 1; i <= count; ++i) items.push_back(platform::Trim(GetToken(list, i, ';')));
    return items;
}

// The separator goes only between items, so an empty vector gives "".
std::string Join(const std::vector<std::string>& items, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) text += (i == 0 ? "" : separator) + items[i];
    return text;
}

// Table names may be plain or double-quoted identifiers; a column becomes a ":" placeholder
// as well, so it must be a plain one.
void CheckTableName(const std::string& name) {
    KV_ASSERT(IsSqlIdentifierText(name), "Nieprawidłowa nazwa tabeli w SQL: " + name);
}

// The name is upper-cased before the check, so plain lower-case column names pass as well.
void CheckColumnName(const std::string& name) {
    KV_ASSERT(IsRegularIdentifier(platform::UpperCaseAscii(name)), "Nieprawidłowa nazwa kolumny w SQL: " + name);
}

// Keys {ID, NR} with the prefix "OLD_" give "(ID = :OLD_ID) and (NR = :OLD_NR)"; an empty key list
// gives "".
std::string KeyCondition(const std::vector<std::string>& keys, const std::string& paramPrefix) {
    std::vector<std::string> conditions;
    for (const std::string& k : keys) conditions.push_back("(" + k + " = :" + paramPrefix + k + ")");
    return Join(conditions, " and ");
}

// GetDataFields uses this to leave out these three memo types when asked.
bool IsMemoType(platform::TFieldType type) {
    return type == platform::ftMemo || type == platform::ftWideMemo || type == platform::ftFmtMemo;
}

}  // namespace

// ---- construction --------------------------------------------------------------------------

TkvQuery::TkvQuery(platform::TComponent* owner) : TpFIBDataSet(owner) {
    // Queries start as browse queries; CreateEditable switches them to qtEdit.
    FqueryType = qtBrowse;
    tool_ = std::make_unique<TkvDataSetTool>(*this, this);
    // If the base enabled the boolean-field option, it is turned off and PrepareOptions is reset
    // to 0 with it.
    if (poUseBooleanField) {
        poUseBooleanField = false;
        PrepareOptions = 0;
    }
    // A global default database or transaction, when set, is picked up; CreateEditable may replace
    // both later.
    if (DefaultDatabase != nullptr) SetDatabase(DefaultDatabase);
    if (DefaultTransaction != nullptr) SetTransaction(DefaultTransaction);
    // The three mark sets are held through shared_ptr so that BorrowMarks can make queries share
    // them.
    FMarkedRows = std::make_shared<TkvBitSet>();
    FMarkedRows64 = std::make_shared<TkvBitSet64>();
    FMarkedRowsStr = std::make_shared<TkvBitSetStr>();
    // Browse queries fetch in blocks of 1000, while editable ones drop to 10.
    FetchBlockSize = 1000;
}

TkvQuery::~TkvQuery() {
    // The companion of kvLookup is freed with the query's children; it closes first.
    if (fEmptyQuery != nullptr) fEmptyQuery->kvClose("-a-e");
    if (Prepared()) kvUnPrepare("-a-e");
    // The alerter recorded by RegisterWithEventAlerter is handed this query through NilQuery
    // before the query's parts are released.
    if (eventAlerter_ != nullptr) eventAlerter_->NilQuery(this);
    // Each reset drops only this query's reference, so marks shared through BorrowMarks stay alive
    // with the other query.
    FMarkedRows.reset();
    FMarkedRows64.reset();
    FMarkedRowsStr.reset();
    tool_.reset();
    FListaDoOdsw.clear();
    // A query must not close through the base's hooks after its own parts are gone.
    if (Active()) TpFIBDataSet::Close();
}

std::unique_ptr<TkvQuery> TkvQuery::Create(platform::TComponent* owner) { return std::make_unique<TkvQuery>(owner); }

// Behaves exactly like Create.
std::unique_ptr<TkvQuery> TkvQuery::CreateIgnoreCache(platform::TComponent* owner) { return Create(owner); }

std::unique_ptr<TkvQuery> TkvQuery::CreateEditable(platform::TComponent* owner, TkvTransaction* EditTransaction,
                                                   TWithUpdate WithUpDate, TWithSelectRow WithSelectRow,
                                                   TWithRefresh WithRefresh) {
    auto query = Create(owner);
    // The edit transaction overrides the defaults, and the database is taken from that
    // transaction's main database so the two agree.
    query->FqueryType = qtEdit;
    query->FetchBlockSize = 10;
    if (EditTransaction != nullptr) {
        query->SetTransaction(EditTransaction);
        query->SetDatabase(EditTransaction->MainDatabase());
    }
    // The generated statements need FIdColumns and FPrimaryTableName to be set, because
    // CreateUpdateSql and CreateRefreshSql assert on both.
    if (WithUpDate) query->CreateUpdateSql();
    if (WithSelectRow) query->SetSelectRowSql();
    if (WithRefresh) query->CreateRefreshSql();
    return query;
}

std::unique_ptr<TkvQuery> TkvQuery::CreateEditableExt(platform::TComponent* owner, TkvTransaction* EditTransaction,
                                                      const std::string& aIdColumn, const std::string& aTableName,
                                                      TWithUpdate WithUpDate, TWithSelectRow WithSelectRow,
                                                      TWithRefresh WithRefresh) {
    // The key and table must be known before the statements are generated.
    auto query = CreateEditable(owner, EditTransaction, wuNo, wsNo, wrNo);
    // Because CreateEditable was called with wuNo, wsNo and wrNo, no statement exists yet; it is
    // generated only after the key and table are set.
    query->SetIdColumns(aIdColumn);
    query->SetPrimaryTableName(aTableName);
    if (WithUpDate) query->CreateUpdateSql();
    if (WithSelectRow) query->SetSelectRowSql();
    if (WithRefresh) query->CreateRefreshSql();
    return query;
}

std::unique_ptr<TkvQuery> TkvQuery::CreateQuery(platform::TComponent* owner) {
    // Uses the default transaction and builds the update statements and the key select, but no
    // refresh statement.
    return CreateEditable(owner, DefaultTransaction, wuYes, wsYes, wrNo);
}

std::unique_ptr<TkvQuery> TkvQuery::CreateCache(platform::TComponent* owner, const std::string& aPrimaryTableName,
                                                const std::string& aEventName, TkvDatabase* ADatabase) {
    auto query = Create(owner);
    query->fCacheAble = true;
    query->SetPrimaryTableName(aPrimaryTableName);
    if (ADatabase != nullptr) query->SetDatabase(ADatabase);
    if (!aEventName.empty()) {
        // The database pointers are compared as TFIBDatabase. A query on the secondary database
        // skips the cache-table check, and any other query's table must have a CacheTableIndex
        // above 0.
        const bool secondary = SecondaryDatabase != nullptr &&
                               query->Database() == static_cast<TFIBDatabase*>(SecondaryDatabase);
        KV_ASSERT(secondary || CacheTableIndex(aPrimaryTableName) > 0,
                  "Próba utworzenia cachowanego Query, bez zapisy to tabeli ARRAY_CACHE_QUERY\r\r" + aPrimaryTableName);
        // The query is registered with the alerter only in cache mode 1; in other modes it has no
        // alerter.
        if (CacheQueryModeOf(query->Database()) == 1) query->RegisterWithEventAlerter(aEventName);
    }
    return query;
}

void TkvQuery::RegisterWithEventAlerter(const std::string& aEventName) {
    auto* database = dynamic_cast<TkvDatabase*>(Database());
    // Only a TkvDatabase can provide an alerter; the pointer is kept so the destructor can hand
    // this query back to it.
    IkvEventAlerterQuery* alerter = database != nullptr ? database->EventAlerterQuery() : nullptr;
    KV_ASSERT(alerter != nullptr, "Próba dodania cache Query do bazy która nie ma EventAleterQuery:" + ClassName());
    alerter->AddQuery(aEventName, this);
    eventAlerter_ = alerter;
}

// A null pointer is accepted. The kv close and unprepare steps run before destruction, and the
// pointer is left null.
void TkvQuery::CloseFree(std::unique_ptr<TkvQuery>& query) {
    if (!query) return;
    if (query->Active()) query->kvClose();
    if (query->Prepared()) query->kvUnPrepare();
    query.reset();
}

// After this call both queries use the same three sets, so marking rows through either one shows
// in both.
void TkvQuery::BorrowMarks(const TkvQuery& other) {
    FMarkedRows = other.FMarkedRows;
    FMarkedRows64 = other.FMarkedRows64;
    FMarkedRowsStr = other.FMarkedRowsStr;
    fOutsideMark = true;
}

// ---- statement parts -----------------------------------------------------------------------

void TkvQuery::SetPart(std::string& part, const std::string& value) {
    // Every part setter rebuilds the whole SELECT text straight away.
    part = value;
    RebuildSelectSql();
}

void TkvQuery::SetSqlPlan(const std::string& value) {
    auto* database = dynamic_cast<TkvDatabase*>(Database());
    // The plan is pre-processed once, when it is stored; without a TkvDatabase it is stored as
    // given.
    parts_.plan = database != nullptr ? database->PreProcPlan(value) : value;
    RebuildSelectSql();
}

void TkvQuery::SetSqlDistinct(bool value) {
    parts_.distinct = value;
    RebuildSelectSql();
}

void TkvQuery::SqlSet(const std::string& aSqlSelect, const std::string& aSqlFrom, const std::string& aSqlWhereProg,
                      const std::string& aSqlWhereUser, const std::string& aSqlWhereFilter,
                      const std::string& aSqlOrderBy, const std::string& aSqlOrderType,
                      const std::string& aSqlGroupBy, const std::string& aSqlPlan) {
    // All parts are set with a single rebuild. distinct and the where parts other than prog, user
    // and filter keep their current values.
    parts_.select = aSqlSelect;
    parts_.from = aSqlFrom;
    where_.prog = aSqlWhereProg;
    where_.user = aSqlWhereUser;
    where_.filter = aSqlWhereFilter;
    parts_.orderBy = aSqlOrderBy;
    parts_.orderType = aSqlOrderType;
    parts_.groupBy = aSqlGroupBy;
    auto* database = dynamic_cast<TkvDatabase*>(Database());
    parts_.plan = database != nullptr ? database->PreProcPlan(aSqlPlan) : aSqlPlan;
    RebuildSelectSql();
}

// distinct survives the reset. Nothing is rebuilt here, so SelectSQL keeps its old text until the
// next setter runs.
void TkvQuery::ClearAllSqlProperty() {
    const bool distinct = parts_.distinct;
    parts_ = TSelectParts{};
    parts_.distinct = distinct;
    where_ = TWhereParts{};
}

void TkvQuery::SetAllSQL(const TkvQuery& aQuery) {
    // Each part goes through its own setter, so the target rebuilds its text as it goes.
    SetAllNonWhereSQL(aQuery);
    SetAllWhereSQL(aQuery);
}

void TkvQuery::SetAllNonWhereSQL(const TkvQuery& aQuery) {
    SetSqlSelect(aQuery.SqlSelect());
    SetSqlFrom(aQuery.SqlFrom());
    SetSqlOrderBy(aQuery.SqlOrderBy());
    SetSqlOrderType(aQuery.SqlOrderType());
    SetSqlGroupBy(aQuery.SqlGroupBy());
    SetSqlDistinct(aQuery.SqlDistinct());
}

void TkvQuery::SetAllWhereSQL(const TkvQuery& aQuery) {
    SetSqlWhereProg(aQuery.SqlWhereProg());
    SetSqlWhereProg2(aQuery.SqlWhereProg2());
    SetSqlWhereProg3(aQuery.SqlWhereProg3());
    SetSqlWhereJoinMaker(aQuery.SqlWhereJoinMaker());
    SetSqlWhereProgColActive(aQuery.SqlWhereProgColActive());
    SetSqlWhereUser(aQuery.SqlWhereUser());
    SetSqlWhereFilter(aQuery.SqlWhereFilter());
    SetSqlWhereMscWystDok(aQuery.SqlWhereMscWystDok());
    SetSqlWhereSearch(aQuery.SqlWhereSearch());
}

void TkvQuery::RebuildSelectSql() {
    TFlagScope internal(fInternalSqlChange);
    // The where parts are merged into a copy, so parts_ itself never holds a combined where.
    TSelectParts parts = parts_;
    parts.where = where_.InOrder();
    // The plan was pre-processed when it was stored.
    SelectSQL() = ComposeSelectSql(parts);
    // Assigning a new text can replace the parameters, so values set through SetParamValue are
    // applied again to the parameters that now exist.
    RestoreBoundValues();
}

void TkvQuery::ClearSqlOrder() {
    parts_.orderBy.clear();
    parts_.orderType.clear();
    RebuildSelectSql();
}

void TkvQuery::SetParamValue(const std::string& name, const platform::TVariant& value) {
    bool stored = false;
    // Names match case-insensitively (ASCII), and every matching entry is updated. A name missing
    // from the current text is still kept, so it is applied once a later rebuild brings that
    // parameter in.
    for (auto& [boundName, boundValue] : boundValues_)
        if (platform::SameTextAscii(boundName, name)) {
            boundValue = value;
            stored = true;
        }
    if (!stored) boundValues_.emplace_back(name, value);
    if (platform::TParam* param = Params().FindParam(name)) param->SetValue(value);
}

void TkvQuery::RestoreBoundValues() {
    // Stored names with no parameter in the current text are skipped.
    for (const auto& [name, value] : boundValues_)
        if (platform::TParam* param = Params().FindParam(name)) param->SetValue(value);
}

// ---- texts ---------------------------------------------------------------------------------

std::string TkvQuery::TextSQL() {
    // Trailing line breaks are dropped first so that they do not become trailing spaces. Then each
    // "\r\n" and each lone "\r" or "\n" becomes one space: "a\r\nb\n" gives "a b".
    std::string text = SelectSQL().Text();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    ReplaceAll("\r\n", " ", text);
    ReplaceAll("\r", " ", text);
    ReplaceAll("\n", " ", text);
    return text;
}

std::string TkvQuery::TextSQLP() {
    const std::string text = TextSQL();
    // Each parsed position marks one character in parsed.sql that stands for a parameter; that
    // character is skipped and the parameter's value is written in its place.
    const platform::fb::ParsedSql parsed = platform::fb::ParseNamedParams(text);
    std::string result;
    std::size_t from = 0;
    for (std::size_t i = 0; i < parsed.positions.size(); ++i) {
        const std::size_t at = parsed.positions[i];
        result += parsed.sql.substr(from, at - from);
        from = at + 1;
        const std::string& name = parsed.names[i];
        const platform::TParam* param = name.empty() ? nullptr : Params().FindParam(name);
        if (param == nullptr) {
            // An unnamed parameter stays "?", and a name with no parameter stays ":name".
            result += name.empty() ? "?" : ":" + name;
            continue;
        }
        const platform::TField* field = FindField(name);
        // The OLD_ form of a parameter is checked against its field without the prefix, so OLD_ID
        // is masked whenever ID is sensitive.
        if (field == nullptr && platform::UpperCaseAscii(name).rfind("OLD_", 0) == 0) field = FindField(name.substr(4));
        if (field != nullptr && PoleWrazliwe(*field))
            result += SqlQuoted(kMaskaDanych);
        else if (param->IsNull())
            result += "NULL";
        else
            result += SqlQuoted(param->AsString());
    }
    result += parsed.sql.substr(from);
    // An open query's text goes through UkryjDaneWrazliwe as well.
    return Active() ? UkryjDaneWrazliwe(*this, result) : result;
}

bool TkvQuery::IsFieldSorted(const std::string& AFieldName) const {
    // This is a case-sensitive substring search in the ORDER BY part, so any order term that
    // contains the name counts.
    return parts_.orderBy.find(AFieldName) != std::string::npos;
}

// Calculated and read-only fields are left out, and memo fields are included only on request. The
// result is a ';' list that Items can read.
std::string TkvQuery::GetDataFields(bool AWithMemo) {
    std::vector<std::string> names;
    for (platform::TField* field : Fields()) {
        if (field->Calculated() || field->ReadOnly()) continue;
        if (!AWithMemo && IsMemoType(field->DataType())) continue;
        names.push_back(field->FieldName());
    }
    return Join(names, ";");
}

std::string TkvQuery::GetSqlInsertFromSelect(const std::string& APolaDoZmiany, const std::string& AWhere) {
    CheckTableName(FPrimaryTableName);
    const std::vector<std::string> columns = Items(GetDataFields(false));
    std::vector<std::string> selected = columns;
    // Each item has the form "name:expression", for example "NR:NR+1", which copies the rows with
    // NR raised by one. An item without ':' gives an empty expression. Names match
    // case-insensitively, and each named field must be one of the data fields; the expressions are
    // not checked.
    for (const std::string& item : Items(APolaDoZmiany)) {
        const std::size_t colon = item.find(':');
        const std::string name = platform::Trim(item.substr(0, colon));
        const std::string expression = colon == std::string::npos ? std::string() : item.substr(colon + 1);
        bool found = false;
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (platform::AnsiSameText(columns[i], name)) {
                selected[i] = expression;
                found = true;
            }
        KV_ASSERT(found, "Brak pola: " + name);
    }
    for (const std::string& column : columns) CheckColumnName(column);
    std::string sql = "INSERT INTO " + FPrimaryTableName + " (" + Join(columns, ",") + ") SELECT " +
                      Join(selected, ",") + " FROM " + FPrimaryTableName;
    if (!AWhere.empty()) sql += " WHERE " + AWhere;
    return sql;
}

// ---- generated statements ------------------------------------------------------------------

void TkvQuery::CreateUpdateSql() {
    // Uses every data field, memos included.
    KV_ASSERT(!FIdColumns.empty(), "Podaj idColumns");
    KV_ASSERT(!FPrimaryTableName.empty(), "Podaj FPrimaryTableName");
    CreateUpdateSql(FPrimaryTableName, FIdColumns, GetDataFields(true));
}

void TkvQuery::CreateUpdateSql(const std::string& APrimaryTableName, const std::string& AIdColumns,
                               const std::string& ADataColumns) {
    CheckTableName(APrimaryTableName);
    const std::vector<std::string> keys = Items(AIdColumns);
    const std::vector<std::string> data = Items(ADataColumns);
    for (const std::string& k : keys) CheckColumnName(k);
    for (const std::string& c : data) CheckColumnName(c);

    TFlagScope internal(fInternalSqlChange);
    // An existing update holder is freed through TkvUpdateSQL::Free and replaced, with this query
    // as its owner.
    if (FupdateSql != nullptr) TkvUpdateSQL::Free(FupdateSql);
    FupdateSql = new TkvUpdateSQL(this);
    FupdateSql->SetDataSetForUpdateSQL(this);

    std::vector<std::string> values, assignments;
    for (const std::string& c : data) {
        values.push_back(":" + c);
        assignments.push_back(c + " = :" + c);
    }
    InsertSQL().SetText("INSERT INTO " + APrimaryTableName + "\r\n(" + Join(data, ", ") + ")\r\nVALUES (" +
                        Join(values, ", ") + ")");
    // UPDATE and DELETE find the row by the OLD_ key parameters, for example "WHERE (ID =
    // :OLD_ID)".
    const std::string where = "WHERE " + KeyCondition(keys, "OLD_");
    UpdateSQL().SetText("UPDATE " + APrimaryTableName + "\r\nSET " + Join(assignments, ", ") + "\r\n" + where);
    DeleteSQL().SetText("DELETE FROM " + APrimaryTableName + "\r\n" + where);
    TFIBUpdateOptions& options = UpdateOptions();
    options.UpdateTableName = APrimaryTableName;
    // KeyFields is taken from FIdColumns, not from the AIdColumns argument, and the generator name
    // is "GEN_" plus the table name.
    options.KeyFields = FIdColumns;
    options.GeneratorName = "GEN_" + APrimaryTableName;
    options.FetchGeneratorsAtPost = true;
}

void TkvQuery::CreateRefreshSql() {
    KV_ASSERT(!FIdColumns.empty(), "Podaj idColumns");
    KV_ASSERT(!FPrimaryTableName.empty(), "Podaj FPrimaryTableName");
    CreateRefreshSql(FPrimaryTableName, FIdColumns, "*");
}

void TkvQuery::CreateRefreshSql(const std::string& APrimaryTableName, const std::string& AIdColumns,
                                const std::string& ADataColumns) {
    CheckTableName(APrimaryTableName);
    const std::vector<std::string> keys = Items(AIdColumns);
    for (const std::string& k : keys) CheckColumnName(k);
    // "*" skips the column checks; otherwise commas count as separators just like ';'.
    if (platform::Trim(ADataColumns) != "*")
        for (const std::string& c : Items(ReplaceText(",", ";", ADataColumns))) CheckColumnName(c);
    TFlagScope internal(fInternalSqlChange);
    // The refresh condition uses the plain key parameters, without OLD_.
    RefreshSQL().SetText("SELECT " + ADataColumns + " FROM " + APrimaryTableName + " WHERE " + KeyCondition(keys, ""));
    // Unlike CreateUpdateSql, an existing holder is kept; only its refresh text is replaced.
    if (FupdateSql == nullptr) {
        FupdateSql = new TkvUpdateSQL(this);
        FupdateSql->SetDataSetForUpdateSQL(this);
    }
    FupdateSql->RefreshSQL() = RefreshSQL();
}

void TkvQuery::SetSelectRowSql() {
    CheckTableName(FPrimaryTableName);
    const std::vector<std::string> keys = Items(FIdColumns);
    for (const std::string& k : keys) CheckColumnName(k);
    std::vector<std::string> names;
    for (platform::TField* field : Fields()) names.push_back(field->FieldName());
    // Selects the current field names, or "*" when there are none, and uses the key condition as
    // the program's where part. SqlSet clears the other parts it sets.
    SqlSet(names.empty() ? "*" : Join(names, ","), FPrimaryTableName, KeyCondition(keys, ""), "", "", "", "", "", "");
}

void TkvQuery::PrepareForBookmark() { UpdateOptions().KeyFields = FIdColumns; }

TkvUpdateSQL* TkvQuery::UpdateObject() {
    // Returns null when there is no holder. Otherwise the query's four current statements are
    // copied into the holder first, so the holder always reflects them.
    if (FupdateSql == nullptr) return nullptr;
    FupdateSql->InsertSQL() = InsertSQL();
    FupdateSql->UpdateSQL() = UpdateSQL();
    FupdateSql->DeleteSQL() = DeleteSQL();
    FupdateSql->RefreshSQL() = RefreshSQL();
    return FupdateSql;
}

void TkvQuery::SetUpdateObject(TkvUpdateSQL* holder) {
    // The old holder is only detached, not freed.
    if (FupdateSql != nullptr) FupdateSql->SetDataSetForUpdateSQL(nullptr);
    FupdateSql = holder;
    if (holder == nullptr) return;
    holder->SetDataSetForUpdateSQL(this);
    // The holder's lines are appended after whatever the query's statements already hold.
    for (int i = 0; i < holder->InsertSQL().Count(); ++i) InsertSQL().Add(holder->InsertSQL()[i]);
    for (int i = 0; i < holder->UpdateSQL().Count(); ++i) UpdateSQL().Add(holder->UpdateSQL()[i]);
    for (int i = 0; i < holder->DeleteSQL().Count(); ++i) DeleteSQL().Add(holder->DeleteSQL()[i]);
    for (int i = 0; i < holder->RefreshSQL().Count(); ++i) RefreshSQL().Add(holder->RefreshSQL()[i]);
}

}  // namespace kv
