/*
 * Copies the text one character at a time. At each case-insensitive "password" that is not
 * followed by a word character, it looks past any spaces and tabs. After '=' the rest of the line
 * becomes the mask, and before a quote the quoted literal becomes the mask with both quotes kept.
 * Otherwise the word is copied and scanning goes on after it; the character before the word is
 * never checked, so "user_password=" matches.
 */
#include "db/HidePasswords.h"

#include <cctype>

namespace kv {
namespace {

constexpr std::string_view kWord = "password";

bool IsWordChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up count as word characters, so a UTF-8 letter right after "password" stops
    // the match.
    return std::isalnum(u) != 0 || c == '_' || c == '$' || u >= 0x80;
}

bool WordAt(std::string_view text, std::size_t at) {
    // Callers pass at < size, so the subtraction cannot wrap; a tail shorter than the word is no
    // match.
    if (text.size() - at < kWord.size()) return false;
    for (std::size_t i = 0; i < kWord.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != kWord[i]) return false;
    return true;
}

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    return at;
}

// The end of a quoted SQL literal that starts at `open` (its quote doubled inside).
std::size_t LiteralEnd(std::string_view text, std::size_t open) {
    const char quote = text[open];
    std::size_t at = open + 1;
    while (at < text.size()) {
        if (text[at] != quote) {
            ++at;
        } else if (at + 1 < text.size() && text[at + 1] == quote) {
            at += 2;
        } else {
            return at + 1;
        }
    }
    // An unterminated literal runs to the end of the text.
    return at;
}

}  // namespace

std::string HidePasswords(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        // "password" as a word ending (isc_dpb_password=, user_password=) or standing alone
        if (!WordAt(text, at) || (at + kWord.size() < text.size() && IsWordChar(text[at + kWord.size()]))) {
            out += text[at++];
            continue;
        }
        const std::size_t afterWord = at + kWord.size();
        const std::size_t next = SkipBlanks(text, afterWord);
        if (next < text.size() && text[next] == '=') {
            std::size_t end = next + 1;
            while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
            out.append(text.substr(at, next + 1 - at));
            out.append(kHiddenPassword);
            at = end;
        } else if (next < text.size() && (text[next] == '\'' || text[next] == '"')) {
            out.append(text.substr(at, next + 1 - at));
            out.append(kHiddenPassword);
            out += text[next];
            // The opening quote is written again as the closing one, so "PASSWORD 'x''y'" becomes
            // "PASSWORD '*****'".
            at = LiteralEnd(text, next);
        } else {
            out.append(text.substr(at, afterWord - at));
            at = afterWord;
        }
    }
    return out;
}

}  // namespace kv
