#pragma once
// The error-code table behind TranslateDbError: one entry per Firebird status code that has a
// Polish explanation. Most are fixed texts (returned as they stand, even where they hold
// place-holder words); the others are templates filled from the server's message, or consult
// the constraint catalogue or the lock holder first.

#include <cstdint>
#include <span>
#include <string_view>

namespace kv {

enum class TDbErrorEntryKind {
    Text,          // a fixed text
    Template,      // Polish template filled from the server's message line by the English one
    LockConflict,  // fixed text, then the description of who holds the lock
    UniqueIndex,   // unique-index name in the unique-key catalogue, else the template
    ForeignKey,    // foreign-key name in the foreign-key catalogue, else the template
    PrimaryKey,    // primary-key name in the unique-key catalogue, else the template
    UserException, // exception name in the exception catalogue, else the template
};

struct TDbErrorEntry {
    std::int32_t Code;
    TDbErrorEntryKind Kind;
    std::string_view Polish;
    std::string_view English;  // empty for fixed texts
};

// Sorted by code.
[[nodiscard]] std::span<const TDbErrorEntry> DbErrorEntries();
// Null when the code has no entry.
[[nodiscard]] const TDbErrorEntry* FindDbErrorEntry(std::int32_t code);

inline constexpr std::string_view kUnknownDbError = "Nieznany błąd bazy danych";

// Codes the error handling tells apart.
inline constexpr std::int32_t kIscLockConflict = 335544345;
inline constexpr std::int32_t kIscUniqueIndex = 335544349;
inline constexpr std::int32_t kIscForeignKey = 335544466;
inline constexpr std::int32_t kIscUserException = 335544517;
inline constexpr std::int32_t kIscConnectionLost = 335544648;
inline constexpr std::int32_t kIscPrimaryKey = 335544665;
inline constexpr std::int32_t kIscNetworkError = 335544721;
inline constexpr std::int32_t kIscConnectionLostWrite = 335544741;

}  // namespace kv
