#pragma once
// Keys in the order they were added, without duplicates, with a hash index beside them: adding,
// testing and removing one key cost O(1) on average, positions and the order stay as the
// mark sets have always shown them.
//
// A removed key leaves a gap in the ordered slots; gaps are closed when they outnumber the keys
// and before any access by position, so a run of removals stays linear. Each slot knows its
// index entry (nodes of an unordered_map keep their address across rehashing), so closing gaps
// moves positions without hashing anything again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"

namespace kv {

// Key: what the index compares (a case-folded text for text keys); Item: what the slot keeps
// (the text as it was marked). For number keys both are the number.
template <class Key, class Item = Key>
class TOrderedKeys {
public:
    int Count() const { return static_cast<int>(index_.size()); }

    bool Contains(const Key& key) const { return index_.find(key) != index_.end(); }

    // False when the key was there already.
    bool Add(Key key, Item item) {
        const auto [it, added] = index_.try_emplace(std::move(key), static_cast<std::uint32_t>(slots_.size()));
        if (!added) return false;
        try {
            slots_.push_back({std::move(item), &*it});
        } catch (...) {
            index_.erase(it);
            throw;
        }
        return true;
    }

    // False when the key was not there.
    bool Remove(const Key& key) {
        const auto it = index_.find(key);
        if (it == index_.end()) return false;
        slots_[it->second].entry = nullptr;
        index_.erase(it);
        ++gaps_;
        if (gaps_ > 16 && gaps_ > slots_.size() / 2) CloseGaps();
        return true;
    }

    // Removes the key at a position (0 .. Count-1).
    void RemoveAt(int index) {
        CheckIndex(index);
        CloseGaps();
        Slot& slot = slots_[static_cast<std::size_t>(index)];
        index_.erase(index_.find(slot.entry->first));
        slot.entry = nullptr;
        ++gaps_;
    }

    void Clear() {
        index_.clear();
        slots_.clear();
        gaps_ = 0;
    }

    // The item at a position; platform::EListError outside 0 .. Count-1.
    const Item& At(int index) const {
        CheckIndex(index);
        CloseGaps();
        return slots_[static_cast<std::size_t>(index)].item;
    }

    // Calls visit(item) for every key in order.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (const Slot& slot : slots_)
            if (slot.entry) visit(slot.item);
    }

    void Reserve(std::size_t count) {
        index_.reserve(count);
        slots_.reserve(count);
    }

private:
    using Index = std::unordered_map<Key, std::uint32_t>;
    using Entry = typename Index::value_type;
    struct Slot {
        Item item;
        Entry* entry;  // the key's index entry; null for a removed key
    };

    void CheckIndex(int index) const {
        if (index < 0 || index >= Count()) throw platform::EListError::OutOfBounds(index);
    }

    void CloseGaps() const {
        if (gaps_ == 0) return;
        std::size_t to = 0;
        for (std::size_t from = 0; from < slots_.size(); ++from) {
            if (!slots_[from].entry) continue;
            if (to != from) slots_[to] = std::move(slots_[from]);
            slots_[to].entry->second = static_cast<std::uint32_t>(to);
            ++to;
        }
        slots_.resize(to);
        gaps_ = 0;
    }

    Index index_;
    // Closing gaps changes no key and no order: reading by position may do it.
    mutable std::vector<Slot> slots_;
    mutable std::size_t gaps_ = 0;
};

}  // namespace kv
