#pragma once
// The data dictionary: definitions of the tables a program works with and of their fields,
// kept in the framework-wide registry DefFields(). Definitions are shared: a field list may
// serve several tables, a definition several lists, and every suite field made from a
// definition keeps it alive, so removing a table or ending the registry never leaves a field
// with a dangling definition.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/Containers.h"
#include "platform/dataset/FieldType.h"
#include "platform/dataset/Variant.h"

namespace kv {

enum TrodzajPola { rpData, rpDataSet, rpCalc };

enum TrodzajWysw {
    rwInne, rwIlosc, rwIloscZero, rwCena, rwWartosc, rwWartoscZero, rwProcent, rwTak, rwNie, rwTakNie,
    rwCzas, rwWaga, rwCztery, rwCenaBezWal, rwCenaBezWalZero, rwProcentBezProc, rwWartoscBezWal,
    rwCenaZakupuKart, rwIloscGM, rwIloscZeroGM, rwBezPrecinka, rwCzasGodzMin, rwDataCzasGodzMin,
    rwCzasGodzMinSek, rwMiesiac, rwIloscCzas, rwIloscCzasZero, rwCenaSprzUmProm, rwCzasInt,
    rwIloscKPCzynnosci, rwIloscZZerem, rwDataCzasGodzMinSek, rwCenaEwid, rwIloscCzasSec, rwLPTree,
    rwWartoscTrzy, rwData, rwDaneWrazliwe, rwIBAN
};
inline constexpr int kRodzajWyswCount = rwIBAN + 1;

// Allowed codes of an rpDataSet field and their descriptions (same positions).
using TWartosci = std::vector<platform::TVariant>;

class TdefTabeli;

class TdefPola {
public:
    std::shared_ptr<TdefTabeli> DefTabeli() const { return FdefTabeli.lock(); }
    // The owning table's name; empty without one.
    std::string NazwaTabeli() const;

    std::string FieldName;
    platform::TFieldType FieldType = platform::ftString;
    int size = 0;
    bool required = false, visible = true;
    std::string DisplayLabel, DefaultExpression, OpisPola;
    TrodzajPola rodzajPola = rpData;
    TrodzajWysw rodzajWysw = rwInne;
    TWartosci wartosci, opisy;
    // Code-to-description map of integer fields, used instead of the arrays when present.
    std::shared_ptr<TMapListGenericIS> ListaWartosci;
    bool AllowRequiredStringEmpty = false;
    bool UpperCase = false;
    bool PseudoMemoField = false;
    std::int32_t Przelacznik = 0;
    std::string Statement;  // SQL expression standing for the column
    bool Orphan = false;

    // Bit 0 of Przelacznik.
    int PoleOznaczDok() const { return Przelacznik & 1; }
    void SetPoleOznaczDok(bool on) { Przelacznik = on ? (Przelacznik | 1) : (Przelacznik & ~1); }

    // The description of the code written as aWartosc (a blank one stands for the default
    // expression) of an rpDataSet definition with both arrays; otherwise aWartosc itself.
    std::string PobierzOpis(std::string_view aWartosc) const;
    // Values of this display kind may be summed in totals.
    bool rwSumowac() const;
    // The value is personal data that is never shown.
    bool Wrazliwe() const { return rodzajWysw == rwDaneWrazliwe; }
    bool MaListeWartosci() const { return rodzajPola == rpDataSet && !wartosci.empty() && !opisy.empty(); }

private:
    friend class TdefPol;
    std::weak_ptr<TdefTabeli> FdefTabeli;
};

using PdefPola = std::shared_ptr<TdefPola>;
using TOnPodajPole = std::function<bool(const TdefPola&)>;

// The arguments of a new definition, in the order DodajPoleDef takes them.
struct TdefPolaArgs {
    std::string FieldName;
    platform::TFieldType FieldType = platform::ftString;
    int size = 0;
    bool required = false, visible = true;
    std::string DisplayLabel, DefaultExpression, OpisPola;
    TrodzajPola rodzajPola = rpData;
    TrodzajWysw rodzajWysw = rwInne;
    bool UpperCase = false, PseudoMemoField = false;
};

// A definition made outside any table (Orphan), OpisPola defaulting to DisplayLabel.
[[nodiscard]] PdefPola NowyDefPola(const TdefPolaArgs& args);

// The field list of one table.
class TdefPol {
public:
    std::shared_ptr<TdefTabeli> DefTabeli() const { return FdefTabeli.lock(); }
    // Set by the registry; definitions of the list that have no live table get this one.
    void SetDefTabeli(const std::shared_ptr<TdefTabeli>& table);
    std::string NazwaTabeli() const;

    // A new definition linked to the list's table, added through DodajPole.
    PdefPola DodajPoleDef(const TdefPolaArgs& args);
    // platform::Exception "Podaj długość pole o nazwie : NAME" for a string or BLOB of size 0.
    void DodajPole(PdefPola defp);
    // Sets the arrays of the last definition (nothing for an empty list); a definition that
    // is not rpDataSet: platform::Exception.
    void SetLastPoleDataSet(TWartosci wartosci, TWartosci opisy);
    // platform::Exception "Nie ma definicji pola o takim numerze." outside 0..Count-1.
    const PdefPola& PodajPole(int nr) const;
    // First definition of that name ignoring case (and accepted by the callback), or nullptr.
    PdefPola PodajPole(std::string_view nazwaPola) const;
    PdefPola PodajPole(std::string_view nazwaPola, const TOnPodajPole& aOnPodajPole) const;
    // Appends the same definitions as dfp (nothing for nullptr).
    void AssignDefPol(const TdefPol* dfp);
    PdefPola LastPoleDef() const { return items_.empty() ? nullptr : items_.back(); }

    int Count() const { return static_cast<int>(items_.size()); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::weak_ptr<TdefTabeli> FdefTabeli;
    std::vector<PdefPola> items_;
};

class TdefTabeli {
public:
    std::string NazwaTabeli, AliasTabeli;
    std::shared_ptr<TdefPol> defPol;
    std::string NazwaTabeliKlu;  // the key it is registered under
};

// The registry of table definitions, in the order of adding.
class TdefTabel {
public:
    // Registers a table and returns its id (position from 0). With ANazwaTabeliKlu naming a
    // registered key: that table's id, nothing registered. A key registered before: the
    // programming error "DefFields: Próba dodania tabeli o nazwie KEY, która już została
    // dodana wcześniej".
    int DodajDefTabeli(const std::string& NazwaTabeli, const std::string& AliasTabeli,
                       std::shared_ptr<TdefPol> defPol, const std::string& ANazwaTabeliKlu = {});
    // First table of that name ignoring case, or nullptr.
    std::shared_ptr<TdefTabeli> PodajDefTabeli(std::string_view nazwa) const;
    // platform::Exception "Nie ma definicji pliku o takim numerze." for an invalid id.
    std::shared_ptr<TdefTabeli> PodajDefTabeli(int nr) const;
    // Id of the first table whose name (or key name) equals ignoring case, -1 when none.
    int PodajIDDefTabeli(std::string_view nazwa, bool ASprNazwaTabeliKlu = false) const;
    // Removes the first table of that name and its key. Fields made from its definitions
    // keep them.
    void UsunDefTabeli(std::string_view nazwa);

    int Count() const { return static_cast<int>(tables_.size()); }
    auto begin() const { return tables_.begin(); }
    auto end() const { return tables_.end(); }
    // Removes every table (a program's shut-down, or a test putting the registry back).
    void Clear();

private:
    std::vector<std::shared_ptr<TdefTabeli>> tables_;
    std::unique_ptr<std::unordered_map<std::string, int>> fDict;  // upper-cased key names
};

// The framework-wide registry; the unit's start-up (formats, hooks) runs on first use.
TdefTabel& DefFields();
// The table with that id (PodajDefTabeli of the registry).
std::shared_ptr<TdefTabeli> DefTabeliWgId(int id);

}  // namespace kv
