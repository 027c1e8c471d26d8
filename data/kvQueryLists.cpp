// The query's key and value lists over chosen rows, and the key lists reordered by field
// values.

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "data/kvDataSetScopes.h"
#include "data/kvQuery.h"
#include "platform/core/Locale.h"
#include "platform/core/TextCase.h"

namespace kv {

namespace {

// The key the lists take from the current row: IdValue, or the only field of a query without
// key columns. A value that is not a 32-bit integer is a conversion error, never cut.
std::int32_t ListKey(TkvQuery& query) {
    if (query.IdColumns().empty() && query.FieldCount() == 1) return query.Fields()[0]->AsInteger();
    return query.IdValue().AsInteger();
}

}  // namespace

void TkvQuery::ForChosenRows(TSelectFromListType ASelectFromListType, const std::function<void()>& AddCurrentRow) {
    switch (ASelectFromListType) {
        case sftOneSelected:
        case sftUserDef:
            AddCurrentRow();
            break;
        case sftMarked:
            MarkedIdList(AddCurrentRow);
            break;
        case sftAll:
            for (TpFIBDataSet::First(); !Eof(); TpFIBDataSet::Next()) AddCurrentRow();
            break;
        default:
            break;
    }
}

// ---- keys of chosen rows -------------------------------------------------------------------

void TkvQuery::PobierzListeIDGeneric(TSelectFromListType ASelectFromListType, TSortuj ASortuj,
                                     std::vector<std::int32_t>& AList) {
    {
        const TPositionKept kept(*this);
        ForChosenRows(ASelectFromListType, [&] { AList.push_back(ListKey(*this)); });
    }
    if (ASortuj) std::sort(AList.begin(), AList.end());
}

std::vector<std::int32_t> TkvQuery::PobierzListeIDGeneric(TSelectFromListType ASelectFromListType,
                                                          TSortuj ASortuj) {
    std::vector<std::int32_t> keys;
    PobierzListeIDGeneric(ASelectFromListType, ASortuj, keys);
    return keys;
}

std::unique_ptr<TkvListaID> TkvQuery::PobierzListeID(TSelectFromListType ASelectFromListType, TSortuj ASortuj) {
    auto list = std::make_unique<TkvListaID>();
    {
        const TPositionKept kept(*this);
        ForChosenRows(ASelectFromListType, [&] { list->Add(ListKey(*this)); });
    }
    if (ASortuj) list->Sort();
    return list;
}

std::unique_ptr<TIntegerList> TkvQuery::PobierzListeIDInt(TSelectFromListType ASelectFromListType, TSortuj ASortuj) {
    auto list = std::make_unique<TIntegerList>();
    for (const std::int32_t key : PobierzListeIDGeneric(ASelectFromListType, ASortuj)) list->Add(key);
    return list;
}

std::string TkvQuery::PobierzListeIDStr(TSelectFromListType ASelectFromListType, TSortuj ASortuj,
                                        const std::string& ASeparator) {
    std::string text;
    bool first = true;
    for (const std::int32_t key : PobierzListeIDGeneric(ASelectFromListType, ASortuj)) {
        if (!first) text += ASeparator;
        text += std::to_string(key);
        first = false;
    }
    return text;
}

// ---- keys and values of all rows -----------------------------------------------------------

namespace {

// Keys of the rows (in row order) that `accept` takes, the position kept.
std::unique_ptr<TIntList> KeysWhere(TkvQuery& query, const std::function<bool()>& accept) {
    auto list = std::make_unique<TIntList>();
    const TPositionKept kept(query);
    for (query.TpFIBDataSet::First(); !query.Eof(); query.TpFIBDataSet::Next())
        if (accept()) list->Add(ListKey(query));
    return list;
}

}  // namespace

std::unique_ptr<TIntList> TkvQuery::GetListAll() {
    CheckCache();
    return KeysWhere(*this, [] { return true; });
}

std::unique_ptr<TIntList> TkvQuery::GetFiltrBoolean(const std::string& aField, bool aValue) {
    CheckCache();
    const platform::TField& field = FieldByName(aField);
    const bool numeric = platform::IsNumericType(field.DataType());
    return KeysWhere(*this, [&] {
        const bool truth = !field.IsNull() && (numeric ? field.AsFloat() > 0 : field.AsBoolean());
        return truth == aValue;
    });
}

std::unique_ptr<TIntList> TkvQuery::GetFiltrInteger(const std::string& aField, std::int32_t aValue) {
    CheckCache();
    const platform::TField& field = FieldByName(aField);
    return KeysWhere(*this, [&] { return !field.IsNull() && field.AsLargeInt() == aValue; });
}

std::unique_ptr<TMapListGenericIS> TkvQuery::GetMapID_String(const std::string& aFieldID,
                                                             const std::string& aFieldString) {
    CheckCache();
    const platform::TField& id = FieldByName(aFieldID);
    const platform::TField& text = FieldByName(aFieldString);
    auto map = std::make_unique<TMapListGenericIS>();
    const TControlsDisabled controls(*this);
    const platform::TBookmark position = GetBookmark();
    try {
        for (TpFIBDataSet::First(); !Eof(); TpFIBDataSet::Next()) map->Add(id.AsInteger(), text.AsString());
    } catch (...) {
        if (BookmarkValid(position)) GotoBookmark(position);
        throw;
    }
    return map;
}

// ---- key lists reordered by field values ---------------------------------------------------

namespace {

// Reads, in one pass over the rows, the sort value of every key of aList (the first row of a
// key counts), then sorts the keys stably by `less`; keys without a row go last in their order.
// A failing read leaves the list as it was and the cursor where it stood. At the end the
// cursor is on the row of the list's last key.
template <class Value, class Read, class Less>
void SortKeys(TkvQuery& query, TkvListaID& aList, Read read, Less less) {
    const int count = aList.Count();
    if (count == 0) return;
    std::unordered_set<std::int32_t> wanted;
    for (int i = 0; i < count; ++i) wanted.insert(aList.Get(i));
    std::unordered_map<std::int32_t, Value> values;
    {
        const TPositionKept kept(query);
        for (query.TpFIBDataSet::First(); !query.Eof(); query.TpFIBDataSet::Next()) {
            const std::int64_t key = query.IdValue().AsInt64();
            if (key < INT32_MIN || key > INT32_MAX) continue;
            const auto key32 = static_cast<std::int32_t>(key);
            if (wanted.count(key32) != 0 && values.count(key32) == 0) values.emplace(key32, read());
        }
    }
    std::vector<std::int32_t> keys;
    keys.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) keys.push_back(aList.Get(i));
    const std::int32_t last = keys.back();
    std::stable_sort(keys.begin(), keys.end(), [&](std::int32_t a, std::int32_t b) {
        const auto va = values.find(a), vb = values.find(b);
        if (va == values.end() || vb == values.end()) return va != values.end() && vb == values.end();
        return less(va->second, vb->second);
    });
    aList.Clear();
    aList.Reserve(keys.size());
    for (const std::int32_t key : keys) aList.Add(key);
    query.Locate(query.IdColumns(), last, 0);
}

// The texts of the fields of a ";"-list joined by " ".
std::function<std::string()> SortText(TkvQuery& query, const std::string& aFields) {
    std::vector<const platform::TField*> fields;
    for (const std::string& name : platform::SplitFieldNames(aFields)) fields.push_back(&query.FieldByName(name));
    return [fields] {
        std::string text;
        for (std::size_t i = 0; i < fields.size(); ++i) text += (i == 0 ? "" : " ") + fields[i]->AsString();
        return text;
    };
}

}  // namespace

void TkvQuery::SortujListePoPolach(const std::string& aFields, TkvListaID& aList) {
    const auto text = SortText(*this, aFields);
    SortKeys<std::string>(*this, aList, text, [](const std::string& a, const std::string& b) {
        return platform::AnsiCompareText(a, b) < 0;
    });
}

void TkvQuery::SortujListePoPolachInt(const std::string& aFields, TkvListaID& aList) {
    const auto text = SortText(*this, aFields);
    SortKeys<std::int32_t>(*this, aList, [&] { return platform::StrToInt(text()); }, std::less<std::int32_t>());
}

void TkvQuery::SortujListePoPoluCurr(const std::string& aField, TkvListaID& aList) {
    const platform::TField& field = FieldByName(aField);
    SortKeys<platform::Currency>(*this, aList, [&] { return field.AsCurrency(); }, std::less<platform::Currency>());
}

}  // namespace kv
