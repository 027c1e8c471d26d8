#include "platform/dataset/RecordStore.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "platform/dataset/DbErrors.h"

namespace platform {
namespace {

bool IsVar(StorageClass k) { return k == StorageClass::String || k == StorageClass::Blob; }

std::uint32_t CellWidth(const ColumnStorage& c) {
    switch (c.kind) {
        case StorageClass::Int: return c.int32 ? 4 : 8;
        case StorageClass::Float:
        case StorageClass::Currency:
        case StorageClass::DateTime: return 8;
        case StorageClass::Bool: return 1;
        case StorageClass::String: return 4;
        case StorageClass::Blob: return 12;
        case StorageClass::None: break;
    }
    return 0;
}

}  // namespace

ColumnStorage ColumnStorageOf(TFieldType type) {
    switch (type) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
        case ftShortint:
        case ftByte: return {StorageClass::Int, true};
        default: return {StorageOf(type)};
    }
}

// ---- layout ----------------------------------------------------------------

RowLayout::RowLayout(std::vector<ColumnStorage> columns) {
    const std::size_t n = columns.size();
    columns_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        columns_[i].kind = columns[i].kind;
        if (columns[i].kind == StorageClass::Blob) columns_[i].blobOrdinal = blobCount_++;
    }
    fetchedOffset_ = kNullOffset + static_cast<std::uint32_t>((n + 7) / 8);
    std::uint32_t offset = fetchedOffset_ + static_cast<std::uint32_t>((blobCount_ + 7) / 8);
    std::uint32_t previousEnd = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Column& c = columns_[i];
        c.width = CellWidth(columns[i]);
        c.cell = offset;
        offset += c.width;
        if (!IsVar(c.kind)) continue;
        c.endAt = c.cell + (c.kind == StorageClass::Blob ? 8 : 0);
        c.startAt = previousEnd;
        c.varOrdinal = static_cast<int>(varEnds_.size());
        varEnds_.push_back(c.endAt);
        previousEnd = c.endAt;
    }
    fixedSize_ = offset;
}

bool RowView::BlobFetched(int col) const {
    const int ord = layout_->BlobOrdinal(col);
    if (ord < 0) return true;
    return (Read<std::uint8_t>(layout_->FetchedOffset() + ord / 8) >> (ord % 8)) & 1;
}

// ---- mutable row -------------------------------------------------------------

RowBuffer::RowBuffer(const RowLayout& layout) : layout_(&layout) { Reset(); }

void RowBuffer::Reset() {
    // Zero ends: every variable value empty.
    bytes_.assign(layout_->FixedSize(), std::byte{0});
    const int n = layout_->ColumnCount();
    std::memset(bytes_.data() + RowLayout::kNullOffset, 0xFF, static_cast<std::size_t>(n + 7) / 8);
    std::memset(bytes_.data() + layout_->FetchedOffset(), 0xFF,
                static_cast<std::size_t>(layout_->BlobColumnCount() + 7) / 8);
    Write<std::uint8_t>(RowLayout::kStateOffset, RowView::WithBlobsFetched(usUnmodified, true));
}

void RowBuffer::Load(RowView row) { bytes_.assign(row.Data(), row.Data() + row.Size()); }

void RowBuffer::ClearNull(int col) {
    bytes_[RowLayout::kNullOffset + col / 8] &= static_cast<std::byte>(~(1u << (col % 8)));
}

void RowBuffer::SetFetchedBit(int col, bool fetched) {
    const int ord = layout_->BlobOrdinal(col);
    if (ord < 0) return;
    std::byte& b = bytes_[layout_->FetchedOffset() + ord / 8];
    const auto bit = static_cast<std::byte>(1u << (ord % 8));
    b = fetched ? (b | bit) : (b & ~bit);
}

void RowBuffer::SetBlobsFetched(bool fetched) {
    std::byte& state = bytes_[RowLayout::kStateOffset];
    state = static_cast<std::byte>(RowView::WithBlobsFetched(static_cast<std::uint8_t>(state), fetched));
}

void RowBuffer::SetInt64(int col, std::int64_t v) {
    if (layout_->At(col).width == 4) {
        if (v < INT32_MIN || v > INT32_MAX) throw EConvertError(FormatText(dsmsg::VariantConvert, {"Int64", "Integer"}));
        return WriteFixed(col, static_cast<std::int32_t>(v));
    }
    WriteFixed(col, v);
}

void RowBuffer::WriteVar(int col, const void* data, std::size_t len) {
    const RowLayout::Column& c = layout_->At(col);
    const std::uint32_t base = layout_->FixedSize();
    std::uint32_t start = 0, end;
    std::memcpy(&end, bytes_.data() + c.endAt, 4);
    if (c.startAt) std::memcpy(&start, bytes_.data() + c.startAt, 4);
    const std::size_t oldLen = end - start;
    if (len > UINT32_MAX - (Size() - oldLen)) throw std::length_error("a row of more than 4 GB");
    const auto* src = static_cast<const std::byte*>(data);
    std::vector<std::byte> own;
    if (len && src >= bytes_.data() && src < bytes_.data() + bytes_.size()) {
        own.assign(src, src + len);  // our own bytes move below
        src = own.data();
    }
    const auto at = bytes_.begin() + base;
    if (len > oldLen)
        bytes_.insert(at + end, len - oldLen, std::byte{0});
    else if (len < oldLen)
        bytes_.erase(at + start + static_cast<std::ptrdiff_t>(len), at + end);
    if (len) std::memcpy(bytes_.data() + base + start, src, len);
    if (len == oldLen) return;
    const auto delta = static_cast<std::uint32_t>(len - oldLen);  // modulo 2^32: a shrink subtracts
    const auto& ends = layout_->VarEnds();
    for (std::size_t i = static_cast<std::size_t>(c.varOrdinal); i < ends.size(); ++i) {
        std::uint32_t e;
        std::memcpy(&e, bytes_.data() + ends[i], 4);
        Write<std::uint32_t>(ends[i], e + delta);
    }
}

void RowBuffer::SetNull(int col) {
    bytes_[RowLayout::kNullOffset + col / 8] |= static_cast<std::byte>(1u << (col % 8));
    const StorageClass kind = layout_->Kind(col);
    if (IsVar(kind)) WriteVar(col, nullptr, 0);
    if (kind == StorageClass::Blob) SetFetchedBit(col, true);
}

void RowBuffer::SetString(int col, const char* utf8, std::size_t len) {
    ClearNull(col);
    WriteVar(col, utf8, len);
}

void RowBuffer::SetBlobId(int col, const void* id8) {
    ClearNull(col);
    std::memcpy(bytes_.data() + layout_->At(col).cell, id8, 8);
    WriteVar(col, nullptr, 0);
    SetFetchedBit(col, false);
    SetBlobsFetched(false);
}

void RowBuffer::SetBlobData(int col, const void* data, std::size_t len) {
    ClearNull(col);
    WriteVar(col, data, len);
    SetFetchedBit(col, true);
    const RowView v = View();
    for (int c = 0; c < layout_->ColumnCount(); ++c)
        if (!v.BlobFetched(c)) return;
    SetBlobsFetched(true);
}

// ---- arena -------------------------------------------------------------------

std::byte* RowArena::Allocate(std::size_t size) {
    if (size > left_) {
        const std::size_t chunk = std::max(kChunk, size);
        // Default-initialised: the rows written into it fill every byte they use.
        chunks_.emplace_back(new std::byte[chunk]);
        cursor_ = chunks_.back().get();
        left_ = chunk;
    }
    std::byte* p = cursor_;
    cursor_ += size;
    left_ -= size;
    used_ += size;
    return p;
}

void RowArena::Clear() {
    chunks_.clear();
    cursor_ = nullptr;
    left_ = used_ = wasted_ = 0;
}

// ---- store -------------------------------------------------------------------

RecordStore::RecordStore(RowLayout layout) : layout_(std::move(layout)) {}

std::byte* RecordStore::Store(const RowBuffer& row, std::uint32_t id) {
    std::byte* p = arena_.Allocate(row.Size());
    std::memcpy(p, row.Data(), row.Size());
    std::memcpy(p + RowLayout::kIdOffset, &id, 4);
    return p;
}

void RecordStore::Drop(std::byte* block) { arena_.Release(RowView(block, &layout_).Size()); }

int RecordStore::IndexOfId(std::uint32_t id, int hint) const {
    if (hint >= 0 && hint < Count() && Row(hint).Id() == id) return hint;
    for (int i = 0; i < Count(); ++i)
        if (Row(i).Id() == id) return i;
    return -1;
}

std::uint32_t RecordStore::Insert(int index, const RowBuffer& row) {
    const std::uint32_t id = nextId_++;
    rows_.insert(rows_.begin() + index, Store(row, id));
    return id;
}

void RecordStore::InsertWithId(int index, const RowBuffer& row, std::uint32_t id) {
    rows_.insert(rows_.begin() + index, Store(row, id));
}

void RecordStore::Replace(int index, const RowBuffer& row) {
    std::byte*& slot = rows_[static_cast<std::size_t>(index)];
    const std::uint32_t id = Row(index).Id();
    Drop(slot);
    slot = Store(row, id);
    CompactIfWasteful();
}

void RecordStore::Erase(int index) {
    Drop(rows_[static_cast<std::size_t>(index)]);
    rows_.erase(rows_.begin() + index);
    CompactIfWasteful();
}

void RecordStore::Move(int from, int to) {
    if (from == to) return;
    std::byte* row = rows_[static_cast<std::size_t>(from)];
    rows_.erase(rows_.begin() + from);
    rows_.insert(rows_.begin() + to, row);
}

void RecordStore::Clear() {
    rows_.clear();
    arena_.Clear();
}

void RecordStore::Sort(const std::function<bool(RowView, RowView)>& less) {
    std::stable_sort(rows_.begin(), rows_.end(), [&](const std::byte* a, const std::byte* b) {
        return less(RowView(a, &layout_), RowView(b, &layout_));
    });
}

void RecordStore::SetStatus(int index, TUpdateStatus status) {
    std::byte& state = rows_[static_cast<std::size_t>(index)][RowLayout::kStateOffset];
    state = static_cast<std::byte>(RowView::WithStatus(static_cast<std::uint8_t>(state), status));
}

void RecordStore::SetBlobsFetched(int index, bool fetched) {
    std::byte& state = rows_[static_cast<std::size_t>(index)][RowLayout::kStateOffset];
    state = static_cast<std::byte>(RowView::WithBlobsFetched(static_cast<std::uint8_t>(state), fetched));
}

void RecordStore::SetBlobData(int index, int col, const void* data, std::size_t len) {
    RowBuffer row(layout_);
    row.Load(Row(index));
    row.SetBlobData(col, data, len);
    Replace(index, row);
}

void RecordStore::ClearBlobsFetched(int index) {
    // A NULL BLOB has nothing to fetch, so only the others lose their bit.
    std::byte* p = rows_[static_cast<std::size_t>(index)];
    const RowView row = Row(index);
    bool any = false;
    for (int col = 0; col < layout_.ColumnCount(); ++col) {
        const int ord = layout_.BlobOrdinal(col);
        if (ord < 0 || row.IsNull(col)) continue;
        p[layout_.FetchedOffset() + ord / 8] &= static_cast<std::byte>(~(1u << (ord % 8)));
        any = true;
    }
    if (any) SetBlobsFetched(index, false);
}

void RecordStore::CompactIfWasteful() {
    constexpr std::size_t kMinWaste = 1 << 20;
    if (arena_.Wasted() < kMinWaste || arena_.Wasted() < arena_.Used() / 2) return;
    RowArena fresh;
    for (std::byte*& p : rows_) {
        const std::uint32_t size = RowView(p, &layout_).Size();
        std::byte* q = fresh.Allocate(size);
        std::memcpy(q, p, size);
        p = q;
    }
    arena_ = std::move(fresh);
}

}  // namespace platform
