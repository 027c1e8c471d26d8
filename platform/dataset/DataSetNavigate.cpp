// Dataset navigation: the visible rows, moving, bookmarks, searching, filtering.

#include <algorithm>
#include <climits>

#include "platform/core/ScopeGuard.h"
#include "platform/core/TextCase.h"
#include "platform/dataset/Cells.h"
#include "platform/dataset/DataSet.h"

namespace platform {

// ---- visible rows ------------------------------------------------------------------

int TDataSet::VisibleCount() const {
    if (!store_) return 0;
    return viewActive_ ? static_cast<int>(view_.size()) : store_->Count();
}

int TDataSet::VisibleIndexOfStore(int storeIndex) const {
    if (!viewActive_) return storeIndex;
    return static_cast<int>(std::lower_bound(view_.begin(), view_.end(), storeIndex) - view_.begin());
}

int TDataSet::CurrentStoreIndex() const {
    return store_ && cur_ >= 0 && cur_ < VisibleCount() ? StoreIndexOf(cur_) : -1;
}

std::uint32_t TDataSet::CurrentId() const {
    const int si = CurrentStoreIndex();
    return si < 0 ? 0 : store_->Row(si).Id();
}

int TDataSet::FindVisibleById(std::uint32_t id, int hint) const {
    if (!store_ || id == 0) return -1;
    const int count = VisibleCount();
    if (hint >= 0 && hint < count && store_->Row(StoreIndexOf(hint)).Id() == id) return hint;
    for (int pos = 0; pos < count; ++pos)
        if (store_->Row(StoreIndexOf(pos)).Id() == id) return pos;
    return -1;
}

bool TDataSet::Accepts(RowView row) {
    if (!filter_.Matches(row, (filterOptions_ & foCaseInsensitive) != 0)) return false;
    if (!OnFilterRecord) return true;
    // The handler reads the candidate row through the fields.
    overrideRow_ = row;
    overrideOld_ = row;
    const ScopedValue overriding(overrideActive_, true);
    const ScopedValue filtering(state_, dsFilter);
    return OnFilterRecord(*this);
}

void TDataSet::BuildFilter() {
    filter_ = FilterExpression::Parse(filterText_, [this](std::string_view name) {
        const int i = fieldDefs_.IndexOf(name);
        return FilterExpression::Column{i, i < 0 ? ftUnknown : fieldDefs_[i].DataType};
    });
}

void TDataSet::ExtendView() {
    if (!store_) return;
    if (viewActive_)
        for (int i = viewScanned_; i < store_->Count(); ++i)
            if (Accepts(store_->Row(i))) view_.push_back(i);
    viewScanned_ = store_->Count();
}

void TDataSet::FetchBlock() {
    int block = std::max(1, FetchBlockSize);
    if (RecsMax >= 0) block = std::min(block, RecsMax - store_->Count());
    if (block <= 0 || FetchMore(block) < block) allFetched_ = true;
    if (RecsMax >= 0 && store_->Count() >= RecsMax) allFetched_ = true;
}

bool TDataSet::EnsureLoaded(int pos) {
    if (viewActive_ != (filtered_ && (!filter_.Empty() || OnFilterRecord))) RebuildView(CurrentId());
    while (pos >= VisibleCount() && !allFetched_) {
        FetchBlock();
        ExtendView();
    }
    return pos < VisibleCount();
}

void TDataSet::RowsAppended() {
    ExtendView();
    if (cur_ < 0 && VisibleCount() > 0 && recordState_ == dsBrowse) {
        cur_ = 0;
        bof_ = true;
        eof_ = false;
        CalculateFields();
    }
}

void TDataSet::FetchNextBlock() {
    CheckActive();
    if (allFetched_) return;
    FetchBlock();
    RowsAppended();
}

void TDataSet::FetchAll() {
    CheckActive();
    while (!allFetched_) FetchBlock();
    RowsAppended();
}

void TDataSet::RebuildView(std::uint32_t keepId) {
    if (!store_) return;
    const int oldPos = cur_;
    viewActive_ = filtered_ && (!filter_.Empty() || OnFilterRecord);
    view_.clear();
    viewScanned_ = 0;
    ExtendView();
    const int count = VisibleCount();
    int pos = FindVisibleById(keepId, oldPos);
    if (pos < 0) pos = std::min(std::max(oldPos, 0), count - 1);
    cur_ = pos;
    if (count == 0) bof_ = eof_ = true;
    CalculateFields();
}

void TDataSet::Reposition(std::uint32_t id, int fallbackStoreIndex) {
    if (viewActive_) {
        view_.clear();
        viewScanned_ = 0;
    }
    ExtendView();
    const int count = VisibleCount();
    int pos = FindVisibleById(id, VisibleIndexOfStore(fallbackStoreIndex));
    if (pos < 0) pos = std::min(VisibleIndexOfStore(fallbackStoreIndex), count - 1);
    cur_ = pos;
    bof_ = eof_ = count == 0;
}

// ---- moving -----------------------------------------------------------------------

void TDataSet::Scrolled() {
    CalculateFields();
    DataEvent(deDataSetScroll);
    DoAfterScroll();
}

void TDataSet::First() {
    CheckBrowseMode();
    DoBeforeScroll();
    cur_ = EnsureLoaded(0) ? 0 : -1;
    bof_ = true;
    eof_ = cur_ < 0;
    Scrolled();
}

void TDataSet::Last() {
    CheckBrowseMode();
    DoBeforeScroll();
    FetchAll();
    cur_ = VisibleCount() - 1;
    eof_ = true;
    bof_ = cur_ < 0;
    Scrolled();
}

int TDataSet::MoveBy(int distance) {
    CheckBrowseMode();
    if (distance == 0) return 0;
    DoBeforeScroll();
    if (cur_ < 0) {
        if (!EnsureLoaded(0)) {
            bof_ = eof_ = true;
            DoAfterScroll();
            return 0;
        }
        cur_ = 0;
    }
    int moved;
    if (distance > 0) {
        const long long target = static_cast<long long>(cur_) + distance;
        EnsureLoaded(target > INT_MAX ? INT_MAX : static_cast<int>(target));
        const int to = static_cast<int>(std::min<long long>(target, VisibleCount() - 1));
        moved = to - cur_;
        cur_ = to;
        eof_ = moved < distance;
        bof_ = false;
    } else {
        const int to = static_cast<int>(std::max<long long>(static_cast<long long>(cur_) + distance, 0));
        moved = to - cur_;
        cur_ = to;
        bof_ = moved > distance;
        eof_ = false;
    }
    if (moved != 0) {
        CalculateFields();
        DataEvent(deDataSetScroll);
    }
    DoAfterScroll();
    return moved;
}

int TDataSet::RecNo() const {
    if (!Active()) return 0;
    if (recordState_ == dsInsert) return -1;
    return cur_ + 1;
}

void TDataSet::SetRecNo(int recNo) {
    CheckBrowseMode();
    if (cur_ < 0 && !EnsureLoaded(0)) return;
    MoveBy(static_cast<int>(std::clamp<long long>(static_cast<long long>(recNo) - RecNo(), INT_MIN + 1, INT_MAX)));
}

int TDataSet::RecordCount() const { return Active() ? VisibleCount() : 0; }

bool TDataSet::IsEmpty() const { return !Active() || (VisibleCount() == 0 && recordState_ != dsInsert); }

// ---- bookmarks -----------------------------------------------------------------------

TBookmark TDataSet::GetBookmark() const {
    if (!Active() || recordState_ == dsInsert || CurrentStoreIndex() < 0) return {};
    return {CurrentId(), cur_};
}

void TDataSet::GotoBookmark(const TBookmark& bookmark) {
    CheckBrowseMode();
    const int pos = FindVisibleById(bookmark.id, bookmark.hint);
    if (pos < 0) DatabaseError(dsmsg::RecordNotFound);
    DoBeforeScroll();
    cur_ = pos;
    bof_ = eof_ = false;
    Scrolled();
}

bool TDataSet::BookmarkValid(const TBookmark& bookmark) const {
    return Active() && FindVisibleById(bookmark.id, bookmark.hint) >= 0;
}

int TDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) const {
    if (!a.Valid() || !b.Valid()) return a.Valid() == b.Valid() ? 0 : (a.Valid() ? 1 : -1);
    if (a.id == b.id) return 0;
    const int pa = FindVisibleById(a.id, a.hint), pb = FindVisibleById(b.id, b.hint);
    return pa < pb ? -1 : (pa > pb ? 1 : 0);
}

// ---- searching ------------------------------------------------------------------------

struct TDataSet::LocateKeys {
    std::vector<TField*> fields;
    std::vector<TVariant> values;
    bool needsCalc = false;
};

TDataSet::LocateKeys TDataSet::ParseKeys(std::string_view keyFields, const TVariant& keyValues) const {
    LocateKeys keys;
    for (const std::string& name : SplitFieldNames(keyFields)) {
        TField& f = FieldByName(name);
        keys.fields.push_back(&f);
        keys.needsCalc = keys.needsCalc || f.FieldKind() != fkData;
    }
    if (keys.fields.size() == 1 && !keyValues.IsArray()) {
        keys.values.push_back(keyValues);
    } else {
        for (std::size_t i = 0; i < keys.fields.size(); ++i) keys.values.push_back(keyValues[i]);
    }
    return keys;
}

TVariant TDataSet::ValueAt(const TField& field, int pos) {
    if (field.FieldKind() == fkData && field.column_ >= 0 && !field.IsBlob())
        return CellValue(store_->Row(StoreIndexOf(pos)), field.column_, field.DataType());
    return field.AsVariant();  // the caller has put the cursor on `pos`
}

namespace {

bool KeyMatches(const TVariant& value, const TVariant& key, TLocateOptions options) {
    if (key.IsNullOrEmpty()) return value.IsNullOrEmpty();
    if (value.IsNullOrEmpty()) return false;
    const bool ci = (options & loCaseInsensitive) != 0;
    if ((options & loPartialKey) && key.IsString()) {
        const std::string text = value.AsString(), prefix = key.AsString();
        const std::size_t n = Utf8Length(prefix);
        if (Utf8Length(text) < n) return false;
        const std::string head = Utf8Left(text, n);
        return ci ? AnsiSameText(head, prefix) : head == prefix;
    }
    return VarCompare(value, key, ci) == 0;
}

}  // namespace

int TDataSet::FindRow(const LocateKeys& keys, TLocateOptions options, int start, bool forward) {
    FetchAll();
    const bool moveCursor = keys.needsCalc || std::any_of(keys.fields.begin(), keys.fields.end(),
                                                          [](TField* f) { return f->IsBlob(); });
    const int saved = cur_;
    int found = -1;
    try {
        for (int pos = start; pos >= 0 && pos < VisibleCount() && found < 0; pos += forward ? 1 : -1) {
            if (moveCursor) {
                cur_ = pos;
                CalculateFields();
            }
            bool all = true;
            for (std::size_t i = 0; i < keys.fields.size() && all; ++i)
                all = KeyMatches(ValueAt(*keys.fields[i], pos), keys.values[i], options);
            if (all) found = pos;
        }
    } catch (...) {
        cur_ = saved;
        CalculateFields();
        throw;
    }
    if (moveCursor) {
        cur_ = saved;
        CalculateFields();
    }
    return found;
}

bool TDataSet::Locate(std::string_view keyFields, const TVariant& keyValues, TLocateOptions options) {
    return LocateFrom(keyFields, keyValues, options, 1, true);
}

bool TDataSet::LocateFrom(std::string_view keyFields, const TVariant& keyValues, TLocateOptions options,
                          int startRecNo, bool forward) {
    CheckBrowseMode();
    const LocateKeys keys = ParseKeys(keyFields, keyValues);
    if (keys.fields.empty()) return false;
    const int pos = FindRow(keys, options, startRecNo - 1, forward);
    if (pos < 0) return false;
    DoBeforeScroll();
    cur_ = pos;
    bof_ = eof_ = false;
    Scrolled();
    return true;
}

TVariant TDataSet::Lookup(std::string_view keyFields, const TVariant& keyValues, std::string_view resultFields) {
    CheckBrowseMode();
    const LocateKeys keys = ParseKeys(keyFields, keyValues);
    std::vector<TField*> results;
    for (const std::string& name : SplitFieldNames(resultFields)) results.push_back(&FieldByName(name));
    const int pos = keys.fields.empty() ? -1 : FindRow(keys, 0);
    if (pos < 0) return TVariant::Null();
    const int saved = cur_;
    cur_ = pos;
    std::vector<TVariant> values;
    try {
        CalculateFields();
        for (TField* f : results) values.push_back(f->AsVariant());
    } catch (...) {
        cur_ = saved;
        CalculateFields();
        throw;
    }
    cur_ = saved;
    CalculateFields();
    if (values.size() == 1) return values[0];
    return TVariant::Array(std::move(values));
}

// ---- filtering -------------------------------------------------------------------------

void TDataSet::SetFilter(std::string text) {
    if (!Active()) {
        filterText_ = std::move(text);
        return;
    }
    CheckBrowseMode();
    const std::string previous = filterText_;
    filterText_ = std::move(text);
    try {
        BuildFilter();
    } catch (...) {
        filterText_ = previous;
        throw;
    }
    if (filtered_) {
        RebuildView(CurrentId());
        First();
        DataEvent(deDataSetChange);
    }
}

void TDataSet::SetFiltered(bool on) {
    if (filtered_ == on) return;
    filtered_ = on;
    if (!Active()) return;
    CheckBrowseMode();
    RebuildView(CurrentId());
    First();
    DataEvent(deDataSetChange);
}

void TDataSet::SetFilterOptions(TFilterOptions options) {
    if (filterOptions_ == options) return;
    filterOptions_ = options;
    if (!Active() || !filtered_) return;
    CheckBrowseMode();
    RebuildView(CurrentId());
    First();
    DataEvent(deDataSetChange);
}

void TDataSet::Refresh() {
    CheckBrowseMode();
    if (BeforeRefresh) BeforeRefresh(*this);
    const std::uint32_t id = CurrentId();
    InternalRefresh();
    RebuildView(id);
    DataEvent(deDataSetChange);
    if (AfterRefresh) AfterRefresh(*this);
}

void TDataSet::Resync() {
    CheckActive();
    RebuildView(CurrentId());
    DataEvent(deDataSetChange);
}

}  // namespace platform
