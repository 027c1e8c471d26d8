// The suite's connection where the server's own state answers: the platform guard and its table,
// database settings changed through the services manager, a connection lost under the component,
// and passwords that never reach the log or an error text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/GlobalInterface.h"
#include "db/access/FIBError.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "db/kvDatabase.h"
#include "db/kvGetGenerator.h"
#include "db/kvKonfigDb.h"
#include "platform/core/Cursor.h"
#include "platform/core/Exceptions.h"
#include "platform/firebird/Services.h"
#include "tests/db/KvDatabaseFixture.h"
#include "tests/db/ServerLogins.h"
#include "tests/db/access/AccessTestSupport.h"

namespace kv {
namespace {

using test::KvDatabaseSuite;

// Collects error texts passed to BladOk_OLite. Info messages are dropped, and every yes/no
// question is answered no.
class RecordedMessages : public IMessages {
public:
    std::vector<std::string> errors;
    void Inf_OLite(const std::string&) override {}
    void BladOk_OLite(const std::string& text) override { errors.push_back(text); }
    bool PYTTN_Lite(const std::string&) override { return false; }
};

// Installed for a test's lifetime.
class MessagesScope {
public:
    // The recorder is installed as the global messages target. The destructor sets the target to
    // null rather than restoring an earlier one.
    MessagesScope() : messages(std::make_shared<RecordedMessages>()) { SetGlobalMessages(messages); }
    ~MessagesScope() { SetGlobalMessages(nullptr); }
    std::shared_ptr<RecordedMessages> messages;
};

// The server's texts as its services manager gives them, read without the component.
std::pair<std::string, std::string> ServicesVersion(const test::TestServer& server) {
    // Attaches to the services manager as SYSDBA with the server's password and asks only for
    // version data. The returned pair is what the platform guard is expected to store or compare.
    platform::fb::ServerProperties props;
    props.SetServerName(server.address);
    props.Params().Add("user_name=SYSDBA");
    props.Params().Add("password=" + server.password);
    props.Options.Version = true;
    props.SetActive(true);
    props.Fetch();
    return {props.VersionInfo().ServerVersion, props.VersionInfo().ServerImplementation};
}

// Rows of PLATFORMA, "version|implementation" each, in time order.
std::vector<std::string> PlatformRows(TFIBDatabase& db) {
    // A transaction of its own, committed after reading, so only rows already committed by the
    // connection under test are seen.
    TpFIBTransaction t;
    t.SetMainDatabase(&db);
    TpFIBQuery q;
    q.SetTransaction(&t);
    q.SelectSQL().Add("SELECT SERVERVERSION, SERVERIMPLEMENTATION FROM PLATFORMA ORDER BY ZAPISANO");
    q.Open();
    std::vector<std::string> rows;
    for (; !q.Eof(); q.Next()) rows.push_back(q.Fields()[0]->AsString() + "|" + q.Fields()[1]->AsString());
    q.Close();
    t.Commit();
    return rows;
}

// PLATFORMA is created before each test and dropped after it, so each guard test starts with an
// empty table. Tests on the plain suite have no such table.
class KvPlatformGuardTest : public KvDatabaseSuite {
protected:
    void SetUp() override {
        KvDatabaseSuite::SetUp();
        Database().Execute("CREATE TABLE PLATFORMA (SERVERVERSION VARCHAR(200), SERVERIMPLEMENTATION VARCHAR(200), "
                           "ZAPISANO TIMESTAMP DEFAULT CURRENT_TIMESTAMP)");
    }
    void TearDown() override {
        Database().Execute("DROP TABLE PLATFORMA");
        KvDatabaseSuite::TearDown();
    }
};

TEST_F(KvDatabaseSuite, WithoutTheTableTheGuardAsksNoServer) {
    auto db = Open();
    // No services manager listens at this address, so a true result shows the guard asked none
    // when PLATFORMA is absent.
    WriteSettings("localhost/1");  // the services manager would be sought where nobody listens
    EXPECT_TRUE(db->CheckSerwerToDatabasePlatform());
}

TEST_F(KvPlatformGuardTest, AnEmptyTableIsFilledWithThisServer) {
    const auto [version, implementation] = ServicesVersion(Database().Server());
    auto db = Open();
    // With an empty table, the guard writes one row with the server's version and implementation.
    EXPECT_TRUE(db->CheckSerwerToDatabasePlatform());
    EXPECT_EQ(PlatformRows(*db), std::vector<std::string>{version + "|" + implementation});
    // The second pass finds a matching row, and the table still holds one row.
    EXPECT_TRUE(db->CheckSerwerToDatabasePlatform());  // and passes again without writing
    EXPECT_EQ(PlatformRows(*db).size(), 1u);
}

TEST_F(KvPlatformGuardTest, TheServicesMarkerIsReplacedOnceTheServicesWork) {
    Database().Execute("INSERT INTO PLATFORMA(SERVERVERSION, SERVERIMPLEMENTATION) VALUES ('LI ...', 'LI ...')");
    const auto [version, implementation] = ServicesVersion(Database().Server());
    auto db = Open();
    std::string storedVersion, storedImplementation;
    // Passing true returns the stored marker as it is.
    db->GetPlatformaBazy(storedVersion, storedImplementation, true);  // asked not to change it
    EXPECT_EQ(storedVersion, "LI ...");
    // Passing false replaces the marker with the services manager's values. The row is updated,
    // not added, since one row remains.
    db->GetPlatformaBazy(storedVersion, storedImplementation, false);
    EXPECT_EQ(storedVersion, version);
    EXPECT_EQ(storedImplementation, implementation);
    EXPECT_EQ(PlatformRows(*db), std::vector<std::string>{version + "|" + implementation});
}

TEST_F(KvPlatformGuardTest, AnotherPlatformIsRefusedInBothModes) {
    const std::string windows = "WI-V2.5.9.27139 Firebird 2.5|Firebird/x86/Windows NT";
    Database().Execute("INSERT INTO PLATFORMA(SERVERVERSION, SERVERIMPLEMENTATION) "
                       "VALUES ('WI-V2.5.9.27139 Firebird 2.5', 'Firebird/x86/Windows NT')");
    const auto [version, implementation] = ServicesVersion(Database().Server());
    // The refusal text joins its lines with "\r". It names the database by file stem and gives the
    // server's platform before the stored one.
    const std::string expected = "Baza danych \"" + FileStem() +
                                 "\" była uruchamiana na innej platformie serwerowej niż aktualna.\r\r"
                                 "Platforma serwera: \t" +
                                 version + " - " + implementation +
                                 "\rPlatforma bazy: \tWI-V2.5.9.27139 Firebird 2.5 - Firebird/x86/Windows NT\r\r"
                                 "Nie jest możliwe połączenie do bazy danych!";
    auto db = Open();
    MessagesScope scope;
    // In the default mode the guard returns false and reports the text once through the messages
    // target.
    EXPECT_FALSE(db->CheckSerwerToDatabasePlatform());
    EXPECT_EQ(scope.messages->errors, std::vector<std::string>{expected});
    // In exception mode the same text comes as platform::Exception, and no second message is sent.
    db->InfoError = ieException;
    try {
        db->CheckSerwerToDatabasePlatform();
        FAIL() << "another platform passed";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.what(), expected);
    }
    EXPECT_EQ(scope.messages->errors.size(), 1u);
    // The stored row is unchanged in both modes.
    EXPECT_EQ(PlatformRows(*db), std::vector<std::string>{windows});  // nothing written
}

// ---- database settings through the services manager

class KvConfigDbTest : public KvDatabaseSuite {
protected:
    // A database of the test's own in the suite's folder, brought back online whatever happens.
    struct OwnDatabase {
        // The scratch database is created on the default server. Its file stem is the name the
        // settings component uses.
        test::ScratchDatabase scratch{test::DefaultServer(), "config"};
        std::string stem = std::filesystem::path(scratch.Path()).stem().string();
        std::string settingsExe;
        // The destructor brings the database online so that a failed check cannot leave it shut
        // down. Errors are swallowed, because an exception leaving a destructor during unwinding
        // ends the program.
        ~OwnDatabase() {
            try {
                TkvConfigDb online(settingsExe);
                online.NazwaBazy = stem;
                online.KvBringDatabaseOnline();
            } catch (...) {
            }
        }
    };

    // A fresh attachment for each read, so each check sees the server's current setting.
    std::unique_ptr<TFIBDatabase> Attach(const test::ScratchDatabase& scratch) const { return test::Connect(scratch); }
};

TEST_F(KvConfigDbTest, EachActionReachesTheDatabase) {
    OwnDatabase own;
    // Set before any change, so the destructor can bring the database back even if a check below
    // fails.
    own.settingsExe = ExePath();
    TkvDatabase db;
    db.SettingsExePath = ExePath();
    db.DatabaseFileName = own.stem;

    db.SetForcedWrites(false);
    // Forced writes off shows as 0 on a new attachment, and on as 1.
    EXPECT_EQ(Attach(own.scratch)->ForcedWrites(), 0);
    db.SetForcedWrites(true);
    EXPECT_EQ(Attach(own.scratch)->ForcedWrites(), 1);
    db.SetSweepInterwal(4321);
    // The sweep interval set through the services manager is read back exactly.
    EXPECT_EQ(Attach(own.scratch)->SweepInterval(), 4321);

    // The server's own word on the shutdown: 0 online, 1 multi-user, 2 single-user, 3 full.
    const auto shutdownMode = [&] {
        // The shutdown mode is read from MON$DATABASE through a separate attachment.
        auto attached = Attach(own.scratch);
        TpFIBTransaction t;
        t.SetMainDatabase(attached.get());
        TpFIBQuery q;
        q.SetTransaction(&t);
        q.SelectSQL().Add("SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE");
        q.Open();
        const int mode = q.Fields()[0]->AsInteger();
        q.Close();
        t.Commit();
        return mode;
    };
    db.SetOnLine(false);
    // Any non-zero mode is accepted, since which shutdown mode is used is not asserted.
    EXPECT_NE(shutdownMode(), 0);
    db.SetOnLine(true);
    // Online again reads 0. The destructor's online call then has nothing to undo.
    EXPECT_EQ(shutdownMode(), 0);
}

TEST_F(KvConfigDbTest, AMissingDatabaseGivesTheServicesErrorAndTheCursorBack) {
    TkvConfigDb config(ExePath());
    config.NazwaBazy = "nie-ma-takiej-bazy";
    const platform::CursorShape before = platform::ScreenCursor();
    // A database the server does not know makes KvSetSweepInterval throw EFIBError.
    EXPECT_THROW(config.KvSetSweepInterval(100), EFIBError);
    // Even on failure the screen cursor is back in its former shape, the component is inactive and
    // its parameters are empty.
    EXPECT_EQ(platform::ScreenCursor(), before);
    EXPECT_FALSE(config.Active());
    EXPECT_EQ(config.Params().Count(), 0);  // the login is not kept
    TkvConfigDb unnamed(ExePath());
    try {
        unnamed.KvBringDatabaseOnline();
        FAIL();
    } catch (const platform::EAssertionFailed& e) {
        // rfind with position 0 checks that the assertion text starts with the missing-name
        // message.
        EXPECT_EQ(std::string(e.what()).rfind("Nie ustawiono \"NazwaBazy\".", 0), 0u);
    }
}

// ---- closing and losing the connection

TEST_F(KvDatabaseSuite, ALostConnectionIsClosedAndOpenedAgainUnderTheComponent) {
    Database().Execute("CREATE GENERATOR GEN_PO_ZERWANIU");
    auto db = Open();
    // The new generator's first value through the connection's source is 1.
    EXPECT_EQ(db->GetGenerator()->GetIdValue64("PO_ZERWANIU"), 1);
    // The flag is set to true, so a later nbNull shows that the close handler ran.
    db->SetIsFieldWersjaPR(nbTrue);
    // The plain suite has no PLATFORMA table, so this reads nbFalse.
    EXPECT_EQ(db->IsTablePlatform(), nbFalse);
    TpFIBTransaction t;
    t.SetMainDatabase(db.get());
    TpFIBQuery q;
    q.SetTransaction(&t);
    q.SelectSQL().Add("SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    q.Open();
    // The server's id for this attachment, used below to end it.
    const std::int64_t id = q.Fields()[0]->AsLargeInt();
    q.Close();
    t.Commit();
    // Another attachment ends ours, as an administrator would.
    auto killer = test::Connect(Database());
    TpFIBTransaction kt;
    kt.SetMainDatabase(killer.get());
    TpFIBQuery kq;
    kq.SetTransaction(&kt);
    kq.SelectSQL().Add("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = " + std::to_string(id));
    kq.ExecQuery();
    kt.Commit();

    test::LogCapture log;
    TpFIBQuery again;
    again.SetTransaction(&t);
    again.SelectSQL().Add("SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    // The generator source's transaction was open on the lost attachment: the loss is reported
    // once, after the component has attached again.
    EXPECT_THROW(again.Open(), EFIBError);
    again.Open();
    EXPECT_NE(again.Fields()[0]->AsLargeInt(), id);
    again.Close();
    t.Commit();
    // The loss is written to the log.
    EXPECT_TRUE(log.Contains("utracono połączenie"));
    EXPECT_EQ(db->IsFieldWersjaPR(), nbNull);  // the close was heard
    ASSERT_NE(db->GetGenerator(), nullptr);  // and the opening: the source works on
    // The generator continues at 2 after reattaching, since its value is kept on the server.
    EXPECT_EQ(db->GetGenerator()->GetIdValue64("PO_ZERWANIU"), 2);
    db->Close();
    Database().Execute("DROP GENERATOR GEN_PO_ZERWANIU");
}

TEST_F(KvDatabaseSuite, PasswordsNeverReachTheLogOrAnErrorText) {
    const std::string wrong = "Zle.Haslo-8842";
    test::LogCapture log;
    {
        // A wrong password comes from the environment, so Open must fail.
        env_.Set("KV_SERVICE_PASSWORD", wrong);
        std::string message;
        std::unique_ptr<TkvDatabase> db;
        try {
            Open();
        } catch (const std::exception& e) {
            message = e.what();
        }
        EXPECT_FALSE(message.empty()) << "a wrong password connected";
        // The thrown text must not contain the wrong password.
        EXPECT_EQ(message.find(wrong), std::string::npos) << message;
        // The real password is put back before the next block opens anything.
        env_.Set("KV_SERVICE_PASSWORD", Database().Server().password);
        test::ForgiveFailedLogins();
    }
    {
        // An unreachable server: no connection and no generator source.
        WriteSettings("localhost/1");
        // Settings load from the file that points at a port where nobody listens, then the
        // parameters are built and the connection is tried.
        TkvDatabase db;
        db.SettingsExePath = ExePath();
        db.LoadFromLbfFile();
        db.DatabaseFileName = FileStem();
        db.PrepareParams();
        try {
            db.set_Connected(true);
            ADD_FAILURE() << "connected to nowhere";
        } catch (const EFIBError& e) {
            // The connect error must not carry the server's real password.
            EXPECT_EQ(std::string(e.what()).find(Database().Server().password), std::string::npos);
        }
        // A failed connect leaves no generator source behind.
        EXPECT_EQ(db.GetGenerator(), nullptr);
        // The suite's real address is written back for later tests.
        WriteSettings(Database().Server().address);
    }
    // Every captured line is searched for the wrong password, the "password=" parameter form and
    // the real password.
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.text.find(wrong), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("password="), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(Database().Server().password), std::string::npos) << line.text;
    }
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// Keys taken at posting from the connection's own source, around the INTEGER limit.
TEST_F(KvDatabaseSuite, PostedRowsTakeTheirKeysFromTheConnectionsSource) {
    for (const char* type : {"INTEGER", "BIGINT"}) {
        const std::string table = std::string("KLUCZ_") + type;
        Database().Execute("CREATE TABLE " + table + " (ID " + type + " NOT NULL PRIMARY KEY, N VARCHAR(10))");
        Database().Execute("CREATE GENERATOR GEN_" + table);
        // 2147483646 is one below the INTEGER maximum. The next value, 2147483647, still fits an
        // INTEGER key, and the one after, 2147483648, does not.
        Database().Execute("SET GENERATOR GEN_" + table + " TO 2147483646");
    }
    auto db = Open();
    struct Case {
        const char* table;
        std::vector<std::string> expected;  // the rows the server holds afterwards
        bool secondRefused;
    };
    const Case cases[] = {
        {"KLUCZ_INTEGER", {"2147483647|a"}, true},
        {"KLUCZ_BIGINT", {"2147483647|a", "2147483648|b"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        TpFIBTransaction t;
        t.SetMainDatabase(db.get());
        TpFIBQuery q;
        q.SetTransaction(&t);
        q.SelectSQL().SetText(std::string("SELECT ID, N FROM ") + c.table);
        q.InsertSQL().SetText(std::string("INSERT INTO ") + c.table + " (ID, N) VALUES (:ID, :N)");
        // The insert is tied to table c.table, key field ID and generator GEN_<table>, so Post
        // takes the key from the connection's source.
        q.UpdateOptions() = {c.table, "ID", std::string("GEN_") + c.table, true};
        ASSERT_TRUE(q.Open());
        q.Append();
        q.FBN("N").SetAsString("a");
        // The first posted row gets 2147483647 in both tables.
        q.Post();
        q.Append();
        q.FBN("N").SetAsString("b");
        if (c.secondRefused) {
            // 2147483648 does not fit an INTEGER key: refused, never cut to a wrong key.
            EXPECT_THROW(q.Post(), EKvGeneratorError);
            // The refused row is discarded, so Close has no pending append.
            q.Cancel();
        } else {
            q.Post();
        }
        q.Close();
        t.Commit();
        // Reading in a new transaction after the commit shows what the server holds.
        TpFIBTransaction rt;
        rt.SetMainDatabase(db.get());
        TpFIBQuery r;
        r.SetTransaction(&rt);
        r.SelectSQL().SetText(std::string("SELECT ID, N FROM ") + c.table + " ORDER BY ID");
        r.Open();
        std::vector<std::string> rows;
        for (; !r.Eof(); r.Next()) rows.push_back(r.FBN("ID").AsString() + "|" + r.FBN("N").AsString());
        r.Close();
        rt.Commit();
        EXPECT_EQ(rows, c.expected);
    }
    db->Close();
    // The tables and generators are dropped so the suite's database is left as before.
    for (const char* type : {"INTEGER", "BIGINT"}) {
        Database().Execute(std::string("DROP TABLE KLUCZ_") + type);
        Database().Execute(std::string("DROP GENERATOR GEN_KLUCZ_") + type);
    }
}

}  // namespace
}  // namespace kv
