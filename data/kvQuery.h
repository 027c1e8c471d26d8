#pragma once
// TkvQuery: the dataset through which the suite's programs read and edit the database.
//
// Its SELECT is composed from named parts (select list, FROM, nine WHERE parts, GROUP BY,
// PLAN, ORDER BY and its direction), set one by one; every setter rebuilds the statement. The
// parts are program text: a value that comes from outside (a filter, a search text, a chosen
// key) goes into a part as a ":NAME" placeholder whose value is bound (SetParamValue); bound
// values survive every rebuild, SetSort, ReQuery and the COUNT query. A part that must carry
// a literal writes it through SqlQuoted / SqlLikePattern (db/SelectSql.h).
//
// It generates its INSERT, UPDATE, DELETE and refresh statements from PrimaryTableName and
// IdColumns (every value a bound parameter), runs every kv operation through its own
// TkvDataSetTool (Boolean results, the error policy with option letters), takes part in the
// cache policy of kvQueryCache.h, and re-queries keeping the cursor on the right row.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Containers.h"
#include "data/DefFields.h"
#include "data/kvBitSet.h"
#include "data/kvDataSetTool.h"
#include "data/kvMarkListener.h"
#include "data/kvListaID.h"
#include "data/kvToolQuery.h"
#include "data/kvUpdateSQL.h"
#include "db/EventAlerterLink.h"
#include "db/IKVQuery.h"
#include "db/SelectSql.h"

namespace kv {

class TkvDatabase;
class TkvTransaction;
class TkvQuery;

enum TqueryType { qtBrowse, qtEdit };

// Framework-wide: ReQuery refreshes instead of closing and opening again (false; nothing in
// the framework sets it).
extern bool ReQueryByRefresh;

// The key or action that caused a re-query.
enum Tklawisz {
    F0, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    CtrlF1, CtrlF2, CtrlF3, CtrlF4, CtrlF5, CtrlF6, CtrlF7, CtrlF8, CtrlF9, CtrlF10, CtrlF11, CtrlF12,
    CtrlC,
    ShiftF1, ShiftF2, ShiftF3, ShiftF4, ShiftF5, ShiftF6, ShiftF7, ShiftF8, ShiftF9, ShiftF10, ShiftF11, ShiftF12,
    AltF1, AltF2, AltF3, AltF4, AltF5, AltF6, AltF7, AltF8, AltF9, AltF10, AltF11, AltF12,
    ShiftCtrlF2, ShiftCtrlF3, ShiftCtrlF5, ShiftCtrlF7, ShiftCtrlF8, ShiftCtrlE,
    CtrlK, CtrlB, CtrlUp, CtrlDown, CtrlZ, CtrlA,
};

enum TSelectFromListType {
    sftCancel, sftOneSelected, sftMarked, sftAll, sftUserDef,
    sftUserDef1, sftUserDef2, sftUserDef3, sftUserDef4, sftUserDef5, sftUserDef6, sftUserDef7, sftUserDef8, sftUserDef9,
};

using TOnReQuery = std::function<void(TkvQuery& sender, Tklawisz kl, const platform::TVariant& IdValue,
                                      const std::string& param, bool& AContinueReQuery)>;
using TOnSetSort = std::function<void(TkvQuery& sender, std::string& ASqlOrderBy, std::string& ASqlOrderType,
                                      bool& AContinueSetSort)>;
using TOnFormatFldValue = std::function<std::string(platform::TField& aF, const std::string& aId)>;
using TOnExepHandlParamsJSON = std::function<std::string()>;
using TNotifyEvent = std::function<void(TkvQuery& sender)>;

// Whether a key list is sorted ascending (PobierzListeID...).
enum TSortuj : bool { sortNie = false, sortTak = true };

// An object told that a cached query opened again (RegisterAbs).
class IQueryReopened {
public:
    virtual void QueryReopened(TkvQuery& query) = 0;

protected:
    ~IQueryReopened() = default;
};

// Whether the update holder's statements are generated, the one-row select set, the refresh
// statement generated (CreateEditable).
enum TWithUpdate : bool { wuNo = false, wuYes = true };
enum TWithSelectRow : bool { wsNo = false, wsYes = true };
enum TWithRefresh : bool { wrNo = false, wrYes = true };

class TkvQuery : public TpFIBDataSet, public IkvToolQuery, public IkvEventQuery, public IKVQuery {
public:
    PLATFORM_COMPONENT_CLASS(TkvQuery, TpFIBDataSet)

    // ---- construction (Create): a browse query on DefaultDatabase / DefaultTransaction,
    // fetching 1000 rows a block.
    explicit TkvQuery(platform::TComponent* owner = nullptr);
    ~TkvQuery() override;

    [[nodiscard]] static std::unique_ptr<TkvQuery> Create(platform::TComponent* owner = nullptr);
    [[nodiscard]] static std::unique_ptr<TkvQuery> CreateIgnoreCache(platform::TComponent* owner = nullptr);
    // qtEdit, 10 rows a block; attached to EditTransaction (and its main database) when
    // given; then the generated statements asked for, in this order.
    [[nodiscard]] static std::unique_ptr<TkvQuery> CreateEditable(platform::TComponent* owner,
                                                                  TkvTransaction* EditTransaction,
                                                                  TWithUpdate WithUpDate, TWithSelectRow WithSelectRow,
                                                                  TWithRefresh WithRefresh);
    [[nodiscard]] static std::unique_ptr<TkvQuery> CreateEditableExt(platform::TComponent* owner,
                                                                     TkvTransaction* EditTransaction,
                                                                     const std::string& aIdColumn,
                                                                     const std::string& aTableName,
                                                                     TWithUpdate WithUpDate, TWithSelectRow WithSelectRow,
                                                                     TWithRefresh WithRefresh);
    // CreateEditable on DefaultTransaction with the update statements and the one-row select.
    [[nodiscard]] static std::unique_ptr<TkvQuery> CreateQuery(platform::TComponent* owner = nullptr);
    // A cached query of table aPrimaryTableName (set first: the checks need it), on ADatabase
    // when given. With an event name: a table outside ARRAY_CACHE_QUERY is a programming error
    // (except on SecondaryDatabase); in mode 1 the query registers under the name with the
    // database's event alerter (a database without one is a programming error).
    [[nodiscard]] static std::unique_ptr<TkvQuery> CreateCache(platform::TComponent* owner,
                                                               const std::string& aPrimaryTableName,
                                                               const std::string& aEventName,
                                                               TkvDatabase* ADatabase = nullptr);
    // Nothing for a missing query; else kvClose when open, kvUnPrepare when prepared, freed.
    static void CloseFree(std::unique_ptr<TkvQuery>& query);

    // ---- statement parts (each setter stores and rebuilds)
    const std::string& SqlSelect() const { return parts_.select; }
    void SetSqlSelect(const std::string& value) { SetPart(parts_.select, value); }
    const std::string& SqlFrom() const { return parts_.from; }
    void SetSqlFrom(const std::string& value) { SetPart(parts_.from, value); }
    const std::string& SqlWhereProg() const { return where_.prog; }
    void SetSqlWhereProg(const std::string& value) { SetPart(where_.prog, value); }
    const std::string& SqlWhereProg2() const { return where_.prog2; }
    void SetSqlWhereProg2(const std::string& value) { SetPart(where_.prog2, value); }
    const std::string& SqlWhereProg3() const { return where_.prog3; }
    void SetSqlWhereProg3(const std::string& value) { SetPart(where_.prog3, value); }
    const std::string& SqlWhereMscWystDok() const { return where_.mscWystDok; }
    void SetSqlWhereMscWystDok(const std::string& value) { SetPart(where_.mscWystDok, value); }
    const std::string& SqlWhereSearch() const { return where_.search; }
    void SetSqlWhereSearch(const std::string& value) { SetPart(where_.search, value); }
    const std::string& SqlWhereJoinMaker() const { return where_.joinMaker; }
    void SetSqlWhereJoinMaker(const std::string& value) { SetPart(where_.joinMaker, value); }
    const std::string& SqlWhereProgColActive() const { return where_.progColActive; }
    void SetSqlWhereProgColActive(const std::string& value) { SetPart(where_.progColActive, value); }
    const std::string& SqlWhereUser() const { return where_.user; }
    void SetSqlWhereUser(const std::string& value) { SetPart(where_.user, value); }
    const std::string& SqlWhereFilter() const { return where_.filter; }
    void SetSqlWhereFilter(const std::string& value) { SetPart(where_.filter, value); }
    std::string SqlOrderBy() const override { return parts_.orderBy; }
    void SetSqlOrderBy(const std::string& value) { SetPart(parts_.orderBy, value); }
    const std::string& SqlOrderType() const { return parts_.orderType; }
    void SetSqlOrderType(const std::string& value) { SetPart(parts_.orderType, value); }
    const std::string& SqlGroupBy() const { return parts_.groupBy; }
    void SetSqlGroupBy(const std::string& value) { SetPart(parts_.groupBy, value); }
    // Stored after the plan pre-processor of the query's database.
    const std::string& SqlPlan() const { return parts_.plan; }
    void SetSqlPlan(const std::string& value);
    bool SqlDistinct() const { return parts_.distinct; }
    void SetSqlDistinct(bool value);

    // The nine parts (the plan pre-processed) and one rebuild; the other WHERE parts stay.
    void SqlSet(const std::string& aSqlSelect, const std::string& aSqlFrom, const std::string& aSqlWhereProg,
                const std::string& aSqlWhereUser, const std::string& aSqlWhereFilter, const std::string& aSqlOrderBy,
                const std::string& aSqlOrderType, const std::string& aSqlGroupBy, const std::string& aSqlPlan);
    // Empties the fourteen parts; no rebuild.
    void ClearAllSqlProperty();
    void SetAllSQL(const TkvQuery& aQuery);
    void SetAllNonWhereSQL(const TkvQuery& aQuery);
    void SetAllWhereSQL(const TkvQuery& aQuery);
    void RebuildSelectSql();

    // A value bound to a ":NAME" placeholder of a part; kept over rebuilds and re-opens.
    void SetParamValue(const std::string& name, const platform::TVariant& value);

    // The SELECT as one line; with the values of its parameters as literals ("#####" for a
    // value of a sensitive field), for logs and error windows only.
    [[nodiscard]] std::string TextSQL();
    [[nodiscard]] std::string TextSQLP();
    [[nodiscard]] bool IsFieldSorted(const std::string& AFieldName) const;
    [[nodiscard]] std::string GetSqlInsertFromSelect(const std::string& APolaDoZmiany, const std::string& AWhere);

    // ---- sorting: the items are checked first (fields of the query, ASC/DESC/empty), anything
    // else is refused with a message and nothing changes.
    void SetSort(const std::string& ASqlOrderBy, const std::string& ASqlOrderType);

    // ---- generated statements
    void CreateUpdateSql();
    void CreateUpdateSql(const std::string& APrimaryTableName, const std::string& AIdColumns,
                         const std::string& ADataColumns);
    void CreateRefreshSql();
    void CreateRefreshSql(const std::string& APrimaryTableName, const std::string& AIdColumns,
                          const std::string& ADataColumns);
    void SetSelectRowSql();
    void PrepareForBookmark();
    // The holder with the query's four texts copied into it (null when there is none).
    TkvUpdateSQL* UpdateObject();
    void SetUpdateObject(TkvUpdateSQL* holder);
    TkvUpdateSQL* StUpdateObject() { return UpdateObject(); }
    void SetStUpdateObject(TkvUpdateSQL* holder) { SetUpdateObject(holder); }

    // ---- kv operations
    virtual bool kvOpen(const std::string& param = {});
    bool kvPrepare(const std::string& param = {});
    bool kvUnPrepare(const std::string& param = {});
    virtual bool kvClose(const std::string& param = {});
    bool kvFirst(const std::string& param = {});
    bool kvLast(const std::string& param = {});
    bool kvNext(const std::string& param = {});
    bool kvPrior(const std::string& param = {});
    bool kvLocate(const std::string& KeyFields, const platform::TVariant& KeyValues, platform::TLocateOptions Options,
                  const std::string& param = {});
    bool kvLocateNext(const std::string& KeyFields, const platform::TVariant& KeyValues,
                      platform::TLocateOptions Options, const std::string& param = {});
    bool kvInsert(const std::string& param = {});
    bool kvAppend(const std::string& param = {});
    virtual bool kvAppendNextRow(const std::string& param = {});
    bool kvEdit(const std::string& param = {});
    bool kvEditIfNeed(const std::string& param = {});
    virtual bool kvPost(const std::string& param = {});
    bool kvPostIfNeed(const std::string& param = {});
    bool kvCancel(const std::string& param = {});
    bool kvCancelIfNeed(const std::string& param = {});
    bool kvDelete(const std::string& param = {});
    bool kvApplyUpdates(const std::string& param = {});
    bool kvCancelUpdates(const std::string& param = {});
    bool kvLockRow(const std::string& param, TkvLockLoop pentla, const std::string& komunikat = {});
    void kvRefresh(const std::string& param = {});
    void ReQuery(Tklawisz kl, const platform::TVariant& IdValue, const std::string& param = {});
    int kvRecordCount(const std::string& param = {});

    // ---- keys and fields
    platform::TVariant IdValue() override;
    std::int32_t GetNextIdValue(const std::string& param = {});
    platform::TField* AddField(const PdefPola& fd, const std::string& SqlAlias);
    platform::TField* AddField(int TableDefId, const std::string& FieldName, const std::string& SqlAlias);
    void AddFields(int TableDefId, const std::string& FieldNames, const std::string& SqlAlias);
    platform::TField* LastField() const;
    std::string GetDataFieldsPub(bool AWithMemo) { return GetDataFields(AWithMemo); }
    void RegisterAbs(IQueryReopened* Sender);
    void UnRegisterAbs(IQueryReopened* Sender);

    // ---- row state
    bool IsEmpty();
    bool kvIsEmpty();
    bool IsOneRecord();
    int RecNo_KvFixed() const;
    int kvRecordIndex() const { return CurrentStoreIndex(); }
    void CurrentRecordToActiveRecord() {}

    // ---- cache
    void CheckCache();
    virtual void MarkTableChanged();
    bool CacheAble() const { return fCacheAble; }

    // ---- JSON of at most aRowsCount rows, sensitive values "#####"; "" for a missing dataset.
    [[nodiscard]] static std::string kvDataSetToJSON(platform::TDataSet* aDataSet, unsigned aRowsCount);

    // ---- properties
    TqueryType QueryType() const { return FqueryType; }
    std::string IdColumns() const override { return FIdColumns; }
    void SetIdColumns(const std::string& value) { FIdColumns = value; }
    std::string PrimaryTableName() const override { return FPrimaryTableName; }
    void SetPrimaryTableName(const std::string& value) { FPrimaryTableName = value; }
    bool CheckSortOnOpen() const override { return FCheckSortOnOpen; }
    void SetCheckSortOnOpen(bool value) { FCheckSortOnOpen = value; }
    const std::string& MemoFieldsStr() const { return FMemoFieldsStr; }
    void SetMemoFieldsStr(const std::string& value) { FMemoFieldsStr = value; }
    std::string DeleteStr() const { return tool_->deleteStr(); }
    void SetDeleteStr(const std::string& value) { tool_->SetdeleteStr(value); }
    const std::string& LastErrorStr() const { return tool_->GetLastErrorStr(); }
    bool EditInsertState() const override { return State() == platform::dsEdit || State() == platform::dsInsert; }
    platform::TDataSetState BeforePostState() const { return FBeforePostState; }
    // IdColumnsPrefix: the table alias (or a ";"-list, one per key column) of the key in the
    // single-row refresh statement of a null-updatable query.
    std::string ColumnToFiltr, ColumnShowEdWindowOpen, IdColumnsPrefix;
    bool WithoutKeyFields = false;
    bool NullUpdatableQuery() const { return FNullUpdatableQuery; }
    TkvDataSetTool& DataSetTool() { return *tool_; }

    // Marking state; shared by queries that borrow it.
    const std::shared_ptr<TkvBitSet>& MarkedRows() const { return FMarkedRows; }
    const std::shared_ptr<TkvBitSet64>& MarkedRows64() const { return FMarkedRows64; }
    const std::shared_ptr<TkvBitSetStr>& MarkedRowsStr() const { return FMarkedRowsStr; }
    void BorrowMarks(const TkvQuery& other);

    // ---- row marking (kvQueryMarks.cpp). Marks are kept by key, so re-opening and re-sorting
    // keep them; marks of rows that are gone stay (and count) until unmarked.
    // One column or a ";"-list: a string field or several columns get text keys, a TmyIF64,
    // BCD or 64-bit integer field 64-bit keys, any other field 32-bit keys. An empty name
    // takes IdColumns when it is one column.
    void PrepareMark(const std::string& aIdColumnName = {});
    void UnPrepareMark();
    [[nodiscard]] bool MarkEnabled() const { return markKind_ != TMarkKind::mkNone; }
    [[nodiscard]] const std::string& IdColumnName() const { return FIdColumnName; }
    // The current row (nothing without marking or without a current row); each change is told
    // to the observers with its kind.
    [[nodiscard]] bool RowMarked();
    void MarkRow();
    void UnMarkRow();
    void ReverseMarkRow();
    // Passes over every row (all fetched first), with a progress task above 100 rows; the
    // position and the controls are restored and the observers told also when a step fails,
    // whose error then reaches the caller with the marks made so far kept. True when the pass
    // ran over every row; false without marking.
    bool MarkAllRows();
    // false: empties the set at once; true: unmarks only the rows present in the query.
    bool UnMarkAllRows(bool OnlyExisting);
    bool ReverseMarkAllRows();
    [[nodiscard]] int MarkCount() const;
    [[nodiscard]] bool AnyRowMarked() const { return MarkCount() > 0; }
    // The marked rows among the query's rows; stops as soon as every mark was seen.
    [[nodiscard]] int MarkVisibleCount();
    // Every row of the query is marked (false without marks).
    [[nodiscard]] bool AllVisibleRowsMarked();
    // The marked keys in parentheses: "(0)" without marking, "()" with nothing marked. Integer
    // keys in decimal, text keys as SQL literals (every apostrophe doubled, "^" removed).
    [[nodiscard]] std::string GetMarkedRows() const;
    // For aIdColumn + " in " + the text: IN lists of at most 1,499 keys joined by
    // ") or " + aIdColumn + " in (", for every kind of key. aIdColumn must be an identifier or
    // alias.identifier (a programming error otherwise).
    [[nodiscard]] std::string GetMarkedRows(const std::string& aIdColumn) const;
    // Text keys: the aCol-th part (from 1) of every key, empty parts passed over; a part that
    // is an integer as it stands, any other as an SQL literal. Integer keys: as GetMarkedRows().
    [[nodiscard]] std::string GetMarkedRows(int aCol) const;
    // Text keys: the aCol-th part of the key at aIndex, written as above. Integer keys: as
    // GetMarkedRows().
    [[nodiscard]] std::string GetMarkedRows(int aIndex, int aCol) const;
    // Prepares marking with the source's mark column(s) and copies its marked keys.
    void CopyMarkedRows(const TkvQuery& ASourceQuery);
    // Uses aQuery's integer or 64-bit set itself (both queries own it together), with this
    // query's own fields of the same names; text keys are not shared: this query gets its own
    // set for the same columns.
    void SetMarkedFromQuery(const TkvQuery& aQuery);
    void AddOnMarkChangedToEventList(std::shared_ptr<IMarkListener> Sender);
    void RemoveOnMarkChangeFromEventList(const IMarkListener* Sender);
    void ClearOnMarkChangeEventList() { FOnMarkChangedEventList.Clear(); }
    [[nodiscard]] const TMarkListenerObList& MarkListeners() const { return FOnMarkChangedEventList; }

    // ---- values of the chosen rows (kvQueryMarkedList.cpp)
    // The texts of AFieldName over the chosen rows (the current one, the marked ones, all),
    // each text once in first-seen order, joined by ","; "" for an unknown field or another
    // choice. Position and controls are restored.
    [[nodiscard]] std::string GetMarkedRowsasString(TSelectFromListType ASelectFromListType,
                                                    const std::string& AFieldName);
    // The integer values of AFieldName over the chosen rows, repetitions kept.
    [[nodiscard]] std::vector<std::int32_t> GetMarkedRowsAsList(TSelectFromListType ASelectFromListType,
                                                                const std::string& AFieldName);

    // ---- null-updatable browse query (kvQueryNullUpdate.cpp): rows inserted, refreshed or
    // removed one by one in the client after the change was made elsewhere.
    void PrepareNullUpdatableQuery(const std::string& IdColumnName, const std::string& IdColumnsPrefix);
    [[nodiscard]] bool RowIsNullUpdatable();
    // F3/CtrlF3: a new row NewIdValue (F5 when it is listed already), F5: the current row read
    // again, F8: the current row removed; "-m" in param leaves the row set as it is.
    void ReQueryNullUpdate(Tklawisz kl, const platform::TVariant& NewIdValue, const std::string& param = {});
    // The keys of the rows refreshed or added in the client.
    [[nodiscard]] const TkvBitSet* NullUpdatableRows() const { return FNullUpdatableRows.get(); }
    [[nodiscard]] const TkvBitSet64* NullUpdatableRows64() const { return FNullUpdatableRows64.get(); }

    // ---- change tracking (kvQueryChanges.cpp): display texts of chosen fields before and
    // after an edit, and the change description built from them.
    void SledzZmiany(int AIdZmian, const std::vector<platform::TField*>& FieldToSledz, int AIdentyfyFieldCount,
                     bool aDodZawszePoF5, const std::string& AWymuszoneId_Gdzie);
    // The same, replacing the tracked fields.
    void SledzZmianyExt(int AIdZmian, const std::vector<platform::TField*>& FieldToSledz, int AIdentyfyFieldCount,
                        bool aDodZawszePoF5, const std::string& AWymuszoneId_Gdzie);
    void ZapamietajWartosciPrzedEdit();
    void ZapamietajWartosciPoEdit();
    [[nodiscard]] virtual std::string GetCiagLastZmian(Tklawisz kl, bool AZczytajZmianyTeraz);
    [[nodiscard]] bool CzyJestZmiana();
    [[nodiscard]] bool JestZmiana() const { return FZawszeJestZmianaPoF5 || FJestZmiana; }
    [[nodiscard]] bool SledzenieZmian() const { return FSledzenieZmian; }
    [[nodiscard]] int IdZmian() const { return FIdZmian; }
    [[nodiscard]] const std::string& WymuszoneId_Gdzie() const { return FWymuszoneId_Gdzie; }
    std::string CiagPrzedCiagLastZmian, CiagPoCiagLastZmian;

    // ---- events
    TOnReQuery OnReQuery;
    TOnSetSort OnSetSort;
    TOnFormatFldValue OnFormatFldValue;
    TOnExepHandlParamsJSON OnExepHandlParamsJSON;
    TNotifyEvent OnMarkCahnged, OnMarkChangedGrid;

    // ---- IkvToolQuery
    std::string ExepHandlParamsJSON() override { return OnExepHandlParamsJSON ? OnExepHandlParamsJSON() : std::string(); }
    void ClearSqlOrder() override;

    // ---- IkvEventQuery
    void CloseForEvent() override { kvClose(); }
    void CloseWhenEditEnds() override { closeWhenEditEnds_ = true; }

    // ---- IKVQuery
    void SetIInterfaceMode() { FIInterfaceMode = true; }
    int GetRefCount() const { return static_cast<int>(FRefCount.load() & 0x7fffffff); }
    IKVDatabase* getDataBase() override;
    void setDataBase(IKVDatabase* database) override;
    IKVTransaction* getTransaction() override;
    void setTransaction(IKVTransaction* transaction) override;
    // The SELECT's lines, each ended by CR LF; setSelectSQL takes them back (any line break).
    std::string getSelectSQL() override { return SelectSQL().Text(); }
    void setSelectSQL(const std::string& text) override;
    bool BOF_() override { return Bof(); }
    bool EOF_() override { return Eof(); }
    bool get_Active() override { return Active(); }
    void set_Active(bool active) override { SetActive(active); }
    bool get_IsEmpty() override { return IsEmpty(); }
    int get_RecordCount() override { return RecordCount(); }
    std::string get_Name() override { return Name(); }
    void set_Name(const std::string& name) override { SetName(name); }
    platform::TField* GetColumnField(int index) override { return Fields()[index]; }
    void FieldLoadFromStream(platform::TField& field, const std::uint8_t* bytes, std::int64_t size) override;
    void FieldSaveToStream(platform::TField& field, std::vector<std::uint8_t>& bytes, std::int64_t& size) override;
    std::string GetFieldNames_() override;
    int FieldCount_() override { return FieldCount(); }
    platform::TField* FindField_(const std::string& name) override { return FindField(name); }
    platform::TField* F(const std::string& name) override { return &FieldByName(name); }
    TKVBookmark GetBookmark_() override { return Active() ? RecNo_KvFixed() : 0; }
    void GotoBookmark_(TKVBookmark bookmark) override {
        if (Active()) SetRecNo(bookmark);
    }
    bool BookmarkValid_(TKVBookmark bookmark) override { return Active() && RecordCount() >= bookmark; }
    int CompareBookmarks_(TKVBookmark a, TKVBookmark b) override { return a - b; }
    void FreeBookmark_(TKVBookmark) override {}
    bool Locate_(const std::string& keyFields, const platform::TVariant& keyValues,
                 platform::TLocateOptions options) override {
        return Locate(keyFields, keyValues, options);
    }
    bool InheritsFrom_(const std::string& className) override { return InheritsFrom(className); }
    void Open() override { TpFIBDataSet::Open(); }
    void Prepare() override { TpFIBDataSet::Prepare(); }
    void First() override { TpFIBDataSet::First(); }
    void Last() override { TpFIBDataSet::Last(); }
    int MoveBy(int distance) override { return TpFIBDataSet::MoveBy(distance); }
    void Next() override { TpFIBDataSet::Next(); }
    void Edit() override { TpFIBDataSet::Edit(); }
    void Insert() override { TpFIBDataSet::Insert(); }
    void Delete() override { TpFIBDataSet::Delete(); }
    void Post() override { TpFIBDataSet::Post(); }
    void Refresh() override { TpFIBDataSet::Refresh(); }
    void Close() override { TpFIBDataSet::Close(); }
    int _AddRef() override;
    int _Release() override;

    // ==== key and value lists of chosen rows, lookups and row copying (kvQueryLists.cpp,
    // kvQueryLookup.cpp). The chosen rows: sftOneSelected and sftUserDef the current row,
    // sftMarked the marked rows, sftAll every row, any other choice none. The walks keep the
    // controls disabled and come back to the row they started on, also when a step fails.

    // The field of the row with key aID (the cursor moves there), or, for a key that is not
    // there, the same field of the always empty companion query, which reads as NULL.
    platform::TField* kvLookup(std::int64_t aID, platform::TField* Field);
    // An unknown field name is the dataset's error.
    platform::TField* kvLookup(std::int64_t aID, const std::string& aFieldName);

    // Keys of the chosen rows (IdValue; a query without key columns and with one field gives
    // that field's value), ascending when asked. A key outside 32 bits is a conversion error.
    [[nodiscard]] std::unique_ptr<TkvListaID> PobierzListeID(TSelectFromListType ASelectFromListType, TSortuj ASortuj);
    [[nodiscard]] std::unique_ptr<TIntegerList> PobierzListeIDInt(TSelectFromListType ASelectFromListType,
                                                                  TSortuj ASortuj);
    [[nodiscard]] std::vector<std::int32_t> PobierzListeIDGeneric(TSelectFromListType ASelectFromListType,
                                                                  TSortuj ASortuj);
    // Appends to AList (sorted as a whole when asked).
    void PobierzListeIDGeneric(TSelectFromListType ASelectFromListType, TSortuj ASortuj,
                               std::vector<std::int32_t>& AList);
    [[nodiscard]] std::string PobierzListeIDStr(TSelectFromListType ASelectFromListType, TSortuj ASortuj,
                                                const std::string& ASeparator);

    // Keys of every row, or of the rows whose field equals the value (a numeric field is true
    // above 0), in row order.
    [[nodiscard]] std::unique_ptr<TIntList> GetListAll();
    [[nodiscard]] std::unique_ptr<TIntList> GetFiltrBoolean(const std::string& aField, bool aValue);
    [[nodiscard]] std::unique_ptr<TIntList> GetFiltrInteger(const std::string& aField, std::int32_t aValue);
    // aFieldID -> the text of aFieldString over every row; the cursor ends after the last row.
    // A key met twice is the map's error (the position is restored then).
    [[nodiscard]] std::unique_ptr<TMapListGenericIS> GetMapID_String(const std::string& aFieldID,
                                                                     const std::string& aFieldString);

    // Reorders the keys of aList by the texts of the fields aFields (";"-list, joined by " "),
    // by those texts read as integers, or by the exact currency value of aField; equal values
    // keep their order, keys without a row go last. The cursor ends on the row of the list's
    // last key.
    void SortujListePoPolach(const std::string& aFields, TkvListaID& aList);
    void SortujListePoPolachInt(const std::string& aFields, TkvListaID& aList);
    void SortujListePoPoluCurr(const std::string& aField, TkvListaID& aList);

    // The field whose SQL name (alias.column, the definition's statement, else origin or name)
    // is SqlName, ignoring case; a name without "." also matches a plain field name.
    [[nodiscard]] platform::TField* FindFieldFromSqlName(const std::string& SqlName) const;
    // Field by field from a query of the same class ("Niezgodność typów." otherwise).
    void AssignFieldValues(TkvQuery& QSource);
    // The values of equally named parameters of QSource.
    void AssignParamValues(TkvQuery& QSource);
    // Copies the stored row AId_Source of PrimaryTableName, read by a query of class
    // AQueryClassName, into the current row, but the key, read-only fields, fields that are
    // not data fields and the fields named in APominPola (ignoring case). True when this query
    // has fields.
    bool KopiujPolaObiektuTabeli(const std::string& AQueryClassName, std::int32_t AId_Source,
                                 const std::vector<std::string>& APominPola, TkvTransaction* ATransBrowse);

protected:
    void DoAfterOpen() override;
    void DoOnNewRecord() override;
    void SetFieldData(platform::TField& field, const platform::TVariant& value) override;
    // ";"-joined names of the fields that are neither calculated nor read-only, memo fields
    // only when asked.
    virtual std::string GetDataFields(bool AWithMemo);

private:
    void SetPart(std::string& part, const std::string& value);
    // The transaction for an operation; a programming error naming the operation without one.
    void CheckTransaction(const std::string& operation);
    void StartTransactionIfNeeded();
    void RestoreBoundValues();
    void ReopenForRequery(const std::string& param);
    // The row of `key`: first at the record number `hintRecNo` (0: none), else searched.
    bool LocateKey(const platform::TVariant& key, int hintRecNo);
    void RegisterWithEventAlerter(const std::string& aEventName);
    // The order-by items and type as they may be run, or a text saying what is wrong.
    std::string CheckSort(const std::string& orderBy, const std::string& orderType) const;

    // ---- marking
    enum class TMarkKind { mkNone, mkInt, mkInt64, mkStr };
    enum class TMarkOp { moMark, moUnMark, moReverse };
    // The field of a 32-bit or 64-bit mark column (null for text keys or a closed query);
    // text keys: the set's field list bound to this query's current fields.
    platform::TField* BindMarkFields();
    void ApplyMark(TMarkOp op, platform::TField* keyField);
    [[nodiscard]] bool IsRowMarked(platform::TField* keyField) const;
    void RowOperation(TMarkOp op, TMarkChangeKind kind);
    bool MarkPass(TMarkOp op, TMarkChangeKind kind, const std::string& caption);
    // Tells every observer, in order, even when one of them fails; then the first failure
    // goes on.
    void NotifyMarkChanged(TMarkChangeKind kind);
    // Visits every marked row from the first, the cursor on it; position and controls kept.
    // The marked rows of PobierzListeID.
    void MarkedIdList(const std::function<void()>& takeRow);

    TMarkKind markKind_ = TMarkKind::mkNone;
    std::string FIdColumnName;
    TMarkListenerObList FOnMarkChangedEventList;

    // ---- null-updatable query
    void ClearNullUpdatableRows();
    [[nodiscard]] std::int64_t NullUpdatableKey(const platform::TVariant& value) const;
    void AddNullUpdatableKey(const platform::TVariant& value);
    void RebuildNullUpdateRefresh(const platform::TVariant& NewIdValue);
    std::string FNullUpdatableColumn;
    bool FNullUpdatable64 = false;
    std::unique_ptr<TkvBitSet> FNullUpdatableRows;
    std::unique_ptr<TkvBitSet64> FNullUpdatableRows64;

    // ---- change tracking
    void SnapshotTracked(std::vector<std::string>& values) const;
    // The tracked field at i of this query's current fields (null when it is gone).
    [[nodiscard]] platform::TField* TrackedField(std::size_t i) const;
    bool FSledzenieZmian = false;
    int FIdZmian = 0;
    std::string FWymuszoneId_Gdzie;
    int FIdentyfyFieldCount = 0;
    std::vector<std::string> FFieldToSledz;  // by name: fields come and go with opening
    std::vector<std::string> FSledzBeforeValues, FSledzAfterValues;
    bool FZawszeJestZmianaPoF5 = false;

    TqueryType FqueryType = qtBrowse;
    std::unique_ptr<TkvDataSetTool> tool_;
    TkvUpdateSQL* FupdateSql = nullptr;  // a component owned by the query
    std::shared_ptr<TkvBitSet> FMarkedRows;
    std::shared_ptr<TkvBitSet64> FMarkedRows64;
    std::shared_ptr<TkvBitSetStr> FMarkedRowsStr;
    bool fOutsideMark = false;

    TSelectParts parts_;
    TWhereParts where_;
    std::string FIdColumns;
    std::string FPrimaryTableName;
    std::string FMemoFieldsStr;
    platform::TDataSetState FBeforePostState = platform::dsInactive;
    bool FNullUpdatableQuery = false;
    bool FCheckSortOnOpen = false;
    bool FJestZmiana = false;
    bool fCacheAble = false;
    bool fInternalSqlChange = false;
    bool closeWhenEditEnds_ = false;
    std::uint64_t cacheReadCount_ = 0;  // the table's change count at the last read
    std::chrono::steady_clock::time_point fLastTimeRead{};
    std::vector<IQueryReopened*> FListaDoOdsw;
    IkvEventAlerterQuery* eventAlerter_ = nullptr;  // registered with, not owned
    // Values bound to the parts' placeholders, by name.
    std::vector<std::pair<std::string, platform::TVariant>> boundValues_;

    bool FIInterfaceMode = false;
    std::atomic<std::uint32_t> FRefCount{0};

    // ==== key and value lists (kvQueryLists.cpp, kvQueryLookup.cpp)
    // Calls AddCurrentRow on each chosen row; the caller keeps the controls and the position.
    void ForChosenRows(TSelectFromListType ASelectFromListType, const std::function<void()>& AddCurrentRow);
    // The always empty companion of kvLookup, created once, owned as a child component.
    TkvQuery* fEmptyQuery = nullptr;
};

}  // namespace kv
