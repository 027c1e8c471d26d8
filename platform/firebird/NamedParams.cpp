#include "platform/firebird/NamedParams.h"

#include "platform/core/TextCase.h"

namespace platform::fb {
namespace {

bool IsNameStart(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || c == '_' || u >= 0x80;
}

bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '$'; }

char ClosingOf(char open) {
    switch (open) {
        case '(': return ')';
        case '[': return ']';
        case '{': return '}';
        case '<': return '>';
        default: return open;
    }
}

// Where parameters may appear in the statement.
enum class Scope { Everywhere, UntilAs, Nowhere };

class Scanner {
public:
    explicit Scanner(std::string_view sql) : sql_(sql) {}

    ParsedSql Run() {
        result_.sql.reserve(sql_.size());
        scope_ = ScopeOf(FirstWords());
        while (pos_ < sql_.size()) Step();
        return std::move(result_);
    }

private:
    // The first two words of the statement, upper-cased, skipping blanks and comments.
    std::pair<std::string, std::string> FirstWords() const {
        std::size_t p = 0;
        std::string words[2];
        for (auto& word : words) {
            p = SkipBlanksAndComments(p);
            const std::size_t start = p;
            while (p < sql_.size() && IsNameChar(sql_[p])) ++p;
            word = platform::UpperCaseAscii(sql_.substr(start, p - start));
        }
        return {words[0], words[1]};
    }

    std::size_t SkipBlanksAndComments(std::size_t p) const {
        for (;;) {
            while (p < sql_.size() && static_cast<unsigned char>(sql_[p]) <= ' ') ++p;
            if (sql_.substr(p, 2) == "--") {
                const auto eol = sql_.find('\n', p);
                p = eol == std::string_view::npos ? sql_.size() : eol + 1;
            } else if (sql_.substr(p, 2) == "/*") {
                const auto end = sql_.find("*/", p + 2);
                p = end == std::string_view::npos ? sql_.size() : end + 2;
            } else {
                return p;
            }
        }
    }

    static Scope ScopeOf(const std::pair<std::string, std::string>& words) {
        if (words.first == "EXECUTE" && words.second == "BLOCK") return Scope::UntilAs;
        if (words.first == "CREATE" || words.first == "ALTER" || words.first == "RECREATE")
            return Scope::Nowhere;
        return Scope::Everywhere;
    }

    void CopyThrough(std::size_t end) {
        result_.sql.append(sql_.substr(pos_, end - pos_));
        pos_ = end;
    }

    // Copies a quoted run; a doubled quote inside is part of it.
    void CopyQuoted(char quote) {
        std::size_t p = pos_ + 1;
        for (;;) {
            const auto close = sql_.find(quote, p);
            if (close == std::string_view::npos) return CopyThrough(sql_.size());
            if (close + 1 < sql_.size() && sql_[close + 1] == quote) {
                p = close + 2;
                continue;
            }
            return CopyThrough(close + 1);
        }
    }

    bool AtWordStart() const { return pos_ == 0 || !IsNameChar(sql_[pos_ - 1]); }

    void Step() {
        const char c = sql_[pos_];
        const std::string_view two = sql_.substr(pos_, 2);
        if (c == '\'' || c == '"') return CopyQuoted(c);
        if (two == "--") {
            const auto eol = sql_.find('\n', pos_);
            return CopyThrough(eol == std::string_view::npos ? sql_.size() : eol + 1);
        }
        if (two == "/*") {
            const auto end = sql_.find("*/", pos_ + 2);
            return CopyThrough(end == std::string_view::npos ? sql_.size() : end + 2);
        }
        if ((c == 'q' || c == 'Q') && AtWordStart() && pos_ + 2 < sql_.size() && sql_[pos_ + 1] == '\'') {
            // q'<d>...<d>' takes its delimiter from the character after the quote.
            const char close = ClosingOf(sql_[pos_ + 2]);
            const auto end = sql_.find(std::string{close, '\''}, pos_ + 3);
            return CopyThrough(end == std::string_view::npos ? sql_.size() : end + 2);
        }
        if (IsNameStart(c)) return Word();
        if (c == '(') ++depth_;
        if (c == ')' && depth_ > 0) --depth_;
        if (c == ':' && Open()) return Colon();
        if (c == '?' && Open()) {
            result_.names.emplace_back();
            result_.positions.push_back(result_.sql.size());
        }
        result_.sql.push_back(c);
        ++pos_;
    }

    void Word() {
        std::size_t end = pos_;
        while (end < sql_.size() && IsNameChar(sql_[end])) ++end;
        if (scope_ == Scope::UntilAs && depth_ == 0 &&
            platform::SameTextAscii(sql_.substr(pos_, end - pos_), "AS"))
            bodyReached_ = true;
        CopyThrough(end);
    }

    void Colon() {
        if (pos_ + 1 < sql_.size() && sql_[pos_ + 1] == ':') return CopyThrough(pos_ + 2);
        std::size_t end = pos_ + 1;
        if (end >= sql_.size() || !IsNameStart(sql_[end])) return CopyThrough(pos_ + 1);
        while (end < sql_.size() && IsNameChar(sql_[end])) ++end;
        result_.names.emplace_back(sql_.substr(pos_ + 1, end - pos_ - 1));
        result_.positions.push_back(result_.sql.size());
        result_.sql.push_back('?');
        pos_ = end;
    }

    bool Open() const {
        return scope_ == Scope::Everywhere || (scope_ == Scope::UntilAs && !bodyReached_);
    }

    std::string_view sql_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    Scope scope_ = Scope::Everywhere;
    bool bodyReached_ = false;
    ParsedSql result_;
};

}  // namespace

std::vector<std::size_t> ParsedSql::IndexesOf(std::string_view name) const {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty() && platform::AnsiSameText(names[i], name)) found.push_back(i);
    return found;
}

ParsedSql ParseNamedParams(std::string_view sql) { return Scanner(sql).Run(); }

}  // namespace platform::fb
