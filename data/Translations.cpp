/*
 * Loads translated texts into the registered definitions in place. For each field it builds keys
 * such as TYPYTABEL::<TABLE>::<FIELD>::DISPLAYLABEL and moves the dataset to the row whose KEY is
 * that key's hash. It replaces the text only when the row's PL hash equals the hash of the current
 * text and VALUE is not blank, so a translation made from an older text is ignored.
 */
#include "data/Translations.h"

#include <bit>

#include "data/DefFields.h"
#include "platform/core/TextCase.h"
#include "platform/dataset/DataSet.h"

namespace kv {

using platform::TVariant;

std::uint32_t HashTekstu(std::string_view text) {
    std::uint32_t h = 0;
    const auto add = [&h](std::uint32_t unit) { h = std::rotl(h, 5) ^ unit; };
    for (const char32_t cp : platform::Utf8ToU32(platform::AnsiUpperCase(text))) {
        // Code points above U+FFFF are split into a UTF-16 surrogate pair, so the hash runs over
        // UTF-16 code units.
        if (cp < 0x10000) {
            add(cp);
        } else {
            const std::uint32_t v = cp - 0x10000;
            add(0xD800 + (v >> 10));
            add(0xDC00 + (v & 0x3FF));
        }
    }
    return h;
}

namespace {

class Tlumacz {
public:
    explicit Tlumacz(platform::TDataSet& ds)
        : ds_(ds), key_(ds.FieldByName("KEY")), pl_(ds.FieldByName("PL")), value_(ds.FieldByName("VALUE")) {}

    // Moves to the row of the key (staying when the current row has it); false when none.
    bool Znajdz(const std::string& key) {
        const std::int64_t hash = Signed(HashTekstu(key));
        // The current row is kept when its KEY already matches, which saves a Locate.
        if (!ds_.Eof() && !key_.IsNull() && Signed(static_cast<std::uint32_t>(key_.AsLargeInt())) == hash) return true;
        return ds_.Locate("KEY", TVariant(static_cast<int>(hash)));
    }
    // The translation of the current row when it was made from `current`.
    bool Przetlumacz(std::string& text) {
        if (Signed(static_cast<std::uint32_t>(pl_.AsLargeInt())) != Signed(HashTekstu(text))) return false;
        const std::string value = value_.AsString();
        // A blank translation leaves the text unchanged.
        if (platform::Trim(value).empty()) return false;
        text = value;
        return true;
    }

private:
    // Stored as a signed 32-bit integer.
    static std::int64_t Signed(std::uint32_t h) { return static_cast<std::int32_t>(h); }

    platform::TDataSet& ds_;
    platform::TField &key_, &pl_, &value_;
};

}  // namespace

void WczytajTlumaczeniaDefinicji(std::string_view jezyk, platform::TDataSet* tlumaczenia) {
    if (jezyk == "PL" || tlumaczenia == nullptr) return;
    Tlumacz t(*tlumaczenia);
    for (const auto& table : DefFields()) {
        const std::string prefix = "TYPYTABEL::" + platform::AnsiUpperCase(table->NazwaTabeli) + "::";
        for (const PdefPola& f : *table->defPol) {
            const std::string base = prefix + platform::AnsiUpperCase(f->FieldName) + "::";
            if (!platform::Trim(f->DisplayLabel).empty()) {
                // A missing label key skips the rest of that field, including its description and
                // its value descriptions.
                if (!t.Znajdz(base + "DISPLAYLABEL")) continue;
                t.Przetlumacz(f->DisplayLabel);
            }
            if (!platform::Trim(f->OpisPola).empty()) {
                if (!t.Znajdz(base + "OPISPOLA")) continue;
                t.Przetlumacz(f->OpisPola);
            }
            if (f->rodzajPola != rpDataSet || f->wartosci.empty() || f->opisy.empty()) continue;
            for (std::size_t i = 0; i < f->wartosci.size() && i < f->opisy.size(); ++i) {
                if (!t.Znajdz(base + "DATASET::" + platform::VarToStr(f->wartosci[i]))) continue;
                // A non-string description is hashed as an empty text; a string is trimmed before
                // its hash is compared.
                std::string current = f->opisy[i].IsString() ? platform::Trim(f->opisy[i].AsString()) : std::string();
                // The description changes only when the translation is accepted.
                if (t.Przetlumacz(current)) f->opisy[i] = TVariant(current);
            }
        }
    }
}

}  // namespace kv
