#pragma once
// A dataset kept only in memory: rows come from code or are copied from another
// dataset; it can sort itself and filter (the filter is the base dataset's).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dataset/DataSet.h"

namespace platform {

class TMemDataSet : public TDataSet {
public:
    PLATFORM_COMPONENT_CLASS(TMemDataSet, TDataSet)

    explicit TMemDataSet(TComponent* owner = nullptr) : TDataSet(owner) {}

    // (Re)opens the dataset empty on its field definitions; fields that have no
    // definition get one first (name, type, size, required). EDatabaseError "No
    // fields defined - cannot create dataset" when there is nothing to define.
    void CreateDataSet();
    void EmptyDataSet() { ClearRows(); }

    // Sort order: field names joined by ';', each optionally followed by ':' and
    // the letters D (descending) and/or N (texts without regard to case), e.g.
    // "NAME:N;ID:D". Texts sort with the Polish collation. Rows posted later go to
    // their place in the order. Empty: rows stay where they are.
    const std::string& IndexFieldNames() const { return indexFieldNames_; }
    void SetIndexFieldNames(std::string names);
    // The same from lists: SortBy("A;B", "B", "A") sorts by A without regard to
    // case, then by B descending.
    void SortBy(std::string_view fields, std::string_view descending = {},
                std::string_view caseInsensitive = {});

    // Closes and takes the source's column definitions (its field definitions, or
    // its data fields when it has none); own fields are dropped.
    void CopyStructure(TDataSet& source);
    // Appends the source's rows (or only its current row), matching fields by
    // name; the source's position is kept.
    void CopyRows(TDataSet& source, bool currentOnly = false);
    // CopyStructure, CreateDataSet and CopyRows.
    void CopyFrom(TDataSet& source, bool currentOnly = false);

protected:
    // Adds a definition (name, type, size, required) for every data field that has none.
    void DefineUndefinedFields();
    void InternalOpen() override;
    int PlaceRow(int index) override;

private:
    struct SortKey {
        int column;
        bool descending;
        bool caseInsensitive;
    };
    // The cells of every pair can go over as stored: the same storage class, no BLOB, no hooks
    // or calculated fields here, no cached updates, the table browsing.
    bool CellsCopyable(const std::vector<std::pair<TField*, TField*>>& pairs) const;
    // Appends the source's rows (or its current row) cell by cell into the store.
    void AppendCells(TDataSet& source, const std::vector<std::pair<TField*, TField*>>& pairs, bool currentOnly);
    void ResolveSort();
    void ApplySort();
    bool RowLess(RowView a, RowView b) const;

    std::string indexFieldNames_;
    std::vector<SortKey> sortKeys_;
};

}  // namespace platform
