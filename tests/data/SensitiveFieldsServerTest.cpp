// Personal data (rwDaneWrazliwe) against the private server: every getter of every field class
// gives "#####", the mask written back changes nothing, an error text quoting the values is
// masked, while posting stores the real values, which another attachment reads back.

#include <gtest/gtest.h>

#include <memory>

#include "data/FieldInfo.h"
#include "data/UtworzPole.h"
#include "db/access/FIBDatabase.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "db/access/FieldExtensions.h"
#include "tests/data/DataTestSupport.h"
#include "tests/db/access/AccessTestSupport.h"

namespace kv {
namespace {

// One row of expectations per masked column. kColumns, the SELECT in SetUp and the SELECT in
// ServerRow all list S to M in the same order, and fields[i] is paired with kColumns[i], so a new
// column must be added in the same place in all of them.
struct Column {
    const char* name;
    platform::TFieldType type;
    int size;
    const char* stored;  // the row's value as the other attachment prints it
    const char* edited;  // the value set during the test (as typed into the field)
    const char* posted;  // how the server gives the edited value back
};

// The stored values must agree with the INSERT in SetUp as the other attachment prints them. For
// example, 1234.5 inserted into F reads back as "1234,5", and the timestamp '1987-06-05 04:03:02'
// reads back as "05-06-1987 04:03:02". The size is 30 for the text columns, 1 for the memo and 0
// for the rest.
const Column kColumns[] = {
    {"S", platform::ftString, 30, "44051401359", "02070803628", "02070803628"},
    {"W", platform::ftWideString, 30, "Żaneta Kłos", "Józef Łęcki", "Józef Łęcki"},
    {"SI", platform::ftSmallint, 0, "4321", "1234", "1234"},
    {"I", platform::ftInteger, 0, "987654", "456789", "456789"},
    {"B", platform::ftLargeint, 0, "5000000001", "7000000003", "7000000003"},
    {"F", platform::ftFloat, 0, "1234,5", "2345,75", "2345,75"},
    {"C", platform::ftCurrency, 0, "98765,43", "56789,12", "56789,12"},
    {"N", platform::ftBCD, 0, "12,3456", "65,4321", "65,4321"},
    {"D", platform::ftDateTime, 0, "05-06-1987 04:03:02", "07-08-1999 10:11:12", "07-08-1999 10:11:12"},
    {"M", platform::ftMemo, 1, "Tajna notatka", "Inna notatka", "Inna notatka"},
};

class SensitiveFieldsServerTest : public test::DatabaseSuite {
protected:
    // The table is created once for the suite, with one SQL type per field type in kColumns:
    // VARCHAR for S and W, DOUBLE PRECISION for F, NUMERIC(15,2) for the currency column,
    // NUMERIC(15,4) for the BCD column, TIMESTAMP for D and a text BLOB for M.
    static void SetUpTestSuite() {
        DatabaseSuite::SetUpTestSuite();
        Database().Execute(
            "CREATE TABLE OSOBA (ID INTEGER NOT NULL PRIMARY KEY, S VARCHAR(30), W VARCHAR(30), SI SMALLINT,"
            " I INTEGER, B BIGINT, F DOUBLE PRECISION, C NUMERIC(15,2), N NUMERIC(15,4), D TIMESTAMP,"
            " M BLOB SUB_TYPE TEXT)");
    }
    // Each test starts from the single row with ID 1 and the stored values, on an attachment of
    // its own. The fields are made by UtworzPole before the query opens, so the query uses them
    // with their display kind.
    void SetUp() override {
        // The row is deleted first because the INSERT below reuses primary key 1; a row left by an
        // earlier test would make it fail.
        Database().Execute("DELETE FROM OSOBA");
        Database().Execute(
            "INSERT INTO OSOBA VALUES (1, '44051401359', 'Żaneta Kłos', 4321, 987654, 5000000001, 1234.5,"
            " 98765.43, 12.3456, '1987-06-05 04:03:02', 'Tajna notatka')");
        db = test::Connect(Database());
        t.SetMainDatabase(db.get());
        q.SetTransaction(&t);
        q.SelectSQL().SetText("SELECT ID, S, W, SI, I, B, F, C, N, D, M FROM OSOBA");
        q.UpdateSQL().SetText(
            "UPDATE OSOBA SET S=:S, W=:W, SI=:SI, I=:I, B=:B, F=:F, C=:C, N=:N, D=:D, M=:M WHERE ID=:OLD_ID");
        // ID is made first to match the SELECT, as an ordinary rwInne field, and it is not pushed
        // into fields, so ExpectMasked never checks it. The other fields follow in kColumns order.
        UtworzPole(q, test::Def("ID", platform::ftInteger, rwInne), "O");
        for (const Column& c : kColumns)
            fields.push_back(UtworzPole(q, test::Def(c.name, c.type, rwDaneWrazliwe, c.size), "O"));
    }
    // The query is closed before the rollback. The rollback runs only while the transaction is
    // still active, because the tests commit it themselves.
    void TearDown() override {
        q.Close();
        if (t.Active()) t.Rollback();
        db->Close();
    }

    // Reads through a fresh attachment and transaction, so it sees only what has been committed.
    // Each value is followed by "|", which gives a string such as "44051401359|…|Tajna notatka|"
    // that can be compared whole with Joined.
    static std::string ServerRow() {
        auto other = test::Connect(Database());
        TFIBTransaction tx;
        tx.SetMainDatabase(other.get());
        TFIBQuery read;
        read.SetTransaction(&tx);
        read.SelectSQL().SetText("SELECT S, W, SI, I, B, F, C, N, D, M FROM OSOBA WHERE ID = 1");
        read.Open();
        std::string row;
        for (const platform::TField* f : read.Fields()) row += f->AsString() + "|";
        read.Close();
        tx.Rollback();
        return row;
    }
    // Builds the same "|"-terminated form from one member of every Column through a pointer to
    // member. For example, Joined(&Column::stored) is the row as SetUp left it.
    static std::string Joined(const char* Column::*member) {
        std::string row;
        for (const Column& c : kColumns) row += std::string(c.*member) + "|";
        return row;
    }

    // Every text or variant a person, a grid, a print-out or a log could be given.
    static void ExpectMasked(const platform::TField& f, bool editing) {
        // Every failure reported below is tagged with the field's name.
        SCOPED_TRACE(f.FieldName());
        EXPECT_TRUE(PoleWrazliwe(f));
        EXPECT_EQ(f.AsString(), "#####");
        EXPECT_EQ(f.DisplayText(), "#####");
        EXPECT_EQ(f.Text(), "#####");
        EXPECT_EQ(platform::VarToStr(f.AsVariant()), "#####");
        EXPECT_EQ(platform::VarToStr(f.Value()), "#####");
        EXPECT_EQ(FIBAsString(f), "#####");
        // The old value is checked only in the edit state, where it is the value read from the
        // server.
        if (editing) EXPECT_EQ(platform::VarToStr(f.OldValue()), "#####");
        // A generic lambda, so each call reaches the grid, print and calculated getters of the
        // concrete class. A field that matches none of the casts below gets only the common checks
        // above.
        const auto grid = [&](const auto& suite) {
            EXPECT_EQ(suite.asGridString(), "#####");
            EXPECT_EQ(suite.asdruk(), "#####");
            EXPECT_EQ(suite.AsCalcString(), "#####");
        };
        if (auto* s = dynamic_cast<const TmySF*>(&f)) grid(*s);
        if (auto* s = dynamic_cast<const TmyWSF*>(&f)) grid(*s);
        if (auto* s = dynamic_cast<const TmySIF*>(&f)) grid(*s);
        if (auto* s = dynamic_cast<const TmyIF*>(&f)) grid(*s);
        if (auto* s = dynamic_cast<const TmyIF64*>(&f)) grid(*s);
        if (auto* s = dynamic_cast<const TmyFF*>(&f)) grid(*s);
        if (auto* s = dynamic_cast<const TmyCF*>(&f)) grid(*s);
        if (auto* s = dynamic_cast<const TmyBCDF*>(&f)) grid(*s);
        if (auto* s = dynamic_cast<const TmyDTF*>(&f)) grid(*s);
        if (auto* s = dynamic_cast<const TmyMF*>(&f)) grid(*s);
    }

    std::unique_ptr<TFIBDatabase> db;
    TFIBTransaction t;
    TFIBQuery q;
    std::vector<platform::TField*> fields;
};

TEST_F(SensitiveFieldsServerTest, SecretsAbsentFromEveryGetterWhileTheServerHoldsThem) {
    ASSERT_TRUE(q.Open());
    for (const platform::TField* f : fields) ExpectMasked(*f, false);

    q.Edit();
    // The mask is written first, before any real value.
    for (platform::TField* f : fields) f->SetAsString("#####");  // the mask written back: nothing changes
    // The real values are typed into the same fields, in kColumns order.
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->SetAsString(kColumns[i].edited);
    // Every getter still shows the mask, and the old value does too.
    for (const platform::TField* f : fields) ExpectMasked(*f, true);
    // An error text quoting the new or the old values, as a server message or a log line would.
    std::string error = "violation of PRIMARY or UNIQUE KEY on table \"OSOBA\"";
    // Every column contributes both its new and its old value, so masking must cover edited values
    // as well as the ones read from the server.
    for (const Column& c : kColumns) error += std::string(" value '") + c.edited + "' was '" + c.stored + "'";
    const std::string masked = UkryjDaneWrazliwe(q, error);
    // No value of either kind may remain anywhere in the text.
    for (const Column& c : kColumns) {
        EXPECT_EQ(masked.find(c.edited), std::string::npos) << c.edited;
        EXPECT_EQ(masked.find(c.stored), std::string::npos) << c.stored;
    }
    // The fixed wording survives, and the first column's pair is replaced in place.
    EXPECT_NE(masked.find("on table \"OSOBA\" value '#####' was '#####'"), std::string::npos) << masked;

    // Once committed, the row read by another attachment equals the edited values, so the fields
    // held the real values while every getter showed only the mask.
    q.Post();
    t.Commit();
    EXPECT_EQ(ServerRow(), Joined(&Column::posted));
}

// The mask is written back through the edit-text and variant setters as well. After the post, the
// server row still equals the stored values.
TEST_F(SensitiveFieldsServerTest, MaskWrittenBackLeavesTheServerValue) {
    ASSERT_TRUE(q.Open());
    q.Edit();
    for (platform::TField* f : fields) {
        f->SetEditText("#####");
        f->SetAsVariant(platform::TVariant("#####"));
    }
    q.Post();
    t.Commit();
    EXPECT_EQ(ServerRow(), Joined(&Column::stored));
}

}  // namespace
}  // namespace kv
