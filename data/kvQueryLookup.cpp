// The query's lookups by key, fields found by their SQL names, and copying field and parameter
// values from another query or from a stored row.

#include <algorithm>

#include "data/FieldInfo.h"
#include "data/kvQuery.h"
#include "db/kvTransaction.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TextCase.h"

namespace kv {

// ---- lookups -------------------------------------------------------------------------------

platform::TField* TkvQuery::kvLookup(std::int64_t aID, platform::TField* Field) {
    CheckCache();
    const platform::TVariant key(static_cast<long long>(aID));
    if (platform::VarSameValue(IdValue(), key)) return Field;
    if (kvLocate(FIdColumns, key, 0)) return Field;
    if (Field == nullptr) return nullptr;
    if (fEmptyQuery == nullptr) {
        std::unique_ptr<TkvQuery> empty = CreateIgnoreCache(this);
        empty->SetDatabase(Database());
        empty->SetTransaction(Transaction());
        std::string none;
        for (const std::string& column : platform::SplitFieldNames(FIdColumns))
            none += (none.empty() ? "" : " and ") + column + " = - 1";
        empty->SetSqlSelect("*");
        empty->SetSqlFrom(parts_.from);
        empty->SetSqlWhereProg(none);
        fEmptyQuery = empty.release();  // freed with this query, its owner
    }
    if (!fEmptyQuery->Active()) fEmptyQuery->kvOpen("");
    return &fEmptyQuery->FieldByName(Field->FieldName());
}

platform::TField* TkvQuery::kvLookup(std::int64_t aID, const std::string& aFieldName) {
    return kvLookup(aID, &FieldByName(aFieldName));
}

// ---- fields by SQL name --------------------------------------------------------------------

platform::TField* TkvQuery::FindFieldFromSqlName(const std::string& SqlName) const {
    const std::string name = platform::AnsiUpperCase(platform::Trim(SqlName));
    for (platform::TField* field : Fields())
        if (platform::AnsiUpperCase(NazwaSqlPola(*field)) == name) return field;
    if (name.find('.') != std::string::npos) return nullptr;
    for (platform::TField* field : Fields())
        if (platform::AnsiUpperCase(field->FieldName()) == name) return field;
    return nullptr;
}

// ---- copying values ------------------------------------------------------------------------

namespace {

enum TCopy64 : bool { c64No = false, c64Yes = true };

// A source's text as stored: a sensitive suite field gives its value here, never the mask.
std::string StoredText(const platform::TField& source) {
    if (const auto* info = dynamic_cast<const TmyPoleInfo*>(&source)) return platform::VarToStr(info->WartoscZapisana());
    return source.AsString();
}

// Copies a non-NULL source value by the target's data type; other types stay as they are.
void CopyByType(platform::TField& target, const platform::TField& source, TCopy64 with64) {
    using namespace platform;
    switch (target.DataType()) {
        case ftString:
        case ftFixedChar:
        case ftWideString:
        case ftFixedWideChar:
        case ftMemo:
        case ftWideMemo:
        case ftFmtMemo:
            target.SetAsString(StoredText(source));
            break;
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
            target.SetAsInteger(source.AsInteger());
            break;
        case ftFloat:
        case ftCurrency:
            target.SetAsFloat(source.AsFloat());
            break;
        case ftBCD:
        case ftFMTBcd:
            target.SetAsCurrency(source.AsCurrency());
            break;
        case ftDateTime:
        case ftTimeStamp:
            target.SetAsDateTime(source.AsDateTime());
            break;
        case ftLargeint:
            if (with64) target.SetAsLargeInt(source.AsLargeInt());
            break;
        default:
            break;
    }
}

// NULL clears the target; a value is copied by type.
void CopyValue(platform::TField& target, const platform::TField& source, TCopy64 with64) {
    if (source.IsNull())
        target.Clear();
    else
        CopyByType(target, source, with64);
}

// The query classes KopiujPolaObiektuTabeli may name; the base class is known from the start.
void RegisterQueryClass() {
    static const bool registered = [] {
        if (!platform::IsClassRegistered("TkvQuery"))
            platform::RegisterClass("TkvQuery", [](platform::TComponent* owner) { return new TkvQuery(owner); });
        return true;
    }();
    (void)registered;
}

}  // namespace

void TkvQuery::AssignFieldValues(TkvQuery& QSource) {
    KV_ASSERT(&ClassType() == &QSource.ClassType(), "Niezgodność typów.");
    for (int i = 0; i < FieldCount(); ++i) {
        platform::TField& target = *Fields()[i];
        // Calculated, lookup and internal fields are the dataset's to fill.
        if (target.FieldKind() != platform::fkData) continue;
        CopyValue(target, *QSource.Fields()[i], c64No);
    }
}

void TkvQuery::AssignParamValues(TkvQuery& QSource) {
    if (Params().Count() == 0) return;
    Params().AssignValues(QSource.Params());
}

bool TkvQuery::KopiujPolaObiektuTabeli(const std::string& AQueryClassName, std::int32_t AId_Source,
                                       const std::vector<std::string>& APominPola, TkvTransaction* ATransBrowse) {
    RegisterQueryClass();
    std::unique_ptr<platform::TComponent> created(platform::CreateByClassName(AQueryClassName, nullptr));
    auto* source = dynamic_cast<TkvQuery*>(created.get());
    KV_ASSERT(source != nullptr, "Klasa " + AQueryClassName + " nie jest zapytaniem TkvQuery.");
    if (ATransBrowse != nullptr) {
        source->SetTransaction(ATransBrowse);
        source->SetDatabase(ATransBrowse->MainDatabase());
    }
    source->SqlSet(parts_.select, FPrimaryTableName, FIdColumns + "=" + std::to_string(AId_Source), "", "", "", "", "",
                   "");
    const bool copied = source->kvOpen("") && !source->platform::TDataSet::IsEmpty();
    // A row that is not there copies nothing: the current row keeps its values.
    if (copied) {
        const auto skipped = [&](const std::string& name) {
            return std::any_of(APominPola.begin(), APominPola.end(),
                               [&](const std::string& p) { return platform::AnsiSameText(p, name); });
        };
        for (int i = 0; i < FieldCount(); ++i) {
            platform::TField& target = *Fields()[i];
            if (platform::AnsiSameText(target.FieldName(), FIdColumns) || target.FieldKind() != platform::fkData ||
                target.ReadOnly() || skipped(target.FieldName()))
                continue;
            CopyValue(target, *source->Fields()[i], c64Yes);
        }
    }
    if (source->Active()) source->kvClose("");
    return copied && FieldCount() > 0;
}

}  // namespace kv
