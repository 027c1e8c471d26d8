/*
 * Turns an EFIBError into Polish text. TranslateDbError looks up the error's code, using the
 * lock-conflict code for any lock conflict. By the entry's kind it then returns a fixed text,
 * fills the Polish template from a line of the server's message, adds who holds the lock, or tries
 * a constraint catalogue or the user exception's name before the template. Filling a template
 * reads each value at the offset of its place-holder in the English template, up to the literal
 * text that follows that place-holder.
 */
#include "db/DbErrorTranslation.h"

#include <charconv>

#include "db/ConstraintMessages.h"
#include "db/DbErrorCodes.h"
#include "db/access/FIBError.h"
#include "db/kvDatabase.h"
#include "platform/core/StringList.h"
#include "platform/core/TextCase.h"

namespace kv {
namespace {

// The order of the rounds. Each round replaces the first "<...>" of either template, whatever its
// name, while the value is read where the current place-holder stands.
constexpr std::string_view kPlaceholders[] = {"<string>", "<string2>", "<string3>", "<long>",
                                              "<long2>",  "<digit>",   "<digit2>"};

// Replaces the first "<...>" of `text` by `value`; false when there is none.
bool ReplaceFirstMarker(std::string& text, std::string_view value) {
    // The marker runs from the first '<' to the next '>': "Tabela <string> x" with "T1" gives
    // "Tabela T1 x".
    const std::size_t open = text.find('<');
    if (open == std::string::npos) return false;
    const std::size_t close = text.find('>', open);
    if (close == std::string::npos) return false;
    text.replace(open, close - open + 1, value);
    return true;
}

// The value starts at offset k of the line and ends where the literal first occurs in the line.
// When that is not after k, or the literal is absent, it ends at the next space instead; an empty
// literal takes the rest of the line. For example, with English "Table <string> is busy" and line
// "Table ORDERS is busy": k=6, " is busy" is found at 12, and the value is "ORDERS".
std::string ValueAt(std::string_view line, std::size_t k, std::string_view literal) {
    if (k >= line.size()) return {};
    std::size_t end = literal.empty() ? line.size() : line.find(literal);
    if (end == std::string_view::npos || end <= k) {
        end = line.find(' ', k);
        if (end == std::string_view::npos) end = line.size();
    }
    return std::string(line.substr(k, end - k));
}

// The name that begins with `prefix` right after a quote and ends at the quote in front of
// " on table".
std::string KeyName(std::string_view message, std::string_view prefix) {
    // Only ASCII letters change case here, so offsets in `upper` fit `message`: `... "fk_a" on
    // table "T"` gives "FK_A".
    const std::string upper = platform::UpperCaseAscii(message);
    const std::size_t start = upper.find("\"" + std::string(prefix));
    if (start == std::string::npos) return {};
    const std::size_t end = upper.find("\" ON TABLE", start + 1);
    if (end == std::string::npos) return {};
    return platform::AnsiUpperCase(message.substr(start + 1, end - start - 1));
}

// The status line of the code the error carries: the first line of its server part.
std::optional<std::string> StatusLine(const EFIBError& error) {
    const auto lines = MessageLines(error.IBMessage());
    if (lines.empty()) return std::nullopt;
    return lines.front();
}

std::string FillFromError(const TDbErrorEntry& entry, const EFIBError& error) {
    // The template reads the line chosen by the line count; with another count it falls back to
    // the first server status line, and with neither it gives "".
    auto line = TemplateLine(error.Message());
    if (!line) line = StatusLine(error);
    if (!line) return {};
    return FillTemplateFromLine(entry.Polish, entry.English, *line);
}

std::string UserExceptionText(const TDbErrorEntry& entry, const EFIBError& error, TkvDatabase* database) {
    const std::string& message = error.Message();
    std::string result;
    // The catalogue is consulted only with a connection and at least three message lines. The
    // number found is turned into a name by the database, and a catalogue hit gets the "Wyjątek:
    // \r" prefix.
    if (database != nullptr && MessageLines(message).size() >= 3) {
        if (const auto number = UserExceptionNumber(message)) {
            try {
                const std::string name = platform::AnsiUpperCase(database->GetExceptionName(*number));
                const std::string text = name.empty() ? std::string() : DbExceptionMessage(name);
                if (!text.empty()) result = "Wyjątek: \r" + text;
            } catch (const std::exception&) {
                // The name could not be read: the message's own text follows.
            }
        }
    }
    if (result.empty()) result = FillTemplate(entry.Polish, entry.English, message);
    if (!result.empty()) return result;
    const auto lines = MessageLines(message);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (platform::UpperCaseAscii(lines[i]).starts_with("AT ")) return lines[i == 0 ? 0 : i - 1];
    // With no "AT " line, the fifth line is used when there is one, else a fixed text.
    return lines.size() >= 5 ? lines[4] : std::string("Nieznany błąd bazy danych.");
}

std::string CatalogueOrTemplate(const TDbErrorEntry& entry, const EFIBError& error) {
    std::string text;
    switch (entry.Kind) {
        case TDbErrorEntryKind::UniqueIndex: text = UniqueKeyMessage(UniqueIndexName(error.Message())); break;
        case TDbErrorEntryKind::ForeignKey: text = ForeignKeyMessage(ForeignKeyName(error.Message())); break;
        case TDbErrorEntryKind::PrimaryKey: text = UniqueKeyMessage(PrimaryKeyName(error.Message())); break;
        default: break;
    }
    // The catalogue's text wins when it is non-empty; otherwise the template is filled from the
    // message.
    return text.empty() ? FillFromError(entry, error) : text;
}

}  // namespace

std::vector<std::string> MessageLines(std::string_view message) {
    platform::TStringList lines;
    lines.SetText(message);
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(lines.Count()));
    for (int i = 0; i < lines.Count(); ++i) out.push_back(lines[i]);
    return out;
}

std::optional<std::string> TemplateLine(std::string_view message) {
    const auto lines = MessageLines(message);
    switch (lines.size()) {
        case 2: return lines[1];
        case 4: return lines[2];
        case 6: return lines[4];
        default: return std::nullopt;
    }
}

std::string FillTemplate(std::string_view polish, std::string_view english, std::string_view message) {
    const auto line = TemplateLine(message);
    return line ? FillTemplateFromLine(polish, english, *line) : std::string();
}

std::string FillTemplateFromLine(std::string_view polish, std::string_view english, std::string_view line) {
    std::string result(polish);
    std::string eng(english);
    // The rounds are the count of this place-holder in the English template. They stop early when
    // the Polish one has no more, so extra Polish occurrences stay unfilled.
    for (const std::string_view placeholder : kPlaceholders) {
        // One round per marker of the English template (a value may itself look like one).
        std::size_t rounds = 0;
        for (std::size_t at = eng.find(placeholder); at != std::string::npos; at = eng.find(placeholder, at + 1)) ++rounds;
        for (; rounds > 0 && result.find(placeholder) != std::string::npos; --rounds) {
            const std::size_t k = eng.find(placeholder);
            if (k == std::string::npos) break;
            const std::size_t after = k + placeholder.size();
            const std::size_t next = eng.find('<', after);
            const std::string_view literal =
                std::string_view(eng).substr(after, next == std::string::npos ? std::string::npos : next - after);
            const std::string value = ValueAt(line, k, literal);
            // The English template gets the value too, so the offsets of its later markers line up
            // with the line again; any missing marker ends the fill with what has been done so
            // far.
            if (!ReplaceFirstMarker(result, value) || !ReplaceFirstMarker(eng, value)) return result;
        }
    }
    return result;
}

std::string ForeignKeyName(std::string_view message) { return KeyName(message, "FK_"); }

std::string PrimaryKeyName(std::string_view message) { return KeyName(message, "PK_"); }

std::string UniqueIndexName(std::string_view message) {
    constexpr std::string_view kWords = "IN UNIQUE INDEX";
    const std::string upper = platform::UpperCaseAscii(message);
    const std::size_t words = upper.find(kWords);
    // The name starts at offset 17: 15 characters for "IN UNIQUE INDEX", then the space and the
    // opening quote. It runs to the next quote.
    if (words == std::string::npos || words + 17 > message.size()) return {};
    const std::size_t start = words + 17;
    const std::size_t end = message.find('"', start);
    if (end == std::string_view::npos) return {};
    return platform::AnsiUpperCase(message.substr(start, end - start));
}

std::optional<int> UserExceptionNumber(std::string_view message) {
    for (const std::string& line : MessageLines(message)) {
        const std::string lower = platform::LowerCaseAscii(line);
        const std::size_t at = lower.find("exception ");
        if (at == std::string::npos) continue;
        // The 10 skips the length of "exception "; the rest of the line must be all digits, with
        // an optional final full stop. So "exception 12." gives 12, while "exception 12 x" is
        // passed over.
        std::string_view digits = std::string_view(line).substr(at + 10);
        if (digits.ends_with('.')) digits.remove_suffix(1);
        int number = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (ec == std::errc() && end == digits.data() + digits.size() && !digits.empty()) return number;
    }
    return std::nullopt;
}

std::string TranslateDbError(const EFIBError& error, TkvDatabase* database) {
    std::int32_t code = error.IBErrorCode();
    // Any lock conflict the server error reports is translated through the lock-conflict entry,
    // whatever code it carries.
    if (const auto* server = dynamic_cast<const EFIBInterBaseError*>(&error); server && server->IsLockConflict())
        code = kIscLockConflict;
    const TDbErrorEntry* entry = FindDbErrorEntry(code);
    if (entry == nullptr) return std::string(kUnknownDbError);
    switch (entry->Kind) {
        case TDbErrorEntryKind::Text: return std::string(entry->Polish);
        case TDbErrorEntryKind::Template: return FillFromError(*entry, error);
        case TDbErrorEntryKind::LockConflict: {
            std::string text(entry->Polish);
            const std::string holder = LockHolderDescription(error.Message(), database);
            // The lock holder is added on its own line only when there is a description.
            if (!holder.empty()) text += "\r\n" + holder;
            return text;
        }
        case TDbErrorEntryKind::UserException: return UserExceptionText(*entry, error, database);
        // Covers the unique-index, foreign-key and primary-key kinds.
        default: return CatalogueOrTemplate(*entry, error);
    }
}

}  // namespace kv
