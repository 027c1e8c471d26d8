#pragma once
// What every suite field knows of its definition, and the unit-level questions about any
// field: its definition, display kind, value lists, SQL name, whether its value is personal
// data that must never be shown (and the masking of such values in other texts), and its
// default as the plain value a new row takes.

#include <string>

#include "data/DefFields.h"
#include "platform/dataset/Field.h"

namespace platform {
class TDataSet;
}

namespace kv {

// The mask every getter of a field with rwDaneWrazliwe gives instead of its value.
inline constexpr const char* kMaskaDanych = "#####";

// A copy of the definition's values taken when the field was created.
struct TPoleExtInfo {
    std::string OpisPola;
    TrodzajPola rodzajPola = rpData;
    TrodzajWysw rodzajWysw = rwInne;
    TWartosci wartosci, opisy;
    std::string AliasTab;
    bool UpperCase = false;
    bool PseudoMemoField = false;
};

// The part every suite field class shares; it keeps its definition alive.
class TmyPoleInfo {
public:
    virtual ~TmyPoleInfo() = default;

    const PdefPola& defPola() const { return defPola_; }
    const TPoleExtInfo& PoleExtInfo() const { return info_; }
    // Stores the definition and copies its values with the table alias.
    void PrzypiszDefinicje(PdefPola def, const std::string& aliasTab);
    bool Wrazliwe() const { return info_.rodzajWysw == rwDaneWrazliwe; }

    // The stored value and the value before the edit, never masked: for posting and for
    // hiding these values in other texts, never for showing.
    virtual platform::TVariant WartoscZapisana() const = 0;

private:
    PdefPola defPola_;
    TPoleExtInfo info_;
};

// Unit-level operations (any field; other than suite fields give the answers noted).
const TmyPoleInfo* PoleSuite(const platform::TField& field);  // nullptr for other fields
PdefPola DefPolaPola(const platform::TField& field);
bool InfoPola(const platform::TField& field, TPoleExtInfo& info);
TrodzajPola RodzajPola(const platform::TField& field);  // rpCalc / rpData for other fields
TrodzajWysw RodzajWysw(const platform::TField& field);  // rwInne for other fields
TWartosci WartosciPola(const platform::TField& field);
TWartosci OpisyPola(const platform::TField& field);
std::string AliasPola(const platform::TField& field);
// alias + "." + the definition's Statement or FieldName; without a definition the field's
// origin, else its name.
std::string NazwaSqlPola(const platform::TField& field);

// rwDaneWrazliwe: the field's value must not reach any text a person or a log sees.
bool PoleWrazliwe(const platform::TField& field);
// Every occurrence, in text, of the current or old value of a sensitive field of the
// dataset, written as the dataset writes it or as the server quotes it, becomes "#####".
// For error texts and log lines that may quote a row's values.
std::string UkryjDaneWrazliwe(const platform::TDataSet& dataSet, std::string text);

// The value a new row takes from a definition's default: a string default without its
// enclosing apostrophes (abc and 'abc' give abc); other types the expression as it stands.
std::string DomyslnaWartoscProsta(const TdefPola& def);
// The same for a field: from its definition, or from its own default expression with one
// level of SQL quoting removed.
std::string DomyslnaWartoscProsta(const platform::TField& field);

}  // namespace kv
