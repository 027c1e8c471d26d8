/*
 * Case-insensitive mark set of text keys. Each key is stored under its FoldKeyText form, so case
 * variants collide, while the MarkedKey keeps the text as first marked together with the length of
 * its SQL literal. literalBytes_ is the sum of those lengths over the held keys, kept in step by
 * marking, unmarking, toggling and clearing, so LiteralList can allocate its output once at the
 * exact size. KeyPart splits a key on "^" for the per-part text forms.
 */
#include "data/kvBitSet.h"

#include <algorithm>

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
    // Each pass skips one part. KeyPart("12^ab^", 2) moves start past the first "^" to 3 and
    // returns "ab". Part 3 starts after the closing "^" and is empty.
    for (int part = 1; part < aCol; ++part) {
        const std::size_t sep = key.find(kPartSeparator, start);
        if (sep == std::string_view::npos) return {};
        start = sep + 1;
    }
    const std::size_t end = key.find(kPartSeparator, start);
    return key.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace

std::string FoldKeyText(std::string_view text) {
    bool ascii = true;
    for (const char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    // Pure ASCII text needs no decoding: only a-z move to upper case, and every other byte stays.
    if (ascii) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        return out;
    }
    // The comparison reads a malformed byte as U+FFFD and compares upper-case forms.
    bool valid = true;
    char32_t cp;
    // Every sequence is checked first. Well-formed text is upper-cased as it stands, without a
    // copy.
    for (std::size_t pos = 0; valid && pos < text.size();) valid = platform::utf8::Next(text, pos, cp);
    if (valid) return platform::AnsiUpperCase(text);
    std::string clean;
    clean.reserve(text.size());
    // The rebuilt text has a replacement character where each malformed sequence stood, so
    // AnsiUpperCase gets valid UTF-8 only.
    for (std::size_t pos = 0; pos < text.size();) platform::utf8::Append(clean, platform::utf8::NextOrReplacement(text, pos));
    return platform::AnsiUpperCase(clean);
}

std::string TkvBitSetStr::CurrentKey() const {
    std::string key;
    for (const platform::TField* field : fFieldList) {
        // A null entry adds neither a value nor a "^", so fields A, null, B give the same key as
        // fields A, B.
        if (!field) continue;
        key += field->AsString();
        key += kPartSeparator;
    }
    return key;
}

void TkvBitSetStr::ZaznaczKey(std::string_view key) {
    MarkedKey marked{std::string(key)};
    const std::size_t literal = QuotedLength(key, kPartSeparator);
    marked.literal = static_cast<std::uint32_t>(literal);
    // The common key of one part: the literal is the text less its "^", copied whole.
    marked.plain = !key.empty() && key.back() == kPartSeparator && literal == key.size() + 1 &&
                   key.find('\'') == std::string_view::npos;
    // Add succeeds only for a new folded key. A case variant of a held key keeps the first text
    // and adds nothing to literalBytes_.
    if (keys_.Add(FoldKeyText(key), std::move(marked))) literalBytes_ += literal;
}

void TkvBitSetStr::OdznaczKey(std::string_view key) {
    MarkedKey removed;
    // Remove hands back the stored entry, so the subtraction uses the length counted when the key
    // was marked, not that of the variant passed in.
    if (keys_.Remove(FoldKeyText(key), &removed)) literalBytes_ -= removed.literal;
}

void TkvBitSetStr::OdwrocKey(std::string_view key) {
    MarkedKey removed;
    if (keys_.Remove(FoldKeyText(key), &removed)) literalBytes_ -= removed.literal;
    else ZaznaczKey(key);
}

bool TkvBitSetStr::JestZaznaczonyKey(std::string_view key) const { return keys_.Contains(FoldKeyText(key)); }

void TkvBitSetStr::OdznaczAll() {
    keys_.Clear();
    // Both are reset together, so the exact size in LiteralList holds after clearing.
    literalBytes_ = 0;
}

std::string TkvBitSetStr::LiteralList(std::string_view column) const {
    // The exact length: the literals, a "," between two keys, and where a list ends and the
    // next begins ") or " + column + " in (" instead of the ",".
    const auto n = static_cast<std::size_t>(keys_.Count());
    // With n keys there are n-1 separators, each counted as one ",". A joint replaces that ","
    // with ") or " + column + " in (", which is 10 extra characters less the 1 already counted:
    // column.size() + 9.
    const std::size_t joints = n > 1 && !column.empty() ? (n - 2) / kMarkChunk : 0;
    // The text is written through a raw pointer into a string of the computed length. Every write
    // below must match that length.
    std::string out(literalBytes_ + (n > 0 ? n - 1 : 0) + joints * (column.size() + 9), '\0');
    char* p = out.data();
    std::size_t position = 0;
    keys_.ForEach([&](const MarkedKey& key) {
        if (position > 0) p = WriteMarkSeparator(p, position - 1, column);
        ++position;
        if (key.plain) {
            *p++ = '\'';
            p = std::copy_n(key.text.data(), key.text.size() - 1, p);
            *p++ = '\'';
        } else {
            p = WriteQuoted(p, key.text, kPartSeparator);
        }
    });
    // A mismatch means the stored literal lengths or the joint count disagree with what the
    // writers produced.
    KV_ASSERT(p == out.data() + out.size(), "Długość listy kluczy rozminęła się z wyliczoną");
    return out;
}

std::string TkvBitSetStr::GetMarkRowsAsString() const { return LiteralList({}); }

std::string TkvBitSetStr::GetMarkRowsAsString(std::string_view AIdColumn) const {
    CheckColumnName(AIdColumn);
    std::string out = LiteralList(AIdColumn);
    // Only the column form is checked against the statement size.
    CheckConditionSize(out);
    return out;
}

std::string TkvBitSetStr::GetMarkRowsAsString(int aCol) const {
    std::string out;
    keys_.ForEach([&](const MarkedKey& key) {
        const std::string_view part = KeyPart(key.text, aCol);
        // A key without that part, or with an empty one, contributes nothing, so the list can have
        // fewer items than Count.
        if (part.empty()) return;
        if (!out.empty()) out += ',';
        // A part such as 42 goes in unquoted, while a part such as A'b goes in as 'A''b'.
        if (IsIntegerLiteral(part)) out += part;
        else AppendQuoted(out, part);
    });
    return out;
}

std::string TkvBitSetStr::GetMarkRowsAsString(int aIndex, int aCol) const {
    // An index outside the keys raises from At. An aCol beyond the key's parts gives an empty
    // text.
    return std::string(KeyPart(keys_.At(aIndex).text, aCol));
}

}  // namespace kv
