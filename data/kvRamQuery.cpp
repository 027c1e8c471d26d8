// The in-memory table: construction, structure and rows, keys, marks, sorting and old values.

#include "data/kvRamQuery.h"

#include <algorithm>

#include "data/DefFields.h"
#include "data/FieldInfo.h"
#include "data/UtworzPole.h"
#include "data/kvQuery.h"
#include "data/kvRowKey.h"
#include "platform/core/Exceptions.h"
#include "platform/dataset/Cells.h"
#include "platform/dataset/Fields.h"

namespace kv {

namespace {

bool IsIntegerType(platform::TFieldType type) {
    return type == platform::ftSmallint || type == platform::ftInteger || type == platform::ftWord ||
           type == platform::ftAutoInc;
}

}  // namespace

// ---- construction --------------------------------------------------------------------------

TkvRamQuery::TkvRamQuery(platform::TComponent* owner) : TMemDataSet(owner) {}

TkvRamQuery::TkvRamQuery(platform::TComponent* owner, TkvQuery* query) : TkvRamQuery(owner) { SetkvQuery(query); }

// Takes the source's query and field structure, then copies the source's current rows, so the two
// tables start equal but are separate afterwards.
TkvRamQuery::TkvRamQuery(platform::TComponent* owner, TkvRamQuery& source) : TkvRamQuery(owner) {
    fkvQuery = source.fkvQuery;
    if (fkvQuery != nullptr) {
        FreeNotification(fkvQuery);
        CreateFieldsFromKvQuery();
    }
    LoadFromDataset(source);
}

// The notification hook is removed so the query does not call back into a destroyed table.
TkvRamQuery::~TkvRamQuery() {
    FModifiedFields.clear();
    FPostedModifiedFields.clear();
    if (fkvQuery != nullptr) RemoveFreeNotification(fkvQuery);
}

// Closes before destroying and leaves the pointer empty; an empty pointer is left alone.
void TkvRamQuery::CloseFree(std::unique_ptr<TkvRamQuery>& table) {
    if (!table) return;
    table->Close();
    table.reset();
}

void TkvRamQuery::SetkvQuery(TkvQuery* query) {
    // A null query leaves the fields and rows already loaded as they were; any other query
    // rebuilds the fields and reloads every row.
    if (fkvQuery != nullptr && fkvQuery != query) RemoveFreeNotification(fkvQuery);
    fkvQuery = query;
    if (fkvQuery == nullptr) return;
    FreeNotification(fkvQuery);
    CreateFieldsFromKvQuery();
    LoadFromDataset(*fkvQuery);
}

void TkvRamQuery::Notification(platform::TComponent* component, platform::TOperation operation) {
    TMemDataSet::Notification(component, operation);
    // Forgets the query when it is destroyed, so later calls do not use a dangling pointer.
    if (operation == platform::TOperation::opRemove && component == fkvQuery) fkvQuery = nullptr;
}

// ---- structure and rows --------------------------------------------------------------------

void TkvRamQuery::DropFields() {
    // UnPrepareMark also clears all marks. Fields owned by this table are deleted, others only
    // detached, and the list is copied first because both change Fields() while it is walked.
    Close();
    UnPrepareMark();
    const std::vector<platform::TField*> current(Fields().begin(), Fields().end());
    for (platform::TField* f : current) {
        if (f->Owner() == this)
            delete f;
        else
            f->SetDataSet(nullptr);
    }
    FieldDefs().Clear();
}

bool TkvRamQuery::CreateFieldsFromDataSet(TkvQuery* aQuery) {
    DropFields();
    // Fields are dropped even when it then returns false for a null or fieldless query. Source
    // fields without a definition are skipped.
    if (aQuery == nullptr || aQuery->FieldCount() == 0) return false;
    for (platform::TField* source : aQuery->Fields()) {
        const PdefPola def = DefPolaPola(*source);
        if (!def) continue;
        const auto* info = dynamic_cast<const TmyPoleInfo*>(source);
        platform::TField* field =
            UtworzPole(*this, def, info != nullptr ? info->PoleExtInfo().AliasTab : std::string(), source->FieldName());
        field->SetDisplayLabel(source->DisplayLabel());
    }
    return true;
}

void TkvRamQuery::LoadFromDataset(platform::TDataSet& aDataSet) {
    // A table with no fields takes its layout from the source via CopyFrom; otherwise the existing
    // fields stay and only the rows are replaced.
    if (FieldCount() == 0) {
        CopyFrom(aDataSet);
        return;
    }
    if (!Active()) Open();
    EmptyDataSet();
    CopyRows(aDataSet);
}

void TkvRamQuery::LoadFromDatasetFields(platform::TDataSet& aDataSet) {
    DropFields();
    for (platform::TField* source : aDataSet.Fields()) {
        platform::TField* field = nullptr;
        if (platform::IsClassRegistered(source->ClassName()))
            field = dynamic_cast<platform::TField*>(platform::CreateByClassName(source->ClassName(), this));
        // A class the registry does not know, or one whose own type differs: the platform's
        // field of the same data type.
        if (field == nullptr || field->DataType() != source->DataType()) {
            // Deleting null is allowed, so this covers both an unregistered class and a mismatched
            // type.
            delete field;
            field = platform::CreateDefaultField(source->DataType(), this);
        }
        field->SetFieldName(source->FieldName());
        field->SetSize(source->Size());
        field->SetDisplayLabel(source->DisplayLabel());
        field->SetDataSet(this);
    }
    LoadFromDataset(aDataSet);
}

namespace {

template <class Field>
Field* NewField(platform::TDataSet& table, const std::string& name, const std::string& label) {
    auto* field = new Field(&table);
    field->SetFieldName(name);
    field->SetDisplayLabel(label);
    return field;
}

}  // namespace

platform::TField* TkvRamQuery::CreateIntegerField(const std::string& aName, const std::string& aDisplayName,
                                                  TFieldVisible aVisible) {
    FieldDefs().Add(aName, platform::ftInteger, 0, false);
    auto* field = NewField<platform::TIntegerField>(*this, aName, aDisplayName);
    field->SetVisible(aVisible);
    field->SetDataSet(this);
    return field;
}

platform::TField* TkvRamQuery::CreateInt64Field(const std::string& aName, const std::string& aDisplayName,
                                                TFieldVisible aVisible) {
    FieldDefs().Add(aName, platform::ftLargeint, 0, false);
    auto* field = NewField<platform::TLargeintField>(*this, aName, aDisplayName);
    field->SetVisible(aVisible);
    field->SetDataSet(this);
    return field;
}

platform::TField* TkvRamQuery::CreateStringField(const std::string& aName, const std::string& aDisplayName,
                                                 int aSize) {
    FieldDefs().Add(aName, platform::ftString, aSize, false);
    auto* field = NewField<platform::TStringField>(*this, aName, aDisplayName);
    field->SetSize(aSize);
    field->SetDataSet(this);
    return field;
}

platform::TField* TkvRamQuery::CreateDateTimeField(const std::string& aName, const std::string& aDisplayName) {
    FieldDefs().Add(aName, platform::ftDateTime, 0, false);
    auto* field = NewField<platform::TDateTimeField>(*this, aName, aDisplayName);
    field->SetVisible(true);
    field->SetDataSet(this);
    return field;
}

platform::TField* TkvRamQuery::CreateCurrencyField(const std::string& aName, const std::string& aDisplayName) {
    // A BCD field of size 4 with four decimal places in both edit and display formats.
    FieldDefs().Add(aName, platform::ftBCD, 4, false);
    auto* field = NewField<platform::TBCDField>(*this, aName, aDisplayName);
    field->SetVisible(true);
    field->SetDisplayWidth(12);
    field->SetSize(4);
    field->SetEditFormat("##0.0000");
    field->SetDisplayFormat(",##0.0000");
    field->SetDataSet(this);
    return field;
}

// Built through a field definition with a default expression of "0", unlike CreateCurrencyField,
// which sets only the field itself.
platform::TField* TkvRamQuery::CreateCurrencyField_new(const std::string& aName, const std::string& aDisplayName) {
    TdefPolaArgs args;
    args.FieldName = aName;
    args.FieldType = platform::ftBCD;
    args.size = 4;
    args.rodzajWysw = rwIloscGM;
    args.rodzajPola = rpData;
    args.DefaultExpression = "0";
    args.visible = true;
    args.required = false;
    args.DisplayLabel = aDisplayName;
    platform::TField* field = UtworzPole(*this, NowyDefPola(args), {});
    field->SetDisplayLabel(aDisplayName);
    return field;
}

// ---- moving --------------------------------------------------------------------------------

void TkvRamQuery::InsertNext() {
    // Inserting before the next row puts the new row after the one that was current; at the end it
    // is appended.
    Next();
    if (Eof())
        Append();
    else
        Insert();
}

bool TkvRamQuery::kvFirst() {
    if (IsEmpty()) return false;
    First();
    return true;
}

bool TkvRamQuery::kvNext() {
    Next();
    return !Eof();
}

// ---- keys ----------------------------------------------------------------------------------

platform::TVariant TkvRamQuery::IdValue() { return KeyOfCurrentRow(*this, fIdColumns); }

// Counts over every stored row, ignoring the active filter; null or empty cells never count, and
// case folding follows the foCaseInsensitive filter option. A field with FieldNo 0 or below has no
// stored column and gives 0.
int TkvRamQuery::GetValueCount(const std::string& aField, const platform::TVariant& aVal) {
    CheckActive();
    const platform::TField& field = FieldByName(aField);
    const bool caseInsensitive = (FilterOptions() & platform::foCaseInsensitive) != 0;
    const platform::RecordStore* store = Store();
    if (field.FieldNo() <= 0 || store == nullptr) return 0;
    // The stored rows, whatever the filter shows: the values themselves, never a filter text.
    const int column = field.FieldNo() - 1;
    int count = 0;
    for (int i = 0; i < store->Count(); ++i) {
        const platform::TVariant value = platform::CellValue(store->Row(i), column, field.DataType());
        if (!value.IsNullOrEmpty() && platform::VarSameValue(value, aVal, caseInsensitive)) ++count;
    }
    return count;
}

// ---- marking -------------------------------------------------------------------------------

void TkvRamQuery::PrepareMark(const std::string& AIdColumn) {
    // An empty name falls back to fIdColumns; the column must exist and be of integer type.
    const std::string name = AIdColumn.empty() ? fIdColumns : AIdColumn;
    KV_ASSERT(!name.empty(), "Nie podano nazwy kolumny zaznaczanej.");
    platform::TField* field = FindField(name);
    KV_ASSERT(field != nullptr, "Nie znaleziono kolumny do zaznaczania.");
    fMarkField = nullptr;
    KV_ASSERT(IsIntegerType(field->DataType()), "Kolumna zaznaczana nie jest typu integer.");
    fMarkField = field;
}

void TkvRamQuery::UnPrepareMark() {
    UnMarkAllRows();
    fMarkField = nullptr;
}

// The same value can be marked more than once: marking 7 twice gives the list "7;7" and a count of
// 2, and one UnMarkRow still leaves the row marked. Each call moves on to the next row.
void TkvRamQuery::MarkRow() {
    if (fMarkField == nullptr) return;
    const std::int32_t value = fMarkField->AsInteger();
    fMarkList.push_back(value);
    ++fMarkCounts[value];
    Next();
}

void TkvRamQuery::ForgetMark(std::int32_t value) {
    const auto counted = fMarkCounts.find(value);
    if (counted == fMarkCounts.end()) return;
    // The value is in the list whenever it is in the counts, so find always hits; only its first
    // occurrence is removed.
    fMarkList.erase(std::find(fMarkList.begin(), fMarkList.end(), value));
    if (--counted->second == 0) fMarkCounts.erase(counted);
}

void TkvRamQuery::UnMarkRow() {
    if (fMarkField == nullptr) return;
    ForgetMark(fMarkField->AsInteger());
    Next();
}

void TkvRamQuery::MarkUnmarkRow() {
    if (RowMarked())
        UnMarkRow();
    else
        MarkRow();
}

void TkvRamQuery::UnMarkAllRows() {
    fMarkList.clear();
    fMarkCounts.clear();
}

bool TkvRamQuery::RowMarked() const {
    return fMarkField != nullptr && fMarkCounts.count(fMarkField->AsInteger()) != 0;
}

// Values are in marking order joined by ';', for example "5;9;5"; no marks give an empty string.
std::string TkvRamQuery::MarkListStr() const {
    std::string text;
    for (std::size_t i = 0; i < fMarkList.size(); ++i) {
        if (i > 0) text += ';';
        text += std::to_string(fMarkList[i]);
    }
    return text;
}

// ---- sorting -------------------------------------------------------------------------------

void TkvRamQuery::ApplySortOrder() {
    // SortBy gets the sort fields, then the same names as the descending list or none, then the
    // same names as the case-insensitive list or none.
    SortBy(fSortedField, fSortDescending ? fSortedField : std::string(),
           fSortCaseInsensitive ? fSortedField : std::string());
}

void TkvRamQuery::SetSortedField(const std::string& names) {
    fSortedField = names;
    ApplySortOrder();
}

TdxSortOptions TkvRamQuery::SortOptions() const {
    return (fSortDescending ? soDesc : 0u) | (fSortCaseInsensitive ? soCaseInsensitive : 0u);
}

void TkvRamQuery::SetSortOptions(TdxSortOptions options) {
    // Only sets flags; a flag absent from options leaves the current setting unchanged.
    if (options & soDesc) fSortDescending = true;
    if (options & soCaseInsensitive) fSortCaseInsensitive = true;
    ApplySortOrder();
}

void TkvRamQuery::SetSortType(TSortType type) {
    fSortType = type;
    if (type == stAscending) fSortDescending = false;
    if (type == stDescending) fSortDescending = true;
    // stNone clears the sort fields, so ApplySortOrder sorts by nothing.
    if (type == stNone) fSortedField.clear();
    ApplySortOrder();
}

void TkvRamQuery::SetSortCaseInsensitive(bool value) {
    fSortCaseInsensitive = value;
    ApplySortOrder();
}

// ---- old values ----------------------------------------------------------------------------

std::uint64_t TkvRamQuery::OldValueKey(std::uint32_t rowId, const platform::TField& field) {
    // Row id in the high 32 bits, field number in the low 32: row 3, field 2 gives
    // 0x0000000300000002.
    return (static_cast<std::uint64_t>(rowId) << 32) | static_cast<std::uint32_t>(field.FieldNo());
}

// A row being inserted has no id yet, so 0 stands for it until the post.
std::uint32_t TkvRamQuery::EditedRowId() const { return State() == platform::dsInsert ? 0 : CurrentId(); }

void TkvRamQuery::SetFieldData(platform::TField& field, const platform::TVariant& value) {
    const bool tracked = field.FieldKind() == platform::fkData && Active() &&
                         (State() == platform::dsEdit || State() == platform::dsInsert);
    if (!tracked) {
        TMemDataSet::SetFieldData(field, value);
        return;
    }
    const platform::TVariant previous = field.platform::TField::AsVariant();
    const std::uint32_t rowId = EditedRowId();
    const std::uint64_t key = OldValueKey(rowId, field);
    TMemDataSet::SetFieldData(field, value);
    // A write is recorded only if the field held a value before or already has a posted record;
    // the first fill of an empty field on an unposted row leaves no record.
    if (!previous.IsNullOrEmpty() || FPostedModifiedFields.count(key) != 0)
        FModifiedFields[key] = TOldFieldRecord{&field, rowId, previous};
}

platform::TVariant TkvRamQuery::GetOldValue(const platform::TField& field) {
    if (field.FieldKind() == platform::fkData && Active()) {
        // Only an edited row with an id can have a posted record; inserts and rows without one
        // fall back to the base old value.
        if (const std::uint32_t rowId = EditedRowId(); rowId != 0) {
            const auto posted = FPostedModifiedFields.find(OldValueKey(rowId, field));
            if (posted != FPostedModifiedFields.end()) return posted->second.OldValue;
        }
    }
    return TMemDataSet::GetOldValue(field);
}

void TkvRamQuery::OpenDataSet() {
    DefineUndefinedFields();
    TMemDataSet::OpenDataSet();
}

void TkvRamQuery::InternalOpen() {
    // Records are cleared on open and close so row ids from an earlier load are never matched.
    FModifiedFields.clear();
    FPostedModifiedFields.clear();
    TMemDataSet::InternalOpen();
}

void TkvRamQuery::InternalClose() {
    FModifiedFields.clear();
    FPostedModifiedFields.clear();
    TMemDataSet::InternalClose();
}

int TkvRamQuery::PlaceRow(int index) {
    // Captures the id of the row the base class places, so InternalPost can file the edit's
    // records under it.
    postedRowId_ = Store()->Row(index).Id();
    return TMemDataSet::PlaceRow(index);
}

void TkvRamQuery::InternalPost() {
    // Reset first so an id left over from an earlier post is not reused; if the base post places
    // no row, the records go under id 0.
    postedRowId_ = 0;
    TMemDataSet::InternalPost();
    // The records of this edit go under the row's id (a new row has it only now).
    for (auto& [key, record] : FModifiedFields) {
        record.RowId = postedRowId_;
        FPostedModifiedFields[OldValueKey(postedRowId_, *record.Field)] = record;
    }
    FModifiedFields.clear();
}

void TkvRamQuery::InternalCancel() {
    // Only the unposted records of this edit are discarded; those from earlier posts remain.
    FModifiedFields.clear();
    TMemDataSet::InternalCancel();
}

}  // namespace kv
