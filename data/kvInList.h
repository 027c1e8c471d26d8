#pragma once
// What the key-list builders share when they write SQL: column names checked as identifiers,
// keys written as integers or as escaped literals, IN lists split into OR-ed chunks, and the
// size a finished condition may have.
//
// The conditions stay OR-ed IN lists that callers paste into their WHERE parts; a temporary
// table of keys would need a schema object and a second statement.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Exceptions.h"

namespace kv {

// Firebird 3 takes statements of up to 10 MB; a condition leaves 64 KB of that to the rest of
// the statement it goes into.
inline constexpr std::size_t kMaxStatementBytes = 10u * 1024u * 1024u;
inline constexpr std::size_t kStatementMargin = 64u * 1024u;
inline constexpr std::size_t kMaxConditionBytes = kMaxStatementBytes - kStatementMargin;

// A condition the server would refuse for its length; raised before anything is sent.
class EKvConditionTooLong : public platform::Exception {
public:
    using platform::Exception::Exception;
};

// A column name as SQL writes it: a plain identifier (letter, then letters, digits, "_", "$")
// or a double-quoted one (quotes inside doubled), optionally qualified by one alias in either
// form ("K.ID", "\"Klient\".\"Nr\""). Blanks around the name are not part of it.
bool IsColumnIdentifier(std::string_view name);

// A programming error (platform::EAssertionFailed) for anything IsColumnIdentifier refuses:
// a column name is never a place for SQL of the caller's.
void CheckColumnName(std::string_view name);

// EKvConditionTooLong, with the sizes in its Polish text, when condition is longer than
// kMaxConditionBytes (counted in UTF-8 bytes, never fewer than the server's own coding takes).
void CheckConditionSize(const std::string& condition);

// Appends the decimal form of value.
inline void AppendInteger(std::string& out, std::int64_t value) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

// True for the canonical decimal form of a 64-bit integer: optional "-", no leading zeros, no
// blanks; such a text is safe to write into SQL as it stands.
bool IsIntegerLiteral(std::string_view text);

// Appends text as an SQL string literal: in apostrophes, apostrophes inside doubled. skip is
// a character left out of the literal (the key-part separator), or '\0' for none.
void AppendQuoted(std::string& out, std::string_view text, char skip = '\0');
// The length of that literal, and the literal written at out (which has room for it); WriteQuoted
// returns the end of what it wrote.
std::size_t QuotedLength(std::string_view text, char skip = '\0');
char* WriteQuoted(char* out, std::string_view text, char skip = '\0');

// The separator the mark sets put between two keys: "," inside one IN list, and after every
// kMarkChunk-th key (0-based positions 1498, 2996, ...) the end of that list and the start of
// the next one of the same column. A caller writing column + " in (" + text + ")" gets lists
// of at most 1,499 keys, below Firebird's limit of 1,500 values in one IN list.
inline constexpr std::size_t kMarkChunk = 1498;
inline bool IsMarkJoint(std::size_t position, std::string_view column) {
    return !column.empty() && position > 0 && position % kMarkChunk == 0;
}
inline void AppendMarkSeparator(std::string& out, std::size_t position, std::string_view column) {
    if (IsMarkJoint(position, column)) {
        out += ") or ";
        out += column;
        out += " in (";
    } else {
        out += ',';
    }
}
// The same separator written at out, which has room for it (column.size() + 10 bytes); returns
// the end of what it wrote.
inline char* WriteMarkSeparator(char* out, std::size_t position, std::string_view column) {
    if (!IsMarkJoint(position, column)) {
        *out = ',';
        return out + 1;
    }
    out = std::copy_n(") or ", 5, out);
    out = std::copy(column.begin(), column.end(), out);
    return std::copy_n(" in (", 5, out);
}

}  // namespace kv
