// TkvListaID without a server: positions through adding, deleting and sorting against a plain
// list, the text forms, reading lists of keys, and the shape of its WHERE conditions.

#include "data/kvListaID.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace kv {
namespace {

int FirstPosition(const std::vector<std::int32_t>& v, std::int32_t k) {
    const auto it = std::find(v.begin(), v.end(), k);
    return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

// Random adds (with and without the check), deletes by position and sorts; every CheckID
// answer is the first position a linear search finds.
TEST(TkvListaID, AgreesWithAPlainListThroughRandomOperations) {
    TkvListaID list;
    std::vector<std::int32_t> model;
    std::mt19937 random(1501);
    std::uniform_int_distribution<int> key(-20, 120), op(0, 9);
    for (int step = 0; step < 20000; ++step) {
        const std::int32_t k = key(random);
        switch (op(random)) {
            case 0: case 1: list.Add(k); model.push_back(k); break;
            case 2: case 3: {
                const int expected = FirstPosition(model, k);
                ASSERT_EQ(list.AddWithCheck(k), expected) << "step " << step;
                if (expected < 0) model.push_back(k);
                break;
            }
            case 4: case 5: case 6:
                ASSERT_EQ(list.CheckID(k), FirstPosition(model, k)) << "step " << step;
                break;
            case 7: case 8: {
                const int at = k % 40;  // sometimes outside the list: ignored
                list.Delete(at);
                if (at >= 0 && at < static_cast<int>(model.size())) model.erase(model.begin() + at);
                break;
            }
            case 9:
                if (k % 10 == 0) {
                    list.Sort();
                    std::sort(model.begin(), model.end());
                }
                break;
        }
        ASSERT_EQ(list.Count(), static_cast<int>(model.size())) << "step " << step;
    }
    for (int i = 0; i < list.Count(); ++i) ASSERT_EQ(list.Get(i), model[static_cast<std::size_t>(i)]);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.CheckID(model.empty() ? 0 : model[0]), -1);
}

TEST(TkvListaID, GetOutsideTheListGivesZero) {
    TkvListaID list;
    list.Add(5);
    EXPECT_EQ(list.Get(0), 5);
    EXPECT_EQ(list.Get(1), 0);
    EXPECT_EQ(list.Get(-1), 0);
}

TEST(TkvListaID, TextForms) {
    TkvListaID list;
    EXPECT_EQ(list.GetStr(), "");
    EXPECT_EQ(list.GetStr(","), "");
    list.Add(1);
    list.Add(2);
    list.Add(-3);
    EXPECT_EQ(list.GetStr(), "1;2;-3;");
    EXPECT_EQ(list.GetStr(","), "1,2,-3");
    EXPECT_EQ(list.GetStr(" | "), "1 | 2 | -3");
}

// All or nothing: the items are read first; -1 is never added, nor a key already there.
TEST(TkvListaID, AddStrReadsEveryItemBeforeAddingAny) {
    const struct {
        const char* text;
        char separator;
        bool result;
        const char* keys;  // GetStr(",") afterwards; the list starts with 2
    } cases[] = {
        {"1; 2;;3", ';', true, "2,1,3"},
        {"1;x", ';', false, "2"},
        {"4;1;x;5", ';', false, "2"},
        {"-1;4", ';', true, "2,4"},
        {"4,4,2", ',', true, "2,4"},
        {"", ';', true, "2"},
        {" ; ;", ';', true, "2"},
        {"2147483648", ';', false, "2"},
        {"7;1 2", ';', false, "2"},
        {"\t8 |9", '|', true, "2,8,9"},
    };
    for (const auto& c : cases) {
        TkvListaID list;
        list.Add(2);
        EXPECT_EQ(list.AddStr(c.text, c.separator), c.result) << c.text;
        EXPECT_EQ(list.GetStr(","), c.keys) << c.text;
    }
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(TkvListaID, WhereConditions) {
    TkvListaID list;
    EXPECT_EQ(list.GetWhere("ID"), "");
    EXPECT_EQ(list.GetWhereExt("ID"), "");
    list.Add(3);
    list.Add(1);
    EXPECT_EQ(list.GetWhere("K.ID"), "(K.ID in (3,1))");
    EXPECT_EQ(list.GetWhereExt("K.ID"), "(K.ID in (3,1))") << "one chunk needs no outer parentheses";

    list.Clear();
    for (int k = 1; k <= 1001; ++k) list.Add(k);
    const std::string ext = list.GetWhereExt("ID");
    EXPECT_EQ(Occurrences(ext, " OR "), 2u);
    EXPECT_EQ(ext.substr(0, 15), "((ID in (1,2,3,");
    EXPECT_NE(ext.find(",500)) OR (ID in (501,"), std::string::npos);
    EXPECT_EQ(ext.substr(ext.size() - 26), ",1000)) OR (ID in (1001)))");
}

// Firebird takes at most 1,500 values in one IN list: GetWhere gives one list up to there and
// the chunks of GetWhereExt beyond.
TEST(TkvListaID, GetWhereSwitchesToChunksBeyond1500Keys) {
    TkvListaID list;
    for (int k = 1; k <= 1500; ++k) list.Add(k);
    EXPECT_EQ(Occurrences(list.GetWhere("ID"), " in ("), 1u);
    list.Add(1501);
    EXPECT_EQ(list.GetWhere("ID"), list.GetWhereExt("ID"));
    EXPECT_EQ(Occurrences(list.GetWhere("ID"), " in ("), 4u);
}

}  // namespace
}  // namespace kv
