/*
 * Holds the data dictionary: field definitions, the field list of each table, and the table
 * registry reached through DefFields(). DodajDefTabeli gives each table its field list, using a
 * new empty list when none is passed. The list then hands the table, as a weak link, to its
 * definitions that have no live table. The registry keeps upper-cased key names in fDict to catch
 * keys registered twice. The first call to DefFields also registers the field hooks and resets the
 * number formats.
 */
#include "data/DefFields.h"

#include "data/FieldFormats.h"
#include "data/FieldHooks.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TextCase.h"

namespace kv {

using platform::TVariant;

// ---- TdefPola -----------------------------------------------------------------------

std::string TdefPola::NazwaTabeli() const {
    // The table link is weak; once the table is gone, the name is empty.
    const auto table = DefTabeli();
    return table ? table->NazwaTabeli : std::string();
}

std::string TdefPola::PobierzOpis(std::string_view aWartosc) const {
    if (!MaListeWartosci()) return std::string(aWartosc);
    // A blank code is looked up as the default expression.
    const std::string code = platform::Trim(aWartosc).empty() ? DefaultExpression : std::string(aWartosc);
    try {
        // Checks only the positions both arrays have, and stops at the first value whose text
        // equals the code.
        for (std::size_t i = 0; i < wartosci.size() && i < opisy.size(); ++i)
            if (platform::VarToStr(wartosci[i]) == code) return platform::VarToStr(opisy[i]);
    } catch (const platform::Exception&) {
        // a description that is no text: the code stands for itself
    }
    // With no match, the text passed in is returned, even when a blank was looked up as the
    // default expression.
    return std::string(aWartosc);
}

bool TdefPola::rwSumowac() const {
    switch (rodzajWysw) {
        // These display kinds are the ones summed in totals.
        case rwIlosc: case rwIloscZero: case rwWartosc: case rwWartoscZero: case rwWaga: case rwCztery:
        case rwWartoscBezWal: case rwIloscGM: case rwIloscZeroGM: case rwBezPrecinka: case rwIloscCzas:
        case rwIloscCzasZero: case rwCzasInt: case rwIloscKPCzynnosci: case rwIloscZZerem:
        case rwIloscCzasSec: case rwWartoscTrzy:
            return true;
        default:
            return false;
    }
}

PdefPola NowyDefPola(const TdefPolaArgs& a) {
    auto d = std::make_shared<TdefPola>();
    d->FieldName = a.FieldName;
    d->FieldType = a.FieldType;
    d->size = a.size;
    d->required = a.required;
    d->visible = a.visible;
    d->DisplayLabel = a.DisplayLabel;
    d->DefaultExpression = a.DefaultExpression;
    d->OpisPola = a.OpisPola.empty() ? a.DisplayLabel : a.OpisPola;
    d->rodzajPola = a.rodzajPola;
    d->rodzajWysw = a.rodzajWysw;
    d->UpperCase = a.UpperCase;
    d->PseudoMemoField = a.PseudoMemoField;
    // Set even when DodajPoleDef links the definition to a table right after.
    d->Orphan = true;
    return d;
}

// ---- TdefPol ------------------------------------------------------------------------

void TdefPol::SetDefTabeli(const std::shared_ptr<TdefTabeli>& table) {
    FdefTabeli = table;
    // Only definitions without a live table are linked, so a shared definition keeps the table it
    // already has.
    for (const PdefPola& d : items_)
        if (d->FdefTabeli.expired()) d->FdefTabeli = table;
}

std::string TdefPol::NazwaTabeli() const {
    const auto table = DefTabeli();
    return table ? table->NazwaTabeli : std::string();
}

PdefPola TdefPol::DodajPoleDef(const TdefPolaArgs& args) {
    PdefPola d = NowyDefPola(args);
    d->FdefTabeli = FdefTabeli;
    DodajPole(d);
    return d;
}

void TdefPol::DodajPole(PdefPola defp) {
    // Strings and BLOBs need a size. On failure the exception is thrown before the list changes.
    const bool sized = platform::IsStringType(defp->FieldType) || platform::IsBlobType(defp->FieldType);
    if (sized && defp->size == 0) throw platform::Exception("Podaj długość pole o nazwie : " + defp->FieldName);
    // A definition taken from another list keeps its live table.
    if (defp->FdefTabeli.expired()) defp->FdefTabeli = FdefTabeli;
    items_.push_back(std::move(defp));
}

void TdefPol::SetLastPoleDataSet(TWartosci wartosci, TWartosci opisy) {
    if (items_.empty()) return;
    TdefPola& d = *items_.back();
    // Only rpDataSet definitions accept code and description arrays.
    if (d.rodzajPola != rpDataSet)
        throw platform::Exception("Błąd definicji typów w polu \"" + d.OpisPola +
                                  "\" :Wartości i opisy są tylko dla pól rodzaju : rpDataSet");
    d.wartosci = std::move(wartosci);
    d.opisy = std::move(opisy);
}

const PdefPola& TdefPol::PodajPole(int nr) const {
    if (nr < 0 || nr >= Count()) throw platform::Exception("Nie ma definicji pola o takim numerze.");
    return items_[static_cast<std::size_t>(nr)];
}

PdefPola TdefPol::PodajPole(std::string_view nazwaPola) const { return PodajPole(nazwaPola, nullptr); }

PdefPola TdefPol::PodajPole(std::string_view nazwaPola, const TOnPodajPole& aOnPodajPole) const {
    for (const PdefPola& d : items_)
        if (platform::AnsiSameText(d->FieldName, nazwaPola) && (!aOnPodajPole || aOnPodajPole(*d))) return d;
    return nullptr;
}

void TdefPol::AssignDefPol(const TdefPol* dfp) {
    if (dfp == nullptr || dfp == this) {
        if (dfp == this) {  // appending a list to itself doubles it once
            // Iterates a copy, because DodajPole appends to items_, which would break a loop over
            // the vector itself.
            const std::vector<PdefPola> copy = items_;
            for (const PdefPola& d : copy) DodajPole(d);
        }
        return;
    }
    // The same shared definitions are appended, not copies.
    for (const PdefPola& d : dfp->items_) DodajPole(d);
}

// ---- TdefTabel ----------------------------------------------------------------------

int TdefTabel::DodajDefTabeli(const std::string& NazwaTabeli, const std::string& AliasTabeli,
                              std::shared_ptr<TdefPol> defPol, const std::string& ANazwaTabeliKlu) {
    // An existing key returns that table's id and registers nothing, even if the name or field
    // list differs.
    if (!ANazwaTabeliKlu.empty()) {
        const int id = PodajIDDefTabeli(ANazwaTabeliKlu, true);
        if (id >= 0) return id;
    }
    // Without a key, the table name serves as the key, so adding the same name twice with no key
    // trips the duplicate check.
    const std::string key = ANazwaTabeliKlu.empty() ? NazwaTabeli : ANazwaTabeliKlu;
    // The key map is made on first use, and Clear drops it.
    if (!fDict) fDict = std::make_unique<std::unordered_map<std::string, int>>();
    const std::string upper = platform::AnsiUpperCase(key);
    if (fDict->count(upper) != 0)
        platform::AssertFailed("DefFields: Próba dodania tabeli o nazwie " + key + ", która już została dodana wcześniej",
                               __FILE__, __LINE__);
    // Only the presence of the key is checked; the stored number is not read here.
    fDict->emplace(upper, 1);
    auto table = std::make_shared<TdefTabeli>();
    table->NazwaTabeli = NazwaTabeli;
    table->AliasTabeli = AliasTabeli;
    table->NazwaTabeliKlu = key;
    table->defPol = defPol ? std::move(defPol) : std::make_shared<TdefPol>();
    // The table is already shared here, so its definitions can hold a weak link to it.
    table->defPol->SetDefTabeli(table);
    tables_.push_back(std::move(table));
    // Ids are positions, so removing a table shifts the ids of every table after it down by one.
    return Count() - 1;
}

std::shared_ptr<TdefTabeli> TdefTabel::PodajDefTabeli(std::string_view nazwa) const {
    // Searches by table name, not by key.
    for (const auto& t : tables_)
        if (platform::AnsiSameText(t->NazwaTabeli, nazwa)) return t;
    return nullptr;
}

std::shared_ptr<TdefTabeli> TdefTabel::PodajDefTabeli(int nr) const {
    if (nr < 0 || nr >= Count()) throw platform::Exception("Nie ma definicji pliku o takim numerze.");
    return tables_[static_cast<std::size_t>(nr)];
}

int TdefTabel::PodajIDDefTabeli(std::string_view nazwa, bool ASprNazwaTabeliKlu) const {
    for (int i = 0; i < Count(); ++i) {
        const TdefTabeli& t = *tables_[static_cast<std::size_t>(i)];
        if (platform::AnsiSameText(ASprNazwaTabeliKlu ? t.NazwaTabeliKlu : t.NazwaTabeli, nazwa)) return i;
    }
    return -1;
}

void TdefTabel::UsunDefTabeli(std::string_view nazwa) {
    // Finds the table by name, but removes its key from the map by NazwaTabeliKlu.
    const int id = PodajIDDefTabeli(nazwa);
    if (id < 0) return;
    const auto doomed = tables_.begin() + id;
    if (fDict) fDict->erase(platform::AnsiUpperCase((*doomed)->NazwaTabeliKlu));
    tables_.erase(doomed);
}

void TdefTabel::Clear() {
    tables_.clear();
    fDict.reset();
}

// ---- unit start-up -------------------------------------------------------------------

namespace {

// Hooks are registered before the formats are reset.
struct DefFieldsUnit {
    TdefTabel registry;
    DefFieldsUnit() {
        RegisterFieldHooks();
        ResetFormatyPol();
    }
};

}  // namespace

TdefTabel& DefFields() {
    // A function-local static, built once on the first call; C++ makes that first construction
    // thread-safe.
    static DefFieldsUnit unit;
    return unit.registry;
}

// An invalid id throws platform::Exception.
std::shared_ptr<TdefTabeli> DefTabeliWgId(int id) { return DefFields().PodajDefTabeli(id); }

}  // namespace kv
