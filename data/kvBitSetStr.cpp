#include "data/kvBitSet.h"

#include "data/kvInList.h"
#include "platform/core/TextCase.h"
#include "platform/core/Utf8.h"
#include "platform/dataset/Field.h"

namespace kv {
namespace {

constexpr char kPartSeparator = '^';

// The aCol-th part (from 1) of a key text; empty when the key has fewer parts.
std::string_view KeyPart(std::string_view key, int aCol) {
    if (aCol < 1) return {};
    std::size_t start = 0;
    for (int part = 1; part < aCol; ++part) {
        const std::size_t sep = key.find(kPartSeparator, start);
        if (sep == std::string_view::npos) return {};
        start = sep + 1;
    }
    const std::size_t end = key.find(kPartSeparator, start);
    return key.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// Room for every key as a literal, with separators and, for a column, the chunk joints.
std::size_t LiteralsSize(const TOrderedKeys<std::string>& keys, std::size_t column) {
    std::size_t size = static_cast<std::size_t>(keys.Count()) / kMarkChunk * (column + 12);
    keys.ForEach([&](const std::string& key) { size += key.size() + 3; });
    return size;
}

}  // namespace

std::string FoldKeyText(std::string_view text) {
    bool ascii = true;
    for (const char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        return out;
    }
    // The comparison reads a malformed byte as U+FFFD and compares upper-case forms.
    bool valid = true;
    char32_t cp;
    for (std::size_t pos = 0; valid && pos < text.size();) valid = platform::utf8::Next(text, pos, cp);
    if (valid) return platform::AnsiUpperCase(text);
    std::string clean;
    clean.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) platform::utf8::Append(clean, platform::utf8::NextOrReplacement(text, pos));
    return platform::AnsiUpperCase(clean);
}

std::string TkvBitSetStr::CurrentKey() const {
    std::string key;
    for (const platform::TField* field : fFieldList) {
        if (!field) continue;
        key += field->AsString();
        key += kPartSeparator;
    }
    return key;
}

void TkvBitSetStr::ZaznaczKey(std::string_view key) { keys_.Add(FoldKeyText(key), std::string(key)); }

void TkvBitSetStr::OdznaczKey(std::string_view key) { keys_.Remove(FoldKeyText(key)); }

void TkvBitSetStr::OdwrocKey(std::string_view key) {
    std::string folded = FoldKeyText(key);
    if (!keys_.Remove(folded)) keys_.Add(std::move(folded), std::string(key));
}

bool TkvBitSetStr::JestZaznaczonyKey(std::string_view key) const { return keys_.Contains(FoldKeyText(key)); }

std::string TkvBitSetStr::GetMarkRowsAsString() const {
    std::string out;
    out.reserve(LiteralsSize(keys_, 0));
    bool first = true;
    keys_.ForEach([&](const std::string& key) {
        if (!first) out += ',';
        first = false;
        AppendQuoted(out, key, kPartSeparator);
    });
    return out;
}

std::string TkvBitSetStr::GetMarkRowsAsString(std::string_view AIdColumn) const {
    CheckColumnName(AIdColumn);
    std::string out;
    out.reserve(LiteralsSize(keys_, AIdColumn.size()));
    std::size_t position = 0;
    keys_.ForEach([&](const std::string& key) {
        if (position > 0) AppendMarkSeparator(out, position - 1, AIdColumn);
        AppendQuoted(out, key, kPartSeparator);
        ++position;
    });
    CheckConditionSize(out);
    return out;
}

std::string TkvBitSetStr::GetMarkRowsAsString(int aCol) const {
    std::string out;
    keys_.ForEach([&](const std::string& key) {
        const std::string_view part = KeyPart(key, aCol);
        if (part.empty()) return;
        if (!out.empty()) out += ',';
        if (IsIntegerLiteral(part)) out += part;
        else AppendQuoted(out, part);
    });
    return out;
}

std::string TkvBitSetStr::GetMarkRowsAsString(int aIndex, int aCol) const {
    return std::string(KeyPart(keys_.At(aIndex), aCol));
}

}  // namespace kv
