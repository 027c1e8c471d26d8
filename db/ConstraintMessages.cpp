/*
 * Builds four name-to-message lists once from embedded "NAME=message" files and answers exact-name
 * lookups in list order; the foreign-key lookup searches two lists in turn. Names and messages are
 * views into the embedded bytes, so no text is copied until a match is returned.
 */
#include "db/ConstraintMessages.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "db/DbMessageFiles.h"

namespace kv {
namespace {

std::string_view FileOf(std::string_view name) {
    const auto files = embedded::DbMessageFiles();
    const auto it = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.Name == name; });
    // All four files are parsed together on first use, so one missing file makes every lookup
    // throw.
    if (it == files.end()) throw std::logic_error("missing catalogue data file " + std::string(name));
    return it->Bytes;
}

// "NAME=message" a line; the views point into the embedded bytes.
std::vector<TConstraintMessage> Parse(std::string_view bytes) {
    std::vector<TConstraintMessage> entries;
    while (!bytes.empty()) {
        // The last line is taken even without a closing '\n'. The split is at the first '=', so
        // "FK_A=x=y" gives the name "FK_A" and the message "x=y". Lines without '=' are skipped.
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        const std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        const std::size_t eq = line.find('=');
        if (line.empty() || eq == std::string_view::npos) continue;
        entries.push_back({line.substr(0, eq), line.substr(eq + 1)});
    }
    return entries;
}

const std::vector<TConstraintMessage>& List(TConstraintList list) {
    // A function-local static is built once, on first use; the entries follow the enum's order.
    static const std::array<std::vector<TConstraintMessage>, 4> lists{
        Parse(FileOf("FOREIGNKEY1")), Parse(FileOf("FOREIGNKEY2")), Parse(FileOf("UNIQUEKEY")),
        Parse(FileOf("DBEXCEPTION"))};
    return lists[static_cast<std::size_t>(list)];
}

std::string Find(std::initializer_list<TConstraintList> lists, std::string_view name) {
    for (const TConstraintList list : lists)
        for (const auto& entry : List(list))
            if (entry.Name == name) return std::string(entry.Message);
    return {};
}

}  // namespace

std::string ForeignKeyMessage(std::string_view name) {
    return Find({TConstraintList::ForeignKeyFirst, TConstraintList::ForeignKeySecond}, name);
}

std::string UniqueKeyMessage(std::string_view name) { return Find({TConstraintList::UniqueKey}, name); }

std::string DbExceptionMessage(std::string_view name) { return Find({TConstraintList::DbException}, name); }

std::span<const TConstraintMessage> ConstraintMessageList(TConstraintList list) { return List(list); }

}  // namespace kv
