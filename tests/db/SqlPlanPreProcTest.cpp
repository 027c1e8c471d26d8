// The plan pre-processor on the private server: constraint names in plans become the names of
// their indexes (same name, another name, a name that needs quotes, a pair whose indexes carry
// each other's names), blanks around the index list go, a missing name becomes empty, an
// unclosed name ends at the text's end, and the rewritten plans are accepted by the server.
#include <gtest/gtest.h>

#include <string>

#include "db/SqlPlanPreProc.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "db/kvDatabase.h"
#include "tests/db/KvDatabaseFixture.h"

namespace kv {
namespace {

class SqlPlanPreProcTest : public test::KvDatabaseSuite {
protected:
    static void SetUpTestSuite() {
        KvDatabaseSuite::SetUpTestSuite();
        for (const char* ddl : {
                 "CREATE TABLE TA (ID INTEGER NOT NULL, CONSTRAINT PK_TA PRIMARY KEY (ID))",
                 "CREATE TABLE TB (ID INTEGER NOT NULL, A_ID INTEGER,"
                 " CONSTRAINT PK_TB PRIMARY KEY (ID) USING INDEX IX_TB_KLUCZ,"
                 " CONSTRAINT FK_TB_TA FOREIGN KEY (A_ID) REFERENCES TA (ID) USING INDEX \"ix tb\"\"ta\")",
                 "CREATE TABLE TP (ID INTEGER NOT NULL, CONSTRAINT PK_P PRIMARY KEY (ID) USING INDEX PK_Q)",
                 "CREATE TABLE TQ (ID INTEGER NOT NULL, CONSTRAINT PK_Q PRIMARY KEY (ID) USING INDEX PK_P)",
             })
            Database().Execute(ddl);
    }
    void SetUp() override {
        KvDatabaseSuite::SetUp();
        db_ = Open();
        transaction_.SetMainDatabase(db_.get());
        transaction_.StartTransaction();
    }
    void TearDown() override {
        if (transaction_.Active()) transaction_.Commit();
        db_.reset();
        KvDatabaseSuite::TearDown();
    }
    // Runs the statement with the plan on the server (it refuses a plan naming no real index).
    void Run(const std::string& sql) {
        TpFIBQuery q;
        q.SetDatabase(db_.get());
        q.SetTransaction(&transaction_);
        q.SelectSQL().SetText(sql);
        q.Open();
        q.Close();
    }
    std::unique_ptr<TkvDatabase> db_;
    TpFIBTransaction transaction_;
};

TEST_F(SqlPlanPreProcTest, PlansNameTheIndexesBehindTheConstraints) {
    TSqlPlanPreProc pre(&transaction_);
    EXPECT_FALSE(pre.GetActive());
    pre.Open();
    EXPECT_TRUE(pre.GetActive());
    struct Case {
        const char* plan;
        const char* expected;
    };
    const Case cases[] = {
        {"PLAN (TB INDEX ( PK_TB , FK_TB_TA ))", "PLAN (TB INDEX (IX_TB_KLUCZ,\"ix tb\"\"ta\"))"},
        {"PLAN ( TA NATURAL )", "PLAN (TA NATURAL)"},                    // blanks go without a name
        {"PLAN (TA INDEX (PK_TA))", "PLAN (TA INDEX (PK_TA))"},           // index of the same name
        {"PLAN JOIN (TP INDEX (PK_P), TQ INDEX (PK_Q))", "PLAN JOIN (TP INDEX (PK_Q),TQ INDEX (PK_P))"},
        {"PLAN (TA INDEX (PK_T))", "PLAN (TA INDEX ())"},                // PK_T is not PK_TA
        {"PLAN (TA INDEX (PK_NIE_MA,PK_TA))", "PLAN (TA INDEX (,PK_TA))"},
        {"PLAN (TB INDEX (PK_TB", "PLAN (TB INDEX (IX_TB_KLUCZ"},         // unclosed: ends at the end
        {"PLAN (TB INDEX (PK_TB   ", "PLAN (TB INDEX (IX_TB_KLUCZ"},
        {"(", "("},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(pre.ProcessPlan(c.plan), c.expected) << c.plan;
    // The server takes the rewritten plans.
    Run("SELECT * FROM TB " + pre.ProcessPlan("PLAN (TB INDEX ( PK_TB ))") + " ORDER BY ID");
    Run("SELECT * FROM TB WHERE A_ID = 1 " + pre.ProcessPlan("PLAN (TB INDEX (FK_TB_TA))"));
    Run("SELECT * FROM TP JOIN TQ ON TQ.ID = TP.ID " + pre.ProcessPlan("PLAN JOIN (TP NATURAL, TQ INDEX (PK_Q))"));
    Run("SELECT * FROM TP WHERE ID = 1 " + pre.ProcessPlan("PLAN (TP INDEX (PK_P))"));
    pre.Close();
    EXPECT_FALSE(pre.GetActive());
}

TEST_F(SqlPlanPreProcTest, SingleConstraintNames) {
    TSqlPlanPreProc pre(&transaction_);
    pre.Open();
    EXPECT_EQ(pre.ConstraintToKey("PK_TB"), "IX_TB_KLUCZ");
    EXPECT_EQ(pre.ConstraintToKey("PK_TA"), "PK_TA");
    EXPECT_EQ(pre.ConstraintToKey("PK_P"), "PK_Q");
    EXPECT_EQ(pre.ConstraintToKey("FK_TB_TA"), "\"ix tb\"\"ta\"");
    EXPECT_EQ(pre.ConstraintToKey("PK_BRAK"), "");
    EXPECT_EQ(pre.ConstraintToKey("IX_COKOLWIEK"), "IX_COKOLWIEK");
}

TEST_F(SqlPlanPreProcTest, CreationNeedsATransaction) {
    try {
        TSqlPlanPreProc pre(nullptr);
        FAIL() << "created without a transaction";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Transaction not assigned."), std::string::npos) << e.what();
    }
}

TEST_F(SqlPlanPreProcTest, TheConnectionRewritesItsPlansAndReloadsTheMap) {
    db_->SetDefaultTransaction(&transaction_);
    EXPECT_EQ(db_->PreProcPlan("PLAN (TB INDEX (PK_TB))"), "PLAN (TB INDEX (IX_TB_KLUCZ))");
    Database().Execute("CREATE TABLE TN (ID INTEGER NOT NULL, CONSTRAINT PK_TN PRIMARY KEY (ID) USING INDEX IX_TN)");
    EXPECT_EQ(db_->PreProcPlan("PLAN (TN INDEX (PK_TN))"), "PLAN (TN INDEX ())");  // the map is kept
    transaction_.Commit();
    transaction_.StartTransaction();
    db_->RefreshPreProcInfo();
    EXPECT_EQ(db_->PreProcPlan("PLAN (TN INDEX (PK_TN))"), "PLAN (TN INDEX (IX_TN))");
    db_->SetDefaultTransaction(nullptr);
}

}  // namespace
}  // namespace kv
