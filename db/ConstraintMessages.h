#pragma once
// The constraint message catalogue: what stands in the way of an operation, in business terms,
// for the suite's foreign keys, unique keys and indexes and its database exceptions. The error
// translation extracts the name from the server's message, upper-cases it and falls back to its
// own generic text when the catalogue answers empty.

#include <span>
#include <string>
#include <string_view>

namespace kv {

// Exact, case-sensitive comparison in list order; the first equal name wins; "" when none.
// The foreign-key catalogue searches its first list, then its second.
[[nodiscard]] std::string ForeignKeyMessage(std::string_view name);
[[nodiscard]] std::string UniqueKeyMessage(std::string_view name);
[[nodiscard]] std::string DbExceptionMessage(std::string_view name);

struct TConstraintMessage {
    std::string_view Name;
    std::string_view Message;
};

enum class TConstraintList { ForeignKeyFirst, ForeignKeySecond, UniqueKey, DbException };

// One list in its stored order (repeated names included).
[[nodiscard]] std::span<const TConstraintMessage> ConstraintMessageList(TConstraintList list);

}  // namespace kv
