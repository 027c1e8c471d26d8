/*
 * Reads the embedded DBERRORTEXTS file once into entries sorted by code, which FindDbErrorEntry
 * searches by binary search. Each line holds tab-separated fields: code, kind word, Polish text
 * and an optional English text. The "\r" and "\n" escapes in the texts are turned into real
 * characters.
 */
#include "db/DbErrorCodes.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/DbMessageFiles.h"

namespace kv {
namespace {

TDbErrorEntryKind KindOf(std::string_view word) {
    static constexpr std::pair<std::string_view, TDbErrorEntryKind> kinds[] = {
        {"text", TDbErrorEntryKind::Text},
        {"template", TDbErrorEntryKind::Template},
        {"lock", TDbErrorEntryKind::LockConflict},
        {"uniqueindex", TDbErrorEntryKind::UniqueIndex},
        {"foreignkey", TDbErrorEntryKind::ForeignKey},
        {"primarykey", TDbErrorEntryKind::PrimaryKey},
        {"exception", TDbErrorEntryKind::UserException},
    };
    for (const auto& [name, kind] : kinds)
        if (name == word) return kind;
    // A throw here leaves the table's static unbuilt, so the next call tries to build it again.
    throw std::logic_error("DBERRORTEXTS: unknown kind " + std::string(word));
}

// Only backslash-r and backslash-n are turned into characters; any other backslash, including one
// at the end, is kept. For example the six characters a\nb\rc become a, newline, b, carriage
// return, c.
std::string Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'r' || text[i + 1] == 'n')) {
            out += text[i + 1] == 'r' ? '\r' : '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Splits at every tab and keeps empty fields: "a\t\tb" gives "a", "" and "b"; a line without a tab
// is one field.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return fields;
        line.remove_prefix(tab + 1);
    }
}

struct Table {
    // A deque keeps element addresses on emplace_back, so the views stored in entries stay valid;
    // a growing vector would move the strings under them.
    std::deque<std::string> texts;  // owns the unescaped texts (stable addresses)
    std::vector<TDbErrorEntry> entries;

    Table() {
        const auto files = embedded::DbMessageFiles();
        const auto file = std::find_if(files.begin(), files.end(), [](const auto& f) { return f.Name == "DBERRORTEXTS"; });
        if (file == files.end()) throw std::logic_error("missing data file DBERRORTEXTS");
        std::string_view bytes = file->Bytes;
        while (!bytes.empty()) {
            const std::size_t end = std::min(bytes.find('\n'), bytes.size());
            const std::string_view line = bytes.substr(0, end);
            bytes.remove_prefix(std::min(end + 1, bytes.size()));
            if (line.empty()) continue;
            const auto fields = Fields(line);
            // A line needs at least code, kind and Polish text; the English text is optional.
            if (fields.size() < 3) throw std::logic_error("DBERRORTEXTS: short line " + std::string(line));
            std::int32_t code = 0;
            std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), code);
            const std::string& polish = texts.emplace_back(Unescape(fields[2]));
            const std::string& english = texts.emplace_back(fields.size() > 3 ? Unescape(fields[3]) : std::string());
            entries.push_back({code, KindOf(fields[1]), polish, english});
        }
        // Sorted so that FindDbErrorEntry can use lower_bound.
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.Code < b.Code; });
    }
};

const Table& TheTable() {
    static const Table table;
    return table;
}

}  // namespace

std::span<const TDbErrorEntry> DbErrorEntries() { return TheTable().entries; }

const TDbErrorEntry* FindDbErrorEntry(std::int32_t code) {
    const auto& entries = TheTable().entries;
    // lower_bound stops at the first entry whose code is not below the sought one, which is a hit
    // only when the codes are equal.
    const auto it = std::lower_bound(entries.begin(), entries.end(), code,
                                     [](const TDbErrorEntry& e, std::int32_t c) { return e.Code < c; });
    return it != entries.end() && it->Code == code ? &*it : nullptr;
}

}  // namespace kv
