/*
 * Mark sets of 32-bit and 64-bit keys over a TOrderedKeys list that maps each key to itself, so
 * the order of marking is kept and no key is held twice. Marking, unmarking and toggling go
 * straight to that list. The text forms share two helpers. ParseKeyList reads a whole comma list
 * before anything is marked. KeyListText writes the keys in order with the IN-list separators and,
 * in the column form, checks the total size.
 */
#include "data/kvBitSet.h"

#include <vector>

#include "data/kvInList.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Locale.h"

namespace kv {
namespace {

// The items of a ","-separated list read from the front, as the platform converts integers;
// a list may end in ",". Every item is read before anything is marked, so a malformed one
// (platform::EConvertError) leaves the set as it was.
template <class Int, bool (*TryParse)(std::string_view, Int&)>
std::vector<Int> ParseKeyList(std::string_view value) {
    std::vector<Int> keys;
    while (!value.empty()) {
        // Each item runs up to the next comma. After a trailing comma, value becomes empty and the
        // loop ends, so "1,2," yields 1 and 2 and no third item. "1,2" ends when find gives npos.
        const std::size_t comma = value.find(',');
        const std::string_view item = value.substr(0, comma);
        Int key;
        if (!TryParse(item, key))
            throw platform::EConvertError("\u201E" + std::string(item) + "\u201D nie jest poprawną liczbą całkowitą");
        keys.push_back(key);
        value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
    }
    return keys;
}

// Keys in order, decimal; with a column, the OR-ed IN lists of the mark sets.
template <class Keys>
std::string KeyListText(const Keys& keys, std::string_view column, std::size_t digits) {
    std::string out;
    const auto n = static_cast<std::size_t>(keys.Count());
    // This is only a capacity hint: each key takes at most digits characters plus a separator, and
    // the column form adds the longer joint about once per kMarkChunk keys.
    out.reserve(n * (digits + 1) + (column.empty() ? 0 : n / kMarkChunk * (column.size() + 12)));
    std::size_t position = 0;
    keys.ForEach([&](auto key) {
        // The separator before the k-th key (counting from 0) is given k-1, the position of the
        // key it follows. AppendMarkSeparator uses that position to decide where one IN list ends
        // and the next begins.
        if (position > 0) AppendMarkSeparator(out, position - 1, column);
        AppendInteger(out, key);
        ++position;
    });
    if (!column.empty()) CheckConditionSize(out);
    return out;
}

}  // namespace

// ---- TkvBitSet ----

void TkvBitSet::Zaznacz(std::int32_t BitNr) { keys_.Add(BitNr, BitNr); }

void TkvBitSet::Odznacz(std::int32_t BitNr) { keys_.Remove(BitNr); }

void TkvBitSet::Odwroc(std::int32_t BitNr) {
    // Remove reports whether the key was there, so one lookup decides between removing and
    // appending.
    if (!keys_.Remove(BitNr)) keys_.Add(BitNr, BitNr);
}

void TkvBitSet::OdznaczAll() { keys_.Clear(); }

bool TkvBitSet::JestZaznaczony(std::int32_t BitNr) const { return keys_.Contains(BitNr); }

int TkvBitSet::IloscZaznaczonych(std::int32_t doElementu) const {
    // Otherwise every key is visited. For keys 5, 2 and 9, doElementu 5 counts 2, and doElementu 0
    // counts 3.
    if (doElementu <= 0) return keys_.Count();
    int count = 0;
    keys_.ForEach([&](std::int32_t key) { count += key <= doElementu ? 1 : 0; });
    return count;
}

// 11 and 20 are the lengths of the longest decimal forms of the two key types ("-2147483648" for
// 32 bits). They only size the reserve.
std::string TkvBitSet::GetMarkRowsAsString() const { return KeyListText(keys_, {}, 11); }

std::string TkvBitSet::GetMarkRowsAsString(std::string_view AIdColumn) const {
    CheckColumnName(AIdColumn);
    return KeyListText(keys_, AIdColumn, 11);
}

void TkvBitSet::SetMarkRowsAsString(std::string_view Value) {
    // Keys already marked stay. A listed key that is already marked is not added again.
    for (const std::int32_t key : ParseKeyList<std::int32_t, platform::TryStrToInt>(Value)) Zaznacz(key);
}

// ---- TkvBitSet64 ----

void TkvBitSet64::Zaznacz(std::int64_t BitNr) { keys_.Add(BitNr, BitNr); }

void TkvBitSet64::Odznacz(std::int64_t BitNr) { keys_.Remove(BitNr); }

void TkvBitSet64::Odwroc(std::int64_t BitNr) {
    if (!keys_.Remove(BitNr)) keys_.Add(BitNr, BitNr);
}

void TkvBitSet64::OdznaczAll() { keys_.Clear(); }

bool TkvBitSet64::JestZaznaczony(std::int64_t BitNr) const { return keys_.Contains(BitNr); }

std::string TkvBitSet64::GetMarkRowsAsString() const { return KeyListText(keys_, {}, 20); }

std::string TkvBitSet64::GetMarkRowsAsString(std::string_view AIdColumn) const {
    CheckColumnName(AIdColumn);
    return KeyListText(keys_, AIdColumn, 20);
}

void TkvBitSet64::SetMarkRowsAsString(std::string_view Value) {
    for (const std::int64_t key : ParseKeyList<std::int64_t, platform::TryStrToInt64>(Value)) Zaznacz(key);
}

}  // namespace kv
