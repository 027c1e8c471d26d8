#pragma once
// An ordered list of 32-bit keys (duplicates allowed) with the WHERE builders that respect the
// server's limits on IN lists. A hash index of each key's first position keeps Add, CheckID and
// AddWithCheck O(1) on average; it is rebuilt after the positions move (Delete, Sort).

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kv {

class TkvListaID {
public:
    // Keys of one IN list of GetWhere: Firebird takes at most 1,500 values in one list.
    static constexpr int kMaxInList = 1500;
    // Keys of one chunk of GetWhereExt.
    static constexpr int kChunk = 500;

    [[nodiscard]] int Count() const { return static_cast<int>(FList.size()); }
    void Clear();
    void Add(std::int32_t AID);  // appends, duplicates allowed
    // The position of the first equal key, -1 when absent.
    [[nodiscard]] int CheckID(std::int32_t AID) const;
    // CheckID; appends the key when absent; returns the CheckID result (-1 when it was added).
    int AddWithCheck(std::int32_t AID);
    // The key, or 0 for a position outside 0 .. Count-1.
    [[nodiscard]] std::int32_t Get(int AIndex) const;
    // Removes the key at a valid position; an invalid one is ignored.
    void Delete(int AIndex);
    void Sort();  // ascending

    // Every key in decimal followed by ";" (1;2;).
    [[nodiscard]] std::string GetStr() const;
    // Keys in decimal joined by ASeparator (1,2).
    [[nodiscard]] std::string GetStr(std::string_view ASeparator) const;

    // Empty for an empty list; "(" + ANazwaPola + " in (" + keys + "))" for up to 1,500 keys;
    // for more, the chunks of GetWhereExt. ANazwaPola must be a column identifier (a
    // programming error otherwise); a condition longer than a statement may be raises
    // EKvConditionTooLong.
    [[nodiscard]] std::string GetWhere(std::string_view ANazwaPola) const;
    // Empty for an empty list; otherwise chunks of 500 keys, each "(" + ANazwaPola + " in (" +
    // keys + "))", joined by " OR "; two or more chunks are wrapped in one pair of parentheses,
    // so that "A and " + the text keeps its meaning.
    [[nodiscard]] std::string GetWhereExt(std::string_view ANazwaPola) const;

    // Reads every item of ALista split at ASeparator (items trimmed, empty ones skipped) as a
    // 32-bit integer first; when any is not one, adds nothing and returns false. Otherwise adds
    // each key but -1 with AddWithCheck, in order, and returns true.
    bool AddStr(std::string_view ALista, char ASeparator);

    void Reserve(std::size_t count);

private:
    void Index() const;

    std::vector<std::int32_t> FList;
    // Key -> its first position; rebuilt on demand after positions moved.
    mutable std::unordered_map<std::int32_t, int> first_;
    mutable bool indexed_ = true;
};

}  // namespace kv
