// Values of the rows chosen for an action: the marked rows' walk that the key lists use, and the
// texts or integers of one field over the current, the marked or all rows.

#include "data/kvQuery.h"

#include <unordered_set>

#include "data/kvKeptPosition.h"

namespace kv {

void TkvQuery::MarkedIdList(const std::function<void()>& takeRow) {
    if (MarkCount() == 0 || !Active()) return;
    TKeptPosition kept(*this);
    platform::TField* keyField = BindMarkFields();
    if (markKind_ != TMarkKind::mkStr && keyField == nullptr) return;
    if (!kvFirst("")) return;
    do {
        if (IsRowMarked(keyField)) takeRow();
    } while (kvNext(""));
}

namespace {

// Calls takeRow on every row of the choice, the cursor on it.
void ForChosenRows(TkvQuery& query, TSelectFromListType choice, const std::function<void()>& takeRow,
                   const std::function<void(const std::function<void()>&)>& markedRows) {
    if (!query.Active()) return;
    switch (choice) {
        case sftOneSelected:
            if (!query.IsEmpty()) takeRow();
            break;
        case sftMarked:
            markedRows(takeRow);
            break;
        case sftAll: {
            TKeptPosition kept(query);
            if (!query.kvFirst("")) return;
            do takeRow();
            while (query.kvNext(""));
            break;
        }
        default:
            break;
    }
}

}  // namespace

std::string TkvQuery::GetMarkedRowsasString(TSelectFromListType ASelectFromListType, const std::string& AFieldName) {
    platform::TField* field = FindField(AFieldName);
    if (field == nullptr) return {};
    std::string out;
    std::unordered_set<std::string> seen;
    ForChosenRows(
        *this, ASelectFromListType,
        [&] {
            std::string text = field->AsString();
            if (!seen.insert(text).second) return;
            if (!out.empty() || seen.size() > 1) out += ',';
            out += text;
        },
        [this](const std::function<void()>& takeRow) { MarkedIdList(takeRow); });
    return out;
}

std::vector<std::int32_t> TkvQuery::GetMarkedRowsAsList(TSelectFromListType ASelectFromListType,
                                                        const std::string& AFieldName) {
    std::vector<std::int32_t> values;
    platform::TField* field = FindField(AFieldName);
    if (field == nullptr) return values;
    ForChosenRows(
        *this, ASelectFromListType, [&] { values.push_back(field->AsInteger()); },
        [this](const std::function<void()>& takeRow) { MarkedIdList(takeRow); });
    return values;
}

}  // namespace kv
