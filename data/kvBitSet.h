#pragma once
// The sets of marked keys of a query: 32-bit keys (TkvBitSet), 64-bit keys (TkvBitSet64) and
// text keys built from the current row's fields (TkvBitSetStr). Despite the name they are lists
// in the order of marking, without duplicates; a hash index beside each list makes marking,
// testing and unmarking one key O(1) on average. Their text forms feed SQL IN lists.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/kvOrderedKeys.h"

namespace platform {
class TField;
}

namespace kv {

class TkvBitSet {
public:
    void Zaznacz(std::int32_t BitNr);   // appends the key when absent
    void Odznacz(std::int32_t BitNr);   // removes the key when present
    void Odwroc(std::int32_t BitNr);    // removes the key when present, else appends it
    void OdznaczAll();
    [[nodiscard]] bool JestZaznaczony(std::int32_t BitNr) const;
    // doElementu <= 0: the number of keys; otherwise the number of keys <= doElementu.
    [[nodiscard]] int IloscZaznaczonych(std::int32_t doElementu = 0) const;
    [[nodiscard]] int Count() const { return keys_.Count(); }
    // The key at a position; platform::EListError outside 0 .. Count-1.
    [[nodiscard]] std::int32_t GetItem(int Index) const { return keys_.At(Index); }

    // Keys in order, decimal, joined by ","; an empty set gives an empty text.
    [[nodiscard]] std::string GetMarkRowsAsString() const;
    // As above, but after the keys at positions 1498, 2996, ... (not after the last key) the
    // separator is ") or " + AIdColumn + " in (": the caller's AIdColumn + " in (" + text + ")"
    // is OR-ed IN lists the server takes. AIdColumn must be a column identifier (a programming
    // error otherwise); a text longer than a statement may be raises EKvConditionTooLong.
    [[nodiscard]] std::string GetMarkRowsAsString(std::string_view AIdColumn) const;
    // Marks every key of a ","-separated list of 32-bit decimal keys. A malformed item raises
    // platform::EConvertError and marks nothing.
    void SetMarkRowsAsString(std::string_view Value);

    void Reserve(std::size_t count) { keys_.Reserve(count); }

private:
    TOrderedKeys<std::int32_t> keys_;
};

class TkvBitSet64 {
public:
    void Zaznacz(std::int64_t BitNr);
    void Odznacz(std::int64_t BitNr);
    void Odwroc(std::int64_t BitNr);
    void OdznaczAll();
    [[nodiscard]] bool JestZaznaczony(std::int64_t BitNr) const;
    [[nodiscard]] int IloscZaznaczonych() const { return keys_.Count(); }
    [[nodiscard]] int Count() const { return keys_.Count(); }
    [[nodiscard]] std::int64_t GetItem(int Index) const { return keys_.At(Index); }
    // Removes the key at a position; platform::EListError outside 0 .. Count-1.
    void Delete(int Index) { keys_.RemoveAt(Index); }

    [[nodiscard]] std::string GetMarkRowsAsString() const;
    // The column form of TkvBitSet::GetMarkRowsAsString.
    [[nodiscard]] std::string GetMarkRowsAsString(std::string_view AIdColumn) const;
    // 64-bit items; a malformed item raises platform::EConvertError and marks nothing.
    void SetMarkRowsAsString(std::string_view Value);

    void Reserve(std::size_t count) { keys_.Reserve(count); }

private:
    TOrderedKeys<std::int64_t> keys_;
};

// The key under which two key texts are one key: the texts compare equal ignoring case exactly
// when their folded forms are equal ("ą" and "Ą" are one key).
[[nodiscard]] std::string FoldKeyText(std::string_view text);

// Text keys of the dataset's current row: for every field of the field list (an empty entry is
// passed over), its value as text followed by "^"; one field with AB gives AB^, fields A and B
// give A^B^. Keys differing only in case are one key.
class TkvBitSetStr {
public:
    // A missing field (null) is kept as an empty entry that the key passes over.
    void AddField(platform::TField* aField) { fFieldList.push_back(aField); }
    void CopyFieldList(const TkvBitSetStr& ABitSetStr) { fFieldList = ABitSetStr.fFieldList; }
    [[nodiscard]] const std::vector<platform::TField*>& FieldList() const { return fFieldList; }
    // The key text of the current row.
    [[nodiscard]] std::string CurrentKey() const;

    // The current row's key.
    void Zaznacz() { ZaznaczKey(CurrentKey()); }
    void Odznacz() { OdznaczKey(CurrentKey()); }
    void Odwroc() { OdwrocKey(CurrentKey()); }
    [[nodiscard]] bool JestZaznaczony() const { return JestZaznaczonyKey(CurrentKey()); }

    // The same for a key text given as it stands (as CurrentKey writes it).
    void ZaznaczKey(std::string_view key);
    void OdznaczKey(std::string_view key);
    void OdwrocKey(std::string_view key);
    [[nodiscard]] bool JestZaznaczonyKey(std::string_view key) const;

    void OdznaczAll();  // the field list stays
    [[nodiscard]] int IloscZaznaczonych() const { return keys_.Count(); }
    [[nodiscard]] int Count() const { return keys_.Count(); }
    // The key text at a position, as it was marked; platform::EListError outside 0 .. Count-1.
    [[nodiscard]] const std::string& GetKey(int Index) const { return keys_.At(Index).text; }

    // Every key with its "^" removed, as an SQL literal (apostrophes doubled), joined by ",".
    [[nodiscard]] std::string GetMarkRowsAsString() const;
    // The column form of TkvBitSet::GetMarkRowsAsString over the literals above.
    [[nodiscard]] std::string GetMarkRowsAsString(std::string_view AIdColumn) const;
    // The aCol-th part (from 1; parts separated by "^") of every key, empty parts passed over,
    // joined by ",": a part in the canonical form of an integer as it stands, any other part
    // as an SQL literal.
    [[nodiscard]] std::string GetMarkRowsAsString(int aCol) const;
    // The aCol-th part of the key at aIndex, as it stands (a value, not SQL).
    [[nodiscard]] std::string GetMarkRowsAsString(int aIndex, int aCol) const;

    void Reserve(std::size_t count) { keys_.Reserve(count); }

private:
    // A key as it was marked, with what its SQL literal takes: the literal's length, and
    // whether it is the text less its one closing "^" (no apostrophe to double).
    struct MarkedKey {
        std::string text;
        std::uint32_t literal = 0;
        bool plain = false;
    };

    // The literals joined by the mark sets' separators (the column form when column is given).
    [[nodiscard]] std::string LiteralList(std::string_view column) const;

    std::vector<platform::TField*> fFieldList;  // not owned
    TOrderedKeys<std::string, MarkedKey> keys_;  // folded key -> the key as marked
    std::size_t literalBytes_ = 0;               // the literals of every key together
};

}  // namespace kv
