// The null-updatable browse query: a read-only list whose rows are added, read again or removed
// one by one in the client after the real change was made elsewhere, without re-opening it.
// The client changes never reach the server: the query keeps cached updates on and forgets
// each change as soon as it is made.

#include "data/kvQuery.h"

#include <cmath>

#include "data/IntegerFields.h"
#include "data/kvInList.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Locale.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/TextCase.h"

namespace kv {

namespace {

// A plain substring test: Has("x -m", "-m") is true, which in ReQueryNullUpdate keeps the row out
// of the set.
bool Has(const std::string& param, std::string_view letters) { return param.find(letters) != std::string::npos; }

// Raises EConvertError naming the text; NullUpdatableKey calls it for each value it cannot take as
// a whole 64-bit number.
[[noreturn]] void NotAWholeNumber(const std::string& text) {
    throw platform::EConvertError("Klucz wiersza \u201E" + text + "\u201D nie jest 64-bitową liczbą całkowitą");
}

}  // namespace

void TkvQuery::PrepareNullUpdatableQuery(const std::string& IdColumnName, const std::string& IdColumnsPrefixArg) {
    KV_ASSERT(FqueryType == qtBrowse, "Tylko qtBrowse może mieć puste UpdateSql.");
    std::string name = IdColumnName;
    // Uses the same default as PrepareMark: the query's key is taken only when it is a single
    // column.
    if (name.empty() && FIdColumns.find(';') == std::string::npos) name = FIdColumns;
    KV_ASSERT(!name.empty(), "Brak nazwy kolumny id");
    const platform::TField* field = FindField(name);
    KV_ASSERT(field != nullptr, "Nie znaleziono kolumny id");
    FNullUpdatableColumn = name;
    // A BIGINT read as a 32-bit integer would lose its high half: every 64-bit field counts.
    FNullUpdatable64 = dynamic_cast<const TmyIF64*>(field) != nullptr || field->DataType() == platform::ftLargeint ||
                       field->DataType() == platform::ftBCD || field->DataType() == platform::ftFMTBcd;
    IdColumnsPrefix = IdColumnsPrefixArg;
    {
        // The flag is raised around the statement changes, and ScopeExit restores its previous
        // value, on error too, so a nested call keeps the caller's setting.
        const bool previous = fInternalSqlChange;
        fInternalSqlChange = true;
        const platform::ScopeExit restore([&] { fInternalSqlChange = previous; });
        // Placeholders, never sent: the client changes stay in the client.
        InsertSQL().SetText("INSERT");
        UpdateSQL().SetText("UPDATE");
        DeleteSQL().SetText("DELETE");
    }
    // Each set is made once and kept over later calls, so rows already listed stay listed;
    // ClearNullUpdatableRows empties them.
    if (FNullUpdatable64 && !FNullUpdatableRows64) FNullUpdatableRows64 = std::make_unique<TkvBitSet64>();
    if (!FNullUpdatable64 && !FNullUpdatableRows) FNullUpdatableRows = std::make_unique<TkvBitSet>();
    FNullUpdatableQuery = true;
    SetCachedUpdates(true);
}

void TkvQuery::ClearNullUpdatableRows() {
    if (FNullUpdatableRows) FNullUpdatableRows->OdznaczAll();
    if (FNullUpdatableRows64) FNullUpdatableRows64->OdznaczAll();
}

// True when the current row's key was put in the set by ReQueryNullUpdate, that is, when the row
// was added or read again without -m.
bool TkvQuery::RowIsNullUpdatable() {
    if (!FNullUpdatableQuery || !Active() || TpFIBDataSet::IsEmpty()) return false;
    const platform::TField* field = FindField(FNullUpdatableColumn);
    if (field == nullptr) return false;
    if (FNullUpdatable64) return FNullUpdatableRows64->JestZaznaczony(field->AsLargeInt());
    return FNullUpdatableRows->JestZaznaczony(field->AsInteger());
}

// Turns a key value into an int64 or throws. For example, 42 and "42" give 42 and 42.0 gives 42,
// while 42.5, infinity, NaN, magnitudes of 2^63 or more (outside std::int64_t), NULL and other
// types throw.
std::int64_t TkvQuery::NullUpdatableKey(const platform::TVariant& value) const {
    switch (value.Type()) {
        case platform::varInteger:
        case platform::varInt64:
            return value.AsInt64();
        case platform::varString: {
            std::int64_t key = 0;
            if (!platform::TryStrToInt64(value.AsString(), key) || !IsIntegerLiteral(platform::Trim(value.AsString())))
                NotAWholeNumber(value.AsString());
            return key;
        }
        case platform::varDouble:
        case platform::varCurrency: {
            const double d = value.AsDouble();
            if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) >= 9.2233720368547758e18)
                NotAWholeNumber(value.AsString());
            return value.AsInt64();
        }
        default:
            NotAWholeNumber(value.IsNullOrEmpty() ? std::string("NULL") : value.AsString());
    }
}

void TkvQuery::AddNullUpdatableKey(const platform::TVariant& value) {
    if (FNullUpdatable64) FNullUpdatableRows64->Zaznacz(NullUpdatableKey(value));
    else FNullUpdatableRows->Zaznacz(static_cast<std::int32_t>(value.AsInt64()));
}

// Builds the RefreshSQL statement that reads one row again. One prefix applies to every key
// column, several are matched by position, and a missing one gives none: keys A;B with prefix t
// give (t.A = :A) and (t.B = :B).
void TkvQuery::RebuildNullUpdateRefresh(const platform::TVariant& NewIdValue) {
    const std::vector<std::string> keys = platform::SplitFieldNames(FIdColumns);
    const std::vector<std::string> prefixes = platform::SplitFieldNames(IdColumnsPrefix);
    const auto prefixOf = [&](std::size_t i) -> std::string {
        if (prefixes.empty()) return {};
        const std::string& alias = prefixes.size() > 1 ? (i < prefixes.size() ? prefixes[i] : std::string()) : prefixes[0];
        return alias.empty() ? std::string() : alias + ".";
    };
    std::string keyCondition;
    const platform::TField* keyField = keys.size() == 1 ? FindField(keys[0]) : nullptr;
    // A single TmyIF64 key is written as a literal, for example (t.ID = 42), instead of as a
    // parameter.
    if (keyField != nullptr && dynamic_cast<const TmyIF64*>(keyField) != nullptr) {
        CheckColumnName(prefixOf(0) + keys[0]);
        keyCondition = "(" + prefixOf(0) + keys[0] + " = ";
        AppendInteger(keyCondition, NullUpdatableKey(NewIdValue));
        keyCondition += ")";
    } else {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            CheckColumnName(prefixOf(i) + keys[i]);
            if (i > 0) keyCondition += " and ";
            keyCondition += "(" + prefixOf(i) + keys[i] + " = :" + keys[i] + ")";
        }
    }
    std::string filters;
    // Non-blank user and program filters are joined with AND and appended, so the row read again
    // must still pass them, for example AND (x > 0 AND y < 5).
    for (const std::string* part : {&where_.user, &where_.prog, &where_.prog2, &where_.prog3}) {
        if (platform::Trim(*part).empty()) continue;
        if (!filters.empty()) filters += " AND ";
        filters += *part;
    }
    const bool previous = fInternalSqlChange;
    fInternalSqlChange = true;
    const platform::ScopeExit restore([&] { fInternalSqlChange = previous; });
    RefreshSQL().SetText("SELECT " + parts_.select + "\r\nFROM " + parts_.from + "\r\nWHERE " + keyCondition + "\r\n" +
                         (filters.empty() ? std::string() : "AND (" + filters + ")"));
}

void TkvQuery::ReQueryNullUpdate(Tklawisz kl, const platform::TVariant& NewIdValue, const std::string& param) {
    if (!FNullUpdatableQuery) return;
    // A new key already present in the list is treated as F5, a refresh of the located row, so no
    // second row is appended.
    if ((kl == F3 || kl == CtrlF3) && kvLocate(FIdColumns, NewIdValue, 0, "")) kl = F5;
    // F5 and F8 act on the current row: the statement reads that row.
    const bool newRow = kl == F3 || kl == CtrlF3;
    // F5 and F8 read the key of the current row; new rows, or an empty or closed query, use
    // NewIdValue.
    const platform::TVariant key = !newRow && Active() && !TpFIBDataSet::IsEmpty() ? IdValue() : NewIdValue;
    RebuildNullUpdateRefresh(key);
    const bool listed = !Has(param, "-m");
    switch (kl) {
        case F3:
        case CtrlF3: {
            const std::vector<std::string> keys = platform::SplitFieldNames(FIdColumns);
            TpFIBDataSet::Append();
            try {
                // Fields are made not required so that a row with only its key columns set can be
                // posted.
                for (platform::TField* field : Fields()) field->SetRequired(false);
                for (std::size_t i = 0; i < keys.size(); ++i) {
                    platform::TField& field = FieldByName(keys[i]);
                    // A compound key takes its values by position from NewIdValue.
                    const platform::TVariant& value = keys.size() == 1 ? NewIdValue : NewIdValue[i];
                    if (FNullUpdatable64 && keys.size() == 1) field.SetAsLargeInt(NullUpdatableKey(value));
                    else field.SetAsVariant(value);
                }
                TpFIBDataSet::Post();
            } catch (...) {
                // A failed post is cancelled so the dataset does not stay in insert mode while the
                // error goes on.
                if (State() == platform::dsInsert) TpFIBDataSet::Cancel();
                throw;
            }
            // The cached insert is committed before the row is read again and located; Locate runs
            // only for a single key column.
            CommitUpdates();
            if (listed) AddNullUpdatableKey(FieldByName(FNullUpdatableColumn).platform::TField::AsVariant());
            kvRefreshOneRow();
            if (keys.size() == 1) Locate(FIdColumns, NewIdValue, 0);
            break;
        }
        case F5:
            if (Active() && !TpFIBDataSet::IsEmpty()) {
                if (listed) AddNullUpdatableKey(FieldByName(FNullUpdatableColumn).platform::TField::AsVariant());
                kvRefreshOneRow();
            }
            break;
        case F8:
            if (Active() && !TpFIBDataSet::IsEmpty()) {
                // F8 removes the current row from the client only and commits the cached deletion.
                TpFIBDataSet::Delete();
                CommitUpdates();
            }
            break;
        default:
            break;
    }
}

}  // namespace kv
