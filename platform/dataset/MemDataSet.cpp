#include "platform/dataset/MemDataSet.h"

#include <algorithm>

#include "platform/core/TextCase.h"
#include "platform/dataset/Cells.h"
#include "platform/dataset/Fields.h"

namespace platform {

void TMemDataSet::CreateDataSet() {
    Close();
    DefineUndefinedFields();
    if (FieldDefs().Count() == 0) DatabaseError(dsmsg::NoFieldDefs);
    Open();
}

void TMemDataSet::DefineUndefinedFields() {
    for (TField* f : Fields()) {
        if (f->FieldKind() != fkData || FieldDefs().IndexOf(f->FieldName()) >= 0) continue;
        const bool sized = StorageOf(f->DataType()) == StorageClass::String || f->DataType() == ftBCD;
        FieldDefs().Add(f->FieldName(), f->DataType(), sized ? f->Size() : 0, f->Required());
    }
}

void TMemDataSet::InternalOpen() {
    TDataSet::InternalOpen();
    ResolveSort();
}

// ---- sorting ---------------------------------------------------------------------

void TMemDataSet::SetIndexFieldNames(std::string names) {
    const std::string previous = std::move(indexFieldNames_);
    indexFieldNames_ = std::move(names);
    if (!Active()) return;
    try {
        ResolveSort();
    } catch (...) {
        indexFieldNames_ = previous;
        ResolveSort();
        throw;
    }
    CheckBrowseMode();
    ApplySort();
}

void TMemDataSet::SortBy(std::string_view fields, std::string_view descending,
                         std::string_view caseInsensitive) {
    const auto listed = [](std::string_view list, const std::string& name) {
        for (const std::string& n : SplitFieldNames(list))
            if (AnsiSameText(n, name)) return true;
        return false;
    };
    std::string text;
    for (const std::string& name : SplitFieldNames(fields)) {
        if (!text.empty()) text.push_back(';');
        text.append(name);
        const bool desc = listed(descending, name), ci = listed(caseInsensitive, name);
        if (desc || ci) text.append(":").append(desc ? "D" : "").append(ci ? "N" : "");
    }
    SetIndexFieldNames(std::move(text));
}

void TMemDataSet::ResolveSort() {
    std::vector<SortKey> keys;
    for (const std::string& item : SplitFieldNames(indexFieldNames_)) {
        const auto colon = item.find(':');
        const std::string name = Trim(item.substr(0, colon));
        const std::string options =
            colon == std::string::npos ? std::string() : UpperCaseAscii(item.substr(colon + 1));
        const int column = FieldDefs().IndexOf(name);
        if (column < 0) DatabaseError(dsmsg::FieldNotFound, {name});
        keys.push_back({column, options.find('D') != std::string::npos, options.find('N') != std::string::npos});
    }
    sortKeys_ = std::move(keys);
}

bool TMemDataSet::RowLess(RowView a, RowView b) const {
    for (const SortKey& k : sortKeys_) {
        const int c = CompareCells(a, b, k.column, k.caseInsensitive);
        if (c != 0) return k.descending ? c > 0 : c < 0;
    }
    return false;
}

void TMemDataSet::ApplySort() {
    if (sortKeys_.empty() || !Store()) return;
    const std::uint32_t current = CurrentId();
    Store()->Sort([this](RowView a, RowView b) { return RowLess(a, b); });
    RebuildView(current);
    DataEvent(deDataSetChange);
}

int TMemDataSet::PlaceRow(int index) {
    if (sortKeys_.empty()) return index;
    RecordStore& store = *Store();
    const RowView row = store.Row(index);
    // Binary search among the other rows, which are in order; equal keys keep the
    // new row after them.
    int lo = 0, hi = store.Count() - 1;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const int real = mid < index ? mid : mid + 1;
        if (RowLess(row, store.Row(real)))
            hi = mid;
        else
            lo = mid + 1;
    }
    store.Move(index, lo);
    return lo;
}

// ---- copying ----------------------------------------------------------------------

void TMemDataSet::CopyStructure(TDataSet& source) {
    Close();
    // Our own field objects go; fields owned elsewhere are only detached.
    const std::vector<TField*> current(Fields().begin(), Fields().end());
    for (TField* f : current) {
        if (f->Owner() == this)
            delete f;
        else
            f->SetDataSet(nullptr);
    }
    if (source.FieldDefs().Count() > 0) {
        FieldDefs().Assign(source.FieldDefs());
        return;
    }
    FieldDefs().Clear();
    for (TField* f : source.Fields()) {
        if (f->FieldKind() != fkData) continue;
        const bool sized = StorageOf(f->DataType()) == StorageClass::String || f->DataType() == ftBCD;
        TFieldDef& def = FieldDefs().Add(f->FieldName(), f->DataType(), sized ? f->Size() : 0, f->Required());
        def.Origin = f->Origin();
    }
}

bool TMemDataSet::CellsCopyable(const std::vector<std::pair<TField*, TField*>>& pairs) const {
    if (CachedUpdates() || State() != dsBrowse || !Store()) return false;
    if (OnNewRecord || BeforeInsert || AfterInsert || BeforePost || AfterPost || BeforeScroll || AfterScroll ||
        OnCalcFields)
        return false;
    for (TField* f : Fields())
        if (f->FieldKind() != fkData) return false;
    for (const auto& [mine, theirs] : pairs) {
        const StorageClass kind = StorageOf(mine->DataType());
        if (kind == StorageClass::Blob || kind == StorageClass::None || kind != StorageOf(theirs->DataType()) ||
            theirs->FieldKind() != fkData || theirs->FieldNo() <= 0 || mine->FieldNo() <= 0)
            return false;
    }
    return true;
}

void TMemDataSet::AppendCells(TDataSet& source, const std::vector<std::pair<TField*, TField*>>& pairs,
                              bool currentOnly) {
    RecordStore& store = *Store();
    RowBuffer row(store.Layout());
    std::vector<TField*> required;
    if (CheckRequired)
        for (TField* f : Fields())
            if (f->Required() && !f->ReadOnly()) required.push_back(f);
    std::uint32_t lastId = 0;
    const auto appendCurrent = [&] {
        row.Reset();
        for (const auto& [mine, theirs] : pairs)
            CopyCell(source.FieldRow(*theirs), theirs->FieldNo() - 1, row, mine->FieldNo() - 1);
        for (TField* f : required)
            if (row.View().IsNull(f->FieldNo() - 1)) DatabaseError(dsmsg::FieldRequired, {f->DisplayName()});
        lastId = store.Append(row);
    };
    const auto finish = [&] {
        if (lastId == 0) return;
        RowsAppended();
        ApplySort();
        RebuildView(lastId);  // on the last row copied, as a post leaves it
    };
    try {
        if (currentOnly) {
            if (!source.IsEmpty()) appendCurrent();
        } else {
            for (source.First(); !source.Eof(); source.Next()) appendCurrent();
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TMemDataSet::CopyRows(TDataSet& source, bool currentOnly) {
    CheckActive();
    source.CheckActive();
    std::vector<std::pair<TField*, TField*>> pairs;  // (ours, theirs)
    for (TField* f : Fields())
        if (f->FieldKind() == fkData)
            if (TField* s = source.FindField(f->FieldName())) pairs.emplace_back(f, s);
    const auto copyCurrent = [&] {
        Append();
        try {
            for (auto& [mine, theirs] : pairs) WriteBuffer(*mine, theirs->AsVariant());
            Post();
        } catch (...) {
            Cancel();
            throw;
        }
    };
    DisableControls();
    source.DisableControls();
    const TBookmark position = source.GetBookmark();
    try {
        // Without hooks, calculated fields or conversions the stored cells go over as they are,
        // straight into the store; otherwise row by row through the edit buffer.
        if (CellsCopyable(pairs)) {
            AppendCells(source, pairs, currentOnly);
        } else if (currentOnly) {
            if (!source.IsEmpty()) copyCurrent();
        } else {
            for (source.First(); !source.Eof(); source.Next()) copyCurrent();
        }
        if (!currentOnly && source.BookmarkValid(position)) source.GotoBookmark(position);
    } catch (...) {
        source.EnableControls();
        EnableControls();
        throw;
    }
    source.EnableControls();
    EnableControls();
}

void TMemDataSet::CopyFrom(TDataSet& source, bool currentOnly) {
    CopyStructure(source);
    CreateDataSet();
    CopyRows(source, currentOnly);
}

// ---- registry ---------------------------------------------------------------------

void RegisterStandardClasses(const std::function<void(std::string_view, TComponentFactory)>& add) {
    add("TDataSet", [](TComponent* owner) { return new TDataSet(owner); });
    add("TMemDataSet", [](TComponent* owner) { return new TMemDataSet(owner); });
    add("TStringField", [](TComponent* owner) { return new TStringField(owner); });
    add("TWideStringField", [](TComponent* owner) { return new TWideStringField(owner); });
    add("TSmallintField", [](TComponent* owner) { return new TSmallintField(owner); });
    add("TIntegerField", [](TComponent* owner) { return new TIntegerField(owner); });
    add("TLargeintField", [](TComponent* owner) { return new TLargeintField(owner); });
    add("TFloatField", [](TComponent* owner) { return new TFloatField(owner); });
    add("TCurrencyField", [](TComponent* owner) { return new TCurrencyField(owner); });
    add("TFMTBCDField", [](TComponent* owner) { return new TFMTBCDField(owner); });
    add("TBCDField", [](TComponent* owner) { return new TBCDField(owner); });
    add("TDateTimeField", [](TComponent* owner) { return new TDateTimeField(owner); });
    add("TDateField", [](TComponent* owner) { return new TDateField(owner); });
    add("TTimeField", [](TComponent* owner) { return new TTimeField(owner); });
    add("TBooleanField", [](TComponent* owner) { return new TBooleanField(owner); });
    add("TBlobField", [](TComponent* owner) { return new TBlobField(owner); });
    add("TMemoField", [](TComponent* owner) { return new TMemoField(owner); });
    add("TWideMemoField", [](TComponent* owner) { return new TWideMemoField(owner); });
    add("TGraphicField", [](TComponent* owner) { return new TGraphicField(owner); });
}

}  // namespace platform
