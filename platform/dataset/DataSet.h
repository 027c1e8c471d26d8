#pragma once
// The dataset: a cursor over the rows of a record store, with fields, states,
// navigation, bookmarks, searching, editing through an edit buffer, cached
// updates, filtering and observer notifications. It has no data source of its
// own: subclasses fill the store (the memory dataset from code, the database
// layer from a server cursor, block by block through FetchMore) and may run their
// own statements around posting and deleting (InternalPost, InternalDelete,
// ApplyRecordUpdate).
//
// Positions: RecNo is 1-based over the visible (loaded and, when filtered,
// accepted) rows. Bookmarks name a row by its store id and survive inserts,
// deletes and sorting. RecordCount counts the rows loaded so far.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dataset/Component.h"
#include "platform/dataset/DbErrors.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FieldDefs.h"
#include "platform/dataset/FilterExpr.h"
#include "platform/dataset/RecordStore.h"
#include "platform/dataset/Variant.h"

namespace platform {

enum TDataSetState {
    dsInactive,
    dsBrowse,
    dsEdit,
    dsInsert,
    dsSetKey,
    dsCalcFields,
    dsFilter,
    dsNewValue,
    dsOldValue,
    dsCurValue,
    dsBlockRead,
    dsInternalCalc,
    dsOpening,
};

enum TDataEvent {
    deFieldChange,    // a field's value changed (the field is passed)
    deRecordChange,   // the current record's values changed (edit started)
    deDataSetChange,  // rows or their order changed; controls re-read everything
    deDataSetScroll,  // the current record moved
    deLayoutChange,   // fields were added, removed or moved
    deUpdateState,    // the state changed
    deFocusControl,   // a control should take the focus for the field passed
};

enum TLocateOption : unsigned { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = unsigned;

enum TFilterOption : unsigned { foCaseInsensitive = 1 };
using TFilterOptions = unsigned;

// A row remembered by id; `hint` is where it was, to find it fast again.
struct TBookmark {
    std::uint32_t id = 0;
    int hint = -1;
    bool Valid() const { return id != 0; }
};

// "A; B;C" -> {"A", "B", "C"} (blanks trimmed, empty names dropped).
std::vector<std::string> SplitFieldNames(std::string_view names);

// The dataset's fields in order; it does not own them.
class TFields {
public:
    int Count() const { return static_cast<int>(list_.size()); }
    TField* operator[](int index) const;  // EListError when out of range
    TField* FindField(std::string_view name) const;  // case-insensitive, nullptr when absent
    TField& FieldByName(std::string_view name) const;  // EDatabaseError "Field '%s' not found"
    int IndexOf(const TField* field) const;
    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

private:
    friend class TDataSet;
    std::vector<TField*> list_;
};

class DataListenerList;

// A data listener's registration: while the handle lives the listener hears the
// dataset's notices; destroying or resetting the handle removes it, at once, also in
// the middle of a notice (a listener removed by another one is not called for the
// notice under way). So a listener never outlives what it captures when its handle
// lives beside that. The handle may outlive its dataset; it then does nothing.
class [[nodiscard]] TDataListenerHandle {
public:
    TDataListenerHandle() = default;
    ~TDataListenerHandle() { Reset(); }
    TDataListenerHandle(TDataListenerHandle&& other) noexcept;
    TDataListenerHandle& operator=(TDataListenerHandle&& other) noexcept;
    TDataListenerHandle(const TDataListenerHandle&) = delete;
    TDataListenerHandle& operator=(const TDataListenerHandle&) = delete;

    // Removes the listener now (nothing when it is gone already).
    void Reset() noexcept;
    // The listener is registered with a living dataset.
    bool Registered() const;

private:
    friend class TDataSet;
    TDataListenerHandle(std::weak_ptr<DataListenerList> list, int id) : list_(std::move(list)), id_(id) {}

    std::weak_ptr<DataListenerList> list_;
    int id_ = 0;
};

class TDataSet : public TComponent {
public:
    PLATFORM_COMPONENT_CLASS(TDataSet, TComponent)

    explicit TDataSet(TComponent* owner = nullptr);
    // Closes without hooks and without InternalClose of subclasses (they are gone
    // by then): a subclass with a source to release closes in its own destructor.
    ~TDataSet() override;

    // ---- structure
    TFieldDefs& FieldDefs() { return fieldDefs_; }
    const TFieldDefs& FieldDefs() const { return fieldDefs_; }
    const TFields& Fields() const { return fields_; }
    int FieldCount() const { return fields_.Count(); }
    TField* FindField(std::string_view name) const { return fields_.FindField(name); }
    TField& FieldByName(std::string_view name) const { return fields_.FieldByName(name); }
    std::vector<std::string> FieldNames() const;

    // ---- opening and closing
    // Opens through OpenDataSet, the one open path of the class (SetActive(true) too).
    void Open();
    void Close();
    bool Active() const { return state_ != dsInactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    TDataSetState State() const { return state_; }
    void CheckActive() const;    // EDatabaseError when closed
    void CheckInactive() const;  // EDatabaseError when open

    // ---- navigation
    void First();
    void Last();  // fetches every row
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    // Moves up to `distance` rows (negative: backwards); returns the rows moved.
    // Hitting an end sets Eof / Bof.
    int MoveBy(int distance);
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }
    int RecNo() const;  // 0 when empty, -1 while inserting
    // Moves as MoveBy(recNo - RecNo()).
    void SetRecNo(int recNo);
    int RecordCount() const;
    bool IsEmpty() const;

    // ---- bookmarks
    TBookmark GetBookmark() const;
    void GotoBookmark(const TBookmark& bookmark);  // EDatabaseError "Record not found"
    bool BookmarkValid(const TBookmark& bookmark) const;
    // <0, 0, >0 by position; an invalid bookmark comes first.
    int CompareBookmarks(const TBookmark& a, const TBookmark& b) const;
    void FreeBookmark(TBookmark& bookmark) { bookmark = {}; }

    // ---- searching. keyFields: names joined by ';'; keyValues: one value, or an
    // array with one value per field. Fetches every row first.
    bool Locate(std::string_view keyFields, const TVariant& keyValues, TLocateOptions options = 0);
    // Locate that searches from row `startRecNo` (1-based) forwards or backwards.
    bool LocateFrom(std::string_view keyFields, const TVariant& keyValues, TLocateOptions options,
                    int startRecNo, bool forward = true);
    // The result field's value (an array for several ';'-joined names) of the
    // first row whose keys equal the values; Null when none. The cursor stays.
    TVariant Lookup(std::string_view keyFields, const TVariant& keyValues, std::string_view resultFields);

    // ---- editing
    void Edit();    // on an empty dataset: Insert
    void Insert();  // a new row before the current one
    void Append();  // a new row at the end
    void Post();
    void Cancel();
    void Delete();  // while inserting: Cancel
    // Posts a modified edit, cancels an unmodified one.
    void CheckBrowseMode();
    void AppendRecord(std::initializer_list<TVariant> values);
    void InsertRecord(std::initializer_list<TVariant> values);
    void ClearFields();
    bool Modified() const { return modified_; }
    bool ReadOnly = false;
    virtual bool CanModify() const { return !ReadOnly; }
    // Post checks required fields (CheckRequiredFields) when set; a subclass that
    // checks them itself, at a moment of its own choosing, clears it.
    bool CheckRequired = true;
    // Raises "Field '%s' must have a value" for the first required, writable data
    // field that is NULL (after asking the controls to focus it).
    virtual void CheckRequiredFields();
    void Refresh();
    // Re-reads positions after the rows changed under the cursor.
    virtual void Resync();

    // ---- cached updates: changes stay in the dataset until ApplyUpdates
    bool CachedUpdates() const { return cachedUpdates_; }
    // Switching off forgets the pending changes (rows keep their current values).
    void SetCachedUpdates(bool on);
    bool UpdatesPending() const { return !journal_.empty(); }
    int ChangeCount() const { return static_cast<int>(journal_.size()); }
    TUpdateStatus UpdateStatus() const;
    // Hands every change, oldest first, to ApplyRecordUpdate; an exception leaves
    // that change and the later ones pending and propagates.
    void ApplyUpdates();
    void CommitUpdates();  // forgets the changes as applied
    void CancelUpdates();  // restores every row as it was

    // ---- fetching
    int FetchBlockSize = 50;  // rows per FetchMore while navigating
    int RecsSkip = 0;         // rows the source skips; FetchMore implementations honour it
    int RecsMax = -1;         // most rows loaded (FetchMore is asked for no more); -1: all
    void FetchAll();
    // Asks the source for one more block (when it has rows left); the cursor stays.
    void FetchNextBlock();
    bool AllFetched() const { return allFetched_; }

    // ---- filtering (FilterExpr.h for the text)
    const std::string& Filter() const { return filterText_; }
    void SetFilter(std::string text);
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool on);
    TFilterOptions FilterOptions() const { return filterOptions_; }
    void SetFilterOptions(TFilterOptions options);
    std::function<bool(TDataSet&)> OnFilterRecord;

    // ---- observers
    void DisableControls();
    // When the count returns to 0: a state notice when the state changed meanwhile,
    // then one data-set-changed notice (when open).
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }
    using DataListener = std::function<void(TDataEvent event, TField* field)>;
    // Registers a listener for as long as the returned handle lives. Listeners hear
    // the notices in the order they were added; one added during a notice hears the
    // next one.
    [[nodiscard]] TDataListenerHandle AddDataListener(DataListener listener);

    // ---- hooks (an exception, EAbort included, stops the operation)
    using Hook = std::function<void(TDataSet&)>;
    Hook BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Hook BeforeInsert, AfterInsert, BeforeEdit, AfterEdit, BeforePost, AfterPost;
    Hook BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
    Hook BeforeScroll, AfterScroll, BeforeRefresh, AfterRefresh;
    Hook OnNewRecord, OnCalcFields;

    // ---- field support
    // Stores a field's value in the record being edited (or the calculated values):
    // checks the state and ReadOnly, runs OnValidate (undoing on an exception),
    // then OnChange and the field-change notice.
    virtual void SetFieldData(TField& field, const TVariant& value);
    // The field's value before the current change: the stored row while editing,
    // Null while inserting, the original of a row changed in cached mode, else the
    // current value.
    virtual TVariant GetOldValue(const TField& field);
    // The record a field reads from; `prepare` runs the read hook first.
    RowView FieldRow(const TField& field, bool prepare = true);

protected:
    // The open path: the base loads the rows (OpenRows). A subclass that must do more first
    // (a query substituting its text, or running a statement that returns no rows) overrides
    // it, so that every caller of Open, through the base class too, takes its path.
    virtual void OpenDataSet() { OpenRows(); }
    // Describes the fields, starts the source and loads the first rows; hooks and notices.
    void OpenRows();

    // ---- hook methods (each calls its std::function)
    virtual void DoBeforeOpen();
    virtual void DoAfterOpen();
    virtual void DoBeforeClose();
    virtual void DoAfterClose();
    virtual void DoBeforeInsert();
    virtual void DoAfterInsert();
    virtual void DoBeforeEdit();
    virtual void DoAfterEdit();
    virtual void DoBeforePost();
    virtual void DoAfterPost();
    virtual void DoBeforeCancel();
    virtual void DoAfterCancel();
    virtual void DoBeforeDelete();
    virtual void DoAfterDelete();
    virtual void DoBeforeScroll();
    virtual void DoAfterScroll();
    virtual void DoOnNewRecord();
    virtual void DoOnCalcFields();

    // ---- the source of rows
    // Fills FieldDefs when the source describes its columns (base: nothing).
    virtual void InternalInitFieldDefs() {}
    // After the store exists: start the source (base: nothing).
    virtual void InternalOpen() {}
    virtual void InternalClose() {}
    // Appends up to `count` rows to the store; fewer than asked means the source
    // is exhausted. Base: none.
    virtual int FetchMore(int count);
    virtual void InternalRefresh() {}
    // Called before a field's value is read (fetching missing BLOBs, for one).
    virtual void PrepareFieldRead(const TField&) {}
    // The field object for a definition (default classes: CreateDefaultField).
    virtual TField* CreateFieldForDef(const TFieldDef& def);
    // Where a row posted at store index `index` belongs; returns its new index
    // (a sorted dataset moves it). Base: stays.
    virtual int PlaceRow(int index) { return index; }

    // ---- editing steps
    virtual void InternalEdit() {}
    // Writes the edit buffer into the store (edit: replaces the row; insert: adds
    // it). A database layer runs its statement first, then calls this.
    virtual void InternalPost();
    virtual void InternalCancel() {}
    // Removes the current row from the store (in cached mode it is remembered).
    virtual void InternalDelete();
    // Writes one cached change to its destination; the row is readable through
    // the fields and its original through OldValue. Base: nothing.
    virtual void ApplyRecordUpdate(TUpdateStatus kind);

    // ---- for subclasses
    RecordStore* Store() const { return store_.get(); }
    // Store index of the current row, -1 when there is none.
    int CurrentStoreIndex() const;
    // Rows appended to the store outside FetchMore become visible.
    void RowsAppended();
    void SetAllFetched(bool fetched) { allFetched_ = fetched; }
    void DataEvent(TDataEvent event, TField* field = nullptr);
    void SetState(TDataSetState state);
    void CalculateFields();
    // Rebuilds the visible rows (after sorting or a filter change). The cursor goes
    // to the row `keepId` when it is visible, else stays at its position (clamped).
    void RebuildView(std::uint32_t keepId);
    // Id of the current row, 0 when there is none.
    std::uint32_t CurrentId() const;
    // Contents of a BLOB column of a stored row; also fills the edit buffer when
    // that row is being edited and the buffer lacks them.
    void StoreBlobData(int storeIndex, int col, const void* data, std::size_t len);
    // Writes a value into the record being edited without checks, validation or
    // notices (for copying rows in); the field must be a data field.
    void WriteBuffer(const TField& field, const TVariant& value);
    // Removes every row and every pending change.
    void ClearRows();

private:
    friend class TField;
    void PostValues(std::initializer_list<TVariant> values);

    struct JournalEntry {
        std::uint32_t id;
        TUpdateStatus kind;
        std::unique_ptr<RowBuffer> original;  // modified and deleted rows
        int position = 0;                     // store index when deleted
    };

    void AddField(TField* field);
    void RemoveField(TField* field);
    void MoveField(TField* field, int index);
    void CreateFields();
    void BindFields();
    void DestroyDefaultFields();

    int VisibleCount() const;
    int StoreIndexOf(int pos) const { return viewActive_ ? view_[static_cast<std::size_t>(pos)] : pos; }
    int VisibleIndexOfStore(int storeIndex) const;  // first visible row at or after it
    int FindVisibleById(std::uint32_t id, int hint) const;
    bool EnsureLoaded(int pos);  // fetches until pos is loaded; false when it cannot be
    void FetchBlock();
    void ExtendView();
    bool Accepts(RowView row);
    void BuildFilter();
    void Scrolled();
    void StartInsert(bool append);
    void Reposition(std::uint32_t id, int fallbackStoreIndex);
    void CloseQuietly();

    struct LocateKeys;
    LocateKeys ParseKeys(std::string_view keyFields, const TVariant& keyValues) const;
    TVariant ValueAt(const TField& field, int pos);
    // Visible position of the first match from `start` in the given direction, -1 when none.
    int FindRow(const LocateKeys& keys, TLocateOptions options, int start = 0, bool forward = true);

    JournalEntry* FindEntry(std::uint32_t id);
    void RecordChange(TUpdateStatus kind, int storeIndex);

    TFieldDefs fieldDefs_;
    TFields fields_;
    std::vector<TField*> calcFields_;
    bool defaultFields_ = false;

    std::unique_ptr<RecordStore> store_;
    std::unique_ptr<RowLayout> calcLayout_;
    std::unique_ptr<RowBuffer> calcBuffer_, editBuffer_;
    bool calcValid_ = false;

    TDataSetState state_ = dsInactive;
    TDataSetState recordState_ = dsInactive;  // browse, edit or insert under a temporary state
    int cur_ = -1;  // visible position
    bool bof_ = true, eof_ = true;
    bool modified_ = false;
    int insertPos_ = 0;  // store index the new row goes to
    bool allFetched_ = true;
    RowView overrideRow_, overrideOld_;  // a row under apply or filter evaluation
    bool overrideActive_ = false;

    bool cachedUpdates_ = false;
    std::vector<JournalEntry> journal_;

    std::string filterText_;
    bool filtered_ = false;
    TFilterOptions filterOptions_ = 0;
    FilterExpression filter_;
    bool viewActive_ = false;
    std::vector<int> view_;
    int viewScanned_ = 0;

    int disableCount_ = 0;
    TDataSetState disableState_ = dsInactive;
    std::shared_ptr<DataListenerList> listeners_;
};

}  // namespace platform
