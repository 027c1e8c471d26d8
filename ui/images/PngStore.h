#pragma once
// The compact picture store: PNG files back to back in one buffer, each entry found by its
// index through its position, with the origin it was added with. Entries are handed out as
// copies of their bytes; the only way to change one is ReplacePng.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ui/images/RepoTypes.h"

namespace kv {

class TPngByteStore {
public:
    TPngByteStore() { entries_.reserve(5000); }

    // Appends the bytes and returns the new index, which becomes the current one.
    int Add(std::string_view png);
    // The bytes of an entry; none for an unknown index. Remembers the index as the newest of the
    // two last read.
    std::optional<std::string_view> Get(int index);
    // The same without remembering the read.
    std::optional<std::string_view> Peek(int index) const;
    std::optional<TkvPngKind> KindOf(int index) const;

    // Puts new bytes in place of entry `index`: later entries move by the difference in size and
    // stay readable. An index past the end is ignored.
    void Replace(std::string_view png, int index);
    void ReplaceLast(std::string_view png);

    // The index of the last read (k = -1 or k = that index) or of the one before it (k = that
    // index); anything else raises "Problem z odczytem określonego indeksu z bufora !".
    int CurrentBuffIndex(int k) const;
    int GetCurrentIndex() const { return current_; }
    int Count() const { return count_; }
    void Clear();
    void SetAssignKind(TkvPngKind kind) { kind_ = kind; }
    // Copies another store entry by entry.
    void Assign(const TPngByteStore& source);

    std::size_t ByteSize() const { return buffer_.size(); }

private:
    struct TEntry {
        std::int64_t Position = 0;
        TkvPngKind Kind = TkvPngKind::pkREPO;
    };
    std::size_t EndOf(int index) const;

    std::string buffer_;
    std::unordered_map<int, TEntry> entries_;
    int count_ = 0;
    int current_ = -1;
    int lastRead_ = -1;
    int previousRead_ = -1;
    TkvPngKind kind_ = TkvPngKind::pkREPO;
};

}  // namespace kv
