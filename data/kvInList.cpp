/*
 * Checks and writes the pieces of SQL that the key-list builders put into their conditions.
 * IsColumnIdentifier reads a name with ReadIdentifier, a second time after a single dot, and
 * CheckColumnName turns a refusal into an assertion failure. IsIntegerLiteral accepts only the
 * canonical decimal form of a 64-bit integer. Literals are written in two steps: QuotedLength
 * gives the exact size, AppendQuoted grows the string once and WriteQuoted fills it, so both must
 * count apostrophes and the skipped character the same way.
 */
#include "data/kvInList.h"

#include "platform/core/Locale.h"

namespace kv {
namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads one identifier at text[pos]; advances pos past it. False when none starts there.
bool ReadIdentifier(std::string_view text, std::size_t& pos) {
    if (pos >= text.size()) return false;
    // A quoted identifier runs to the first lone double quote. A doubled quote is part of the
    // name, while an empty pair, a control character or a missing closing quote is refused.
    if (text[pos] == '"') {
        std::size_t i = pos + 1;
        bool any = false;
        while (i < text.size()) {
            if (text[i] == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    i += 2;
                    any = true;
                    continue;
                }
                if (!any) return false;
                pos = i + 1;
                return true;
            }
            if (static_cast<unsigned char>(text[i]) < ' ') return false;
            any = true;
            ++i;
        }
        return false;  // no closing quote
    }
    // An unquoted identifier must begin with an ASCII letter; bytes above 127 count as neither
    // letters nor digits here.
    if (!IsLetter(text[pos])) return false;
    std::size_t i = pos + 1;
    while (i < text.size() && (IsLetter(text[i]) || IsDigit(text[i]) || text[i] == '_' || text[i] == '$')) ++i;
    pos = i;
    return true;
}

}  // namespace

bool IsColumnIdentifier(std::string_view name) {
    std::size_t pos = 0;
    if (!ReadIdentifier(name, pos)) return false;
    // Only one qualifier is read, so "A.B.C" stops after B and then fails the final length check.
    if (pos < name.size() && name[pos] == '.') {
        ++pos;
        if (!ReadIdentifier(name, pos)) return false;
    }
    return pos == name.size();
}

void CheckColumnName(std::string_view name) {
    KV_ASSERT(IsColumnIdentifier(name), "Nazwa kolumny \u201E" + std::string(name) + "\u201D nie jest identyfikatorem");
}

void CheckConditionSize(const std::string& condition) {
    if (condition.size() <= kMaxConditionBytes) return;
    throw EKvConditionTooLong("Warunek z listą kluczy jest za długi dla serwera bazy danych (" +
                              platform::IntToStr(static_cast<std::int64_t>(condition.size())) +
                              " bajtów, dopuszczalne najwyżej " +
                              platform::IntToStr(static_cast<std::int64_t>(kMaxConditionBytes)) +
                              "). Proszę zaznaczyć mniej pozycji.");
}

bool IsIntegerLiteral(std::string_view text) {
    std::size_t pos = text.size() > 0 && text[0] == '-' ? 1 : 0;
    const std::size_t digits = text.size() - pos;
    if (digits == 0 || digits > 19) return false;
    // A leading zero passes only as the whole text "0", so "-0" and "007" are refused here.
    if (text[pos] == '0') return text.size() == 1;  // "0" alone; never "-0" or "007"
    for (std::size_t i = pos; i < text.size(); ++i)
        if (!IsDigit(text[i])) return false;
    if (digits < 19) return true;
    // 19 digits: within the 64-bit range only up to 9223372036854775807 (808 when negative).
    const std::string_view limit = pos ? "9223372036854775808" : "9223372036854775807";
    // Two digit strings of equal length compare as text the same way as numbers, so
    // "9223372036854775808" fails without a minus sign and passes with one.
    return text.substr(pos) <= limit;
}

std::size_t QuotedLength(std::string_view text, char skip) {
    // The count is two enclosing apostrophes, plus one for each apostrophe inside, minus one for
    // each skipped character. For example, it's with no skip gives 4 + 2 + 1 = 7, which is
    // 'it''s'.
    std::size_t length = text.size() + 2;
    for (const char c : text) {
        if (c == '\'') ++length;
        else if (c == skip && skip != '\0') --length;
    }
    return length;
}

char* WriteQuoted(char* out, std::string_view text, char skip) {
    *out++ = '\'';
    // Runs without an apostrophe or the skipped character go in whole.
    const char* run = text.data();
    const char* const end = run + text.size();
    for (const char* p = run; p != end; ++p) {
        if (*p != '\'' && (*p != skip || skip == '\0')) continue;
        // The pending run is copied first, then an apostrophe is doubled. A skipped character is
        // dropped simply by starting the next run past it.
        out = std::copy(run, p, out);
        if (*p == '\'') out = std::copy_n("''", 2, out);
        run = p + 1;
    }
    out = std::copy(run, end, out);
    *out++ = '\'';
    return out;
}

void AppendQuoted(std::string& out, std::string_view text, char skip) {
    const std::size_t at = out.size();
    // The string is resized to the exact literal size before WriteQuoted writes into its buffer,
    // so a length that disagreed with what WriteQuoted writes would overrun or leave garbage.
    out.resize(at + QuotedLength(text, skip));
    WriteQuoted(out.data() + at, text, skip);
}

}  // namespace kv
