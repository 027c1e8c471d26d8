// Real server errors through the suite's transaction and the access layer, explained in Polish:
// what the error window (a recording presenter, and once the console) shows, the slots and the
// log; lock conflicts between two attachments with the holder's description; and a connection
// whose server stops under it, in a child process on a private server of its own.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "db/BibIB.h"
#include "db/IbErrorWndConsole.h"
#include "db/access/FIBQuery.h"
#include "db/kvDatabase.h"
#include "db/kvTransaction.h"
#include "platform/core/ScopeGuard.h"
#include "tests/db/DbErrorSupport.h"
#include "tests/db/PrivateServer.h"
#include "tests/db/access/AccessTestSupport.h"

namespace kv {
namespace {

// Opens a new connection under the given component name, which the error details print after "Baza
// danych :". The caller owns and closes it.
std::unique_ptr<TkvDatabase> ConnectKv(const test::ScratchDatabase& scratch, const std::string& name) {
    auto db = std::make_unique<TkvDatabase>();
    db->SetName(name);
    test::SetLogin(*db, scratch.Server(), scratch.Path());
    db->Open();
    return db;
}

class DbErrorServerTest : public test::DatabaseSuite {
protected:
    // The schema is built once per suite. Some constraints and exceptions have catalogue entries
    // (PK_WYSTCECHYKONTRAH, MSCSKL_KOD, FK_PROJEKTPR_KARTPR, KANBAN_DELETE) and some fall back to
    // generic texts (PK_KONTRAH, FK_NAGL_KONTRAH, E_INNY, CHK_ILOSC). The seed rows are the ones
    // the failing statements collide with.
    static void SetUpTestSuite() {
        DatabaseSuite::SetUpTestSuite();
        for (const char* ddl : {
                 "CREATE TABLE KONTRAH (ID INTEGER NOT NULL, NAZWA VARCHAR(20) NOT NULL, ILOSC INTEGER,"
                 " CONSTRAINT PK_KONTRAH PRIMARY KEY (ID), CONSTRAINT CHK_ILOSC CHECK (ILOSC >= 0))",
                 "CREATE TABLE NAGL (ID INTEGER NOT NULL PRIMARY KEY, ID_KONTRAH INTEGER,"
                 " CONSTRAINT FK_NAGL_KONTRAH FOREIGN KEY (ID_KONTRAH) REFERENCES KONTRAH (ID))",
                 "CREATE TABLE KARTPR (ID INTEGER NOT NULL PRIMARY KEY)",
                 "CREATE TABLE PROJEKTPR (ID INTEGER NOT NULL PRIMARY KEY, ID_KARTPR INTEGER,"
                 " CONSTRAINT FK_PROJEKTPR_KARTPR FOREIGN KEY (ID_KARTPR) REFERENCES KARTPR (ID))",
                 "CREATE TABLE WYSTCECHYKONTRAH (ID_CECHA INTEGER NOT NULL, ID_KONTRAH INTEGER NOT NULL,"
                 " CONSTRAINT PK_WYSTCECHYKONTRAH PRIMARY KEY (ID_CECHA, ID_KONTRAH))",
                 "CREATE TABLE MSCSKL (ID INTEGER NOT NULL PRIMARY KEY, KOD VARCHAR(10))",
                 "CREATE UNIQUE INDEX MSCSKL_KOD ON MSCSKL (KOD)",
                 "CREATE EXCEPTION KANBAN_DELETE 'karta w produkcji'",
                 "CREATE EXCEPTION E_INNY 'coś poszło nie tak'",
                 "INSERT INTO KONTRAH VALUES (1, 'Alfa', 1)",
                 "INSERT INTO NAGL VALUES (1, 1)",
                 "INSERT INTO KARTPR VALUES (1)",
                 "INSERT INTO PROJEKTPR VALUES (1, 1)",
                 "INSERT INTO WYSTCECHYKONTRAH VALUES (1, 1)",
                 "INSERT INTO MSCSKL VALUES (1, 'A-01')",
                 // Refuses the commit of a transaction that asked for it.
                 "CREATE TRIGGER T_KANBAN ON TRANSACTION COMMIT AS BEGIN "
                 "IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'KANBAN') = '1') THEN EXCEPTION KANBAN_DELETE; END",
             })
            Database().Execute(ddl);
    }
    // Each test gets its own connection named "BazaFirmy" and a transaction bound to it.
    void SetUp() override {
        db = ConnectKv(Database(), "BazaFirmy");
        t = std::make_unique<TkvTransaction>();
        t->SetMainDatabase(db.get());
    }
    // The transaction is destroyed before its database is closed.
    void TearDown() override {
        t.reset();
        db->Close();
    }

    // Runs the statement in the suite's transaction; its failure goes to the error policy as a
    // query component hands it over ("-a": the test goes on).
    void Fail(const std::string& sql) {
        // A statement that succeeds is reported as a test failure. Only EFIBError goes to the
        // policy, and with "-a" the policy returns, so the rollback below always runs and the next
        // statement starts with no active transaction.
        try {
            t->kvBeginTrans();
            t->ExecSQLImmediate(sql);
            ADD_FAILURE() << "no error: " << sql;
        } catch (const EFIBError&) {
            std::string lastErrorStr;
            std::exception_ptr lastIbError;
            std::exception_ptr lastError;
            ObsluzBladOperacji(db.get(), "TkvQuery", std::current_exception(), {}, {}, lastErrorStr, lastIbError,
                               lastError, "-a", sql);
        }
        if (t->Active()) t->Rollback();
    }

    std::unique_ptr<TkvDatabase> db;
    std::unique_ptr<TkvTransaction> t;
    std::shared_ptr<test::RecordingPresenter> presenter = std::make_shared<test::RecordingPresenter>();
    test::PresenterScope scope{presenter};
};

struct ServerCase {
    const char* name;
    const char* sql;
    std::int32_t code;
    std::string text;
};

TEST_F(DbErrorServerTest, RealErrorsExplainedInPolish) {
    // A constraint outside the catalogue falls back to a generic text for its kind. The check
    // constraint's text carries the constraint and table names, and the not-null case prints "***"
    // as the value.
    const ServerCase cases[] = {
        {"primary key in the catalogue", "INSERT INTO WYSTCECHYKONTRAH VALUES (1, 1)", 335544665,
         "Zdefiniowano już wartość tej cechy dla tego kontrahenta."},
        {"primary key not in the catalogue", "INSERT INTO KONTRAH VALUES (1, 'Beta', 1)", 335544665,
         "Taka pozycja w tabeli już istnieje."},
        {"unique index MSCSKL_KOD", "INSERT INTO MSCSKL VALUES (2, 'A-01')", 335544349,
         "Na tym magazynie istnieje już miejsce składowania o takim kodzie."},
        {"foreign key in the catalogue", "DELETE FROM KARTPR WHERE ID = 1", 335544466,
         "Nie można usunąć kartoteki, ponieważ została użyta w definicji projektu."},
        {"foreign key not in the catalogue", "DELETE FROM KONTRAH WHERE ID = 1", 335544466,
         "Brak możliwości wykonania operacji. Ta pozycja tabeli ma powiązanie z innymi danymi."},
        {"check constraint", "UPDATE KONTRAH SET ILOSC = -5 WHERE ID = 1", 335544558,
         "Operacja naruszyła warunek CHK_ILOSC w widoku lub tabeli KONTRAH."},
        {"not null", "INSERT INTO KONTRAH (ID, NAZWA) VALUES (2, NULL)", 335544347,
         "Błąd walidacji w kolumnie \"KONTRAH\".\"NAZWA\", wartość \"***\""},
        {"user exception in the catalogue", "EXECUTE BLOCK AS BEGIN EXCEPTION KANBAN_DELETE; END", 335544517,
         "Wyjątek: \rNie można usunąć karty będącej w produkcji"},
        {"user exception not in the catalogue", "EXECUTE BLOCK AS BEGIN EXCEPTION E_INNY; END", 335544517,
         "Coś poszło nie tak."},
    };
    test::RecordingLogger logger;
    test::LoggerScope loggerScope(logger);
    for (const auto& c : cases) {
        presenter->shown.clear();
        logger.lines.clear();
        Fail(c.sql);
        ASSERT_EQ(presenter->shown.size(), 1u) << c.name;
        EXPECT_EQ(presenter->shown[0].label, c.text) << c.name;
        EXPECT_EQ(LastDbPolishMessage, c.text) << c.name;
        EXPECT_EQ(LastDbErrorCode, c.code) << c.name;
        // The window details begin with the error code line, followed by the SQL code, and later
        // name the component and the object class.
        EXPECT_TRUE(presenter->shown[0].details.starts_with("Kod wyjątku : " + std::to_string(c.code) +
                                                             "\r\nKod SQL : "))
            << c.name;
        EXPECT_NE(presenter->shown[0].details.find("Baza danych :BazaFirmy\r\nObiekt :TkvQuery"), std::string::npos) << c.name;
        ASSERT_FALSE(logger.lines.empty()) << c.name;
        EXPECT_EQ(logger.lines[0].first, "Error:" + LastDbErrorMessage + "\r\n\r\nSqlText:" + c.sql + "\r\n\r\n") << c.name;
    }
}

// The commit trigger raises KANBAN_DELETE only after the context variable is set in this
// transaction. kvCommit hands the failure to the policy, which shows the catalogue text on the
// console and aborts. The console output has "\n" where the recorded label has "\r".
TEST_F(DbErrorServerTest, CommitRefusedByAUserExceptionThroughTheTransaction) {
    std::ostringstream out;
    std::istringstream in("");
    const test::PresenterScope console(std::make_shared<TIbErrorWndConsolePresenter>(in, out));
    ASSERT_TRUE(t->kvBeginTrans());
    t->ExecSQLImmediate("EXECUTE BLOCK AS DECLARE X INTEGER; BEGIN X = RDB$SET_CONTEXT('USER_TRANSACTION', 'KANBAN', '1'); END");
    EXPECT_THROW(t->kvCommit(), platform::EAbort);
    EXPECT_NE(out.str().find("Wyjątek: \nNie można usunąć karty będącej w produkcji"), std::string::npos) << out.str();
    EXPECT_EQ(LastDbErrorCode, 335544517);
    if (t->Active()) t->Rollback();
}

// The holder's process and address as the server itself reports them for an attachment.
std::pair<std::string, std::string> WhoAmI(TkvDatabase& database) {
    TkvTransaction transaction;
    transaction.SetMainDatabase(&database);
    transaction.StartTransaction();
    TFIBQuery query;
    query.SetTransaction(&transaction);
    query.SelectSQL().SetText(
        "SELECT MON$REMOTE_PROCESS, MON$REMOTE_ADDRESS, MON$ATTACHMENT_ID FROM MON$ATTACHMENTS"
        " WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
    query.Open();
    auto result = std::make_pair(query.Fields()[0]->AsString(), query.Fields()[1]->AsString());
    query.Close();
    transaction.Rollback();
    return result;
}

// The holder's uncommitted update makes the suite's update of the same row conflict. The window
// then describes the holder: its process and address at first, then its user and station once the
// connection tables exist.
TEST_F(DbErrorServerTest, LockConflictBetweenTwoAttachmentsNamesTheHolder) {
    auto holderDb = ConnectKv(Database(), "Druga");
    const auto [process, address] = WhoAmI(*holderDb);
    TkvTransaction holder;
    holder.SetMainDatabase(holderDb.get());
    const std::string lockText = "Blokada obiektu przez innego użytkownika w transakcji typu no wait";

    // Without the suite's connection table: process and address.
    holder.StartTransaction();
    holder.ExecSQLImmediate("UPDATE KONTRAH SET NAZWA = 'Z' WHERE ID = 1");
    Fail("UPDATE KONTRAH SET NAZWA = 'Y' WHERE ID = 1");
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(presenter->shown[0].label, lockText + "\r\nProces: " + process + "\r\nAdres IP: " + address);
    // Either of the two lock-conflict codes is accepted.
    EXPECT_TRUE(LastDbErrorCode == 335544336 || LastDbErrorCode == 335544345) << LastDbErrorCode;
    holder.Rollback();

    // With it: the user, the station (through the default transaction) and the address.
    Database().Execute("CREATE TABLE ORVANA_CONNECTION (LASTCONNECTION BIGINT, ID_UZYTKOWNIK INTEGER, ID_STANOW INTEGER)");
    Database().Execute("CREATE TABLE UZYTKOWNIK (ID_UZYTKOWNIK INTEGER, NAZWISKOIMIE VARCHAR(40))");
    Database().Execute("CREATE TABLE STANOW (ID_STANOW INTEGER, NAZWASTANOWISKA VARCHAR(40))");
    // The added tables are dropped however the test ends; a failing DROP is ignored so the
    // remaining drops still run.
    const platform::ScopeExit drop([] {
        for (const char* table : {"ORVANA_CONNECTION", "UZYTKOWNIK", "STANOW"}) {
            try {
                Database().Execute(std::string("DROP TABLE ") + table);
            } catch (const std::exception&) {
            }
        }
    });
    Database().Execute("INSERT INTO UZYTKOWNIK VALUES (7, 'Kowalski Jan')");
    Database().Execute("INSERT INTO STANOW VALUES (3, 'Kasa 1')");
    holder.StartTransaction();
    // Registers the holder's own connection id with user 7 and station 3, the rows inserted above.
    holder.ExecSQLImmediate(
        "INSERT INTO ORVANA_CONNECTION SELECT CURRENT_CONNECTION, 7, 3 FROM RDB$DATABASE");
    holder.Commit();
    auto fresh = ConnectKv(Database(), "BazaFirmy");  // sees the new tables
    TkvTransaction defaultTransaction;
    defaultTransaction.SetMainDatabase(fresh.get());
    // The policy looks up the user and station through DefaultTransaction. ScopedValue restores
    // the previous pointer afterwards, and the check below shows the lookup leaves that
    // transaction inactive.
    const platform::ScopedValue<TkvTransaction*> setDefault(DefaultTransaction, &defaultTransaction);
    TkvTransaction own;
    own.SetMainDatabase(fresh.get());
    holder.StartTransaction();
    holder.ExecSQLImmediate("UPDATE KONTRAH SET NAZWA = 'Z' WHERE ID = 1");
    own.StartTransaction();
    try {
        own.ExecSQLImmediate("UPDATE KONTRAH SET NAZWA = 'Y' WHERE ID = 1");
        ADD_FAILURE() << "no conflict";
    } catch (const EFIBError&) {
        std::string s;
        std::exception_ptr ib;
        std::exception_ptr last;
        ObsluzBladOperacji(fresh.get(), "TkvQuery", std::current_exception(), {}, {}, s, ib, last, "-a", "UPDATE");
    }
    own.Rollback();
    holder.Rollback();
    ASSERT_EQ(presenter->shown.size(), 2u);
    EXPECT_EQ(presenter->shown[1].label,
              lockText + "\r\nUżytkownik: Kowalski Jan\r\nStanowisko: Kasa 1\r\nAdres IP: " + address);
    EXPECT_FALSE(defaultTransaction.Active());
    fresh->Close();
    holderDb->Close();
}

TEST_F(DbErrorServerTest, PasswordLiteralNeverInLogWindowOrRedirect) {
    test::RecordingLogger logger;
    test::LoggerScope loggerScope(logger);
    // The statement only has to fail so that it reaches the policy carrying a password literal.
    const std::string sql = "CREATE USER KV_TEST_USER PASSWORD 'Tajne-Haslo-9' FIRSTNAME 'x' FIRSTNAME 'y'";
    Fail(sql);
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(presenter->shown[0].details.find("Tajne-Haslo-9"), std::string::npos);
    EXPECT_NE(presenter->shown[0].details.find("PASSWORD '*****'"), std::string::npos);
    EXPECT_EQ(logger.All().find("Tajne-Haslo-9"), std::string::npos);
    // The redirect is installed only for the second run, so exactly one text reaches it.
    test::RedirectScope redirect;
    Fail(sql);
    ASSERT_EQ(redirect.texts.size(), 1u);
    EXPECT_EQ(redirect.texts[0].find("Tajne-Haslo-9"), std::string::npos);
    // No connection parameter appears: the database is named by its component.
    EXPECT_EQ(redirect.texts[0].find(db->DBName()), std::string::npos);
    EXPECT_EQ(redirect.texts[0].find(Database().Server().password), std::string::npos);
}

// The child creates a database on a private server, connects, stops the server and then runs a
// statement. The policy must show the console window and end the process with
// kExitDbConnectionBroken. The "went on" line can appear only if the policy returned.
TEST(DbErrorLostConnectionTest, StoppedServerEndsTheProgramAfterTheConsoleWindow) {
    if (getuid() != 0) GTEST_SKIP() << "starting a private server needs root";
    test::PrivateServer server("Zerwane-3069", "dberror");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDOUT_FILENO);
        std::freopen("/dev/null", "r", stdin);
        TkvDatabase connection;
        connection.SetName("BazaFirmy");
        connection.SetDBName(server.Database());
        connection.DBParams().Add("user_name=SYSDBA");
        connection.DBParams().Add("password=" + server.Password());
        connection.CreateDataBase();
        // The connection is opened only if creating the database did not already leave it
        // connected.
        if (!connection.Connected()) connection.Open();
        DefaultDatabase = &connection;
        TkvTransaction t;
        t.SetMainDatabase(&connection);
        server.Stop();
        try {
            t.kvBeginTrans();
            t.ExecSQLImmediate("UPDATE RDB$DATABASE SET RDB$DESCRIPTION = NULL WHERE 1 = 0");
        } catch (const EFIBError&) {
            std::string s;
            std::exception_ptr ib;
            std::exception_ptr last;
            ObsluzBladOperacji(&connection, "TkvQuery", std::current_exception(), {}, {}, s, ib, last, "", "UPDATE");
        } catch (...) {
        }
        std::printf("the program went on\n");
        std::fflush(stdout);
        std::_Exit(0);
    }
    close(fds[1]);
    std::string output;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    server.Start();  // the destructor stops it again
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), kExitDbConnectionBroken) << output;
    EXPECT_NE(output.find("Połączenie z bazą danych zostało zerwane!\n\nNastąpi awaryjne wyjście z programu."),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("the program went on"), std::string::npos);
}

}  // namespace
}  // namespace kv
