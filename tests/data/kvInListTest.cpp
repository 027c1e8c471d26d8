// The IN-list builders of every collection without a server: how the lists are split, which
// column names they take, and the size a condition may have.

#include "data/kvInList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/kvBitSet.h"
#include "data/kvListaID.h"

namespace kv {
namespace {

// Splits at every occurrence of sep.
std::vector<std::string> Split(const std::string& text, const std::string& sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(sep, start)) != std::string::npos; start = at + sep.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

std::size_t Items(const std::string& list) { return list.empty() ? 0 : Split(list, ",").size(); }

// ---- the column form of the three mark sets ----

// One mark set's column form over the keys 1..n.
struct MarkBuilder {
    const char* name;
    std::function<std::string(int n, const std::string& column)> build;
};

const MarkBuilder kMarkBuilders[] = {
    {"TkvBitSet",
     [](int n, const std::string& column) {
         TkvBitSet s;
         for (int k = 1; k <= n; ++k) s.Zaznacz(k);
         return s.GetMarkRowsAsString(column);
     }},
    {"TkvBitSet64",
     [](int n, const std::string& column) {
         TkvBitSet64 s;
         for (int k = 1; k <= n; ++k) s.Zaznacz(k);
         return s.GetMarkRowsAsString(column);
     }},
    {"TkvBitSetStr",
     [](int n, const std::string& column) {
         TkvBitSetStr s;
         for (int k = 1; k <= n; ++k) s.ZaznaczKey(std::to_string(k) + "^");
         return s.GetMarkRowsAsString(column);
     }},
};

// The lists hold at most 1,499 keys (one below the server's 1,500): the first list 1,499, the
// next ones 1,498, the last what is left.
TEST(MarkSetColumnForm, SplitsAfterEvery1498thPosition) {
    const struct {
        int keys;
        std::vector<std::size_t> lists;
    } cases[] = {
        {1, {1}}, {1498, {1498}}, {1499, {1499}}, {1500, {1499, 1}}, {2997, {1499, 1498}},
        {2998, {1499, 1498, 1}}, {3000, {1499, 1498, 3}},
    };
    for (const MarkBuilder& b : kMarkBuilders) {
        for (const auto& c : cases) {
            const std::string text = b.build(c.keys, "K.ID");
            std::vector<std::size_t> lists;
            for (const std::string& list : Split(text, ") or K.ID in (")) lists.push_back(Items(list));
            EXPECT_EQ(lists, c.lists) << b.name << " with " << c.keys << " keys";
        }
        EXPECT_EQ(b.build(0, "ID"), "") << b.name;
    }
}

TEST(MarkSetColumnForm, KeysKeepTheirOrderAcrossTheLists) {
    TkvBitSet s;
    for (int k = 1600; k >= 1; --k) s.Zaznacz(k);
    const std::string text = s.GetMarkRowsAsString("ID");
    const auto lists = Split(text, ") or ID in (");
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].substr(0, 10), "1600,1599,");
    EXPECT_EQ(lists[1].substr(lists[1].size() - 6), ",3,2,1");
}

// ---- column names ----

TEST(ColumnNames, IdentifiersAreTakenAnythingElseIsAProgrammingError) {
    const struct {
        const char* name;
        bool valid;
    } cases[] = {
        {"ID", true}, {"K.ID", true}, {"ID_KLIENTA$2", true}, {"\"Nr klienta\"", true},
        {"\"a\"\"b\"", true}, {"K.\"Nr\"", true}, {"\"Ką\".ID", true},
        {"", false}, {"1ID", false}, {"_ID", false}, {"ID ", false}, {" ID", false},
        {"K.", false}, {".ID", false}, {"A.B.C", false}, {"\"open", false}, {"\"\"", false},
        {"ID) or 1=1 --", false}, {"ID;", false}, {"ID in (1)", false}, {"a\"b", false},
        {"\"x\"y", false}, {"ĄB", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsColumnIdentifier(c.name), c.valid) << c.name;

    TkvBitSet set;
    set.Zaznacz(1);
    TkvBitSet64 set64;
    set64.Zaznacz(1);
    TkvBitSetStr setStr;
    setStr.ZaznaczKey("1^");
    TkvListaID list;
    list.Add(1);
    const std::function<std::string(const std::string&)> builders[] = {
        [&](const std::string& c) { return set.GetMarkRowsAsString(c); },
        [&](const std::string& c) { return set64.GetMarkRowsAsString(c); },
        [&](const std::string& c) { return setStr.GetMarkRowsAsString(c); },
        [&](const std::string& c) { return list.GetWhere(c); },
        [&](const std::string& c) { return list.GetWhereExt(c); },
    };
    for (const auto& build : builders) {
        for (const auto& c : cases) {
            if (c.valid) EXPECT_NO_THROW((void)build(c.name)) << c.name;
            else EXPECT_THROW((void)build(c.name), platform::EAssertionFailed) << c.name;
        }
    }
}

// ---- the size limit ----

// Firebird 3's statements take up to 10 MB; a condition leaves a margin to the rest.
TEST(ConditionSize, LongerThanAStatementMayBeIsRefusedInPolish) {
    EXPECT_EQ(kMaxStatementBytes, 10u * 1024u * 1024u);
    ASSERT_LT(kMaxConditionBytes, kMaxStatementBytes);
    // One quoted key: the condition is the key and its two apostrophes.
    TkvBitSetStr fits;
    fits.ZaznaczKey(std::string(kMaxConditionBytes - 2, 'x'));
    EXPECT_EQ(fits.GetMarkRowsAsString("KOD").size(), kMaxConditionBytes);
    TkvBitSetStr over;
    over.ZaznaczKey(std::string(kMaxConditionBytes - 1, 'x'));
    try {
        (void)over.GetMarkRowsAsString("KOD");
        ADD_FAILURE() << "a condition over the limit was handed out";
    } catch (const EKvConditionTooLong& e) {
        EXPECT_NE(e.Message().find("za długi"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find(std::to_string(kMaxConditionBytes)), std::string::npos) << e.Message();
    }
}

TEST(ConditionSize, EveryConditionBuilderChecksIt) {
    // 1,000,000 keys of ten digits and a comma: 11 MB whichever way they are written.
    constexpr int n = 1000000;
    TkvBitSet set;
    TkvBitSet64 set64;
    TkvListaID list;
    set.Reserve(n);
    set64.Reserve(n);
    list.Reserve(n);
    for (int i = 0; i < n; ++i) {
        set.Zaznacz(1000000000 + i);
        set64.Zaznacz(1000000000 + i);
        list.Add(1000000000 + i);
    }
    EXPECT_THROW((void)set.GetMarkRowsAsString("ID"), EKvConditionTooLong);
    EXPECT_THROW((void)set64.GetMarkRowsAsString("ID"), EKvConditionTooLong);
    EXPECT_THROW((void)list.GetWhere("ID"), EKvConditionTooLong);
    EXPECT_THROW((void)list.GetWhereExt("ID"), EKvConditionTooLong);
    // The plain list is no condition: marks travel between queries through it.
    EXPECT_EQ(set.GetMarkRowsAsString().size(), n * 11u - 1u);
}

TEST(IntegerLiterals, OnlyTheCanonicalFormOfA64BitInteger) {
    const struct {
        const char* text;
        bool integer;
    } cases[] = {
        {"0", true}, {"7", true}, {"-7", true}, {"9223372036854775807", true}, {"-9223372036854775808", true},
        {"9223372036854775808", false}, {"-9223372036854775809", false}, {"12345678901234567890", false},
        {"", false}, {"-", false}, {"-0", false}, {"007", false}, {"+7", false}, {" 7", false}, {"7 ", false},
        {"1e3", false}, {"1.0", false}, {"$FF", false}, {"1'", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsIntegerLiteral(c.text), c.integer) << c.text;
}

}  // namespace
}  // namespace kv
