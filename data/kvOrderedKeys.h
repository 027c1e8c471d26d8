#pragma once
// Keys in the order they were added, without duplicates, with a hash index beside them: adding,
// testing and removing one key cost O(1) on average, positions and the order stay as the
// mark sets have always shown them.
//
// Each key is stored once, in its slot of the ordered vector, with its hash. The index is a flat
// open-addressing table (linear probing) of {hash, position} pairs: no nodes, no pointers, and a
// lookup reads a slot only when the hashes agree. A removed key's table entry goes at once
// (the entries after it shift back, no tombstones); its slot stays as a gap. Gaps are closed
// when they outnumber the keys and before any access by position, so a run of removals stays
// linear; closing them rebuilds the table from the hashes kept in the slots, hashing no key again.
// A copy holds no pointer into its original.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"

namespace kv {

// The 32-bit hash the index spreads keys by. For 32-bit keys it is a bijection (the 32-bit
// finaliser of MurmurHash3), so equal hashes mean equal keys and a lookup reads no slot; for
// 64-bit keys the high half of a multiplication by 2^64 / phi; for texts the library's string
// hash folded to 32 bits.
inline std::uint32_t KeyHash(std::int32_t key) {
    auto h = static_cast<std::uint32_t>(key);
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}
inline std::uint32_t KeyHash(std::int64_t key) {
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ULL) >> 32);
}
inline std::uint32_t KeyHash(std::string_view key) {
    const std::uint64_t h = std::hash<std::string_view>{}(key);
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

// Key: what the index compares (a case-folded text for text keys); Item: what the slot keeps
// besides (what the text keys need for their SQL forms). For number keys Item is the key and
// is not kept twice.
template <class Key, class Item = Key>
class TOrderedKeys {
    static constexpr bool kItemIsKey = std::is_same_v<Key, Item>;
    static constexpr bool kHashIsKey = std::is_same_v<Key, std::int32_t>;

public:
    int Count() const { return static_cast<int>(count_); }

    bool Contains(const Key& key) const { return FindEntry(key, KeyHash(key)) != kNoEntry; }

    // False when the key was there already (item is then dropped).
    bool Add(Key key, Item item) {
        if ((count_ + 1) * 8 > table_.size() * 7) Rehash(std::max<std::size_t>(16, table_.size() * 2));
        const std::uint32_t hash = KeyHash(key);
        std::size_t i = hash & Mask();
        for (;; i = (i + 1) & Mask()) {
            const Entry e = table_[i];
            if (e.pos == kFree) break;
            if (Matches(e, hash, key)) return false;
        }
        const auto pos = static_cast<std::uint32_t>(slots_.size());
        if constexpr (kItemIsKey) {
            slots_.push_back(Slot{std::move(key), {}, hash, true});
        } else {
            slots_.push_back(Slot{std::move(key), std::move(item), hash, true});
        }
        table_[i] = {hash, pos};
        ++count_;
        return true;
    }

    // False when the key was not there; otherwise, when removed is given, its item is moved there.
    bool Remove(const Key& key, Item* removed = nullptr) {
        const std::size_t i = FindEntry(key, KeyHash(key));
        if (i == kNoEntry) return false;
        Slot& slot = slots_[table_[i].pos];
        if (removed) *removed = std::move(ItemOf(slot));
        EraseEntry(i);
        Forget(slot);
        if (gaps_ > 16 && gaps_ > slots_.size() / 2) CloseGaps();
        return true;
    }

    // Removes the key at a position (0 .. Count-1).
    void RemoveAt(int index) {
        CheckIndex(index);
        CloseGaps();
        const auto pos = static_cast<std::uint32_t>(index);
        Slot& slot = slots_[pos];
        std::size_t i = slot.hash & Mask();
        while (table_[i].pos != pos) i = (i + 1) & Mask();
        EraseEntry(i);
        Forget(slot);
    }

    void Clear() {
        slots_.clear();
        std::fill(table_.begin(), table_.end(), Entry{});
        count_ = 0;
        gaps_ = 0;
    }

    // The item at a position; platform::EListError outside 0 .. Count-1.
    const Item& At(int index) const {
        CheckIndex(index);
        CloseGaps();
        return ItemOf(slots_[static_cast<std::size_t>(index)]);
    }

    // Calls visit(item) for every key in order.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (const Slot& slot : slots_)
            if (slot.live) visit(ItemOf(slot));
    }

    void Reserve(std::size_t count) {
        slots_.reserve(count);
        std::size_t size = std::max<std::size_t>(16, table_.size());
        while (count * 8 > size * 7) size *= 2;
        if (size > table_.size()) Rehash(size);
    }

private:
    static constexpr std::uint32_t kFree = 0xFFFFFFFFu;
    static constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);

    struct Entry {
        std::uint32_t hash = 0;
        std::uint32_t pos = kFree;  // the slot; kFree for an empty entry
    };
    struct NoItem {};
    struct Slot {
        Key key;
        [[no_unique_address]] std::conditional_t<kItemIsKey, NoItem, Item> item;
        std::uint32_t hash;
        bool live;  // false for a removed key's gap
    };

    static const Item& ItemOf(const Slot& slot) {
        if constexpr (kItemIsKey) return slot.key;
        else return slot.item;
    }
    static Item& ItemOf(Slot& slot) {
        if constexpr (kItemIsKey) return slot.key;
        else return slot.item;
    }

    std::size_t Mask() const { return table_.size() - 1; }

    void CheckIndex(int index) const {
        if (index < 0 || index >= Count()) throw platform::EListError::OutOfBounds(index);
    }

    bool Matches(const Entry& e, std::uint32_t hash, const Key& key) const {
        if constexpr (kHashIsKey) return e.hash == hash;
        else return e.hash == hash && slots_[e.pos].key == key;
    }

    // The table entry of key, or kNoEntry.
    std::size_t FindEntry(const Key& key, std::uint32_t hash) const {
        if (count_ == 0) return kNoEntry;
        for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
            const Entry e = table_[i];
            if (e.pos == kFree) return kNoEntry;
            if (Matches(e, hash, key)) return i;
        }
    }

    // Empties entry i; the entries of the same probe run after it move back to where a lookup
    // still finds them.
    void EraseEntry(std::size_t i) const {
        std::size_t hole = i;
        for (std::size_t j = (i + 1) & Mask(); table_[j].pos != kFree; j = (j + 1) & Mask()) {
            const std::size_t home = table_[j].hash & Mask();
            if (((j - home) & Mask()) >= ((j - hole) & Mask())) {
                table_[hole] = table_[j];
                hole = j;
            }
        }
        table_[hole] = Entry{};
    }

    // A removed key's slot becomes a gap; its text goes at once.
    void Forget(Slot& slot) {
        slot.live = false;
        slot.key = Key();
        if constexpr (!kItemIsKey) slot.item = Item();
        --count_;
        ++gaps_;
    }

    void Place(std::uint32_t hash, std::uint32_t pos) const {
        std::size_t i = hash & Mask();
        while (table_[i].pos != kFree) i = (i + 1) & Mask();
        table_[i] = {hash, pos};
    }

    void Rehash(std::size_t size) {
        std::vector<Entry> old(size);
        old.swap(table_);
        for (const Entry& e : old)
            if (e.pos != kFree) Place(e.hash, e.pos);
    }

    void CloseGaps() const {
        if (gaps_ == 0) return;
        std::size_t to = 0;
        for (std::size_t from = 0; from < slots_.size(); ++from) {
            if (!slots_[from].live) continue;
            if (to != from) slots_[to] = std::move(slots_[from]);
            ++to;
        }
        slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(to), slots_.end());
        std::fill(table_.begin(), table_.end(), Entry{});
        for (std::size_t pos = 0; pos < to; ++pos) Place(slots_[pos].hash, static_cast<std::uint32_t>(pos));
        gaps_ = 0;
    }

    // Closing gaps changes no key and no order: reading by position may do it.
    mutable std::vector<Slot> slots_;
    mutable std::vector<Entry> table_;  // a power of two in size, at most seven eighths full
    std::size_t count_ = 0;
    mutable std::size_t gaps_ = 0;
};

}  // namespace kv
