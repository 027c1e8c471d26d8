/*
 * Answers questions about any field by casting it to TmyPoleInfo: a suite field answers from its
 * definition and the copy of its values, and any other field gets a fixed fallback. Code
 * descriptions go through the definition's integer-keyed ListaWartosci map when the field has an
 * integer type, otherwise through the paired wartosci and opisy lists. Masking reads
 * WartoscZapisana, because the suite getters already return the mask and would hide the value
 * being searched for. Defaults of text types lose one level of SQL quoting.
 */
#include "data/FieldInfo.h"

#include "common/Global.h"
#include "data/SuiteField.h"
#include "platform/dataset/DataSet.h"

namespace kv {

using platform::TField;
using platform::TVariant;

void TmyPoleInfo::PrzypiszDefinicje(PdefPola def, const std::string& aliasTab) {
    // Reset first so that a call with a null definition leaves no values from an earlier one; the
    // alias is stored either way.
    info_ = {};
    if (def) {
        info_.OpisPola = def->OpisPola;
        info_.rodzajPola = def->rodzajPola;
        info_.rodzajWysw = def->rodzajWysw;
        info_.wartosci = def->wartosci;
        info_.opisy = def->opisy;
        info_.UpperCase = def->UpperCase;
        info_.PseudoMemoField = def->PseudoMemoField;
    }
    info_.AliasTab = aliasTab;
    defPola_ = std::move(def);
}

// The cast crosses from the platform field to the sibling base that TmyPole adds; a plain platform
// field gives nullptr.
const TmyPoleInfo* PoleSuite(const TField& field) { return dynamic_cast<const TmyPoleInfo*>(&field); }

PdefPola DefPolaPola(const TField& field) {
    const TmyPoleInfo* suite = PoleSuite(field);
    return suite ? suite->defPola() : nullptr;
}

bool InfoPola(const TField& field, TPoleExtInfo& info) {
    const TmyPoleInfo* suite = PoleSuite(field);
    if (!suite) return false;
    info = suite->PoleExtInfo();
    return true;
}

TrodzajPola RodzajPola(const TField& field) {
    if (const TmyPoleInfo* suite = PoleSuite(field)) return suite->PoleExtInfo().rodzajPola;
    // A field outside the suite is rpCalc only when the platform marks it as calculated.
    return field.FieldKind() == platform::fkCalculated ? rpCalc : rpData;
}

TrodzajWysw RodzajWysw(const TField& field) {
    const TmyPoleInfo* suite = PoleSuite(field);
    return suite ? suite->PoleExtInfo().rodzajWysw : rwInne;
}

TWartosci WartosciPola(const TField& field) {
    const TmyPoleInfo* suite = PoleSuite(field);
    return suite ? suite->PoleExtInfo().wartosci : TWartosci();
}

TWartosci OpisyPola(const TField& field) {
    const TmyPoleInfo* suite = PoleSuite(field);
    return suite ? suite->PoleExtInfo().opisy : TWartosci();
}

std::string AliasPola(const TField& field) {
    const TmyPoleInfo* suite = PoleSuite(field);
    return suite ? suite->PoleExtInfo().AliasTab : std::string();
}

std::string NazwaSqlPola(const TField& field) {
    const TmyPoleInfo* suite = PoleSuite(field);
    // Without a definition, Origin "T.KOD" gives "T.KOD", and an empty Origin gives the field's
    // own name.
    if (!suite || !suite->defPola()) return field.Origin().empty() ? field.FieldName() : field.Origin();
    const TdefPola& def = *suite->defPola();
    // A Statement is returned whole, without the table alias.
    if (!def.Statement.empty()) return def.Statement;
    const std::string& alias = suite->PoleExtInfo().AliasTab;
    // Alias "K" and FieldName "NAZWA" give "K.NAZWA"; an empty alias gives "NAZWA".
    return (alias.empty() ? std::string() : alias + ".") + def.FieldName;
}

// ---- value lists -------------------------------------------------------------------------

namespace {

bool IsIntegerType(platform::TFieldType type) {
    using namespace platform;
    return type == ftSmallint || type == ftInteger || type == ftLargeint || type == ftWord || type == ftShortint ||
           type == ftByte || type == ftLongWord || type == ftAutoInc;
}

// A map is used only for integer data types, since codes are read with AsInteger and written with
// SetAsInteger; otherwise nullptr sends callers to the pairs.
const TMapListGenericIS* Lista(const TField& field, const TdefPola* def) {
    return def && def->ListaWartosci && IsIntegerType(field.DataType()) ? def->ListaWartosci.get() : nullptr;
}

}  // namespace

std::string OpisKodu(const TField& field, const TPoleExtInfo& info, const TdefPola* def) {
    const TmyPoleInfo* suite = PoleSuite(field);
    if (!suite || field.IsNull()) return {};
    const TVariant value = suite->WartoscZapisana();
    if (const TMapListGenericIS* map = Lista(field, def)) return map->GetName(value.AsInteger());
    // Pairs are read up to the shorter list, and the first value equal under VarCompare wins.
    for (std::size_t i = 0; i < info.wartosci.size() && i < info.opisy.size(); ++i)
        if (platform::VarCompare(info.wartosci[i], value) == 0) return platform::VarToStr(info.opisy[i]);
    return {};
}

void UstawKodWgOpisu(TField& field, const TPoleExtInfo& info, std::string_view opis) {
    const bool integer = IsIntegerType(field.DataType());
    // The code is reset first, so a description that matches nothing leaves 0 or an empty string
    // rather than the previous code.
    if (integer)
        field.SetAsInteger(0);
    else
        field.SetAsString("");
    if (const TMapListGenericIS* map = Lista(field, DefPolaPola(field).get())) {
        for (const auto& [code, text] : *map)
            if (text == opis) return field.SetAsInteger(code);
        // With a map the pairs are never consulted, even when no text matched.
        return;
    }
    for (std::size_t i = 0; i < info.wartosci.size() && i < info.opisy.size(); ++i)
        if (platform::VarToStr(info.opisy[i]) == opis) return field.SetAsVariant(info.wartosci[i]);
}

// ---- sensitive values ----------------------------------------------------------------------

bool PoleWrazliwe(const TField& field) {
    const TmyPoleInfo* suite = PoleSuite(field);
    return suite && suite->Wrazliwe();
}

namespace {

void Ukryj(const TVariant& value, std::string& text) {
    if (value.IsNullOrEmpty()) return;
    const std::string plain = platform::VarToStr(value);
    // An empty value, or one already equal to the mask, is skipped.
    if (plain.empty() || plain == kMaskaDanych) return;
    std::string quoted = plain;
    ReplaceAll("'", "''", quoted);
    // The quoted form goes first: for the value a' the quoted form a'' contains it, and replacing
    // a' first would leave #####' behind.
    if (quoted != plain) ReplaceAll(quoted, kMaskaDanych, text);
    ReplaceAll(plain, kMaskaDanych, text);
}

}  // namespace

std::string UkryjDaneWrazliwe(const platform::TDataSet& dataSet, std::string text) {
    // An inactive dataset returns the text unchanged.
    if (!dataSet.Active()) return text;
    auto& ds = const_cast<platform::TDataSet&>(dataSet);  // reading the old value changes nothing
    for (TField* field : dataSet.Fields()) {
        const TmyPoleInfo* suite = PoleSuite(*field);
        if (!suite || !suite->Wrazliwe()) continue;
        Ukryj(suite->WartoscZapisana(), text);  // reads a BLOB's contents first
        // The dataset's own old value (a holder taken at the first change) and the stored
        // row's, which has a BLOB's contents only once they were read.
        Ukryj(ds.GetOldValue(*field), text);
        // The qualified call skips any override of GetOldValue and runs TDataSet's own.
        Ukryj(ds.platform::TDataSet::GetOldValue(*field), text);
    }
    return text;
}

// ---- defaults --------------------------------------------------------------------------------

namespace {

// One level of SQL quoting off: 'a''b' gives a'b; other texts stay as they are.
std::string BezCudzyslowow(const std::string& text) {
    // Texts shorter than two characters, a lone apostrophe included, come back unchanged.
    if (text.size() < 2 || text.front() != '\'' || text.back() != '\'') return text;
    std::string inner = text.substr(1, text.size() - 2);
    // For example '''' gives the inner '' and then '.
    ReplaceAll("''", "'", inner);
    return inner;
}

bool IsTextType(platform::TFieldType type) {
    return platform::IsStringType(type) || type == platform::ftMemo || type == platform::ftWideMemo ||
           type == platform::ftFmtMemo || type == platform::ftBlob;
}

}  // namespace

std::string DomyslnaWartoscProsta(const TdefPola& def) {
    return IsTextType(def.FieldType) ? BezCudzyslowow(def.DefaultExpression) : def.DefaultExpression;
}

std::string DomyslnaWartoscProsta(const TField& field) {
    // The definition's default wins over the field's own DefaultExpression.
    if (const PdefPola def = DefPolaPola(field)) return DomyslnaWartoscProsta(*def);
    return IsTextType(field.DataType()) ? BezCudzyslowow(field.DefaultExpression()) : field.DefaultExpression();
}

}  // namespace kv
