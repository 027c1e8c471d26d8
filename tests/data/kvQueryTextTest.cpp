// The query's SELECT composed from its parts, its one-line texts and the literals a part may
// carry, without a server.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "data/kvQuery.h"
#include "db/SelectSql.h"
#include "db/SqlIdentifier.h"
#include "platform/core/Exceptions.h"

namespace kv {
namespace {

// Copies each row of SelectSQL, by Count and index, into a vector, so one EXPECT_EQ compares the
// whole composed text and a mismatch is printed row by row.
std::vector<std::string> Lines(TkvQuery& query) {
    std::vector<std::string> lines;
    for (int i = 0; i < query.SelectSQL().Count(); ++i) lines.push_back(query.SelectSQL()[i]);
    return lines;
}

// One parameterised case: the name labels the test, set adds parts to a query that already has its
// SELECT and FROM, and lines is the SelectSQL expected afterwards.
struct PartsCase {
    const char* name;
    void (*set)(TkvQuery&);
    std::vector<std::string> lines;
};
// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const PartsCase& c, std::ostream* os) { *os << c.name; }

class QueryPartsTest : public ::testing::TestWithParam<PartsCase> {};

// Every case starts from "ID, NAZWA" and "TOWARY T", so expected lists open with those two rows
// unless set replaces them, as the SqlSet case does.
TEST_P(QueryPartsTest, ComposesTheLines) {
    TkvQuery query;
    query.SetSqlSelect("ID, NAZWA");
    query.SetSqlFrom("TOWARY T");
    GetParam().set(query);
    EXPECT_EQ(Lines(query), GetParam().lines);
}

// The last argument names each instantiation after PartsCase::name, so every name must be a valid,
// unique test identifier.
INSTANTIATE_TEST_SUITE_P(
    Combinations, QueryPartsTest,
    ::testing::Values(
        PartsCase{"SelectAndFromOnly", [](TkvQuery&) {}, {"SELECT ID, NAZWA", "FROM TOWARY T"}},
        PartsCase{"UserPartAloneHasNoLeadingAnd", [](TkvQuery& q) { q.SetSqlWhereUser("CENA > 5"); },
                  {"SELECT ID, NAZWA", "FROM TOWARY T", "WHERE", "(CENA > 5)"}},
        PartsCase{"NineWherePartsInTheirFixedOrder",
                  [](TkvQuery& q) {
                      // Set in another order than they are joined.
                      q.SetSqlWhereUser("U");
                      q.SetSqlWhereSearch("S");
                      q.SetSqlWhereFilter("F");
                      q.SetSqlWhereProgColActive("C");
                      q.SetSqlWhereJoinMaker("J");
                      q.SetSqlWhereMscWystDok("M");
                      q.SetSqlWhereProg3("P3");
                      q.SetSqlWhereProg2("P2");
                      // P1 is set last yet comes first: the row order follows the part, not the
                      // call order. The first part has no leading " and ", and every later one
                      // gets " and (…)".
                      q.SetSqlWhereProg("P1");
                  },
                  {"SELECT ID, NAZWA", "FROM TOWARY T", "WHERE", "(P1)", " and (P2)", " and (P3)", " and (M)",
                   " and (J)", " and (C)", " and (F)", " and (S)", " and (U)"}},
        PartsCase{"OrderByWithoutTypeKeepsTheSpaces", [](TkvQuery& q) { q.SetSqlOrderBy("A,B"); },
                  {"SELECT ID, NAZWA", "FROM TOWARY T", "ORDER BY A , B "}},
        PartsCase{"OrderTypeAfterEveryItem",
                  [](TkvQuery& q) {
                      // Without an order type, "A,B" becomes "A , B ": each item is followed by a
                      // space and the commas are kept.
                      q.SetSqlOrderBy("NAZWA,KOD");
                      // The type follows each comma-separated item, so "NAZWA,KOD" with DESC
                      // becomes "NAZWA DESC, KOD DESC", with no trailing space.
                      q.SetSqlOrderType("DESC");
                  },
                  {"SELECT ID, NAZWA", "FROM TOWARY T", "ORDER BY NAZWA DESC, KOD DESC"}},
        PartsCase{"DistinctGroupPlanAndOrder",
                  [](TkvQuery& q) {
                      // DISTINCT goes into the SELECT row, and GROUP BY, PLAN and ORDER BY each
                      // get a row of their own after WHERE; "ORDER BY ID " keeps the trailing
                      // space because no type is set.
                      q.SetSqlDistinct(true);
                      q.SetSqlWhereFilter("ID > 0");
                      q.SetSqlGroupBy("ID, NAZWA");
                      q.SetSqlPlan("(T NATURAL)");
                      q.SetSqlOrderBy("ID");
                  },
                  {"SELECT DISTINCT ID, NAZWA", "FROM TOWARY T", "WHERE", "(ID > 0)", "GROUP BY ID, NAZWA",
                   "PLAN (T NATURAL)", "ORDER BY ID "}},
        PartsCase{"SqlSetKeepsTheOtherWhereParts",
                  [](TkvQuery& q) {
                      q.SetSqlWhereSearch("S");
                      // As the expected rows show, the arguments go to select, from, WhereProg,
                      // WhereUser, WhereFilter, order by and order type; the Search part set
                      // beforehand survives between F and U.
                      q.SqlSet("X", "Y", "P", "U", "F", "X", "ASC", "", "");
                  },
                  {"SELECT X", "FROM Y", "WHERE", "(P)", " and (F)", " and (S)", " and (U)", "ORDER BY X ASC"}}),
    [](const auto& info) { return std::string(info.param.name); });

// SqlSet sets every part, so after clearing each one the test can tell a real clear from a part
// that was never set.
TEST(QueryParts, ClearAllEmptiesEveryPartWithoutRebuilding) {
    TkvQuery query;
    query.SqlSet("A", "B", "C", "D", "E", "F", "G", "H", "");
    query.SetSqlWhereProg2("P2");
    const std::vector<std::string> before = Lines(query);
    query.ClearAllSqlProperty();
    // Clearing the parts leaves the already composed SelectSQL as it was; only RebuildSelectSql
    // recomposes it.
    EXPECT_EQ(Lines(query), before);
    for (const std::string* part :
         {&query.SqlSelect(), &query.SqlFrom(), &query.SqlWhereProg(), &query.SqlWhereProg2(), &query.SqlWhereUser(),
          &query.SqlWhereFilter(), &query.SqlOrderType(), &query.SqlGroupBy(), &query.SqlPlan()})
        EXPECT_EQ(*part, "");
    EXPECT_EQ(query.SqlOrderBy(), "");
    query.RebuildSelectSql();
    // With every part empty, only the two keyword rows with their trailing spaces remain, and
    // there is no WHERE row.
    EXPECT_EQ(Lines(query), (std::vector<std::string>{"SELECT ", "FROM "}));
}

// The source sets parts that SqlSet doesn't reach (Prog2, Search, Distinct), so comparing the
// composed rows checks that all of them were copied.
TEST(QueryParts, SetAllSqlCopiesEveryPart) {
    TkvQuery source;
    source.SqlSet("A", "B", "C", "D", "E", "F", "DESC", "G", "");
    source.SetSqlWhereProg2("P2");
    source.SetSqlWhereSearch("S");
    source.SetSqlDistinct(true);
    TkvQuery copy;
    copy.SetAllSQL(source);
    EXPECT_EQ(Lines(copy), Lines(source));
}

// Matching works on the text as a substring: "NAZWA" is found inside "T.NAZWA", but a lower-case
// spelling is not.
TEST(QueryParts, IsFieldSortedLooksForTheTextCaseSensitively) {
    TkvQuery query;
    query.SetSqlOrderBy("T.NAZWA,KOD");
    EXPECT_TRUE(query.IsFieldSorted("NAZWA"));
    EXPECT_TRUE(query.IsFieldSorted("KOD"));
    EXPECT_FALSE(query.IsFieldSorted("nazwa"));
    EXPECT_FALSE(query.IsFieldSorted("CENA"));
}

// ---- one-line texts ------------------------------------------------------------------------

TEST(QueryText, TextSqlIsOneLine) {
    // The rows "SELECT ID", "FROM T", "WHERE" and "(ID = 1)" are joined with single spaces.
    TkvQuery query;
    query.SetSqlSelect("ID");
    query.SetSqlFrom("T");
    query.SetSqlWhereProg("ID = 1");
    EXPECT_EQ(query.TextSQL(), "SELECT ID FROM T WHERE (ID = 1)");
}

// Whole placeholders only, values as escaped literals; a quoted text is never touched.
TEST(QueryText, TextSqlPReplacesWholePlaceholdersWithLiterals) {
    // The quoted ':ID' must stay as it is, and :ID must not match the start of :ID_DOK.
    TkvQuery query;
    query.SetSqlSelect("ID, ':ID' AS TEKST");
    query.SetSqlFrom("DOK");
    query.SetSqlWhereProg("ID = :ID and ID_DOK = :ID_DOK");
    // The user part's row begins with " and ", so joining it with a space gives the double space
    // seen before "and".
    query.SetSqlWhereUser("NAZWA = :NAZWA or UWAGI IS :BRAK");
    query.SetParamValue("ID", 7);
    query.SetParamValue("ID_DOK", 42);
    query.SetParamValue("NAZWA", "O'Brien");
    // A null value is written as the bare word NULL, while numbers become quoted texts such as
    // '7'.
    query.SetParamValue("BRAK", platform::TVariant::Null());
    EXPECT_EQ(query.TextSQLP(),
              "SELECT ID, ':ID' AS TEKST FROM DOK WHERE (ID = '7' and ID_DOK = '42')  "
              "and (NAZWA = 'O''Brien' or UWAGI IS NULL)");
}

// Parameter values are kept by name across rebuilds, even while a placeholder is missing from the
// text.
TEST(QueryText, BoundValuesSurviveRebuilds) {
    TkvQuery query;
    query.SqlSet("ID", "T", "ID = :ID", "", "", "", "", "", "");
    query.SetParamValue("ID", 5);
    query.SetSqlWhereFilter("NAZWA = :NAZWA");
    query.SetParamValue("NAZWA", "x");
    query.SetSqlWhereProg("");
    query.SetSqlWhereProg("ID = :ID");  // gone from the text and back
    EXPECT_EQ(query.Params().ParamByName("ID").Value(), platform::TVariant(5));
    EXPECT_EQ(query.Params().ParamByName("NAZWA").Value(), platform::TVariant("x"));
}

// ---- literals and names --------------------------------------------------------------------

struct LiteralCase {
    // One LIKE case: the raw value, where its wildcards go, and the full expected literal
    // including the ESCAPE clause.
    const char* value;
    TLikeMatch match;
    const char* like;
};

TEST(QueryLiterals, QuotedAndLikeLiterals) {
    // Each single quote is doubled and the whole value is wrapped in quotes, so an empty value
    // gives ''.
    EXPECT_EQ(SqlQuoted("O'Brien'; --"), "'O''Brien''; --'");
    EXPECT_EQ(SqlQuoted(""), "''");
    // Backslash, % and _ are escaped with a backslash and quotes are doubled; Exact adds no
    // wildcard, Prefix appends %, Contains puts % on both sides.
    const LiteralCase cases[] = {
        {"ab", TLikeMatch::Exact, "'ab' ESCAPE '\\'"},
        {"a%b_c", TLikeMatch::Prefix, "'a\\%b\\_c%' ESCAPE '\\'"},
        {"x'\\", TLikeMatch::Contains, "'%x''\\\\%' ESCAPE '\\'"},
    };
    for (const LiteralCase& c : cases) EXPECT_EQ(SqlLikePattern(c.value, c.match), c.like) << c.value;
}

// Plain names may use letters, digits after the first character, _ and $; quoted names need a
// closing quote, with inner quotes doubled and at least one character between them.
TEST(QueryLiterals, IdentifierTexts) {
    for (const char* good : {"TOWARY", "towary_2", "A$", "\"Moja tabela\"", "\"a\"\"b\""})
        EXPECT_TRUE(IsSqlIdentifierText(good)) << good;
    // Rejected: empty, a leading digit, spaces, punctuation, an unpaired inner quote and empty
    // quotes.
    for (const char* bad : {"", "1A", "T; DROP TABLE X", "T--", "\"a\"b\"", "\"\"", "A B"})
        EXPECT_FALSE(IsSqlIdentifierText(bad)) << bad;
}

// Table, key and field names are checked before any text is built, and a bad one raises
// EAssertionFailed.
TEST(QueryStatements, NamesMustBeIdentifiers) {
    TkvQuery query;
    EXPECT_THROW(query.CreateUpdateSql("T; DROP TABLE T", "ID", "NAZWA"), platform::EAssertionFailed);
    EXPECT_THROW(query.CreateUpdateSql("T", "ID) or (1=1", "NAZWA"), platform::EAssertionFailed);
    EXPECT_THROW(query.CreateRefreshSql("T", "ID", "NAZWA, (SELECT 1)"), platform::EAssertionFailed);
    try {
        query.CreateUpdateSql("T", "ID", "NAZWA;X--");
        FAIL() << "accepted";
    } catch (const platform::EAssertionFailed& e) {
        // The message has to quote the offending text so the bad name can be found.
        EXPECT_NE(e.Message().find("X--"), std::string::npos) << e.Message();
    }
}

TEST(QueryStatements, ProgrammingErrorsWithoutKeyOrTable) {
    TkvQuery query;
    const auto message = [](const auto& call) {
        try {
            call();
        } catch (const platform::EAssertionFailed& e) {
            return e.Message();
        }
        return std::string("<none>");
    };
    // rfind(text, 0) == 0 is a prefix test: only the start of each message is fixed.
    EXPECT_EQ(message([&] { query.CreateUpdateSql(); }).rfind("Podaj idColumns", 0), 0u);
    EXPECT_EQ(message([&] { (void)query.IdValue(); }).rfind("Nie określiłeś IdColumns!", 0), 0u);
    query.SetIdColumns("ID");
    // IdColumns is set first so that the missing table, not the missing key, is reported.
    EXPECT_EQ(message([&] { query.CreateRefreshSql(); }).rfind("Podaj FPrimaryTableName", 0), 0u);
    query.SetTransaction(nullptr);
    EXPECT_EQ(message([&] { query.kvOpen("-a"); })
                  .rfind("Uwaga!! Błąd programisty! TkvQuery nie ma ustawionej transakcji, a jest wywołana metoda kvOpen!", 0),
              0u);
}

TEST(QueryStatements, GeneratedTextsBindEveryValue) {
    TkvQuery query;
    // Keys and fields are lists separated by semicolons; INSERT and SET use the fields, WHERE uses
    // the keys with OLD_ placeholders, and each row ends with CRLF.
    query.CreateUpdateSql("TOWARY", "ID;WERSJA", "ID;NAZWA");
    EXPECT_EQ(query.InsertSQL().Text(), "INSERT INTO TOWARY\r\n(ID, NAZWA)\r\nVALUES (:ID, :NAZWA)\r\n");
    EXPECT_EQ(query.UpdateSQL().Text(),
              "UPDATE TOWARY\r\nSET ID = :ID, NAZWA = :NAZWA\r\nWHERE (ID = :OLD_ID) and (WERSJA = :OLD_WERSJA)\r\n");
    EXPECT_EQ(query.DeleteSQL().Text(), "DELETE FROM TOWARY\r\nWHERE (ID = :OLD_ID) and (WERSJA = :OLD_WERSJA)\r\n");
    // The generator name is "GEN_" followed by the table name.
    EXPECT_EQ(query.UpdateOptions().GeneratorName, "GEN_TOWARY");
    query.CreateRefreshSql("TOWARY", "ID", "*");
    // The refresh text matches the key by its current value, :ID, not by an OLD_ placeholder.
    EXPECT_EQ(query.RefreshSQL().Text(), "SELECT * FROM TOWARY WHERE (ID = :ID)\r\n");
    ASSERT_NE(query.UpdateObject(), nullptr);
    // The update object must carry the same refresh text as the query itself.
    EXPECT_EQ(query.UpdateObject()->RefreshSQL().Text(), query.RefreshSQL().Text());
}

}  // namespace
}  // namespace kv
