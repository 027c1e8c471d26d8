// The SELECT statement composed from its parts: which lines appear, in which order.

#include <gtest/gtest.h>

#include "db/SelectSql.h"

namespace kv {
namespace {

std::string Lines(const platform::TStringList& list) { return list.Text(); }

TEST(SelectSql, NinePartsInTheirLines) {
    const struct {
        const char* name;
        TSelectParts parts;
        const char* expected;
    } cases[] = {
        {"select and from only", NinePartSelect("ID, NAZWA", "TOWARY", "", "", "", "", "", "", ""),
         "SELECT ID, NAZWA\r\nFROM TOWARY\r\n"},
        {"user part alone has no leading and", NinePartSelect("*", "T", "", "A = 1", "", "", "", "", ""),
         "SELECT *\r\nFROM T\r\nWHERE\r\n(A = 1)\r\n"},
        {"program, filter, user", NinePartSelect("*", "T", "P = 1", "U = 3", "F = 2", "", "", "", ""),
         "SELECT *\r\nFROM T\r\nWHERE\r\n(P = 1)\r\n and (F = 2)\r\n and (U = 3)\r\n"},
        {"every part",
         NinePartSelect("KOD, COUNT(*)", "T", "P = 1", "", "", "NAZWA,KOD", "DESC", "KOD", "T INDEX (I_KOD)"),
         "SELECT KOD, COUNT(*)\r\nFROM T\r\nWHERE\r\n(P = 1)\r\nGROUP BY KOD\r\nPLAN T INDEX (I_KOD)\r\n"
         "ORDER BY NAZWA DESC, KOD DESC\r\n"},
        {"sort items are not trimmed", NinePartSelect("*", "T", "", "", "", "A, B", "ASC", "", ""),
         "SELECT *\r\nFROM T\r\nORDER BY A ASC,  B ASC\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Lines(ComposeSelectSql(c.parts)), c.expected) << c.name;
}

TEST(SelectSql, DistinctAndTheQuerysOwnWhereOrder) {
    TSelectParts parts;
    parts.distinct = true;
    parts.select = "A";
    parts.from = "T";
    parts.where = {"", "W2", "", "W4"};
    EXPECT_EQ(Lines(ComposeSelectSql(parts)), "SELECT DISTINCT A\r\nFROM T\r\nWHERE\r\n(W2)\r\n and (W4)\r\n");
}

TEST(SelectSql, ThePlanGoesThroughThePlanFunction) {
    std::vector<std::string> seen;
    const TPlanFunction plan = [&seen](const std::string& p) {
        seen.push_back(p);
        return "(" + p + ")";
    };
    EXPECT_EQ(Lines(ComposeSelectSql(NinePartSelect("*", "T", "", "", "", "", "", "", "T NATURAL"), plan)),
              "SELECT *\r\nFROM T\r\nPLAN (T NATURAL)\r\n");
    EXPECT_EQ(Lines(ComposeSelectSql(NinePartSelect("*", "T", "", "", "", "", "", "", ""), plan)),
              "SELECT *\r\nFROM T\r\n");
    EXPECT_EQ(seen, std::vector<std::string>{"T NATURAL"});  // never asked for an empty plan
}

}  // namespace
}  // namespace kv
