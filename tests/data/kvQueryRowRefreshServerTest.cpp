// The null-updatable browse query and change tracking against the private test server: rows
// added, read again and removed one by one in the client after another attachment changed
// them, the refresh statement, the 64-bit key, and the change description of an edit.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/UtworzPole.h"
#include "data/kvQuery.h"
#include "platform/core/Exceptions.h"
#include "tests/data/DataTestSupport.h"
#include "tests/data/MarkingServerFixture.h"

namespace kv {
namespace {

// The assertion text of a programming error, "" when the action raised none.
template <class Action>
std::string AssertionText(Action&& action) {
    // Only EAssertionFailed is caught; any other exception passes on to the test.
    try {
        action();
    } catch (const platform::EAssertionFailed& e) {
        return e.what();
    }
    // When nothing was raised, the EXPECT_NE checks that search this text fail.
    return {};
}

class RowRefreshTest : public test::KvQueryDatabaseTest {
protected:
    // Both tables are created once per suite; SetUp refills them before each test.
    static void SetUpTestSuite() {
        DatabaseSuite::SetUpTestSuite();
        Database().Execute("CREATE TABLE KLIENCI (ID INTEGER NOT NULL PRIMARY KEY, NAZWA VARCHAR(40), "
                           "AKTYWNY INTEGER, GODZ VARCHAR(10))");
        Database().Execute("CREATE TABLE DUZE (ID BIGINT NOT NULL PRIMARY KEY, NAZWA VARCHAR(40))");
    }
    // Each test starts from the same four KLIENCI rows and one DUZE row, whatever earlier tests
    // added, changed or removed.
    void SetUp() override {
        KvQueryDatabaseTest::SetUp();
        Database().Execute("DELETE FROM KLIENCI");
        Database().Execute("DELETE FROM DUZE");
        for (const char* row : {"(1, 'Adam', 1, '08:00')", "(2, 'Beata', 1, '09:15')", "(3, 'Cezary', 1, '10:30')",
                                "(4, 'Dorota', 1, '11:45')"})
            Database().Execute(std::string("INSERT INTO KLIENCI VALUES ") + row);
        Database().Execute("INSERT INTO DUZE VALUES (5000000000, 'pierwszy')");
    }

    // A browse list of KLIENCI K, prepared as null-updatable on ID.
    std::unique_ptr<TkvQuery> Klienci() {
        auto query = TkvQuery::Create();
        query->SetIdColumns("ID");
        query->SqlSet("K.ID, K.NAZWA", "KLIENCI K", "", "K.AKTYWNY = 1", "", "K.ID", "", "", "");
        // EXPECT_TRUE rather than ASSERT_TRUE, because gtest's ASSERT macros can only return from
        // a function returning void.
        EXPECT_TRUE(query->kvOpen("-a"));
        // Prepared after opening, with "K" as the alias the refresh statement uses, as in "K.ID =
        // :ID".
        query->PrepareNullUpdatableQuery("", "K");
        return query;
    }

    std::string Nazwa(TkvQuery& query) { return query.FieldByName("NAZWA").AsString(); }
};

// ---- the null-updatable query ---------------------------------------------------------------

TEST_F(RowRefreshTest, PreparingChecksTheQueryAndItsKey) {
    // An editable query is refused, because only a browse query may be prepared this way.
    auto edit = TkvQuery::CreateEditable(nullptr, transaction.get(), wuNo, wsNo, wrNo);
    EXPECT_NE(AssertionText([&] { edit->PrepareNullUpdatableQuery("ID", ""); })
                  .find("Tylko qtBrowse może mieć puste UpdateSql."),
              std::string::npos);
    auto two = TkvQuery::Create();
    // With two key columns no column is chosen by default, and a named column must exist. After
    // both refusals the query is still not null-updatable.
    two->SetIdColumns("ID;NAZWA");
    two->SqlSet("ID, NAZWA", "KLIENCI", "", "", "", "", "", "", "");
    ASSERT_TRUE(two->kvOpen("-a"));
    EXPECT_NE(AssertionText([&] { two->PrepareNullUpdatableQuery("", ""); }).find("Brak nazwy kolumny id"),
              std::string::npos);
    EXPECT_NE(AssertionText([&] { two->PrepareNullUpdatableQuery("NIE_MA", ""); }).find("Nie znaleziono kolumny id"),
              std::string::npos);
    EXPECT_FALSE(two->NullUpdatableQuery());
}

TEST_F(RowRefreshTest, ANewRowComesFromTheServer) {
    auto query = Klienci();
    ASSERT_TRUE(query->NullUpdatableQuery());
    // Another attachment inserts the row, so the open query does not hold it yet.
    Database().Execute("INSERT INTO KLIENCI VALUES (7, 'Nowak', 1, '12:00')");

    // Key 7 is not among the rows, so F3 reads it through the refresh statement and adds it: 4 + 1
    // = 5 rows, with the cursor on the new row.
    query->ReQueryNullUpdate(F3, 7, "");
    EXPECT_EQ(query->RecordCount(), 5);
    EXPECT_EQ(query->FieldByName("ID").AsInteger(), 7);
    EXPECT_EQ(Nazwa(*query), "Nowak") << "read by the refresh statement";
    EXPECT_TRUE(query->RowIsNullUpdatable());
    // The key test is joined with the query's own condition, so a row that the condition excludes
    // would not be read.
    EXPECT_EQ(query->RefreshSQL().Text(),
              "SELECT K.ID, K.NAZWA\r\nFROM KLIENCI K\r\nWHERE (K.ID = :ID)\r\nAND (K.AKTYWNY = 1)\r\n");
    // Nothing of it reaches the server.
    ASSERT_TRUE(query->Locate("ID", 1));
    // Only the added row belongs to the null-updatable set; row 1 does not, and no update waits
    // for the server.
    EXPECT_FALSE(query->RowIsNullUpdatable());
    EXPECT_FALSE(query->UpdatesPending());
}

TEST_F(RowRefreshTest, AListedKeyIsReadAgainNotAddedTwice) {
    auto query = Klienci();
    Database().Execute("UPDATE KLIENCI SET NAZWA = 'Beata Zmieniona' WHERE ID = 2");
    ASSERT_TRUE(query->Locate("ID", 4));

    // Key 2 is already listed, so its row is read again in place: the count stays at 4 and the
    // cursor moves from 4 to 2.
    query->ReQueryNullUpdate(F3, 2, "");
    EXPECT_EQ(query->RecordCount(), 4);
    EXPECT_EQ(query->FieldByName("ID").AsInteger(), 2);
    EXPECT_EQ(Nazwa(*query), "Beata Zmieniona");
    EXPECT_TRUE(query->RowIsNullUpdatable());
}

TEST_F(RowRefreshTest, RefreshingAndRemovingTheCurrentRow) {
    auto query = Klienci();
    Database().Execute("UPDATE KLIENCI SET NAZWA = 'Cezary II' WHERE ID = 3");
    ASSERT_TRUE(query->Locate("ID", 3));
    // F5 re-reads the current row. With "-m" the row is not added to the null-updatable set;
    // without the option it is.
    query->ReQueryNullUpdate(F5, 3, "-m");
    EXPECT_EQ(Nazwa(*query), "Cezary II");
    EXPECT_FALSE(query->RowIsNullUpdatable()) << "\"-m\" leaves the row set as it is";
    query->ReQueryNullUpdate(F5, 3, "");
    EXPECT_TRUE(query->RowIsNullUpdatable());

    ASSERT_TRUE(query->Locate("ID", 4));
    // F8 removes row 4 from the client only, leaving 4 - 1 = 3 rows while the server still has it.
    query->ReQueryNullUpdate(F8, 4, "");
    EXPECT_EQ(query->RecordCount(), 3);
    EXPECT_FALSE(query->Locate("ID", 4));
    EXPECT_EQ(test::SeenFromOutside(Database(), "SELECT COUNT(*) FROM KLIENCI WHERE ID = 4"), "1")
        << "removed in the client only";

    // Closing and re-querying forget the row set.
    ASSERT_TRUE(query->Locate("ID", 3));
    // A plain ReQuery forgets the null-updatable set, and closing and re-opening do the same.
    query->ReQuery(F5, 3, "-a");
    EXPECT_FALSE(query->RowIsNullUpdatable());
    query->ReQueryNullUpdate(F5, 3, "");
    ASSERT_TRUE(query->kvClose("-a"));
    ASSERT_TRUE(query->kvOpen("-a"));
    ASSERT_TRUE(query->Locate("ID", 3));
    EXPECT_FALSE(query->RowIsNullUpdatable());
}

// A 64-bit key of a TmyIF64 field is written into the statement as a number; a value that is
// not a whole number is refused before anything changes.
TEST_F(RowRefreshTest, ASixtyFourBitKeyMustBeAWholeNumber) {
    auto query = TkvQuery::Create();
    query->SetIdColumns("ID");
    // ID is defined as a large-integer field, which puts 64-bit keys on this query's path.
    UtworzPole(*query, test::Def("ID", platform::ftLargeint, rwInne), "D");
    UtworzPole(*query, test::Def("NAZWA", platform::ftString, rwInne, 40), "D");
    query->SqlSet("D.ID, D.NAZWA", "DUZE D", "", "", "", "D.ID", "", "", "");
    ASSERT_TRUE(query->kvOpen("-a"));
    query->PrepareNullUpdatableQuery("ID", "D");
    Database().Execute("INSERT INTO DUZE VALUES (9000000001, 'drugi')");

    // Each bad key raises EConvertError before the statement or the rows change: still one row and
    // no pending update.
    for (const platform::TVariant& bad :
         {platform::TVariant("9000000001.5"), platform::TVariant("9000000001 OR 1=1"), platform::TVariant(2.5)}) {
        EXPECT_THROW(query->ReQueryNullUpdate(F3, bad, ""), platform::EConvertError) << bad.AsString();
        EXPECT_EQ(query->RecordCount(), 1);
        EXPECT_FALSE(query->UpdatesPending());
    }
    // A whole-number text is accepted and written into the statement as a literal, not as a
    // parameter.
    query->ReQueryNullUpdate(F3, "9000000001", "");
    EXPECT_EQ(query->RefreshSQL().Text(), "SELECT D.ID, D.NAZWA\r\nFROM DUZE D\r\nWHERE (D.ID = 9000000001)\r\n");
    // The SetUp row plus the new one: 1 + 1 = 2 rows.
    EXPECT_EQ(query->RecordCount(), 2);
    EXPECT_EQ(query->FieldByName("ID").AsLargeInt(), 9000000001LL);
    EXPECT_EQ(Nazwa(*query), "drugi");
    EXPECT_TRUE(query->RowIsNullUpdatable());
}

// ---- change tracking ------------------------------------------------------------------------

TEST_F(RowRefreshTest, TheChangeDescriptionOfAnEdit) {
    auto query = TkvQuery::CreateEditableExt(nullptr, transaction.get(), "ID", "KLIENCI", wuNo, wsNo, wrNo);
    query->SqlSet("ID, NAZWA, GODZ", "KLIENCI", "", "", "", "ID", "", "", "");
    ASSERT_TRUE(query->kvOpen("-a"));
    query->CreateUpdateSql();
    query->FieldByName("NAZWA").SetDisplayLabel("Nazwa");
    query->FieldByName("GODZ").SetDisplayLabel("Godzina");
    // Zero identifying fields are refused with an assertion.
    EXPECT_NE(AssertionText([&] { query->SledzZmiany(1, {&query->FieldByName("NAZWA")}, 0, false, ""); })
                  .find("FIdentyfyFieldCount < 1 !!! - Trzeba określić pola do identyfikacji"),
              std::string::npos);
    // One identifying field is given. The expected texts always carry NAZWA, the first field
    // listed, while GODZ appears only when it changed.
    query->SledzZmianyExt(7, {&query->FieldByName("NAZWA"), &query->FieldByName("GODZ")}, 1, false, "ID = 3");
    EXPECT_EQ(query->IdZmian(), 7);
    EXPECT_EQ(query->WymuszoneId_Gdzie(), "ID = 3");
    // These two texts wrap the whole description, as the brackets in the results show.
    query->CiagPrzedCiagLastZmian = "[";
    query->CiagPoCiagLastZmian = "]";

    ASSERT_TRUE(query->Locate("ID", 3));
    ASSERT_TRUE(query->kvEdit("-a"));
    // CzyJestZmiana reports on the edit in progress, JestZmiana on the last post.
    EXPECT_FALSE(query->CzyJestZmiana());
    query->FieldByName("GODZ").SetAsString("12:45");
    EXPECT_TRUE(query->CzyJestZmiana());
    ASSERT_TRUE(query->kvPost("-a")) << query->LastErrorStr();
    EXPECT_TRUE(query->JestZmiana());
    // The stored 10:30 and the new 12:45 appear with dots. F5 gives old:new, F3 the new value, F8
    // the old value, and F2 nothing between the brackets.
    EXPECT_EQ(query->GetCiagLastZmian(F5, false), "[Nazwa:Cezary;  Godzina:10.30:12.45]");
    EXPECT_EQ(query->GetCiagLastZmian(F3, false), "[Nazwa:Cezary;  Godzina:12.45]");
    EXPECT_EQ(query->GetCiagLastZmian(F8, false), "[Nazwa:Cezary;  Godzina:10.30]");
    EXPECT_EQ(query->GetCiagLastZmian(F2, false), "[]");
    // The handler formats each value; here it puts the field name and "=" in front.
    query->OnFormatFldValue = [](platform::TField& f, const std::string& text) { return f.FieldName() + "=" + text; };
    EXPECT_EQ(query->GetCiagLastZmian(F5, false), "[Nazwa:NAZWA=Cezary;  Godzina:GODZ=10.30:GODZ=12.45]");
    query->OnFormatFldValue = nullptr;

    // An edit that changes nothing tracked counts as no change; a delete always does.
    ASSERT_TRUE(query->kvEdit("-a"));
    ASSERT_TRUE(query->kvPost("-a"));
    EXPECT_FALSE(query->JestZmiana());
    // With true only the identifying field is listed.
    EXPECT_EQ(query->GetCiagLastZmian(F5, true), "[Nazwa:Cezary]");
    ASSERT_TRUE(query->Locate("ID", 1));
    ASSERT_TRUE(query->kvDelete("-a"));
    EXPECT_TRUE(query->JestZmiana());
    // A delete lists the old values, and it counts as a change even though no field was edited.
    EXPECT_EQ(query->GetCiagLastZmian(F8, false), "[Nazwa:Adam;  Godzina:08.00]");
}

}  // namespace
}  // namespace kv
