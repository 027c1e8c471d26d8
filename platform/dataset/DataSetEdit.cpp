// Dataset editing: the edit buffer, posting, deleting and cached updates.

#include <algorithm>

#include "platform/core/ScopeGuard.h"
#include "platform/dataset/Cells.h"
#include "platform/dataset/DataSet.h"

namespace platform {

void TDataSet::CheckBrowseMode() {
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert) {
        if (modified_)
            Post();
        else
            Cancel();
    }
}

void TDataSet::Edit() {
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert) return;
    // An empty dataset turns Edit into Insert, so the insert hooks run rather than the edit hooks.
    if (VisibleCount() == 0) return Insert();
    if (!CanModify()) DatabaseError(dsmsg::DataSetReadOnly);
    DoBeforeEdit();
    InternalEdit();
    // The edit buffer is a copy of the stored row; field writes go to it until Post replaces the
    // row, and Cancel only has to leave the state because the store is untouched.
    editBuffer_->Load(store_->Row(StoreIndexOf(cur_)));
    recordState_ = dsEdit;
    modified_ = false;
    SetState(dsEdit);
    CalculateFields();
    DataEvent(deRecordChange);
    DoAfterEdit();
}

void TDataSet::Insert() { StartInsert(false); }
void TDataSet::Append() { StartInsert(true); }

void TDataSet::StartInsert(bool append) {
    // CheckBrowseMode posts or cancels a pending edit first, so calling Insert while inserting
    // posts the first new row (when modified) before starting the second.
    CheckBrowseMode();
    if (!CanModify()) DatabaseError(dsmsg::DataSetReadOnly);
    DoBeforeInsert();
    DoBeforeScroll();
    // Append fetches every row so the new row lands after the whole source, not after the rows
    // loaded so far.
    if (append) FetchAll();
    // With a current row at store index 3, the new row is placed at index 3 and the old row moves
    // to 4 on Post; with no current row, or when appending, it goes to the store's end.
    insertPos_ = append || CurrentStoreIndex() < 0 ? store_->Count() : CurrentStoreIndex();
    editBuffer_->Reset();
    recordState_ = dsInsert;
    modified_ = false;
    SetState(dsInsert);
    // Nothing was written to the store yet, so a throwing OnNewRecord or calculation only has to
    // return the state to browse.
    try {
        CalculateFields();
        DoOnNewRecord();
    } catch (...) {
        recordState_ = dsBrowse;
        SetState(dsBrowse);
        CalculateFields();
        throw;
    }
    modified_ = false;  // defaults alone do not make a row worth keeping
    DataEvent(deDataSetChange);
    DoAfterInsert();
    DoAfterScroll();
}

void TDataSet::Post() {
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert) return;
    DoBeforePost();
    // Required fields are checked after BeforePost so that hook can still fill them; an exception
    // here or in InternalPost leaves the dataset editing with its buffer intact.
    if (CheckRequired) CheckRequiredFields();
    InternalPost();
    recordState_ = dsBrowse;
    modified_ = false;
    SetState(dsBrowse);
    CalculateFields();
    DataEvent(deDataSetChange);
    DoAfterPost();
}

void TDataSet::InternalPost() {
    int si;
    if (recordState_ == dsEdit) {
        si = StoreIndexOf(cur_);
        // The journal is updated before Replace so it copies the row's values from before this
        // edit.
        if (cachedUpdates_) RecordChange(usModified, si);
        // Replace takes the buffer's status, so the stored row's status (usModified from
        // RecordChange, or usInserted for a row inserted in cached mode) is carried over.
        editBuffer_->SetStatus(store_->Row(si).Status());
        store_->Replace(si, *editBuffer_);
    } else {
        // The clamp keeps the index inside the store if rows were removed since the insert began.
        si = std::min(insertPos_, store_->Count());
        editBuffer_->SetStatus(cachedUpdates_ ? usInserted : usUnmodified);
        store_->Insert(si, *editBuffer_);
        if (cachedUpdates_) RecordChange(usInserted, si);
    }
    // The id is read before PlaceRow because a sorted dataset may move the row; Reposition finds
    // it again by id, with the returned index as fallback.
    const std::uint32_t id = store_->Row(si).Id();
    si = PlaceRow(si);
    Reposition(id, si);
}

void TDataSet::Cancel() {
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert) return;
    DoBeforeCancel();
    InternalCancel();
    recordState_ = dsBrowse;
    modified_ = false;
    SetState(dsBrowse);
    CalculateFields();
    DataEvent(deDataSetChange);
    DoAfterCancel();
}

void TDataSet::Delete() {
    CheckActive();
    // Deleting an unposted row just discards it: the cancel hooks run, not the delete hooks.
    if (state_ == dsInsert) return Cancel();
    if (VisibleCount() == 0) DatabaseError(dsmsg::DataSetEmpty);
    if (!CanModify()) DatabaseError(dsmsg::DataSetReadOnly);
    DoBeforeDelete();
    DoBeforeScroll();
    InternalDelete();
    recordState_ = dsBrowse;
    modified_ = false;
    SetState(dsBrowse);
    // Loading the position refills the slot of the removed row; then the cursor is clamped, e.g.
    // deleting the last of 5 fetched rows moves cur_ from 4 to 3, and deleting the only row gives
    // -1 with Bof and Eof both true.
    EnsureLoaded(cur_);
    cur_ = std::min(cur_, VisibleCount() - 1);
    bof_ = eof_ = cur_ < 0;
    CalculateFields();
    DataEvent(deDataSetChange);
    DoAfterDelete();
    DoAfterScroll();
}

void TDataSet::InternalDelete() {
    const int si = StoreIndexOf(cur_);
    if (cachedUpdates_) RecordChange(usDeleted, si);
    store_->Erase(si);
    if (viewActive_) {
        // view_ holds store indexes, so every index above the erased row shifts down by one.
        view_.erase(view_.begin() + cur_);
        for (int& v : view_)
            if (v > si) --v;
    }
    viewScanned_ = std::max(0, viewScanned_ - 1);
}

void TDataSet::CheckRequiredFields() {
    for (TField* f : fields_) {
        // Read-only, non-data and non-null fields are passed over; the first offender raises,
        // which ends the loop.
        if (!f->Required() || f->ReadOnly() || f->FieldKind() != fkData || !f->IsNull()) continue;
        f->FocusControl();
        DatabaseError(dsmsg::FieldRequired, {f->DisplayName()});
    }
}

void TDataSet::AppendRecord(std::initializer_list<TVariant> values) {
    Append();
    PostValues(values);
}

void TDataSet::InsertRecord(std::initializer_list<TVariant> values) {
    Insert();
    PostValues(values);
}

// Fills the new row's fields in order (an empty value leaves its field alone) and posts it; a
// failure cancels the row so the dataset is back in browse state.
void TDataSet::PostValues(std::initializer_list<TVariant> values) {
    try {
        int i = 0;
        for (const TVariant& v : values) {
            // Values map to fields by position; an empty value leaves that field as OnNewRecord or
            // its default set it.
            if (!v.IsEmpty()) fields_[i]->SetAsVariant(v);
            ++i;
        }
        Post();
    } catch (...) {
        // A failed Post leaves the dataset editing, so Cancel can still drop the new row.
        Cancel();
        throw;
    }
}

void TDataSet::ClearFields() {
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert) DatabaseError(dsmsg::NotEditing);
    for (TField* f : fields_)
        if (f->FieldKind() == fkData && f->column_ >= 0) editBuffer_->SetNull(f->column_);
    modified_ = true;
    CalculateFields();
    DataEvent(deRecordChange);
}

void TDataSet::StoreBlobData(int storeIndex, int col, const void* data, std::size_t len) {
    store_->SetBlobData(storeIndex, col, data, len);
    // The buffer is filled only when it has not fetched that BLOB yet, so contents already being
    // edited are not overwritten.
    if (recordState_ == dsEdit && CurrentStoreIndex() == storeIndex && !editBuffer_->View().BlobFetched(col))
        editBuffer_->SetBlobData(col, data, len);
}

void TDataSet::WriteBuffer(const TField& field, const TVariant& value) {
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert) DatabaseError(dsmsg::NotEditing);
    if (field.FieldKind() != fkData || field.column_ < 0) DatabaseError(dsmsg::FieldNotFound, {field.FieldName()});
    // No OnValidate, OnChange or notice runs, but modified_ is set so CheckBrowseMode will post
    // the row.
    SetCell(*editBuffer_, field.column_, value);
    modified_ = true;
}

void TDataSet::ClearRows() {
    CheckActive();
    // A pending edit is cancelled first because its row is about to disappear; pending changes are
    // dropped with the rows, never applied.
    if (state_ == dsEdit || state_ == dsInsert) Cancel();
    store_->Clear();
    journal_.clear();
    view_.clear();
    viewScanned_ = 0;
    cur_ = -1;
    bof_ = eof_ = true;
    CalculateFields();
    DataEvent(deDataSetChange);
}

// ---- cached updates ---------------------------------------------------------------

TDataSet::JournalEntry* TDataSet::FindEntry(std::uint32_t id) {
    // Linear search; RecordChange keeps at most one entry per row id.
    for (JournalEntry& e : journal_)
        if (e.id == id) return &e;
    return nullptr;
}

void TDataSet::RecordChange(TUpdateStatus kind, int storeIndex) {
    const RowView row = store_->Row(storeIndex);
    const auto copy = [&] {
        auto original = std::make_unique<RowBuffer>(store_->Layout());
        original->Load(row);
        original->SetStatus(usUnmodified);
        return original;
    };
    JournalEntry* e = FindEntry(row.Id());
    switch (kind) {
        case usModified:
            // Only the first modification copies the original, so later edits keep the values from
            // before any change; a row already journalled as inserted stays inserted.
            if (!e) {
                journal_.push_back({row.Id(), usModified, copy(), storeIndex});
                store_->SetStatus(storeIndex, usModified);
            }
            break;
        // Called after the row was added to the store, with a fresh id, so no entry exists yet.
        case usInserted: journal_.push_back({row.Id(), usInserted, nullptr, storeIndex}); break;
        case usDeleted:
            // A row inserted and then deleted in cached mode leaves no entry, since there is
            // nothing to apply; a modified row becomes a deletion, keeping its first original and
            // recording its position for CancelUpdates.
            if (e && e->kind == usInserted) {
                journal_.erase(journal_.begin() + (e - journal_.data()));
            } else if (e) {
                e->kind = usDeleted;
                e->position = storeIndex;
            } else {
                journal_.push_back({row.Id(), usDeleted, copy(), storeIndex});
            }
            break;
        case usUnmodified: break;
    }
}

void TDataSet::SetCachedUpdates(bool on) {
    if (on == cachedUpdates_) return;
    // Switching off commits: statuses return to unmodified and the journal empties, while the
    // values stay.
    if (!on) CommitUpdates();
    cachedUpdates_ = on;
}

TUpdateStatus TDataSet::UpdateStatus() const {
    if (!Active()) return usUnmodified;
    if (overrideActive_) return overrideRow_.Valid() ? overrideRow_.Status() : usUnmodified;
    if (recordState_ == dsInsert) return usInserted;
    const int si = CurrentStoreIndex();
    return si < 0 ? usUnmodified : store_->Row(si).Status();
}

void TDataSet::ApplyRecordUpdate(TUpdateStatus) {}

void TDataSet::ApplyUpdates() {
    CheckBrowseMode();
    std::size_t done = 0;
    DisableControls();
    try {
        for (; done < journal_.size(); ++done) {
            JournalEntry& e = journal_[done];
            // Deleted rows are no longer in the store, so they are shown to ApplyRecordUpdate from
            // a copy of their original carrying usDeleted.
            const int si = e.kind == usDeleted ? -1 : store_->IndexOfId(e.id);
            RowBuffer deleted(store_->Layout());
            if (e.kind == usDeleted) {
                deleted.Load(e.original->View());
                deleted.SetStatus(usDeleted);
            }
            // overrideRow_ points into the store or into the local copy, which lives only for this
            // iteration, so the override is active only around the call.
            overrideRow_ = si >= 0 ? store_->Row(si) : deleted.View();
            overrideOld_ = e.original ? e.original->View() : RowView();
            {
                const ScopedValue applying(overrideActive_, true);
                ApplyRecordUpdate(e.kind);
            }
            // A row's status is reset only after its change was applied without an exception.
            if (si >= 0) store_->SetStatus(si, usUnmodified);
        }
    } catch (...) {
        // Entries already applied are dropped; the failing one and the later ones stay pending,
        // and DisableControls stays balanced on both paths.
        journal_.erase(journal_.begin(), journal_.begin() + static_cast<std::ptrdiff_t>(done));
        EnableControls();
        throw;
    }
    journal_.clear();
    EnableControls();
}

void TDataSet::CommitUpdates() {
    if (!store_) return;
    for (const JournalEntry& e : journal_) {
        if (e.kind == usDeleted) continue;
        const int si = store_->IndexOfId(e.id);
        if (si >= 0) store_->SetStatus(si, usUnmodified);
    }
    journal_.clear();
}

void TDataSet::CancelUpdates() {
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert) Cancel();
    if (journal_.empty()) return;
    const std::uint32_t current = CurrentId();
    // Undoing newest first restores positions: two deletions at store index 2 (the second removing
    // the old row 3) are reinserted as old 3 at 2, then old 2 at 2, giving the original order.
    for (auto it = journal_.rbegin(); it != journal_.rend(); ++it) {
        const int si = it->kind == usDeleted ? -1 : store_->IndexOfId(it->id);
        switch (it->kind) {
            case usInserted:
                if (si >= 0) store_->Erase(si);
                break;
            case usModified:
                if (si >= 0) store_->Replace(si, *it->original);
                break;
            case usDeleted:
                // Reusing the id makes bookmarks to the restored row valid again.
                store_->InsertWithId(std::min(it->position, store_->Count()), *it->original, it->id);
                break;
            case usUnmodified: break;
        }
    }
    journal_.clear();
    // The cursor follows the former current row when it survives; a row that was inserted
    // vanishes, so the cursor keeps its position, clamped.
    RebuildView(current);
    if (cur_ >= 0) bof_ = eof_ = false;
    DataEvent(deDataSetChange);
}

}  // namespace platform
