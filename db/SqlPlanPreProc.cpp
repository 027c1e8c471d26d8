#include "db/SqlPlanPreProc.h"

#include "db/SqlIdentifier.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TextCase.h"

namespace kv {

namespace {

bool StartsWithKeyPrefix(std::string_view text) {
    return text.substr(0, 3) == "PK_" || text.substr(0, 3) == "FK_";
}

}  // namespace

TSqlPlanPreProc::TSqlPlanPreProc(TFIBTransaction* ATransaction) {
    KV_ASSERT(ATransaction != nullptr, "Transaction not assigned.");
    FQuery = std::make_unique<TpFIBQuery>();
    FQuery->SetTransaction(ATransaction);
    if (ATransaction->MainDatabase() != nullptr) FQuery->SetDatabase(ATransaction->MainDatabase());
    FQuery->SelectSQL().Add("SELECT RDB$CONSTRAINT_NAME, RDB$INDEX_NAME");
    FQuery->SelectSQL().Add("FROM RDB$RELATION_CONSTRAINTS");
    FQuery->SelectSQL().Add("ORDER BY RDB$CONSTRAINT_NAME");
}

TSqlPlanPreProc::~TSqlPlanPreProc() = default;

void TSqlPlanPreProc::Open() {
    FQuery->Open();
    FQuery->Last();
    FQuery->First();
    FIndexOf.clear();
    for (; !FQuery->Eof(); FQuery->Next()) {
        const platform::TField& index = *FQuery->Fields()[1];
        if (index.IsNull()) continue;  // NOT NULL and CHECK constraints have no index
        FIndexOf.emplace(platform::Trim(FQuery->Fields()[0]->AsString()), platform::Trim(index.AsString()));
    }
    FQuery->First();
}

void TSqlPlanPreProc::Close() {
    FQuery->Close();
    FIndexOf.clear();
}

bool TSqlPlanPreProc::GetActive() const { return FQuery->Active(); }

std::string TSqlPlanPreProc::IndexOfConstraint(std::string_view name) const {
    const auto it = FIndexOf.find(platform::Trim(name));
    return it == FIndexOf.end() ? std::string() : SqlNameFromCatalog(it->second);
}

std::string TSqlPlanPreProc::ConstraintToKey(const std::string& ConstraintName) {
    if (!StartsWithKeyPrefix(ConstraintName)) return ConstraintName;
    return IndexOfConstraint(ConstraintName);
}

std::string TSqlPlanPreProc::ProcessPlan(const std::string& Plan) {
    std::string out;
    out.reserve(Plan.size());
    const std::size_t n = Plan.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = Plan[i];
        if (c == ' ') {
            std::size_t end = i;
            while (end < n && Plan[end] == ' ') ++end;
            const bool afterOpen = !out.empty() && (out.back() == '(' || out.back() == ',');
            const bool beforeClose = end < n && (Plan[end] == ')' || Plan[end] == ',');
            if (!afterOpen && !beforeClose) out.append(Plan, i, end - i);
            i = end;
            continue;
        }
        out += c;
        ++i;
        if ((c != '(' && c != ',') ) continue;
        std::size_t start = i;
        while (start < n && Plan[start] == ' ') ++start;
        if (!StartsWithKeyPrefix(std::string_view(Plan).substr(start))) continue;
        std::size_t end = start;
        while (end < n && Plan[end] != ')' && Plan[end] != ',') ++end;
        out += IndexOfConstraint(std::string_view(Plan).substr(start, end - start));
        i = end;  // the delimiter (or the end) follows as it is
    }
    return out;
}

}  // namespace kv
