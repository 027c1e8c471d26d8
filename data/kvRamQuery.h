#pragma once
// TkvRamQuery: the suite's in-memory table. It holds rows copied from a query (or built by
// program code) with the query's key and marking vocabulary, the suite's field classes made
// from their definitions, sorting by field names, and the old value of every edited field kept
// beyond the post.
//
// Old values are kept by the memory dataset's stable row id (never by the record number, which
// moves with inserts, deletes and sorting); a row being inserted keeps its values under the id
// it receives at the post. Opening or closing the table forgets them.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/dataset/MemDataSet.h"

namespace kv {

class TkvQuery;

enum TSortType { stNone, stAscending, stDescending };

enum TdxSortOption : unsigned { soDesc = 1, soCaseInsensitive = 2 };
using TdxSortOptions = unsigned;

// Whether a created field is shown (CreateIntegerField, CreateInt64Field).
enum TFieldVisible : bool { fvHidden = false, fvVisible = true };

struct TOldFieldRecord {
    platform::TField* Field = nullptr;
    std::uint32_t RowId = 0;  // the row's stable id in the table; 0 while it is being inserted
    platform::TVariant OldValue;
};

class TkvRamQuery : public platform::TMemDataSet {
public:
    PLATFORM_COMPONENT_CLASS(TkvRamQuery, TMemDataSet)

    explicit TkvRamQuery(platform::TComponent* owner = nullptr);
    // The table with the fields made from the query's definitions and its rows.
    TkvRamQuery(platform::TComponent* owner, TkvQuery* query);
    // The source's query reference (its fields made from it when set) and the source's rows.
    TkvRamQuery(platform::TComponent* owner, TkvRamQuery& source);
    ~TkvRamQuery() override;

    // Nothing for a missing table; otherwise closed and freed.
    static void CloseFree(std::unique_ptr<TkvRamQuery>& table);

    // ---- the source query: not owned; forgotten when it is freed
    TkvQuery* kvQuery() const { return fkvQuery; }
    // Stores the query; when set, makes the fields from it and loads its rows.
    void SetkvQuery(TkvQuery* query);

    // ---- structure and rows
    // Closes the table and drops its fields; false when the query has no fields. Otherwise every
    // suite field of the query that has a definition becomes the same suite field here (same
    // name and display label); other fields are skipped.
    bool CreateFieldsFromDataSet(TkvQuery* aQuery);
    bool CreateFieldsFromKvQuery() { return CreateFieldsFromDataSet(fkvQuery); }
    // With fields: opened when closed, emptied, and the rows of aDataSet appended (matched by
    // field name). Without fields: the structure is taken from aDataSet as well.
    void LoadFromDataset(platform::TDataSet& aDataSet);
    // Drops the fields, makes one of the same class for each field of aDataSet (name, type,
    // size, label), then LoadFromDataset.
    void LoadFromDatasetFields(platform::TDataSet& aDataSet);

    platform::TField* CreateIntegerField(const std::string& aName, const std::string& aDisplayName,
                                         TFieldVisible aVisible = fvVisible);
    platform::TField* CreateInt64Field(const std::string& aName, const std::string& aDisplayName,
                                       TFieldVisible aVisible = fvVisible);
    platform::TField* CreateStringField(const std::string& aName, const std::string& aDisplayName, int aSize);
    platform::TField* CreateDateTimeField(const std::string& aName, const std::string& aDisplayName);
    platform::TField* CreateCurrencyField(const std::string& aName, const std::string& aDisplayName);
    // A suite decimal field (TmyBCDF) of an orphan definition: rwIloscGM, default "0".
    platform::TField* CreateCurrencyField_new(const std::string& aName, const std::string& aDisplayName);

    // ---- moving
    // The new row follows the current one: appended at the end, else inserted after it.
    void InsertNext();
    bool kvFirst();
    bool kvNext();

    // ---- keys
    const std::string& IdColumns() const { return fIdColumns; }
    void SetIdColumns(const std::string& value) { fIdColumns = value; }
    const std::string& PrimaryTableName() const { return FPrimaryTableName; }
    void SetPrimaryTableName(const std::string& value) { FPrimaryTableName = value; }
    platform::TVariant IdValue();
    // Rows whose field aField equals aVal (compared as values, not through a filter text); the
    // cursor, the filter and the controls stay as they were.
    int GetValueCount(const std::string& aField, const platform::TVariant& aVal);
    bool UseSortingFieldNameFlag = false;

    // ---- marking by the integer column: marks in marking order, duplicates kept
    void PrepareMark(const std::string& AIdColumn = {});
    void UnPrepareMark();
    bool MarkEnabled() const { return fMarkField != nullptr; }
    void MarkRow();
    void UnMarkRow();
    void MarkUnmarkRow();
    void UnMarkAllRows();
    bool RowMarked() const;
    bool AnyRowMarked() const { return !fMarkList.empty(); }
    int MarkCount() const { return static_cast<int>(fMarkList.size()); }
    // The marks in decimal joined by ";".
    std::string MarkListStr() const;
    const std::vector<std::int32_t>& MarkList() const { return fMarkList; }
    platform::TField* MarkField() const { return fMarkField; }

    // ---- sorting
    const std::string& SortedField() const { return fSortedField; }
    void SetSortedField(const std::string& names);
    TdxSortOptions SortOptions() const;
    // Each option given is switched on; the others stay.
    void SetSortOptions(TdxSortOptions options);
    TSortType SortType() const { return fSortType; }
    void SetSortType(TSortType type);
    bool SortCaseInsensitive() const { return fSortCaseInsensitive; }
    void SetSortCaseInsensitive(bool value);

    // ---- old values
    // The old value records of the edit under way and of posted changes.
    int ModifiedFieldCount() const { return static_cast<int>(FModifiedFields.size()); }
    int PostedModifiedFieldCount() const { return static_cast<int>(FPostedModifiedFields.size()); }

    void SetFieldData(platform::TField& field, const platform::TVariant& value) override;
    platform::TVariant GetOldValue(const platform::TField& field) override;

protected:
    void OpenDataSet() override;
    void InternalOpen() override;
    void InternalClose() override;
    void InternalPost() override;
    void InternalCancel() override;
    int PlaceRow(int index) override;
    void Notification(platform::TComponent* component, platform::TOperation operation) override;

private:
    using TOldValues = std::map<std::uint64_t, TOldFieldRecord>;
    static std::uint64_t OldValueKey(std::uint32_t rowId, const platform::TField& field);
    // The id of the row being edited; 0 while a new row is inserted.
    std::uint32_t EditedRowId() const;
    void DropFields();
    void ApplySortOrder();
    void ForgetMark(std::int32_t value);

    std::string fIdColumns;
    std::string FPrimaryTableName;
    std::vector<std::int32_t> fMarkList;
    std::unordered_map<std::int32_t, int> fMarkCounts;  // value -> occurrences in fMarkList
    platform::TField* fMarkField = nullptr;
    TSortType fSortType = stNone;
    bool fSortCaseInsensitive = false;
    bool fSortDescending = false;
    std::string fSortedField;
    TkvQuery* fkvQuery = nullptr;
    TOldValues FModifiedFields;
    TOldValues FPostedModifiedFields;
    std::uint32_t postedRowId_ = 0;  // the id of the row the last post wrote
};

}  // namespace kv
