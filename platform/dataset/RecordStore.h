#pragma once
// Row store of a dataset.
//
// Layout of one row: a single contiguous block, no padding anywhere.
//
//   [header 5 B: id u32 | state u8: update status in bits 0-1, BLOBs fetched in bit 2]
//   [null bitmap: 1 bit per column, set = NULL]
//   [fetched bitmap: 1 bit per BLOB column, set = contents present]
//   [fixed part: one cell per column, each at its own width]
//   [variable part: string and BLOB bytes, packed in column order]
//
// Cells: 32-bit integer types in 4 bytes, other integers and currency (raw, scaled by
// 10000) in 8, Booleans in 1, floats and date-times as 8-byte doubles; a string keeps
// the end of its bytes (u32, from the start of the variable part: its start is the end
// of the variable column before it, or 0); a BLOB keeps the server's id (8 B) and the
// end of its bytes (u32). A column without storage has no cell.
//
// Why: a result set of many rows is read once and scanned often, and its memory is the
// dataset's main cost. One block per row means one allocation (taken from a chunked
// arena, so appending a fetched row is a bump of a pointer and one memcpy), no per-cell
// objects, and a cell read is an offset computation (unaligned reads go through memcpy).
// Each cell is as wide as its type needs, and the row's size is the end of its last
// variable value, so a row carries no more than its header and bitmaps beside the data.
// Rows are reached through a vector of pointers, so inserting, deleting and sorting move
// pointers, not rows. A changed row is written as a new block; the old one is counted as
// waste and the arena is compacted when waste dominates. Every row keeps a stable id for
// bookmarks.
//
// RowView is a read-only window on a block; it stays valid until the store is next
// modified. RowBuffer is a mutable block in the same layout (the fetch writer and the
// edit buffer): a fixed cell changes in place, a new string or BLOB value replaces the
// old bytes and moves the variable values behind it.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/dataset/FieldType.h"

namespace platform {

enum TUpdateStatus : std::uint8_t { usUnmodified, usModified, usInserted, usDeleted };

// How one column is kept: its storage class and, for an integer column whose values
// all fit 32 bits, the narrow cell.
struct ColumnStorage {
    ColumnStorage(StorageClass storage, bool int32Cell = false) : kind(storage), int32(int32Cell) {}
    StorageClass kind;
    bool int32;
};

// The storage of a column of the type.
ColumnStorage ColumnStorageOf(TFieldType type);

class RowLayout {
public:
    struct Column {
        StorageClass kind = StorageClass::None;
        std::uint32_t width = 0;  // bytes of the cell
        std::uint32_t cell = 0;   // offset of the cell
        // Variable columns: where the end of the value is kept, and where its start is
        // (the end of the variable column before; 0: the start of the variable part).
        std::uint32_t endAt = 0, startAt = 0;
        int varOrdinal = -1;   // position among the variable columns
        int blobOrdinal = -1;  // position among the BLOB columns
    };

    RowLayout() = default;
    explicit RowLayout(std::vector<ColumnStorage> columns);

    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    const Column& At(int col) const { return columns_[static_cast<std::size_t>(col)]; }
    StorageClass Kind(int col) const { return At(col).kind; }
    // Position among the BLOB columns, -1 for other columns.
    int BlobOrdinal(int col) const { return At(col).blobOrdinal; }
    int BlobColumnCount() const { return blobCount_; }
    std::uint32_t FetchedOffset() const { return fetchedOffset_; }
    // Size of a row without variable data; the variable part starts there.
    std::uint32_t FixedSize() const { return fixedSize_; }
    // Where the end of each variable value is kept, in column order.
    const std::vector<std::uint32_t>& VarEnds() const { return varEnds_; }

    static constexpr std::uint32_t kIdOffset = 0;
    static constexpr std::uint32_t kStateOffset = 4;
    static constexpr std::uint32_t kHeaderSize = 5;
    static constexpr std::uint32_t kNullOffset = kHeaderSize;

private:
    std::vector<Column> columns_;
    std::vector<std::uint32_t> varEnds_;
    int blobCount_ = 0;
    std::uint32_t fetchedOffset_ = kHeaderSize;
    std::uint32_t fixedSize_ = kHeaderSize;
};

class RowView {
public:
    RowView() = default;
    RowView(const std::byte* data, const RowLayout* layout) : data_(data), layout_(layout) {}

    bool Valid() const { return data_ != nullptr; }
    const std::byte* Data() const { return data_; }
    const RowLayout& Layout() const { return *layout_; }
    std::uint32_t Size() const {
        const auto& ends = layout_->VarEnds();
        return layout_->FixedSize() + (ends.empty() ? 0 : Read<std::uint32_t>(ends.back()));
    }
    std::uint32_t Id() const { return Read<std::uint32_t>(RowLayout::kIdOffset); }
    bool BlobsFetched() const { return (State() & kBlobsFetched) != 0; }
    TUpdateStatus Status() const { return static_cast<TUpdateStatus>(State() & kStatusMask); }

    bool IsNull(int col) const {
        return (Read<std::uint8_t>(RowLayout::kNullOffset + col / 8) >> (col % 8)) & 1;
    }
    std::int64_t Int(int col) const {
        const RowLayout::Column& c = layout_->At(col);
        return c.width == 4 ? Read<std::int32_t>(c.cell) : Read<std::int64_t>(c.cell);
    }
    double Float(int col) const { return Read<double>(layout_->At(col).cell); }
    std::int64_t CurrencyRaw(int col) const { return Read<std::int64_t>(layout_->At(col).cell); }
    double DateTime(int col) const { return Float(col); }
    bool Bool(int col) const { return Read<std::uint8_t>(layout_->At(col).cell) != 0; }
    std::string_view String(int col) const { return Var(layout_->At(col)); }
    std::uint64_t BlobId(int col) const { return Read<std::uint64_t>(layout_->At(col).cell); }
    std::string_view BlobData(int col) const { return Var(layout_->At(col)); }
    bool BlobFetched(int col) const;

    // Bits of the state byte.
    static constexpr std::uint8_t kStatusMask = 3;
    static constexpr std::uint8_t kBlobsFetched = 4;

    // The state byte with a new update status or BLOBs-fetched flag.
    static std::uint8_t WithStatus(std::uint8_t state, TUpdateStatus status) {
        return static_cast<std::uint8_t>((state & ~kStatusMask) | status);
    }
    static std::uint8_t WithBlobsFetched(std::uint8_t state, bool fetched) {
        return static_cast<std::uint8_t>(fetched ? state | kBlobsFetched : state & ~kBlobsFetched);
    }

private:
    std::uint8_t State() const { return Read<std::uint8_t>(RowLayout::kStateOffset); }
    template <class T>
    T Read(std::uint32_t offset) const {
        T v;
        std::memcpy(&v, data_ + offset, sizeof v);
        return v;
    }
    std::string_view Var(const RowLayout::Column& c) const {
        const std::uint32_t end = Read<std::uint32_t>(c.endAt);
        const std::uint32_t start = c.startAt ? Read<std::uint32_t>(c.startAt) : 0;
        return {reinterpret_cast<const char*>(data_) + layout_->FixedSize() + start, end - start};
    }

    const std::byte* data_ = nullptr;
    const RowLayout* layout_ = nullptr;
};

class RowBuffer {
public:
    explicit RowBuffer(const RowLayout& layout);

    // Every column NULL, BLOBs counted as fetched, id 0, status unmodified.
    void Reset();
    void Load(RowView row);
    RowView View() const { return RowView(bytes_.data(), layout_); }
    const RowLayout& Layout() const { return *layout_; }

    void SetNull(int col);
    void SetInt32(int col, std::int32_t v) { SetInt64(col, v); }
    // A value beyond a 32-bit cell raises EConvertError.
    void SetInt64(int col, std::int64_t v);
    void SetDouble(int col, double v) { WriteFixed(col, v); }
    void SetCurrencyRaw(int col, std::int64_t raw) { WriteFixed(col, raw); }
    void SetDateTime(int col, double v) { WriteFixed(col, v); }
    void SetBool(int col, bool v) { WriteFixed(col, static_cast<std::uint8_t>(v)); }
    void SetString(int col, const char* utf8, std::size_t len);
    void SetString(int col, std::string_view s) { SetString(col, s.data(), s.size()); }
    // The server's id of a BLOB whose contents come later: not fetched, no data.
    void SetBlobId(int col, const void* id8);
    // Contents of a BLOB column; marks the column fetched.
    void SetBlobData(int col, const void* data, std::size_t len);
    void SetBlobData(int col, std::string_view s) { SetBlobData(col, s.data(), s.size()); }

    void SetId(std::uint32_t id) { Write<std::uint32_t>(RowLayout::kIdOffset, id); }
    void SetStatus(TUpdateStatus status) {
        bytes_[RowLayout::kStateOffset] =
            static_cast<std::byte>(RowView::WithStatus(static_cast<std::uint8_t>(bytes_[RowLayout::kStateOffset]), status));
    }
    void SetBlobsFetched(bool fetched);

    const std::byte* Data() const { return bytes_.data(); }
    std::uint32_t Size() const { return static_cast<std::uint32_t>(bytes_.size()); }

private:
    template <class T>
    void Write(std::uint32_t offset, T v) { std::memcpy(bytes_.data() + offset, &v, sizeof v); }
    template <class T>
    void WriteFixed(int col, T v) {
        ClearNull(col);
        Write(layout_->At(col).cell, v);
    }
    void ClearNull(int col);
    void SetFetchedBit(int col, bool fetched);
    // Replaces the bytes of a variable column; the values behind it move.
    void WriteVar(int col, const void* data, std::size_t len);

    const RowLayout* layout_;
    std::vector<std::byte> bytes_;
};

// Chunked bump allocator for row blocks.
class RowArena {
public:
    std::byte* Allocate(std::size_t size);
    void Release(std::size_t size) { wasted_ += size; }
    void Clear();
    std::size_t Used() const { return used_; }
    std::size_t Wasted() const { return wasted_; }

private:
    // A little under 256 KB, so that the allocator's own header fits in the same pages.
    static constexpr std::size_t kChunk = 256 * 1024 - 64;
    std::vector<std::unique_ptr<std::byte[]>> chunks_;
    std::byte* cursor_ = nullptr;
    std::size_t left_ = 0, used_ = 0, wasted_ = 0;
};

class RecordStore {
public:
    explicit RecordStore(RowLayout layout);
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    const RowLayout& Layout() const { return layout_; }
    int Count() const { return static_cast<int>(rows_.size()); }
    RowView Row(int index) const { return RowView(rows_[static_cast<std::size_t>(index)], &layout_); }
    // Position of the row with `id`, trying `hint` first; -1 when there is none.
    int IndexOfId(std::uint32_t id, int hint = -1) const;

    // Copies the buffer in as a new row with a fresh id (returned).
    std::uint32_t Append(const RowBuffer& row) { return Insert(Count(), row); }
    std::uint32_t Insert(int index, const RowBuffer& row);
    // Copies a row back under an id it had before (undoing a delete).
    void InsertWithId(int index, const RowBuffer& row, std::uint32_t id);
    // Replaces the contents of a row; the row keeps its id.
    void Replace(int index, const RowBuffer& row);
    void Erase(int index);
    void Move(int from, int to);
    void Clear();
    // Stable sort; `less` compares two rows.
    void Sort(const std::function<bool(RowView, RowView)>& less);

    // In-place changes of row state.
    void SetStatus(int index, TUpdateStatus status);
    void SetBlobsFetched(int index, bool fetched);
    // Contents of one BLOB column of a stored row (the row is rewritten).
    void SetBlobData(int index, int col, const void* data, std::size_t len);
    // Marks every BLOB column of the row not fetched (after the row was re-read).
    void ClearBlobsFetched(int index);

    std::size_t BytesUsed() const { return arena_.Used(); }
    std::size_t BytesWasted() const { return arena_.Wasted(); }

private:
    std::byte* Store(const RowBuffer& row, std::uint32_t id);
    void Drop(std::byte* block);
    void CompactIfWasteful();

    RowLayout layout_;
    RowArena arena_;
    std::vector<std::byte*> rows_;
    std::uint32_t nextId_ = 1;
};

// Appends fetched rows: begin a row, set its cells, commit; the buffer is reused.
class RowWriter {
public:
    explicit RowWriter(RecordStore& store) : store_(&store), row_(store.Layout()) {}

    void BeginRow() { row_.Reset(); }
    RowBuffer& Row() { return row_; }
    void SetNull(int col) { row_.SetNull(col); }
    void SetInt32(int col, std::int32_t v) { row_.SetInt32(col, v); }
    void SetInt64(int col, std::int64_t v) { row_.SetInt64(col, v); }
    void SetDouble(int col, double v) { row_.SetDouble(col, v); }
    void SetCurrencyRaw(int col, std::int64_t raw) { row_.SetCurrencyRaw(col, raw); }
    void SetDateTime(int col, double v) { row_.SetDateTime(col, v); }
    void SetBool(int col, bool v) { row_.SetBool(col, v); }
    void SetString(int col, const char* utf8, std::size_t len) { row_.SetString(col, utf8, len); }
    void SetBlobId(int col, const void* id8) { row_.SetBlobId(col, id8); }
    void SetBlobData(int col, const void* data, std::size_t len) { row_.SetBlobData(col, data, len); }
    // Appends the row to the store; returns its id.
    std::uint32_t CommitRow() { return store_->Append(row_); }

private:
    RecordStore* store_;
    RowBuffer row_;
};

}  // namespace platform
