#pragma once
// Names of database objects written into SQL (plans, DDL). A name read from the system tables
// is trimmed and written as it is when it is a regular upper-case identifier, otherwise in
// double quotes with inner quotes doubled. A caller's name is upper-cased (as the existence
// tests do) and must then be a regular identifier: anything else is refused before any SQL
// runs.
#include <string>
#include <string_view>

namespace kv {

// A regular identifier: a letter A-Z, then A-Z, 0-9, "_" or "$", at most 31 characters.
[[nodiscard]] bool IsRegularIdentifier(std::string_view name);

// A name as a program writes it into SQL: a regular identifier in any case (ab_1), or a
// double-quoted one ("Ab c", inner quotes doubled) of at most 31 characters.
[[nodiscard]] bool IsSqlIdentifierText(std::string_view name);

// A name from the system tables, ready for SQL.
[[nodiscard]] std::string SqlNameFromCatalog(std::string_view name);

// A caller's name upper-cased; platform::Exception "Nieprawidłowa nazwa obiektu bazy danych:
// ..." when it cannot be a regular identifier.
[[nodiscard]] std::string CheckedSqlName(std::string_view name);

}  // namespace kv
