// TFIBDatabase against the private test server: connecting with the suite's defaults, what
// the server reports, generators, creating and dropping databases, closing with open work.

#include <gtest/gtest.h>


#include <regex>

#include "db/access/FIBDatabase.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "tests/db/access/AccessTestSupport.h"

namespace kv {
namespace {

using test::DefaultServer;
using test::ScratchDatabase;

class FIBDatabaseTest : public test::DatabaseSuite {};

TEST_F(FIBDatabaseTest, ConnectReadsVersionAndInformation) {
    TFIBDatabase db;
    test::SetLogin(db, Database().Server(), Database().Path());
    std::array<int, 4> atConnect{};
    db.OnConnect = [&](TFIBDatabase& d) {
        atConnect = {d.ServerMajorVersion(), d.ServerMinorVersion(), d.ServerRelease(), d.ServerBuild()};
    };
    db.SetConnected(true);
    ASSERT_TRUE(db.Connected());
    // The numbers as the server's own text gives them ("LI-V3.0.11.33703 Firebird 3.0").
    const std::string serverText = test::ServerVersionText(Database().ConnectionString(), Database().Server().password);
    std::smatch numbers;
    ASSERT_TRUE(std::regex_search(serverText, numbers, std::regex(R"(V(\d+)\.(\d+)\.(\d+)\.(\d+))"))) << serverText;
    const std::array<int, 4> expected{std::stoi(numbers[1]), std::stoi(numbers[2]), std::stoi(numbers[3]),
                                      std::stoi(numbers[4])};
    EXPECT_EQ(atConnect, expected);
    EXPECT_EQ(db.ServerMajorVersion(), 3);
    const std::string version = db.Version();
    EXPECT_NE(version.find(serverText), std::string::npos);
    EXPECT_EQ(version.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(db.ODSMajorVersion(), 12);
    EXPECT_GE(db.ODSMinorVersion(), 0);
    EXPECT_EQ(db.SweepInterval(), 20000);
    EXPECT_EQ(db.ForcedWrites(), 1);
    EXPECT_TRUE(db.GeneratorList().Count() == 0);
    db.Close();
    EXPECT_FALSE(db.Connected());
    EXPECT_EQ(db.ODSMajorVersion(), -1);
    EXPECT_EQ(db.Version(), "");
    EXPECT_EQ(db.ServerMajorVersion(), 3);  // parsed once, kept
}

TEST_F(FIBDatabaseTest, WrongPasswordIsTheServersLoginError) {
    TFIBDatabase db;
    test::SetLogin(db, Database().Server(), Database().Path());
    db.DBParams().SetValue("password", "zle-haslo");
    try {
        db.Open();
        FAIL() << "connected with a wrong password";
    } catch (const EFIBInterBaseError& e) {
        EXPECT_EQ(e.IBErrorCode(), 335544472);
        EXPECT_FALSE(e.IBMessage().empty());
    }
    EXPECT_FALSE(db.Connected());
}

// A role removed from DBParams is not sent with the next connect.
TEST_F(FIBDatabaseTest, RoleRemovedFromDBParamsIsGoneAtTheNextConnect) {
    ScratchDatabase scratch(DefaultServer(), "role");
    scratch.Execute("CREATE ROLE KSIEGOWA");
    scratch.Execute("GRANT KSIEGOWA TO SYSDBA");
    TFIBDatabase db;
    test::SetLogin(db, scratch.Server(), scratch.Path());
    db.DBParams().Add("sql_role_name=KSIEGOWA");
    const auto currentRole = [&db] {
        TFIBTransaction tx;
        tx.SetMainDatabase(&db);
        TFIBQuery read;
        read.SetTransaction(&tx);
        read.SelectSQL().SetText("SELECT TRIM(CURRENT_ROLE) FROM RDB$DATABASE");
        read.Open();
        return read.Fields()[0]->AsString();
    };
    db.Open();
    EXPECT_EQ(currentRole(), "KSIEGOWA");
    db.Close();
    db.DBParams().Delete(db.DBParams().IndexOfName("sql_role_name"));
    db.Open();
    EXPECT_EQ(currentRole(), "NONE");
    db.Close();
}

TEST_F(FIBDatabaseTest, GeneratorListIsRefreshedOnEveryConnect) {
    ScratchDatabase scratch(DefaultServer(), "generators");
    auto db = test::Connect(scratch);
    EXPECT_EQ(db->GeneratorList().Count(), 0);
    scratch.Execute("CREATE GENERATOR GEN_KLIENCI");
    scratch.Execute("CREATE SEQUENCE \"GEN_ŻÓŁW\"");
    db->Close();
    db->Open();
    EXPECT_EQ(db->GeneratorList().Count(), 2);
    EXPECT_GE(db->GeneratorList().IndexOf("gen_klienci"), 0);
    EXPECT_GE(db->GeneratorList().IndexOf("GEN_ŻÓŁW"), 0);
    db->Close();
}

TEST_F(FIBDatabaseTest, CreateAndDropDatabase) {
    const ScratchDatabase reserved(DefaultServer(), "created", test::ScratchCreation::ByTheTest);
    const std::string& path = reserved.Path();
    TFIBDatabase db;
    db.SetDBName(DefaultServer().DatabaseString(path));
    db.DBParams().Add("USER 'SYSDBA'");
    db.DBParams().Add("PASSWORD '" + DefaultServer().password + "'");
    db.CreateDataBase();
    EXPECT_EQ(db.Params().Values("CreateDatabase"), "No");
    EXPECT_FALSE(db.Connected());
    EXPECT_EQ(test::AttachStatus(db.DBName(), DefaultServer().password), 0);

    db.Open();  // with the user and password the creation copied in
    TFIBTransaction t;
    t.SetMainDatabase(&db);
    t.ExecSQLImmediate("CREATE TABLE T (A INTEGER)");
    t.Commit();
    db.Close();

    db.DropDatabase();
    EXPECT_EQ(db.Params().Values("DropDatabase"), "No");
    EXPECT_NE(test::AttachStatus(db.DBName(), DefaultServer().password), 0);
}

TEST_F(FIBDatabaseTest, FailedCreateRestoresTheParameter) {
    TFIBDatabase db;
    db.SetDBName(DefaultServer().DatabaseString("/nonexistent-folder/x.fdb"));
    db.DBParams().Add("USER 'SYSDBA'");
    db.DBParams().Add("PASSWORD \"" + DefaultServer().password + "\"");
    EXPECT_THROW(db.CreateDataBase(), EFIBError);
    EXPECT_EQ(db.Params().Values("CreateDatabase"), "No");
    EXPECT_EQ(db.Params().Values("password"), DefaultServer().password);
    EXPECT_THROW(db.DropDatabase(), EFIBError);
    EXPECT_EQ(db.Params().Values("DropDatabase"), "No");
}

TEST_F(FIBDatabaseTest, ClosingEndsOpenTransactionsByTheirTimeoutAction) {
    Database().Execute("CREATE TABLE ZAMKNIECIE (A INTEGER)");
    auto db = test::Connect(Database());
    for (const auto action : {TACommit, TARollback}) {
        if (!db->Connected()) db->Open();
        TFIBTransaction t;
        t.SetMainDatabase(db.get());
        t.SetTimeoutAction(action);
        t.ExecSQLImmediate("INSERT INTO ZAMKNIECIE VALUES (" + std::to_string(static_cast<int>(action)) + ")");
        TFIBQuery q;
        q.SetTransaction(&t);
        q.SelectSQL().SetText("SELECT A FROM ZAMKNIECIE");
        q.Open();
        db->Close();
        EXPECT_FALSE(t.Active());
        EXPECT_FALSE(q.Active());
    }
    db->Open();
    TFIBTransaction t;
    t.SetMainDatabase(db.get());
    TFIBQuery q;
    q.SetTransaction(&t);
    q.SelectSQL().SetText("SELECT LIST(A) FROM ZAMKNIECIE");
    q.Open();
    EXPECT_EQ(q.Fields()[0]->AsString(), std::to_string(static_cast<int>(TACommit)));
}

TEST_F(FIBDatabaseTest, DefaultTransactionAndTransactionList) {
    TFIBDatabase db;
    auto* t = new TFIBTransaction();
    db.SetDefaultTransaction(t);
    EXPECT_EQ(t->MainDatabase(), &db);
    EXPECT_EQ(db.TransactionCount(), 1);
    EXPECT_EQ(db.Transactions(0), t);
    TFIBDatabase other;
    TFIBTransaction kept;
    kept.SetMainDatabase(&other);
    db.SetDefaultTransaction(&kept);  // already has a connection: it stays there
    EXPECT_EQ(kept.MainDatabase(), &other);
    db.SetDefaultTransaction(t);
    delete t;
    EXPECT_EQ(db.DefaultTransaction(), nullptr);
    EXPECT_EQ(db.TransactionCount(), 0);
    EXPECT_THROW(db.Transactions(0), platform::EListError);
}

}  // namespace
}  // namespace kv
