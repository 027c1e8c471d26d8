// Posting binds what the row holds, not what a field class chooses to show: a field that
// masks its value in every getter still sends the real value to the server.

#include <gtest/gtest.h>

#include "db/access/FIBDatabase.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "platform/dataset/Fields.h"
#include "tests/db/access/AccessTestSupport.h"

namespace kv {
namespace {

using platform::TVariant;

// Shows "#####" through its text and variant getters, as the suite's personal-data fields do.
class MaskedField : public platform::TStringField {
public:
    using TStringField::TStringField;
    std::string AsString() const override { return "#####"; }
    TVariant AsVariant() const override { return TVariant("#####"); }
};

class FIBQueryPostValueTest : public test::DatabaseSuite {
protected:
    static void SetUpTestSuite() {
        DatabaseSuite::SetUpTestSuite();
        Database().Execute("CREATE TABLE SEKRET (ID INTEGER NOT NULL PRIMARY KEY, PESEL VARCHAR(20))");
    }
    void SetUp() override {
        Database().Execute("DELETE FROM SEKRET");
        Database().Execute("INSERT INTO SEKRET VALUES (1, '44051401359')");
        db = test::Connect(Database());
        t.SetMainDatabase(db.get());
        q.SetTransaction(&t);
        q.SelectSQL().SetText("SELECT ID, PESEL FROM SEKRET ORDER BY ID");
        q.InsertSQL().SetText("INSERT INTO SEKRET (ID, PESEL) VALUES (:ID, :PESEL)");
        q.UpdateSQL().SetText("UPDATE SEKRET SET PESEL = :PESEL WHERE ID = :OLD_ID");
        auto* id = new platform::TIntegerField(&q);
        id->SetFieldName("ID");
        id->SetDataSet(&q);
        auto* pesel = new MaskedField(&q);
        pesel->SetFieldName("PESEL");
        pesel->SetSize(20);
        pesel->SetDataSet(&q);
    }
    void TearDown() override {
        q.Close();
        if (t.Active()) t.Rollback();
        db->Close();
    }

    static std::string ServerValue(int id) {
        auto other = test::Connect(Database());
        TFIBTransaction tx;
        tx.SetMainDatabase(other.get());
        TFIBQuery read;
        read.SetTransaction(&tx);
        read.SelectSQL().SetText("SELECT PESEL FROM SEKRET WHERE ID = " + std::to_string(id));
        read.Open();
        const std::string value = read.Eof() ? "(none)" : read.FBN("PESEL").AsString();
        read.Close();
        tx.Rollback();
        return value;
    }

    std::unique_ptr<TFIBDatabase> db;
    TFIBTransaction t;
    TFIBQuery q;
};

TEST_F(FIBQueryPostValueTest, EditAndInsertSendTheStoredValueOfAMaskingField) {
    ASSERT_TRUE(q.Open());
    q.Edit();
    q.FBN("PESEL").SetAsString("02070803628");
    q.Post();
    q.Append();
    q.FBN("ID").SetAsInteger(2);
    q.FBN("PESEL").SetAsString("90090515836");
    q.Post();
    t.Commit();
    EXPECT_EQ(ServerValue(1), "02070803628");
    EXPECT_EQ(ServerValue(2), "90090515836");
}

}  // namespace
}  // namespace kv
