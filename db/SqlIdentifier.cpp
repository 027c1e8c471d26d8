#include "db/SqlIdentifier.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TextCase.h"

namespace kv {

namespace {
constexpr std::size_t kMaxIdentifier = 31;
bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool IsRegularIdentifier(std::string_view name) {
    if (name.empty() || name.size() > kMaxIdentifier || !IsUpperLetter(name.front())) return false;
    for (char c : name)
        if (!IsUpperLetter(c) && !IsDigit(c) && c != '_' && c != '$') return false;
    return true;
}

bool IsSqlIdentifierText(std::string_view name) {
    if (name.size() < 3 || name.front() != '"' || name.back() != '"')
        return IsRegularIdentifier(platform::UpperCaseAscii(name));
    std::size_t characters = 0;
    for (std::size_t i = 1; i + 1 < name.size(); ++i, ++characters) {
        if (name[i] != '"') continue;
        if (i + 2 >= name.size() || name[i + 1] != '"') return false;  // a lone quote inside
        ++i;
    }
    return characters > 0 && characters <= kMaxIdentifier;
}

std::string SqlNameFromCatalog(std::string_view name) {
    const std::string trimmed = platform::Trim(name);
    if (IsRegularIdentifier(trimmed)) return trimmed;
    std::string quoted = "\"";
    for (char c : trimmed) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string CheckedSqlName(std::string_view name) {
    std::string upper = platform::AnsiUpperCase(name);
    if (!IsRegularIdentifier(upper))
        throw platform::Exception("Nieprawidłowa nazwa obiektu bazy danych: \"" + std::string(name) + "\"");
    return upper;
}

}  // namespace kv
