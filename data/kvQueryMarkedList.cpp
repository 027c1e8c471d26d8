// Values of the rows chosen for an action: the marked rows' walk that the key lists use, and the
// texts or integers of one field over the current, the marked or all rows.

#include "data/kvQuery.h"

#include <unordered_set>

#include "data/kvDataSetScopes.h"

namespace kv {

void TkvQuery::MarkedIdList(const std::function<void()>& takeRow) {
    if (MarkCount() == 0 || !Active()) return;
    TPositionKept kept(*this);
    platform::TField* keyField = BindMarkFields();
    if (markKind_ != TMarkKind::mkStr && keyField == nullptr) return;
    if (!kvFirst("")) return;
    do {
        if (IsRowMarked(keyField)) takeRow();
    } while (kvNext(""));
}

std::string TkvQuery::GetMarkedRowsasString(TSelectFromListType ASelectFromListType, const std::string& AFieldName) {
    platform::TField* field = FindField(AFieldName);
    if (field == nullptr) return {};
    std::string out;
    std::unordered_set<std::string> seen;
    if (!Active() || IsEmpty()) return out;
    const TPositionKept kept(*this);
    ForChosenRows(ASelectFromListType, [&] {
        std::string text = field->AsString();
        if (!seen.insert(text).second) return;
        if (!out.empty() || seen.size() > 1) out += ',';
        out += text;
    });
    return out;
}

std::vector<std::int32_t> TkvQuery::GetMarkedRowsAsList(TSelectFromListType ASelectFromListType,
                                                        const std::string& AFieldName) {
    std::vector<std::int32_t> values;
    platform::TField* field = FindField(AFieldName);
    if (field == nullptr) return values;
    if (!Active() || IsEmpty()) return values;
    const TPositionKept kept(*this);
    ForChosenRows(ASelectFromListType, [&] { values.push_back(field->AsInteger()); });
    return values;
}

}  // namespace kv
