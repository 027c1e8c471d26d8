/*
 * Keeps the keys in FList together with a map from each key to its first position, rebuilt only
 * when needed. indexed_ says whether that map matches FList. Clear and Add keep the map in step,
 * Delete and Sort only drop the flag, and Index, reached through CheckID, rebuilds it. The text
 * builders write every key with AppendInteger; GetWhere switches to the chunked GetWhereExt above
 * kMaxInList keys, and both check the column name first and the finished size last.
 */
#include "data/kvListaID.h"

#include <algorithm>

#include "data/kvInList.h"
#include "platform/core/Locale.h"
#include "platform/core/TextCase.h"

namespace kv {

void TkvListaID::Clear() {
    FList.clear();
    first_.clear();
    indexed_ = true;
}

void TkvListaID::Reserve(std::size_t count) {
    FList.reserve(count);
    first_.reserve(count);
}

void TkvListaID::Index() const {
    if (indexed_) return;
    first_.clear();
    // try_emplace keeps the earliest position of a repeated key, so the keys 5, 7, 5 map 5 to 0.
    for (std::size_t i = 0; i < FList.size(); ++i) first_.try_emplace(FList[i], static_cast<int>(i));
    indexed_ = true;
}

void TkvListaID::Add(std::int32_t AID) {
    FList.push_back(AID);
    // While the index is stale there is nothing to update; the next CheckID rebuilds it from
    // FList.
    if (!indexed_) return;
    try {
        // After push_back the new key sits at Count()-1, and an existing entry for the same key
        // keeps its earlier position.
        first_.try_emplace(AID, Count() - 1);
    } catch (...) {
        indexed_ = false;  // the list holds the key; the index is rebuilt when next asked
        throw;
    }
}

int TkvListaID::CheckID(std::int32_t AID) const {
    Index();
    const auto it = first_.find(AID);
    return it == first_.end() ? -1 : it->second;
}

int TkvListaID::AddWithCheck(std::int32_t AID) {
    const int at = CheckID(AID);
    // Returns the old position, or -1 when the key was added, so a caller can tell a new key from
    // a repeated one.
    if (at < 0) Add(AID);
    return at;
}

std::int32_t TkvListaID::Get(int AIndex) const {
    return AIndex >= 0 && AIndex < Count() ? FList[static_cast<std::size_t>(AIndex)] : 0;
}

void TkvListaID::Delete(int AIndex) {
    if (AIndex < 0 || AIndex >= Count()) return;
    // Every later key moves down one place, so the positions stored in the map are no longer
    // right.
    FList.erase(FList.begin() + AIndex);
    indexed_ = false;
}

void TkvListaID::Sort() {
    std::sort(FList.begin(), FList.end());
    indexed_ = false;
}

std::string TkvListaID::GetStr() const {
    std::string out;
    // Each key needs at most 11 characters plus the semicolon.
    out.reserve(FList.size() * 12);
    for (const std::int32_t id : FList) {
        AppendInteger(out, id);
        out += ';';
    }
    return out;
}

std::string TkvListaID::GetStr(std::string_view ASeparator) const {
    std::string out;
    out.reserve(FList.size() * (11 + ASeparator.size()));
    for (std::size_t i = 0; i < FList.size(); ++i) {
        if (i > 0) out += ASeparator;
        AppendInteger(out, FList[i]);
    }
    return out;
}

namespace {

// "(" + column + " in (" + keys + "))"
void AppendInList(std::string& out, std::string_view column, const std::int32_t* keys, std::size_t count) {
    out += '(';
    out += column;
    out += " in (";
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) out += ',';
        AppendInteger(out, keys[i]);
    }
    out += "))";
}

}  // namespace

std::string TkvListaID::GetWhere(std::string_view ANazwaPola) const {
    CheckColumnName(ANazwaPola);
    // Above 1,500 keys a single IN list would exceed the server's limit, so the 500-key chunks are
    // used instead.
    if (Count() > kMaxInList) return GetWhereExt(ANazwaPola);
    std::string out;
    if (FList.empty()) return out;
    out.reserve(FList.size() * 12 + ANazwaPola.size() + 8);
    AppendInList(out, ANazwaPola, FList.data(), FList.size());
    CheckConditionSize(out);
    return out;
}

std::string TkvListaID::GetWhereExt(std::string_view ANazwaPola) const {
    CheckColumnName(ANazwaPola);
    std::string out;
    if (FList.empty()) return out;
    // Rounds up, so 1,001 keys make three chunks of 500, 500 and 1.
    const std::size_t chunks = (FList.size() + kChunk - 1) / kChunk;
    out.reserve(FList.size() * 12 + chunks * (ANazwaPola.size() + 12) + 2);
    // The outer parentheses appear only when there is an OR, so a prefix such as "A and " still
    // applies to the whole condition.
    if (chunks > 1) out += '(';
    for (std::size_t c = 0; c < chunks; ++c) {
        if (c > 0) out += " OR ";
        const std::size_t from = c * kChunk;
        AppendInList(out, ANazwaPola, FList.data() + from, std::min<std::size_t>(kChunk, FList.size() - from));
    }
    if (chunks > 1) out += ')';
    CheckConditionSize(out);
    return out;
}

bool TkvListaID::AddStr(std::string_view ALista, char ASeparator) {
    std::vector<std::int32_t> keys;
    while (true) {
        const std::size_t sep = ALista.find(ASeparator);
        const std::string item = platform::Trim(ALista.substr(0, sep));
        if (!item.empty()) {
            std::int32_t key;
            // A single bad item leaves the list unchanged, because nothing is added until every
            // item has parsed.
            if (!platform::TryStrToInt(item, key)) return false;
            keys.push_back(key);
        }
        if (sep == std::string_view::npos) break;
        ALista.remove_prefix(sep + 1);
    }
    for (const std::int32_t key : keys)
        if (key != -1) AddWithCheck(key);
    return true;
}

}  // namespace kv
