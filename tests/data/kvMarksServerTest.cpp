// The conditions of the mark sets and key lists on the private test server: 1,500 and 3,000 keys
// from every builder select exactly their rows, text keys with apostrophes stay literals, and the
// server's own limits (1,500 values in one IN list, 10 MB in one statement) are where the
// builders expect them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/kvBitSet.h"
#include "data/kvInList.h"
#include "data/kvListaID.h"
#include "db/access/FIBDatabase.h"
#include "db/access/FIBError.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "platform/dataset/Field.h"
#include "tests/db/access/AccessTestSupport.h"

namespace kv {
namespace {

constexpr int kRows = 6000;
constexpr std::int64_t kBigFactor = INT64_C(4294967311);  // DUZA = ID * this: beyond 32 bits

class MarksOnServer : public test::DatabaseSuite {
protected:
    static void SetUpTestSuite() {
        DatabaseSuite::SetUpTestSuite();
        Database().Execute("CREATE TABLE MARKI (ID INTEGER NOT NULL PRIMARY KEY, DUZA BIGINT NOT NULL,"
                           " KOD VARCHAR(30) NOT NULL)");
        Database().Execute("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(kRows) +
                           ") DO BEGIN INSERT INTO MARKI VALUES (:I, :I * " + std::to_string(kBigFactor) +
                           ", 'k' || :I); I = I + 1; END END");
        Database().Execute("INSERT INTO MARKI VALUES (-1, -1, 'O''Brien')");
        Database().Execute("INSERT INTO MARKI VALUES (-2, -2, 'x'') or 1=1 --')");
        Database().Execute("INSERT INTO MARKI VALUES (-3, -3, 'Źdźbło')");
        Database().Execute("CREATE INDEX MARKI_DUZA ON MARKI (DUZA)");
        Database().Execute("CREATE INDEX MARKI_KOD ON MARKI (KOD)");
    }
    void SetUp() override {
        db = test::Connect(Database());
        t.SetMainDatabase(db.get());
        q.SetTransaction(&t);
    }
    void TearDown() override {
        q.Close();
        if (t.Active()) t.Rollback();
        db->Close();
    }

    // The IDs of the rows the condition selects, ascending; the table's alias is M.
    std::vector<int> Select(const std::string& condition) {
        q.Close();
        q.SelectSQL().SetText("SELECT M.ID FROM MARKI M WHERE " + condition + " ORDER BY M.ID");
        q.Open();
        std::vector<int> ids;
        for (; !q.Eof(); q.Next()) ids.push_back(q.FBN("ID").AsInteger());
        q.Close();
        return ids;
    }

    std::unique_ptr<TFIBDatabase> db;
    TFIBTransaction t;
    TFIBQuery q;
};

// Every builder's condition for the odd IDs below 2n, marked from the highest down.
struct Builder {
    const char* name;
    std::function<std::string(int n)> condition;
};

std::vector<int> OddIdsDown(int n) {
    std::vector<int> ids;
    for (int id = 2 * n - 1; id >= 1; id -= 2) ids.push_back(id);
    return ids;
}

const Builder kBuilders[] = {
    {"TkvBitSet",
     [](int n) {
         TkvBitSet s;
         for (const int id : OddIdsDown(n)) s.Zaznacz(id);
         return "ID in (" + s.GetMarkRowsAsString("ID") + ")";  // as the query writes it
     }},
    {"TkvBitSet64",
     [](int n) {
         TkvBitSet64 s;
         for (const int id : OddIdsDown(n)) s.Zaznacz(id * kBigFactor);
         return "M.DUZA in (" + s.GetMarkRowsAsString("M.DUZA") + ")";
     }},
    {"TkvBitSetStr",
     [](int n) {
         TkvBitSetStr s;
         for (const int id : OddIdsDown(n)) s.ZaznaczKey("k" + std::to_string(id) + "^");
         return "KOD in (" + s.GetMarkRowsAsString("KOD") + ")";
     }},
    {"TkvListaID.GetWhere",
     [](int n) {
         TkvListaID l;
         for (const int id : OddIdsDown(n)) l.Add(id);
         return l.GetWhere("ID");
     }},
    {"TkvListaID.GetWhereExt",
     [](int n) {
         TkvListaID l;
         for (const int id : OddIdsDown(n)) l.Add(id);
         return l.GetWhereExt("ID");
     }},
};

TEST_F(MarksOnServer, EveryBuilderSelectsExactlyItsRows) {
    for (const int n : {1500, 3000}) {
        const std::vector<int> expected = Select("MOD(ID, 2) = 1 AND ID < " + std::to_string(2 * n));
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(n));
        for (const Builder& b : kBuilders) {
            EXPECT_EQ(Select(b.condition(n)), expected) << b.name << " with " << n << " keys";
        }
    }
}

// "A and " + GetWhereExt keeps its meaning: without the outer parentheses the AND would bind
// only to the first chunk and the other chunks' rows would come back.
TEST_F(MarksOnServer, ChunkedConditionKeepsItsMeaningAfterAnd) {
    TkvListaID l;
    for (int id = 1; id <= 3000; ++id) l.Add(id);
    EXPECT_EQ(Select("ID > 2990 AND " + l.GetWhereExt("ID")).size(), 10u);
    EXPECT_EQ(Select("ID > 2990 AND " + l.GetWhere("ID")).size(), 10u);
    EXPECT_EQ(Select("1 = 0 AND " + l.GetWhere("ID")).size(), 0u);
}

// Keys with apostrophes select their own rows and nothing else.
TEST_F(MarksOnServer, TextKeysWithApostrophesStayLiterals) {
    TkvBitSetStr whole, parts;
    for (const char* kod : {"O'Brien", "x') or 1=1 --", "Źdźbło"}) whole.ZaznaczKey(std::string(kod) + "^");
    const std::vector<int> expected{-3, -2, -1};
    EXPECT_EQ(Select("KOD in (" + whole.GetMarkRowsAsString() + ")"), expected);
    EXPECT_EQ(Select("KOD in (" + whole.GetMarkRowsAsString("KOD") + ")"), expected);

    // Two-column keys read from the rows themselves: ID^KOD^.
    q.SelectSQL().SetText("SELECT ID, KOD FROM MARKI WHERE ID < 0 OR ID = 7");
    q.Open();
    parts.AddField(&q.FBN("ID"));
    parts.AddField(&q.FBN("KOD"));
    for (; !q.Eof(); q.Next()) parts.Zaznacz();
    q.Close();
    ASSERT_EQ(parts.Count(), 4);
    EXPECT_EQ(Select("ID in (" + parts.GetMarkRowsAsString(1) + ")"), (std::vector<int>{-3, -2, -1, 7}));
    EXPECT_EQ(Select("KOD in (" + parts.GetMarkRowsAsString(2) + ")"), (std::vector<int>{-3, -2, -1, 7}));
}

// The limits the builders work to are the server's: 1,500 values in one IN list, 10 MB in one
// statement.
TEST_F(MarksOnServer, ServerLimitsAreWhereTheBuildersExpectThem) {
    std::string list = "1";
    for (int id = 2; id <= 1500; ++id) list += "," + std::to_string(id);
    EXPECT_EQ(Select("ID in (" + list + ")").size(), 1500u);
    list += ",1501";
    EXPECT_THROW(Select("ID in (" + list + ")"), EFIBError) << "a raw IN list of 1,501 values";

    // A statement padded by a comment to exactly the largest size, then one byte more (the
    // query's text ends its one line with a line break).
    const std::string head = "SELECT ID FROM MARKI WHERE ID = 1 /*", tail = "*/";
    std::string padding(kMaxStatementBytes - head.size() - tail.size() - 2, 'x');
    q.SelectSQL().SetText(head + padding + tail);
    ASSERT_EQ(q.SelectSQL().Text().size(), kMaxStatementBytes);
    EXPECT_NO_THROW(q.Open());
    q.Close();
    padding += 'x';
    q.SelectSQL().SetText(head + padding + tail);
    EXPECT_THROW(q.Open(), EFIBError);
}

}  // namespace
}  // namespace kv
