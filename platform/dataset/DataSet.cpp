// Dataset basics: fields, opening and closing, notifications, field values.

#include "platform/dataset/DataSet.h"

#include <algorithm>
#include <utility>

#include "platform/core/Exceptions.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/TextCase.h"
#include "platform/dataset/Cells.h"
#include "platform/dataset/Fields.h"

namespace platform {

// ---- field list ----------------------------------------------------------------

TField* TFields::operator[](int index) const {
    if (index < 0 || index >= Count()) throw EListError::OutOfBounds(index);
    return list_[static_cast<std::size_t>(index)];
}

TField* TFields::FindField(std::string_view name) const {
    for (TField* f : list_)
        if (AnsiSameText(f->FieldName(), name)) return f;
    return nullptr;
}

TField& TFields::FieldByName(std::string_view name) const {
    TField* f = FindField(name);
    if (!f) DatabaseError(dsmsg::FieldNotFound, {name});
    return *f;
}

int TFields::IndexOf(const TField* field) const {
    const auto it = std::find(list_.begin(), list_.end(), field);
    return it == list_.end() ? -1 : static_cast<int>(it - list_.begin());
}

// ---- listeners ---------------------------------------------------------------------

// The listeners of one dataset. Entries are shared with a notice under way, so a
// listener removed meanwhile is skipped, and one that removes itself stays alive
// until its call returns.
class DataListenerList {
public:
    struct Entry {
        int id;
        TDataSet::DataListener listener;
        bool removed = false;
    };

    int Add(TDataSet::DataListener listener) {
        const int id = nextId_++;
        entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(listener)}));
        return id;
    }

    void Remove(int id) {
        const auto it = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
        if (it == entries_.end()) return;
        (*it)->removed = true;
        entries_.erase(it);
    }

    void Clear() {
        for (const auto& e : entries_) e->removed = true;
        entries_.clear();
    }

    void Notify(TDataEvent event, TField* field) const {
        if (entries_.empty()) return;
        const auto heard = entries_;  // the list as it was when the notice began
        for (const auto& e : heard)
            if (!e->removed) e->listener(event, field);
    }

    bool Contains(int id) const {
        return std::any_of(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
    }

private:
    std::vector<std::shared_ptr<Entry>> entries_;
    int nextId_ = 1;
};

TDataListenerHandle::TDataListenerHandle(TDataListenerHandle&& other) noexcept
    : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}

TDataListenerHandle& TDataListenerHandle::operator=(TDataListenerHandle&& other) noexcept {
    if (this != &other) {
        Reset();
        list_ = std::move(other.list_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void TDataListenerHandle::Reset() noexcept {
    if (const auto list = list_.lock()) list->Remove(id_);
    list_.reset();
    id_ = 0;
}

bool TDataListenerHandle::Registered() const {
    const auto list = list_.lock();
    return list && list->Contains(id_);
}

// ---- life ------------------------------------------------------------------------

std::vector<std::string> SplitFieldNames(std::string_view names) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos <= names.size()) {
        const std::size_t semi = std::min(names.find(';', pos), names.size());
        std::string name = Trim(names.substr(pos, semi - pos));
        if (!name.empty()) out.push_back(std::move(name));
        pos = semi + 1;
    }
    return out;
}

TDataSet::TDataSet(TComponent* owner) : TComponent(owner), listeners_(std::make_shared<DataListenerList>()) {}

TDataSet::~TDataSet() {
    // No hooks or notices while dying: whatever they refer to may be gone already.
    listeners_->Clear();
    CloseQuietly();
    DestroyComponents();
    for (TField* f : fields_.list_) f->dataSet_ = nullptr;  // fields owned elsewhere
}

std::vector<std::string> TDataSet::FieldNames() const {
    std::vector<std::string> names;
    for (TField* f : fields_) names.push_back(f->FieldName());
    return names;
}

void TDataSet::AddField(TField* field) {
    fields_.list_.push_back(field);
    DataEvent(deLayoutChange);
}

void TDataSet::RemoveField(TField* field) {
    auto& list = fields_.list_;
    list.erase(std::remove(list.begin(), list.end(), field), list.end());
    calcFields_.erase(std::remove(calcFields_.begin(), calcFields_.end(), field), calcFields_.end());
    field->dataSet_ = nullptr;
    DataEvent(deLayoutChange);
}

void TDataSet::MoveField(TField* field, int index) {
    auto& list = fields_.list_;
    const int from = fields_.IndexOf(field);
    if (from < 0) return;
    index = std::clamp(index, 0, fields_.Count() - 1);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, field);
    DataEvent(deLayoutChange);
}

TField* TDataSet::CreateFieldForDef(const TFieldDef& def) { return CreateDefaultField(def.DataType, this); }

void TDataSet::CreateFields() {
    for (int i = 0; i < fieldDefs_.Count(); ++i) {
        const TFieldDef& def = fieldDefs_[i];
        TField* f = CreateFieldForDef(def);
        if (!f) continue;
        f->SetFieldName(def.Name);
        if (StorageOf(def.DataType) == StorageClass::String || def.DataType == ftBCD) f->SetSize(def.Size);
        f->SetRequired(def.Required);
        f->SetOrigin(def.Origin);
        f->dataSet_ = this;
        fields_.list_.push_back(f);
    }
    defaultFields_ = true;
}

void TDataSet::DestroyDefaultFields() {
    if (!defaultFields_) return;
    defaultFields_ = false;
    const std::vector<TField*> doomed = fields_.list_;
    for (TField* f : doomed) delete f;
}

void TDataSet::BindFields() {
    std::vector<ColumnStorage> kinds;
    for (int i = 0; i < fieldDefs_.Count(); ++i) kinds.push_back(ColumnStorageOf(fieldDefs_[i].DataType));
    std::vector<ColumnStorage> calcKinds;
    calcFields_.clear();
    for (TField* f : fields_) {
        if (f->FieldKind() == fkData) {
            const int index = fieldDefs_.IndexOf(f->FieldName());
            if (index < 0) DatabaseError(dsmsg::FieldNotFound, {f->FieldName()});
            f->column_ = index;
            f->fieldNo_ = index + 1;
        } else {
            f->column_ = static_cast<int>(calcKinds.size());
            f->fieldNo_ = 0;
            calcKinds.push_back(ColumnStorageOf(f->DataType()));
            calcFields_.push_back(f);
        }
    }
    store_ = std::make_unique<RecordStore>(RowLayout(std::move(kinds)));
    editBuffer_ = std::make_unique<RowBuffer>(store_->Layout());
    calcLayout_ = std::make_unique<RowLayout>(std::move(calcKinds));
    calcBuffer_ = std::make_unique<RowBuffer>(*calcLayout_);
    calcValid_ = false;
}

// ---- open and close ------------------------------------------------------------------

void TDataSet::CheckActive() const {
    if (!Active()) DatabaseError(dsmsg::DataSetClosed);
}

void TDataSet::CheckInactive() const {
    if (Active()) DatabaseError(dsmsg::DataSetOpen);
}

void TDataSet::Open() {
    if (Active()) return;
    OpenDataSet();
}

void TDataSet::OpenRows() {
    if (Active()) return;
    DoBeforeOpen();
    state_ = dsOpening;
    try {
        InternalInitFieldDefs();
        if (fields_.Count() == 0) CreateFields();
        BindFields();
        BuildFilter();
        InternalOpen();
        allFetched_ = false;
        view_.clear();
        viewScanned_ = 0;
        recordState_ = dsBrowse;
        EnsureLoaded(0);
    } catch (...) {
        CloseQuietly();
        throw;
    }
    state_ = dsInactive;
    SetState(dsBrowse);
    cur_ = VisibleCount() > 0 ? 0 : -1;
    bof_ = true;
    eof_ = cur_ < 0;
    CalculateFields();
    DataEvent(deDataSetChange);
    DoAfterOpen();
    DoAfterScroll();
}

void TDataSet::CloseQuietly() {
    if (state_ != dsInactive) {
        try {
            InternalClose();
        } catch (...) {
        }
    }
    store_.reset();
    editBuffer_.reset();
    calcBuffer_.reset();
    calcLayout_.reset();
    journal_.clear();
    view_.clear();
    viewActive_ = false;
    viewScanned_ = 0;
    cur_ = -1;
    bof_ = eof_ = true;
    modified_ = false;
    calcValid_ = false;
    overrideActive_ = false;
    recordState_ = dsInactive;
    state_ = dsInactive;
    for (TField* f : fields_) f->fieldNo_ = 0;
    DestroyDefaultFields();
}

void TDataSet::Close() {
    if (!Active()) return;
    DoBeforeClose();
    InternalClose();
    SetState(dsInactive);
    CloseQuietly();  // InternalClose is not run twice: the state is inactive now
    DoAfterClose();
}

int TDataSet::FetchMore(int) { return 0; }

// ---- notifications -----------------------------------------------------------------

void TDataSet::DataEvent(TDataEvent event, TField* field) {
    if (disableCount_ > 0) return;  // EnableControls reports once at the end
    listeners_->Notify(event, field);
}

void TDataSet::SetState(TDataSetState state) {
    if (state_ == state) return;
    state_ = state;
    DataEvent(deUpdateState);
}

void TDataSet::DisableControls() {
    if (disableCount_++ == 0) disableState_ = state_;
}

void TDataSet::EnableControls() {
    if (disableCount_ == 0 || --disableCount_ > 0) return;
    if (disableState_ != state_) DataEvent(deUpdateState);
    if (Active()) DataEvent(deDataSetChange);
}

TDataListenerHandle TDataSet::AddDataListener(DataListener listener) {
    const int id = listeners_->Add(std::move(listener));
    return TDataListenerHandle(listeners_, id);
}

// ---- hook methods -----------------------------------------------------------------

#define KV_HOOK(Method, Member) \
    void TDataSet::Method() {   \
        if (Member) Member(*this); \
    }
KV_HOOK(DoBeforeOpen, BeforeOpen)
KV_HOOK(DoAfterOpen, AfterOpen)
KV_HOOK(DoBeforeClose, BeforeClose)
KV_HOOK(DoAfterClose, AfterClose)
KV_HOOK(DoBeforeInsert, BeforeInsert)
KV_HOOK(DoAfterInsert, AfterInsert)
KV_HOOK(DoBeforeEdit, BeforeEdit)
KV_HOOK(DoAfterEdit, AfterEdit)
KV_HOOK(DoBeforePost, BeforePost)
KV_HOOK(DoAfterPost, AfterPost)
KV_HOOK(DoBeforeCancel, BeforeCancel)
KV_HOOK(DoAfterCancel, AfterCancel)
KV_HOOK(DoBeforeDelete, BeforeDelete)
KV_HOOK(DoAfterDelete, AfterDelete)
KV_HOOK(DoBeforeScroll, BeforeScroll)
KV_HOOK(DoAfterScroll, AfterScroll)
KV_HOOK(DoOnNewRecord, OnNewRecord)
KV_HOOK(DoOnCalcFields, OnCalcFields)
#undef KV_HOOK

// ---- field values ------------------------------------------------------------------

RowView TDataSet::FieldRow(const TField& field, bool prepare) {
    CheckActive();
    if (field.FieldKind() != fkData) return calcValid_ ? calcBuffer_->View() : RowView();
    if (overrideActive_) return overrideRow_;
    if (field.column_ < 0) return {};
    if (recordState_ == dsInsert) return editBuffer_->View();
    if (cur_ < 0) return {};
    if (prepare) PrepareFieldRead(field);
    if (recordState_ == dsEdit) return editBuffer_->View();
    return store_->Row(StoreIndexOf(cur_));
}

void TDataSet::SetFieldData(TField& field, const TVariant& value) {
    CheckActive();
    const bool calc = field.FieldKind() != fkData;
    const bool editing = recordState_ == dsEdit || recordState_ == dsInsert;
    if (calc ? !(editing || state_ == dsCalcFields) : !(state_ == dsEdit || state_ == dsInsert))
        DatabaseError(dsmsg::NotEditing);
    if (!calc && field.ReadOnly()) DatabaseError(dsmsg::FieldReadOnly, {field.DisplayName()});
    if (field.column_ < 0) DatabaseError(dsmsg::FieldNotFound, {field.FieldName()});
    RowBuffer& row = calc ? *calcBuffer_ : *editBuffer_;
    if (calc) calcValid_ = true;
    const TVariant previous = CellValue(row.View(), field.column_, field.DataType());
    SetCell(row, field.column_, value);
    try {
        field.Validate();
    } catch (...) {
        SetCell(row, field.column_, previous);
        throw;
    }
    if (state_ == dsCalcFields) return;
    if (!calc) modified_ = true;
    field.Change();
    DataEvent(deFieldChange, &field);
    if (!calc) CalculateFields();
}

TVariant TDataSet::GetOldValue(const TField& field) {
    CheckActive();
    if (field.FieldKind() != fkData) return field.AsVariant();
    if (field.column_ < 0) return TVariant::Null();
    if (overrideActive_) return CellValue(overrideOld_, field.column_, field.DataType());
    if (recordState_ == dsInsert || cur_ < 0) return TVariant::Null();
    const RowView row = store_->Row(StoreIndexOf(cur_));
    if (cachedUpdates_)
        if (const JournalEntry* e = FindEntry(row.Id()); e && e->original)
            return CellValue(e->original->View(), field.column_, field.DataType());
    return CellValue(row, field.column_, field.DataType());
}

void TDataSet::CalculateFields() {
    calcValid_ = false;
    if (calcFields_.empty() || !calcBuffer_) return;
    calcBuffer_->Reset();
    if (recordState_ != dsInsert && recordState_ != dsEdit && cur_ < 0) return;
    calcValid_ = true;
    const ScopedValue calculating(state_, dsCalcFields);
    for (TField* f : calcFields_) {
        TDataSet* source = f->LookupDataSet();
        if (!f->Lookup() || !source || !source->Active() || f->KeyFields.empty()) continue;
        std::vector<TVariant> keys;
        for (const std::string& name : SplitFieldNames(f->KeyFields))
            keys.push_back(FieldByName(name).AsVariant());
        const TVariant key = keys.size() == 1 ? keys[0] : TVariant::Array(keys);
        SetCell(*calcBuffer_, f->column_, source->Lookup(f->LookupKeyFields, key, f->LookupResultField));
    }
    DoOnCalcFields();
}

}  // namespace platform
