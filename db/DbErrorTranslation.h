#pragma once
// TranslateDbError: the Polish explanation of a database error, from the error-code table,
// the constraint catalogue, the user exception's name and the holder of a conflicting lock.
//
// The server's message is read line by line ("\r\n", "\n" or "\r"). The access layer writes it
// as: the raiser's name and ":" (when the raiser is a named component), the SQL code's text,
// then one line per status code, each ending in "."; Firebird 3 adds lines such as "Problematic
// key value is ...". A template reads the second line of a two-line message, the third of four
// and the fifth of six; with any other count it reads the status line of the code it
// translates, that is the first status line of the error.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class EFIBError;
class TkvDatabase;

[[nodiscard]] std::string TranslateDbError(const EFIBError& error, TkvDatabase* database);

[[nodiscard]] std::vector<std::string> MessageLines(std::string_view message);

// The line a template reads by the line count (2nd of 2, 3rd of 4, 5th of 6); none otherwise.
[[nodiscard]] std::optional<std::string> TemplateLine(std::string_view message);

// Fills the Polish template from the line TemplateLine chooses; "" when it chooses none.
[[nodiscard]] std::string FillTemplate(std::string_view polish, std::string_view english, std::string_view message);

// Fills the Polish template's place-holders ("<string>", "<string2>", "<string3>", "<long>",
// "<long2>", "<digit>", "<digit2>") with the parts of `line` that stand where the English
// template has them.
[[nodiscard]] std::string FillTemplateFromLine(std::string_view polish, std::string_view english, std::string_view line);

// Constraint names from a server message, upper-cased (locale-aware); "" when the message
// does not hold one in the expected form.
[[nodiscard]] std::string ForeignKeyName(std::string_view message);  // "FK_..." before `" on table`
[[nodiscard]] std::string PrimaryKeyName(std::string_view message);  // "PK_..." before `" on table`
[[nodiscard]] std::string UniqueIndexName(std::string_view message); // after `in unique index "`

// The number of a user exception: the first line holding "exception " whose rest is a number
// (a full stop after it allowed); none when no such line.
[[nodiscard]] std::optional<int> UserExceptionNumber(std::string_view message);

// Who holds the lock a conflict ran into (user, station and address, or process and address),
// lines joined by "\r\n"; "" when the message names no transaction, without a connection, with
// no row and on any error.
[[nodiscard]] std::string LockHolderDescription(std::string_view message, TkvDatabase* database);

}  // namespace kv
