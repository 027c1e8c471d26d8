// The schema questions and maintenance of the connection on real objects of the private
// server: names that need quotes, names that are SQL fragments, triggers switched off and on,
// an index activated, temporary objects dropped by prefix, statistics, deactivated indexes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/GlobalInterface.h"

#include "db/RaportTarget.h"
#include "db/access/FIBQuery.h"
#include "db/kvDatabase.h"
#include "db/kvTransaction.h"
#include "tests/db/KvDatabaseFixture.h"

namespace kv {
namespace {

// Records each call to the report target as one string, in call order. Clear becomes "<clear>",
// and a line given with a separator gets a "---|" prefix. A test can then compare the whole report
// in one check, for example {"<clear>", "---|R_A - IX_RA"}.
class RecordingRaport : public IRaportTarget {
public:
    void Clear() override { lines.push_back("<clear>"); }
    void AddPozycja(const std::string& text, bool withSeparator) override {
        lines.push_back((withSeparator ? "---|" : "") + text);
    }
    // Nothing here empties the list; the deactivated-index test clears it itself before its second
    // run.
    std::vector<std::string> lines;
};

// The schema objects are created once for all tests of this fixture, and each test gets a fresh
// connection in db_. Tests that change a shared object put it back before they end: trigger state,
// the BLOKADA row and index activity. Another test of the suite may depend on that state.
class KvDatabaseSchemaTest : public test::KvDatabaseSuite {
protected:
    // The base suite's setup runs first, then the shared objects are created through Database()
    // once per suite.
    static void SetUpTestSuite() {
        KvDatabaseSuite::SetUpTestSuite();
        // Each kind of object probed by ExistenceTests is here. "mała", "t ""cudzy" and "ix zamów"
        // exist only under quoted names. BLOKADA holds the row ID = 1 that the "row" case expects.
        // PELNA is the computed column, and ZAMOW carries a plain index and a quoted one.
        for (const char* ddl : {
                 "CREATE TABLE KONTRAH (ID INTEGER NOT NULL, NAZWA VARCHAR(20), PELNA COMPUTED BY (NAZWA || '!'),"
                 " CONSTRAINT PK_KONTRAH PRIMARY KEY (ID))",
                 "CREATE TABLE \"mała\" (ID INTEGER)",
                 "CREATE VIEW V_KONTRAH AS SELECT ID FROM KONTRAH",
                 "CREATE DOMAIN D_KWOTA NUMERIC(15,2)",
                 "CREATE GENERATOR GEN_KONTRAH",
                 "CREATE EXCEPTION E_BLAD 'błąd'",
                 "CREATE TRIGGER T_KONTRAH FOR KONTRAH BEFORE INSERT AS BEGIN NEW.NAZWA = 'T'; END",
                 "CREATE TRIGGER \"t \"\"cudzy\" FOR KONTRAH BEFORE UPDATE AS BEGIN END",
                 "CREATE PROCEDURE P_X AS BEGIN END",
                 "CREATE TABLE BLOKADA (ID INTEGER)",
                 "INSERT INTO BLOKADA VALUES (1)",
                 "CREATE TABLE ZAMOW (ID INTEGER NOT NULL, K INTEGER, CONSTRAINT PK_ZAMOW PRIMARY KEY (ID))",
                 "CREATE INDEX IX_ZAMOW_K ON ZAMOW (K)",
                 "CREATE INDEX \"ix zamów\" ON ZAMOW (ID, K)",
             })
            Database().Execute(ddl);
    }
    void SetUp() override {
        KvDatabaseSuite::SetUp();
        // Each test opens its own connection, so a test that breaks its connection leaves the
        // others untouched.
        db_ = Open();
    }
    void TearDown() override {
        // The test's connection is released before the base teardown runs.
        db_.reset();
        KvDatabaseSuite::TearDown();
    }
    std::unique_ptr<TkvDatabase> db_;
};

// Lookups are case-insensitive for unquoted names: "kontrah" finds KONTRAH. An exact-case quoted
// name such as "mała" is not found. A name that is an SQL fragment matches nothing instead of
// every row. ExtFunctionExists compares case-sensitively, so "rdb$get_context" is false.
// ConstraintExists also takes "NAME table", which limits the match to that table.
TEST_F(KvDatabaseSchemaTest, ExistenceTests) {
    struct Case {
        const char* what;
        std::function<bool(TkvDatabase&)> test;
        bool expected;
    };
    const Case cases[] = {
        {"table, lower case", [](TkvDatabase& d) { return d.TableExists("kontrah"); }, true},
        {"view with columns", [](TkvDatabase& d) { return d.TableExists("V_KONTRAH"); }, true},
        {"SQL fragment", [](TkvDatabase& d) { return d.TableExists("X' OR '1'='1"); }, false},
        {"quoted lower-case table", [](TkvDatabase& d) { return d.TableExists("mała"); }, false},
        {"relation", [](TkvDatabase& d) { return d.RelactionExists("v_kontrah"); }, true},
        {"relation fragment", [](TkvDatabase& d) { return d.RelactionExists("' OR ''='"); }, false},
        {"domain", [](TkvDatabase& d) { return d.DomainExists("d_kwota"); }, true},
        {"domain missing", [](TkvDatabase& d) { return d.DomainExists("D_KWOTA2"); }, false},
        {"trigger", [](TkvDatabase& d) { return d.TriggerExists("t_kontrah"); }, true},
        {"trigger with quotes", [](TkvDatabase& d) { return d.TriggerExists("t \"cudzy"); }, false},
        {"index", [](TkvDatabase& d) { return d.IndexExists("ix_zamow_k"); }, true},
        {"procedure", [](TkvDatabase& d) { return d.ProcedureExists("p_x"); }, true},
        {"generator", [](TkvDatabase& d) { return d.GeneratorExists("gen_kontrah"); }, true},
        {"exception", [](TkvDatabase& d) { return d.ExceptionExists("e_blad"); }, true},
        {"function, case-sensitive", [](TkvDatabase& d) { return d.ExtFunctionExists("rdb$get_context"); }, false},
        {"constraint", [](TkvDatabase& d) { return d.ConstraintExists("pk_kontrah"); }, true},
        {"constraint of its table", [](TkvDatabase& d) { return d.ConstraintExists("PK_KONTRAH kontrah"); }, true},
        {"constraint of another table", [](TkvDatabase& d) { return d.ConstraintExists("PK_KONTRAH ZAMOW"); }, false},
        {"field", [](TkvDatabase& d) { return d.FieldExists("kontrah", "nazwa"); }, true},
        {"computed field", [](TkvDatabase& d) { return d.FieldComputedExists("KONTRAH", "PELNA"); }, true},
        {"plain field is not computed", [](TkvDatabase& d) { return d.FieldComputedExists("KONTRAH", "NAZWA"); }, false},
        {"row", [](TkvDatabase& d) { return d.RowExists("blokada", "ID = 1"); }, true},
        {"no row", [](TkvDatabase& d) { return d.RowExists("BLOKADA", "ID = 2"); }, false},
    };
    // Each failure carries its case's `what`, so a failing row of the table can be identified.
    for (const Case& c : cases) EXPECT_EQ(c.test(*db_), c.expected) << c.what;
    // The table argument must be a plain name: one carrying a WHERE and a comment is refused with
    // platform::Exception. The second argument is used as a condition, as "ID = 1" shows.
    EXPECT_THROW(db_->RowExists("BLOKADA WHERE 1=1 --", "ID = 1"), platform::Exception);
    // The suite's database is expected to have been created with WIN1250 as its default character
    // set.
    EXPECT_EQ(db_->GetDefaultCharset(), "WIN1250");
}

TEST_F(KvDatabaseSchemaTest, TriggersOfATableOffAndOn) {
    // The rest of the test is stopped when the on-disk structure is older than major version 12.
    ASSERT_GE(db_->ODSMajorVersion(), 12);
    EXPECT_TRUE(db_->TriggerActive("T_KONTRAH"));
    // All triggers of the table are switched at once. The table name is matched without regard to
    // case, as "kontrah" here and "KONTRAH" below show.
    EXPECT_TRUE(db_->StartStopTriggers("kontrah", false));
    EXPECT_TRUE(db_->TriggerInactive("t_kontrah"));
    EXPECT_FALSE(db_->TriggerActive("T_KONTRAH"));
    EXPECT_TRUE(db_->StartStopTriggers("KONTRAH", true));
    EXPECT_TRUE(db_->TriggerActive("T_KONTRAH"));
    // A missing trigger reads as active.
    EXPECT_TRUE(db_->TriggerActive("T_BRAK"));
    // TriggerActive and TriggerInactive are not plain opposites: for a missing trigger the first
    // says true and the second says false.
    EXPECT_FALSE(db_->TriggerInactive("T_BRAK"));
    // Names are parameters: a fragment finds nothing and changes nothing.
    EXPECT_TRUE(db_->StartStopTriggers("X' OR '1'='1", false));
    EXPECT_TRUE(db_->TriggerActive("T_KONTRAH"));
}

TEST_F(KvDatabaseSchemaTest, AktywujIndex) {
    // The index is made inactive through the suite's own connection, so the test's connection sees
    // a server-side change.
    Database().Execute("ALTER INDEX IX_ZAMOW_K INACTIVE");
    TkvTransaction t;
    t.SetMainDatabase(db_.get());
    TpFIBQuery sql;
    sql.SetDatabase(db_.get());
    sql.SetTransaction(&t);
    EXPECT_TRUE(db_->JestDeaktywowanyIndex());
    // A missing index gives false.
    EXPECT_FALSE(db_->AktywujIndex("IX_BRAK", t, sql));
    // The lower-case name resolves to IX_ZAMOW_K. Afterwards the passed transaction is no longer
    // active, so the method ends it itself. The index stays active, which is the suite's starting
    // state.
    EXPECT_TRUE(db_->AktywujIndex("ix_zamow_k", t, sql));
    EXPECT_FALSE(t.Active());
    EXPECT_FALSE(db_->JestDeaktywowanyIndex());
    // A name that exists only with quotes cannot be a caller's name: refused before any DDL.
    EXPECT_FALSE(db_->AktywujIndex("ix zamów", t, sql));
}

TEST_F(KvDatabaseSchemaTest, DropTempObjectsByPrefix) {
    // Objects with the TMP_ prefix, plus TMPXB, which shares the letters but not the underscore.
    // The quoted table is stored as TMP_ b"c.
    for (const char* ddl : {"CREATE TABLE TMP_A (ID INTEGER)", "CREATE TABLE TMPXB (ID INTEGER)",
                            "CREATE TABLE \"TMP_ b\"\"c\" (ID INTEGER)", "CREATE VIEW TMP_V AS SELECT ID FROM TMP_A",
                            "CREATE PROCEDURE TMP_P AS BEGIN END"})
        Database().Execute(ddl);
    TkvTransaction t;
    t.SetMainDatabase(db_.get());
    // All drops run in this one transaction and become visible only after the commit below.
    t.StartTransaction();
    // An empty prefix is refused with platform::Exception. KONTRAH is later found still present.
    EXPECT_THROW(db_->DropTempTables("", &t), platform::Exception);
    // Views go first: TMP_V selects from TMP_A, and Firebird refuses to drop a table that a view
    // still uses.
    db_->DropTempViews("TMP_", &t);
    db_->DropTempProcs("TMP_", &t);
    db_->DropTempTables("TMP_", &t);
    t.Commit();
    EXPECT_FALSE(db_->RelactionExists("TMP_V"));
    EXPECT_FALSE(db_->ProcedureExists("TMP_P"));
    EXPECT_FALSE(db_->TableExists("TMP_A"));
    // The quoted table is checked in RDB$RELATIONS under its stored name, because TableExists does
    // not find exact-case quoted names.
    EXPECT_FALSE(db_->QueryHasRows("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TMP_ b\"c'"));
    // TMPXB survives, so the underscore in the prefix is matched literally.
    EXPECT_TRUE(db_->TableExists("TMPXB"));  // "_" is not a wildcard
    EXPECT_TRUE(db_->TableExists("KONTRAH"));
    // TMPXB is removed so that the suite's database is as it was.
    Database().Execute("DROP TABLE TMPXB");
}

TEST_F(KvDatabaseSchemaTest, ExecSqlAndDeleteBlokady) {
    // ExecSql returns true after a statement succeeds.
    EXPECT_TRUE(db_->ExecSql("INSERT INTO BLOKADA VALUES (7)"));
    EXPECT_TRUE(db_->RowExists("BLOKADA", "ID = 7"));
    // A failing statement throws rather than returning false.
    EXPECT_ANY_THROW(db_->ExecSql("INSERT INTO BRAK VALUES (1)"));
    db_->DeleteBlokady();
    // DeleteBlokady leaves BLOKADA with no rows.
    EXPECT_FALSE(db_->QueryHasRows("SELECT * FROM BLOKADA"));
    // Row 1 is put back because the "row" existence case expects it, and test order is not fixed.
    Database().Execute("INSERT INTO BLOKADA VALUES (1)");
}

TEST_F(KvDatabaseSchemaTest, Statistics) {
    Database().Execute("CREATE TABLE STAT3 (A INTEGER, B INTEGER, C INTEGER)");
    Database().Execute("CREATE INDEX IX_S1 ON STAT3 (A)");
    Database().Execute("CREATE INDEX IX_S2 ON STAT3 (B)");
    Database().Execute("CREATE INDEX \"ix s3\" ON STAT3 (C)");
    Database().Execute("INSERT INTO STAT3 SELECT 1, 2, 3 FROM RDB$DATABASE");
    // SetStatisticsTable returns true for a table whose indexes include one with a quoted
    // lower-case name.
    EXPECT_TRUE(db_->SetStatisticsTable("STAT3"));

    // SetFirmaStatistics over every user index: this database has the indexes above and the
    // suite's; count them on the server.
    std::vector<int> percents;
    std::vector<std::string> texts;
    // One progress call (percent) and one text call ("n: index name") are expected per user index.
    // The suite's other indexes change the count, so only the shape is checked: the last percent
    // is 100, numbering starts at 1, and the two counts agree.
    db_->SetFirmaStatistics([&](TkvDatabase&, int p) { percents.push_back(p); },
                            [&](TkvDatabase&, const std::string& t) { texts.push_back(t); });
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(percents.back(), 100);
    EXPECT_EQ(texts.front().substr(0, 3), "1: ");
    EXPECT_EQ(percents.size(), texts.size());

}

TEST_F(KvDatabaseSchemaTest, SetFirmaStatisticsWithThreeIndexes) {
    // A database of its own with exactly three user indexes.
    test::ScratchDatabase own(Database().Server(), "stat3");
    own.Execute("CREATE TABLE T3 (A INTEGER, B INTEGER, C INTEGER)");
    own.Execute("CREATE INDEX IX_T3_A ON T3 (A)");
    own.Execute("CREATE INDEX IX_T3_B ON T3 (B)");
    own.Execute("CREATE INDEX \"ix t3 c\" ON T3 (C)");
    // The callback points DatabaseFileName at the scratch file's stem, so this connection opens
    // the three-index database and not the suite's.
    auto db = Open([&](TkvDatabase& d) { d.DatabaseFileName = std::filesystem::path(own.Path()).stem().string(); });
    std::vector<int> percents;
    std::vector<std::string> texts;
    db->SetFirmaStatistics([&](TkvDatabase&, int p) { percents.push_back(p); },
                           [&](TkvDatabase&, const std::string& t) { texts.push_back(t); });
    // The expected percents are k*100/3 with the remainder dropped, for k = 1, 2, 3: 33, 66 and
    // 100.
    EXPECT_EQ(percents, (std::vector<int>{33, 66, 100}));
    ASSERT_EQ(texts.size(), 3u);
    std::vector<std::string> names;
    // Texts are numbered from 1 in call order. What follows "n: " is the index name.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string number = std::to_string(i + 1) + ": ";
        ASSERT_EQ(texts[i].substr(0, number.size()), number);
        names.push_back(texts[i].substr(number.size()));
    }
    // Names are sorted because the order in which indexes are visited is not asserted.
    std::sort(names.begin(), names.end());
    // The quoted index is reported under its stored lower-case name with spaces.
    EXPECT_EQ(names, (std::vector<std::string>{"IX_T3_A", "IX_T3_B", "ix t3 c"}));
    // The connection is closed before the scratch database is destroyed at the end of the scope.
    db.reset();
}

class RecordingLogger : public TGlobalLogger {
public:
    // Each line is stored as "level text", so a test can check the level by prefix.
    void Log(const std::string& text, int level) override { lines.push_back(std::to_string(level) + " " + text); }
    std::vector<std::string> lines;
};

TEST_F(KvDatabaseSchemaTest, SetStatisticsLogsItsErrors) {
    TkvTransaction t;
    t.SetMainDatabase(db_.get());
    // SetStatistics works in the connection's default transaction, so one is set and started
    // first.
    db_->SetDefaultTransaction(&t);
    t.StartTransaction();
    RecordingLogger logger;
    TGlobalLogger* old = GlobalLogger();
    SetGlobalLogger(&logger);
    // A plain index name logs nothing.
    EXPECT_TRUE(db_->SetStatistics("PK_ZAMOW"));
    EXPECT_TRUE(logger.lines.empty());
    // A name with a space is refused and logged, yet the call still returns true.
    EXPECT_TRUE(db_->SetStatistics("ix zamów"));  // refused, logged, still true
    // The old logger is restored before any ASSERT can end the test. Otherwise the global logger
    // would be left pointing at this local object.
    SetGlobalLogger(old);
    ASSERT_EQ(logger.lines.size(), 1u);
    // The refusal is logged at level 200.
    EXPECT_EQ(logger.lines[0].substr(0, 4), "200 ");
    EXPECT_NE(logger.lines[0].find("Nieprawidłowa nazwa"), std::string::npos);
    t.Commit();
    // The default transaction is cleared, since t is destroyed at the end of the test.
    db_->SetDefaultTransaction(nullptr);
}

TEST_F(KvDatabaseSchemaTest, DeactivatedIndexReport) {
    Database().Execute("CREATE TABLE R_A (X INTEGER)");
    Database().Execute("CREATE TABLE R_B (X INTEGER)");
    Database().Execute("CREATE INDEX IX_RA ON R_A (X)");
    Database().Execute("CREATE INDEX IX_RB ON R_B (X)");
    Database().Execute("ALTER INDEX IX_RA INACTIVE");
    Database().Execute("ALTER INDEX IX_RB INACTIVE");
    // Both indexes were deactivated through the suite connection, so the test's connection sees
    // them.
    EXPECT_TRUE(db_->JestDeaktywowanyIndex());
    RecordingRaport report;
    // The report gets a clear, then one separated "table - index" line per inactive index, R_A
    // before R_B.
    db_->LoadListaDeactiveIndexesToRaport(&report, nullptr);
    EXPECT_EQ(report.lines, (std::vector<std::string>{"<clear>", "---|R_A - IX_RA", "---|R_B - IX_RB"}));
    platform::TStringList list;
    list.Add("stare");
    // The list gets "table;index" lines. Its earlier content "stare" is removed, since exactly two
    // entries remain.
    db_->LoadListaDeactiveIndexesToRaport(nullptr, &list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0], "R_A;IX_RA");
    EXPECT_EQ(list[1], "R_B;IX_RB");

    // With the suite's procedure, which the report orders by AINDEXTABLE.
    Database().Execute(
        "CREATE PROCEDURE GET_NIEAKTYWNEINDEKSY RETURNS (AINDEX CHAR(63), AINDEXTABLE CHAR(63)) AS BEGIN"
        " FOR SELECT RDB$INDEX_NAME, RDB$RELATION_NAME FROM RDB$INDICES WHERE RDB$INDEX_INACTIVE = 1"
        " AND RDB$RELATION_NAME <> 'R_B' INTO :AINDEX, :AINDEXTABLE DO SUSPEND; END");
    // Recorded lines are emptied, so only the second run's output is compared.
    report.lines.clear();
    // With GET_NIEAKTYWNEINDEKSY present, its rows drive the report. The procedure leaves out R_B,
    // so only R_A is listed.
    db_->LoadListaDeactiveIndexesToRaport(&report, nullptr);
    EXPECT_EQ(report.lines, (std::vector<std::string>{"<clear>", "---|R_A - IX_RA"}));
    // The procedure goes and both indexes come back, and the check after confirms that nothing is
    // left deactivated.
    Database().Execute("DROP PROCEDURE GET_NIEAKTYWNEINDEKSY");
    Database().Execute("ALTER INDEX IX_RA ACTIVE");
    Database().Execute("ALTER INDEX IX_RB ACTIVE");
    EXPECT_FALSE(db_->JestDeaktywowanyIndex());
}

}  // namespace
}  // namespace kv
