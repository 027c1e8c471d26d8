// Row marking of the query: preparing the mark column, the single-row operations, the passes
// over every row with their progress, the counts, the mark texts and the observers.

#include "data/kvQuery.h"

#include <exception>
#include <optional>

#include "data/IntegerFields.h"
#include "data/kvInList.h"
#include "data/kvDataSetScopes.h"
#include "data/kvQueryHooks.h"
#include "platform/core/Exceptions.h"
#include "platform/dataset/FieldType.h"

namespace kv {

namespace {

// A query holding more rows than this shows the progress of a pass.
constexpr int kProgressAbove = 100;

// A key is read as 64-bit when the field is a TmyIF64 or holds BCD, FMTBcd or Largeint data.
// PrepareMark then uses the 64-bit set, which reads keys with AsLargeInt rather than AsInteger.
bool Has64BitKeys(const platform::TField& field) {
    if (dynamic_cast<const TmyIF64*>(&field) != nullptr) return true;
    const platform::TFieldType type = field.DataType();
    return type == platform::ftBCD || type == platform::ftFMTBcd || type == platform::ftLargeint;
}

}  // namespace

// ---- preparing -----------------------------------------------------------------------------

void TkvQuery::PrepareMark(const std::string& aIdColumnName) {
    UnPrepareMark();
    std::string name = aIdColumnName;
    // With no name given, the query's key is used only when it is one column. A key list such as
    // A;B leaves the name empty and the assertion below fails, so a list must be passed in.
    if (name.empty() && FIdColumns.find(';') == std::string::npos) name = FIdColumns;
    KV_ASSERT(!name.empty(), "Brak nazwy kolumny do zaznaczania");
    const bool list = name.find(';') != std::string::npos;
    // Only a single column is looked up here; the columns of a list are found later, by
    // BindMarkFields.
    const platform::TField* single = list ? nullptr : FindField(name);
    KV_ASSERT(list || single != nullptr, "Nie znaleziono kolumny do zaznaczania");
    FIdColumnName = name;
    // The kind picks which of the three sets holds the marks: a list or a text column gives mkStr,
    // an integer column mkInt, and a Largeint or BCD column mkInt64.
    if (single == nullptr || platform::IsStringType(single->DataType())) markKind_ = TMarkKind::mkStr;
    else markKind_ = Has64BitKeys(*single) ? TMarkKind::mkInt64 : TMarkKind::mkInt;
    BindMarkFields();
}

void TkvQuery::UnPrepareMark() {
    // Sets shared with another query stay with it.
    FMarkedRows = std::make_shared<TkvBitSet>();
    FMarkedRows64 = std::make_shared<TkvBitSet64>();
    FMarkedRowsStr = std::make_shared<TkvBitSetStr>();
    // Fresh sets end any sharing set up by SetMarkedFromQuery, so the flag for outside marks is
    // cleared too.
    fOutsideMark = false;
    // With mkNone every mark operation returns early and MarkCount gives 0 until PrepareMark runs
    // again.
    markKind_ = TMarkKind::mkNone;
    FIdColumnName.clear();
}

// Runs before each operation, since opening and closing replace the fields. For integer kinds it
// returns the key field found now; for mkStr and mkNone it returns nullptr, which callers accept
// only for mkStr.
platform::TField* TkvQuery::BindMarkFields() {
    switch (markKind_) {
        case TMarkKind::mkNone:
            return nullptr;
        case TMarkKind::mkStr: {
            // Fields come and go with opening and closing: the list names this query's own.
            TkvBitSetStr fields;
            for (const std::string& name : platform::SplitFieldNames(FIdColumnName)) fields.AddField(FindField(name));
            FMarkedRowsStr->CopyFieldList(fields);
            return nullptr;
        }
        default:
            return FindField(FIdColumnName);
    }
}

// ---- the current row -----------------------------------------------------------------------

void TkvQuery::ApplyMark(TMarkOp op, platform::TField* keyField) {
    // keyField must be non-null for the integer kinds, which callers check. The text set reads the
    // current row through its bound fields and takes no key. Any op other than mark or unmark
    // toggles the row.
    switch (markKind_) {
        case TMarkKind::mkInt: {
            const std::int32_t key = keyField->AsInteger();
            if (op == TMarkOp::moMark) FMarkedRows->Zaznacz(key);
            else if (op == TMarkOp::moUnMark) FMarkedRows->Odznacz(key);
            else FMarkedRows->Odwroc(key);
            break;
        }
        case TMarkKind::mkInt64: {
            const std::int64_t key = keyField->AsLargeInt();
            if (op == TMarkOp::moMark) FMarkedRows64->Zaznacz(key);
            else if (op == TMarkOp::moUnMark) FMarkedRows64->Odznacz(key);
            else FMarkedRows64->Odwroc(key);
            break;
        }
        case TMarkKind::mkStr:
            if (op == TMarkOp::moMark) FMarkedRowsStr->Zaznacz();
            else if (op == TMarkOp::moUnMark) FMarkedRowsStr->Odznacz();
            else FMarkedRowsStr->Odwroc();
            break;
        default:
            break;
    }
}

bool TkvQuery::IsRowMarked(platform::TField* keyField) const {
    switch (markKind_) {
        case TMarkKind::mkInt:
            return FMarkedRows->JestZaznaczony(keyField->AsInteger());
        case TMarkKind::mkInt64:
            return FMarkedRows64->JestZaznaczony(keyField->AsLargeInt());
        case TMarkKind::mkStr:
            return FMarkedRowsStr->JestZaznaczony();
        default:
            return false;
    }
}

// Gives false when marking is disabled or the query is closed or has no rows.
bool TkvQuery::RowMarked() {
    if (!MarkEnabled() || !Active() || TpFIBDataSet::IsEmpty()) return false;
    platform::TField* keyField = BindMarkFields();
    if (markKind_ != TMarkKind::mkStr && keyField == nullptr) return false;
    return IsRowMarked(keyField);
}

// Observers are told only after a mark was applied. A closed or empty query, or an unbound key
// field, changes nothing and tells no one.
void TkvQuery::RowOperation(TMarkOp op, TMarkChangeKind kind) {
    if (!MarkEnabled() || !Active() || TpFIBDataSet::IsEmpty()) return;
    platform::TField* keyField = BindMarkFields();
    if (markKind_ != TMarkKind::mkStr && keyField == nullptr) return;
    ApplyMark(op, keyField);
    NotifyMarkChanged(kind);
}

void TkvQuery::MarkRow() { RowOperation(TMarkOp::moMark, mcMarkRow); }
void TkvQuery::UnMarkRow() { RowOperation(TMarkOp::moUnMark, mcUnMarkRow); }
void TkvQuery::ReverseMarkRow() { RowOperation(TMarkOp::moReverse, mcReverseRow); }

// ---- passes over every row -----------------------------------------------------------------

bool TkvQuery::MarkPass(TMarkOp op, TMarkChangeKind kind, const std::string& caption) {
    // kvLast runs before RecordCount is read, so the count is taken once the set has been walked
    // to its end.
    if (!MarkEnabled() || !Active()) return false;
    try {
        TPositionKept kept(*this);
        kvLast("");
        platform::TField* keyField = BindMarkFields();
        if (markKind_ != TMarkKind::mkStr && keyField == nullptr) return false;
        const int count = RecordCount();
        std::optional<TQueryProgressPass> progress;
        // The progress is shown only above 100 rows: 101 rows show it, 100 do not.
        if (count > kProgressAbove) progress.emplace(caption, count);
        if (op == TMarkOp::moMark) {
            // Marking adds at most one key per row, so room for Count() plus count keys is made in
            // advance; for example, 50 marks and 1000 rows reserve 1050. The text set gets no
            // reserve here.
            if (markKind_ == TMarkKind::mkInt) FMarkedRows->Reserve(static_cast<std::size_t>(FMarkedRows->Count() + count));
            if (markKind_ == TMarkKind::mkInt64)
                FMarkedRows64->Reserve(static_cast<std::size_t>(FMarkedRows64->Count() + count));
        }
        // An empty result walks no row, yet the observers are still told and true is returned.
        if (kvFirst("")) {
            do {
                if (progress) progress->Step();
                ApplyMark(op, keyField);
            } while (kvNext(""));
        }
    } catch (...) {
        // The marks made so far stay; the observers learn of them, then the error goes on.
        try {
            // An observer failing here is swallowed so that the pass's own error is the one
            // rethrown.
            NotifyMarkChanged(kind);
        } catch (...) {
        }
        throw;
    }
    NotifyMarkChanged(kind);
    return true;
}

bool TkvQuery::MarkAllRows() { return MarkPass(TMarkOp::moMark, mcMarkAll, "Zaznaczanie ..."); }

// OnlyExisting walks the rows shown and unmarks just those, so marks of rows outside the result
// stay. Otherwise all three sets are emptied without a walk, and a set shared through
// SetMarkedFromQuery is emptied for the other query too.
bool TkvQuery::UnMarkAllRows(bool OnlyExisting) {
    if (!MarkEnabled()) return false;
    if (OnlyExisting) return MarkPass(TMarkOp::moUnMark, mcUnMarkAll, "Odznaczanie ...");
    FMarkedRows->OdznaczAll();
    FMarkedRows64->OdznaczAll();
    FMarkedRowsStr->OdznaczAll();
    NotifyMarkChanged(mcUnMarkAll);
    return true;
}

bool TkvQuery::ReverseMarkAllRows() { return MarkPass(TMarkOp::moReverse, mcReverseAll, "Odwracanie zaznaczenia ..."); }

// ---- counting ------------------------------------------------------------------------------

int TkvQuery::MarkCount() const {
    // Counts the keys in the set, which may include rows not in the current result;
    // MarkVisibleCount counts only the rows shown.
    switch (markKind_) {
        case TMarkKind::mkInt:
            return FMarkedRows->Count();
        case TMarkKind::mkInt64:
            return FMarkedRows64->Count();
        case TMarkKind::mkStr:
            return FMarkedRowsStr->Count();
        default:
            return 0;
    }
}

int TkvQuery::MarkVisibleCount() {
    const int marked = MarkCount();
    if (marked == 0 || !Active()) return 0;
    TPositionKept kept(*this);
    platform::TField* keyField = BindMarkFields();
    if (markKind_ != TMarkKind::mkStr && keyField == nullptr) return 0;
    int count = 0;
    // The walk stops once as many marked rows are found as there are marks: with 3 marks over 1000
    // rows, it ends at the third marked row.
    if (kvFirst("")) {
        do {
            if (IsRowMarked(keyField)) ++count;
        } while (count < marked && kvNext(""));
    }
    return count;
}

// With marks present but no rows, kvFirst fails and the result is true; with no marks the result
// is false.
bool TkvQuery::AllVisibleRowsMarked() {
    if (MarkCount() == 0 || !Active()) return false;
    TPositionKept kept(*this);
    platform::TField* keyField = BindMarkFields();
    if (markKind_ != TMarkKind::mkStr && keyField == nullptr) return false;
    if (kvFirst("")) {
        do {
            if (!IsRowMarked(keyField)) return false;
        } while (kvNext(""));
    }
    return true;
}

// ---- mark texts ----------------------------------------------------------------------------

std::string TkvQuery::GetMarkedRows() const {
    // Wraps the set's text in parentheses; with no kind prepared the text is (0).
    switch (markKind_) {
        case TMarkKind::mkInt:
            return "(" + FMarkedRows->GetMarkRowsAsString() + ")";
        case TMarkKind::mkInt64:
            return "(" + FMarkedRows64->GetMarkRowsAsString() + ")";
        case TMarkKind::mkStr:
            return "(" + FMarkedRowsStr->GetMarkRowsAsString() + ")";
        default:
            return "(0)";
    }
}

std::string TkvQuery::GetMarkedRows(const std::string& aIdColumn) const {
    CheckColumnName(aIdColumn);
    switch (markKind_) {
        case TMarkKind::mkInt:
            return "(" + FMarkedRows->GetMarkRowsAsString(aIdColumn) + ")";
        case TMarkKind::mkInt64:
            return "(" + FMarkedRows64->GetMarkRowsAsString(aIdColumn) + ")";
        case TMarkKind::mkStr:
            return "(" + FMarkedRowsStr->GetMarkRowsAsString(std::string_view(aIdColumn)) + ")";
        default:
            return "(0)";
    }
}

std::string TkvQuery::GetMarkedRows(int aCol) const {
    // A column index means something only for text keys; the other kinds ignore it and give the
    // whole list.
    if (markKind_ != TMarkKind::mkStr) return GetMarkedRows();
    return "(" + FMarkedRowsStr->GetMarkRowsAsString(aCol) + ")";
}

std::string TkvQuery::GetMarkedRows(int aIndex, int aCol) const {
    if (markKind_ != TMarkKind::mkStr) return GetMarkedRows();
    const std::string part = FMarkedRowsStr->GetMarkRowsAsString(aIndex, aCol);
    std::string out = "(";
    // An integer part goes in as it is, other text is quoted, and an empty part gives (); for
    // example, 42 gives (42).
    if (IsIntegerLiteral(part)) out += part;
    else if (!part.empty()) AppendQuoted(out, part);
    return out + ")";
}

// ---- copying and sharing -------------------------------------------------------------------

void TkvQuery::CopyMarkedRows(const TkvQuery& ASourceQuery) {
    // PrepareMark drops this query's marks and needs the source's column to exist here too.
    // Integer marks pass through their text form, so the 32- and 64-bit sets can feed each other;
    // a text set takes keys only from another text set.
    PrepareMark(ASourceQuery.FIdColumnName);
    switch (markKind_) {
        case TMarkKind::mkInt:
            if (ASourceQuery.markKind_ == TMarkKind::mkInt)
                FMarkedRows->SetMarkRowsAsString(ASourceQuery.FMarkedRows->GetMarkRowsAsString());
            else if (ASourceQuery.markKind_ == TMarkKind::mkInt64)
                FMarkedRows->SetMarkRowsAsString(ASourceQuery.FMarkedRows64->GetMarkRowsAsString());
            break;
        case TMarkKind::mkInt64:
            if (ASourceQuery.markKind_ == TMarkKind::mkInt)
                FMarkedRows64->SetMarkRowsAsString(ASourceQuery.FMarkedRows->GetMarkRowsAsString());
            else if (ASourceQuery.markKind_ == TMarkKind::mkInt64)
                FMarkedRows64->SetMarkRowsAsString(ASourceQuery.FMarkedRows64->GetMarkRowsAsString());
            break;
        case TMarkKind::mkStr:
            // The keys are texts of the same columns: this query's own fields make its keys.
            if (ASourceQuery.markKind_ == TMarkKind::mkStr) {
                const TkvBitSetStr& source = *ASourceQuery.FMarkedRowsStr;
                FMarkedRowsStr->Reserve(static_cast<std::size_t>(source.Count()));
                for (int i = 0; i < source.Count(); ++i) FMarkedRowsStr->ZaznaczKey(source.GetKey(i));
            }
            break;
        default:
            break;
    }
}

// Integer marks are shared, not copied: both queries then hold the same set objects, so a mark
// made through either shows in both, and fOutsideMark records this. Text marks are neither shared
// nor copied; only the same column is prepared. A call with itself does nothing.
void TkvQuery::SetMarkedFromQuery(const TkvQuery& aQuery) {
    if (&aQuery == this) return;
    if (aQuery.markKind_ == TMarkKind::mkStr) {
        PrepareMark(aQuery.FIdColumnName);
        return;
    }
    UnPrepareMark();
    if (aQuery.markKind_ == TMarkKind::mkNone) return;
    FMarkedRows = aQuery.FMarkedRows;
    FMarkedRows64 = aQuery.FMarkedRows64;
    fOutsideMark = true;
    FIdColumnName = aQuery.FIdColumnName;
    markKind_ = aQuery.markKind_;
}

// ---- observers -----------------------------------------------------------------------------

void TkvQuery::AddOnMarkChangedToEventList(std::shared_ptr<IMarkListener> Sender) {
    // The list keeps a shared_ptr, so a listener stays alive at least as long as it is registered.
    FOnMarkChangedEventList.Add(std::move(Sender));
}

void TkvQuery::RemoveOnMarkChangeFromEventList(const IMarkListener* Sender) {
    if (Sender != nullptr) FOnMarkChangedEventList.Remove(Sender);
}

// Every handler is called even if one throws: first the two event handlers, then the list. The
// first exception is rethrown after all have been told, and later ones are dropped.
void TkvQuery::NotifyMarkChanged(TMarkChangeKind kind) {
    std::exception_ptr first;
    const auto tell = [&](const auto& call) {
        try {
            call();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    };
    if (OnMarkCahnged) tell([&] { OnMarkCahnged(*this); });
    if (OnMarkChangedGrid) tell([&] { OnMarkChangedGrid(*this); });
    // A listener may register or remove others: the list is read by index each time, and a
    // listener is held while it is told.
    for (int i = 0; i < FOnMarkChangedEventList.Count(); ++i) {
        const TMarkListenerOb* entry = FOnMarkChangedEventList.GetMarkListenerOb(i);
        if (entry == nullptr || !entry->MarkListener()) continue;
        const std::shared_ptr<IMarkListener> listener = entry->MarkListener();
        tell([&] { listener->MarkChanged(*this, kind); });
    }
    if (first) std::rethrow_exception(first);
}

}  // namespace kv
