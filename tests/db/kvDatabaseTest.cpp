// The suite's connection against the private test servers: connection strings and parameters,
// versions, the platform guard, schema flags, closing, and passwords kept out of the log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "db/access/FIBError.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "db/kvDatabase.h"
#include "db/ProgramGroup.h"
#include "db/kvGetGenerator.h"
#include "platform/core/Application.h"
#include "platform/core/Exceptions.h"
#include "tests/db/KvDatabaseFixture.h"

namespace kv {
namespace {

using test::KvDatabaseSuite;

// Each row fixes remote, protocol, file name and extension, while server "srv" and directory
// "D:\BAZA" stay the same. The expected strings show that the protocol picks the form: TCP puts
// "srv:" before the path, named pipes "\\srv\" and SPX "srv@", and a local connection drops the
// server. A file name that already has an extension keeps it even when DatabaseFileExt is set, and
// protocol 7 yields an empty name.
TEST(KvConnectionString, EachProtocolAndExtensionRule) {
    // One row of inputs, plus the connection string DatabaseName must report after PrepareParams.
    struct Case {
        bool remote;
        std::uint8_t protocol;
        const char* file;
        const char* ext;
        const char* expected;
    };
    const Case cases[] = {
        {true, npTCP, "FIRMA", ".gdb", "srv:D:\\BAZA\\FIRMA.gdb"},
        {false, npTCP, "FIRMA", ".gdb", "D:\\BAZA\\FIRMA.gdb"},
        {true, npNamedPipes, "FIRMA", ".gdb", "\\\\srv\\D:\\BAZA\\FIRMA.gdb"},
        {true, npSPX, "FIRMA", ".gdb", "srv@D:\\BAZA\\FIRMA.gdb"},
        {true, npTCP, "FIRMA.FDB", ".gdb", "srv:D:\\BAZA\\FIRMA.FDB"},  // its own extension stays
        {true, npTCP, "FIRMA.FDB", "", "srv:D:\\BAZA\\FIRMA.FDB"},
        {true, 7, "FIRMA", ".gdb", ""},  // an unknown protocol number
    };
    // A fresh TkvDatabase for each row, so no field set for one row carries into the next.
    for (const Case& c : cases) {
        TkvDatabase db;
        db.RemoteSerwer = c.remote;
        db.ProtocolName = c.protocol;
        db.SerwerName = "srv";
        db.DatabaseDir = "D:\\BAZA";
        db.DatabaseFileName = c.file;
        db.DatabaseFileExt = c.ext;
        // PrepareParams builds the connection string from the fields set above, and DatabaseName
        // reads it back.
        db.PrepareParams();
        // The file and protocol number go into the failure message so a failing row can be told
        // apart.
        EXPECT_EQ(db.DatabaseName(), c.expected) << c.file << " " << int(c.protocol);
    }
}

// Here neither DatabaseFileExt nor the file name gives an extension, so PrepareParams must throw
// an assertion whose message starts with the given text. The name set beforehand with
// SetDatabaseName must survive, so the check has to come before anything is overwritten.
TEST(KvConnectionString, NoExtensionAndNoDefaultIsRefused) {
    TkvDatabase db;
    db.DatabaseDir = "/srv/baza";
    db.DatabaseFileName = "FIRMA";
    db.SetDatabaseName("poprzednia");
    // rfind(text, 0) == 0 means the message starts with the text, not merely contains it.
    try {
        db.PrepareParams();
        FAIL() << "prepared without an extension";
    } catch (const platform::EAssertionFailed& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Nie określono rozszerzenia bazy danych", 0), 0u) << e.what();
    }
    EXPECT_EQ(db.DatabaseName(), "poprzednia");  // nothing half-done
}

// The account is read from KV_SERVICE_USER and KV_SERVICE_PASSWORD on each PrepareParams, and
// EnvGuard restores both variables afterwards. The lines come in a fixed order, each ending in
// CRLF: user, password, lc_ctype, num_buffers only with UseMinBuffers, then the role.
TEST(KvConnectionParams, LinesInOrderAndThePreviousAccountGone) {
    platform::test::EnvGuard env;
    env.Set("KV_SERVICE_USER", "KSIEGOWY");
    env.Set("KV_SERVICE_PASSWORD", "pierwsze");
    TkvDatabase db;
    db.DatabaseDir = "/srv/baza";
    db.DatabaseFileName = "FIRMA.FDB";
    db.UseMinBuffers = true;
    db.PrepareParams();
    // With UseMinBuffers true, num_buffers=250 sits between lc_ctype and the role line.
    EXPECT_EQ(db.Params().Text(),
              "user_name=KSIEGOWY\r\npassword=pierwsze\r\nlc_ctype=WIN1250\r\nnum_buffers=250\r\n"
              "sql_role_name=rdb$admin\r\n");
    EXPECT_EQ(db.get_ParamsValues("password"), "pierwsze");
    // The second preparation changes the account and turns minimal buffers off. The params must be
    // rebuilt, not appended to, so no old user, password or num_buffers line may remain.
    env.Set("KV_SERVICE_USER", "KADROWY");
    env.Set("KV_SERVICE_PASSWORD", "drugie");
    db.UseMinBuffers = false;
    db.PrepareParams();
    EXPECT_EQ(db.Params().Text(), "user_name=KADROWY\r\npassword=drugie\r\nlc_ctype=WIN1250\r\nsql_role_name=rdb$admin\r\n");
    // What the platform connection sends: the new account only, the connection string kept.
    const platform::TStringList& platformParams = static_cast<TFIBDatabase&>(db).Params();
    EXPECT_EQ(platformParams.Values("user_name"), "KADROWY");
    EXPECT_EQ(platformParams.Values("password"), "drugie");
    // IndexOfName gives -1 when no line has that name, so the num_buffers line from the first call
    // is gone there too.
    EXPECT_EQ(platformParams.IndexOfName("num_buffers"), -1);
    // The file already ends in .FDB and the connection is local, so the string is just the
    // directory, "/" and the file.
    EXPECT_EQ(db.DatabaseName(), "/srv/baza/FIRMA.FDB");
}

// get_ProtocolName maps the protocol byte to a display name, and any other value, here 9, is
// reported as Local.
TEST(KvDatabaseInterface, ProtocolNamesAndExternalSource) {
    TkvDatabase db;
    IKVDatabase& i = db;
    const std::pair<std::uint8_t, const char*> names[] = {
        {npTCP, "TCPIP"}, {npNamedPipes, "NetBEUI"}, {npSPX, "SPX"}, {9, "Local"}};
    db.RemoteSerwer = false;  // not consulted
    for (const auto& [protocol, name] : names) {
        db.ProtocolName = protocol;
        EXPECT_EQ(i.get_ProtocolName(), name);
    }
    struct Case {
        const char* dir;
        const char* base;
        const char* expected;
    };
    // get_ExternalDataSourceString joins directory, base name and extension. An empty base falls
    // back to DatabaseFileName, and a trailing backslash is not doubled. The separator follows the
    // directory's own style: "/srv/baza" gets "/", "D:\BAZA" gets "\", and "BAZA" with neither
    // gets none, giving "BAZAFIRMA.gdb".
    const Case cases[] = {
        {"D:\\BAZA", "", "D:\\BAZA\\FIRMA.gdb"},
        {"D:\\BAZA\\", "", "D:\\BAZA\\FIRMA.gdb"},
        {"BAZA", "", "BAZAFIRMA.gdb"},
        {"/srv/baza", "ARCHIWUM", "/srv/baza/ARCHIWUM.gdb"},
    };
    db.DatabaseFileName = "FIRMA";
    db.DatabaseFileExt = ".gdb";
    for (const Case& c : cases) {
        db.DatabaseDir = c.dir;
        EXPECT_EQ(i.get_ExternalDataSourceString(c.base), c.expected) << c.dir;
    }
    // The rest pins the defaults of a fresh object: WIN1250, dialect 3, ieToScreen, no minimal
    // buffers, no login prompt, no version read yet and the WersjaPR flag still nbNull.
    EXPECT_EQ(db.DefaultLcCtype(), "WIN1250");
    EXPECT_EQ(db.SQLDialect(), 3);
    EXPECT_EQ(db.InfoError, ieToScreen);
    EXPECT_FALSE(db.UseMinBuffers);
    EXPECT_FALSE(db.LoginPrompt);
    EXPECT_EQ(ProgramGroupNumber(), 0);  // this program declares no group
    EXPECT_EQ(db.IsFieldWersjaPR(), nbNull);
    EXPECT_FALSE(db.OdczytanoWersje());
}

// FBServerVersionOfOds maps an on-disk structure version to a server class. ODS 10.x is below 2.0,
// 11.0, 11.1 and 11.2 are 2.0, 2.1 and 2.5, and 12.0 is 3.0. Any other minor or later major, such
// as 11.3, 12.2 or 13.0, falls to fbsvFBOther.
TEST(KvServerVersions, OdsClassesAndOldServerClasses) {
    struct Ods {
        int major, minor;
        TFBServerVersion expected;
    };
    const Ods ods[] = {{10, 1, fbsvLowerFB2_0}, {11, 0, fbsvFB2_0}, {11, 1, fbsvFB2_1}, {11, 2, fbsvFB2_5},
                       {11, 3, fbsvFBOther}, {12, 0, fbsvFB3_0},  {12, 2, fbsvFBOther}, {13, 0, fbsvFBOther}};
    for (const Ods& o : ods) EXPECT_EQ(FBServerVersionOfOds(o.major, o.minor), o.expected) << o.major << "." << o.minor;
    struct Old {
        const char* version;
        bool servicesDontWork;
        int expected;
    };
    // OldServerClass sorts version strings into classes 1 to 5, with 0 for none of them, and the
    // prefix case does not matter: "li-v1.5.0.4290" is class 3. With servicesDontWork true another
    // numbering applies, so "WI-V6.3.2.4731 Firebird 1.5" is class 1 and the plain
    // "WI-V1.5.2.4731" is 0.
    const Old old[] = {
        {"WI-V1.5.2.4731 Firebird 1.5", false, 1}, {"WI-V1.5.1.4481", false, 2}, {"li-v1.5.0.4290", false, 3},
        {"WI-V6.2.972 Firebird 1.0.3", false, 4},  {"WI-O6.0.2.0", false, 5},   {"LI-V3.0.11.33703", false, 0},
        {"WI-V6.3.2.4731 Firebird 1.5", true, 1},  {"WI-V1.5.2.4731", true, 0},  // other numbering
    };
    for (const Old& o : old) EXPECT_EQ(OldServerClass(o.version, o.servicesDontWork), o.expected) << o.version;
}

// StationName takes the value of the first "/S:" argument, matched in either case, and ignores any
// later one. With no such argument it falls back to the given host name.
TEST(KvStation, ComputerNameFromParametersOrTheSystem) {
    EXPECT_EQ(StationName({"-x", "/S:KASA2", "/S:INNA"}, "host"), "KASA2");
    EXPECT_EQ(StationName({"/s:kasa3"}, "host"), "kasa3");
    EXPECT_EQ(StationName({"-x"}, "host"), "host");
    TkvDatabase db;
    db.RemoteSerwer = true;
    for (const std::string& local : {std::string("localhost"), std::string("LOCALHOST"), std::string("127.0.0.1"),
                                     platform::ComputerName()}) {
        db.SerwerName = local;
        EXPECT_FALSE(db.IsRemoteDatabase()) << local;
    }
    db.SerwerName = "serwer.firma";
    EXPECT_TRUE(db.IsRemoteDatabase());
    // With RemoteSerwer false, no server name makes the database remote.
    db.RemoteSerwer = false;
    EXPECT_FALSE(db.IsRemoteDatabase());
}

// ---- against the server

class KvDatabaseTest : public KvDatabaseSuite {};

// LoadFromLbfFile reads the settings found through SettingsExePath, which the suite points at its
// test server. They must give a remote server, its address and ".fdb" before the file stem is set
// and the string prepared.
TEST_F(KvDatabaseTest, OpensThroughTheSettingsAndAnswersAboutTheServer) {
    TkvDatabase db;
    db.SettingsExePath = ExePath();
    db.LoadFromLbfFile();
    EXPECT_TRUE(db.RemoteSerwer);
    EXPECT_EQ(db.SerwerName, Database().Server().address);
    EXPECT_EQ(db.DatabaseFileExt, ".fdb");
    db.DatabaseFileName = FileStem();
    db.PrepareParams();
    EXPECT_EQ(db.DatabaseName(), Database().ConnectionString());  // localhost/PORT:path
    db.set_Connected(true);
    ASSERT_TRUE(db.get_Connected());
    // The version questions need an open connection. The test server runs Linux with a 3.0
    // database, so every "at least" check passes.
    EXPECT_EQ(db.GetSerwerPlatform(), spLinux);
    EXPECT_EQ(db.FBSerwerVersion(), fbsvFB3_0);
    EXPECT_TRUE(db.IsDatabaseGreaterThanOrEqualToFB3_0());
    EXPECT_TRUE(db.IsDatabaseGreaterThanOrEqualToFB2_5());
    EXPECT_TRUE(db.IsServerGreaterThanFB1_5_2());
    std::string version, implementation;
    // servicesDontWork starts true, so the assertion below proves the call cleared it.
    bool servicesDontWork = true;
    db.GetSerwerInfoVersionFromDBProperties(version, implementation, servicesDontWork);
    EXPECT_FALSE(servicesDontWork);
    EXPECT_EQ(version.rfind("LI-V3.0.", 0), 0u) << version;
    EXPECT_EQ(implementation.rfind("Firebird/Linux/", 0), 0u) << implementation;
    // A generator exists only while connected, and disconnecting drops it again.
    EXPECT_NE(db.GetGenerator(), nullptr);
    db.set_Connected(false);
    EXPECT_EQ(db.GetGenerator(), nullptr);
}

// Named pipes and SPX are prepared into their strings, but the client refuses them. set_Connected
// must let the EFIBError reach the caller and leave the object disconnected with no generator.
TEST_F(KvDatabaseTest, ProtocolsTheClientRefusesPassTheirErrorThrough) {
    for (const std::uint8_t protocol : {npNamedPipes, npSPX}) {
        TkvDatabase db;
        db.SettingsExePath = ExePath();
        db.LoadFromLbfFile();
        db.ProtocolName = protocol;
        db.DatabaseFileName = FileStem();
        db.PrepareParams();
        EXPECT_THROW(db.set_Connected(true), EFIBError) << db.DatabaseName();
        EXPECT_FALSE(db.Connected());
        EXPECT_EQ(db.GetGenerator(), nullptr);
    }
}

// Schema answers are nbTrue or nbFalse once asked. The table is created on the suite's own
// connection after Open, and the first question already sees it.
TEST_F(KvDatabaseTest, SchemaFlagsAreCachedAndResetOnDisconnect) {
    auto db = Open();
    Database().Execute("CREATE TABLE BLOKADA (ID INTEGER, SESJA INTEGER)");
    EXPECT_EQ(db->IsTablePlatform(), nbFalse);
    EXPECT_EQ(db->IsFieldBLOKADA_SESJA(), nbTrue);
    EXPECT_EQ(db->IsFieldBLOKADA_ID_FIRMA(), nbFalse);
    EXPECT_TRUE(db->TableExists("blokada"));  // upper-cased first
    EXPECT_FALSE(db->TableExists("BLOKADA' OR ''='"));  // a name, never SQL
    // PLATFORMA is created after IsTablePlatform was answered. The cached nbFalse lasts until
    // Close, and the table is found only after Open asks again.
    Database().Execute("CREATE TABLE PLATFORMA (SERVERVERSION VARCHAR(200), SERVERIMPLEMENTATION VARCHAR(200), "
                       "ZAPISANO TIMESTAMP DEFAULT CURRENT_TIMESTAMP)");
    EXPECT_EQ(db->IsTablePlatform(), nbFalse);  // kept until the connection closes
    db->SetNrWersji(7);
    EXPECT_TRUE(db->OdczytanoWersje());
    db->SetIsFieldWersjaPR(nbTrue);
    // Close also clears the version-read flag and the WersjaPR field flag.
    db->Close();
    EXPECT_FALSE(db->OdczytanoWersje());
    EXPECT_EQ(db->IsFieldWersjaPR(), nbNull);
    db->Open();
    EXPECT_EQ(db->IsTablePlatform(), nbTrue);
    db->Close();
    Database().Execute("DROP TABLE PLATFORMA");
    Database().Execute("DROP TABLE BLOKADA");
}

// The server assigns the exception number, so it is read from RDB$EXCEPTIONS in a committed
// transaction first. An unknown number gives an empty name.
TEST_F(KvDatabaseTest, ExceptionNamesByNumber) {
    Database().Execute("CREATE EXCEPTION E_TEST_KV 'test'");
    auto db = Open();
    TpFIBTransaction t;
    t.SetMainDatabase(db.get());
    TpFIBQuery q;
    q.SetTransaction(&t);
    q.SelectSQL().Add("SELECT RDB$EXCEPTION_NUMBER FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = 'E_TEST_KV'");
    q.Open();
    const int number = q.Fields()[0]->AsInteger();
    q.Close();
    t.Commit();
    EXPECT_EQ(db->GetExceptionName(number), "E_TEST_KV");
    EXPECT_EQ(db->GetExceptionName(-12345), "");
    db->Close();
    Database().Execute("DROP EXCEPTION E_TEST_KV");
}

// GetActiveTransEditCount counts running transactions it judges by their parameter lines. Only the
// exact sequence read_committed, rec_version, nowait, read counts as reading, so the same set of
// lines in another order is counted.
TEST_F(KvDatabaseTest, TransactionDiagnostics) {
    auto db = Open();
    TpFIBTransaction reader(db.get());
    reader.SetName("TRCzytaj");
    reader.SetMainDatabase(db.get());
    for (const char* line : {"read_committed", "rec_version", "nowait", "read"}) reader.TRParams().Add(line);
    TpFIBTransaction reordered;
    reordered.SetName("TRInna");
    reordered.SetMainDatabase(db.get());
    for (const char* line : {"read_committed", "nowait", "rec_version", "read"}) reordered.TRParams().Add(line);
    // idle is attached but never started, and the dump below must contain no "nil" anywhere.
    TpFIBTransaction idle;
    idle.SetMainDatabase(db.get());
    const int before = db->GetActiveTransEditCount();
    reader.StartTransaction();
    EXPECT_EQ(db->GetActiveTransEditCount(), before);  // reading does not count
    reordered.StartTransaction();
    EXPECT_EQ(db->GetActiveTransEditCount(), before + 1);  // another order counts as editing
    const std::string file = Dir() + "/stan.txt";
    // The dump gives each transaction a CRLF and dash separator, then its name and class. reader
    // was built with db as owner, which follows "->", and its parameter lines follow. reordered
    // has no owner, so its line ends after the class name.
    db->WriteSqlObjectState(file, true);
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("\r\n--------------------\r\nTRCzytaj - TpFIBTransaction -> TkvDatabase - \r\n"
                        "read_committed\r\nrec_version\r\nnowait\r\nread\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("TRInna - TpFIBTransaction\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("nil"), std::string::npos);
    reader.Commit();
    reordered.Commit();
}

// PreProcPlan returns an empty plan without further checks. Any other plan needs a default
// transaction that is assigned and started, and each missing step is an assertion with its own
// message.
TEST_F(KvDatabaseTest, PlanPreProcessingNeedsAnActiveDefaultTransaction) {
    auto db = Open();
    EXPECT_EQ(db->PreProcPlan(""), "");
    try {
        db->PreProcPlan("PLAN (T NATURAL)");
        FAIL();
    } catch (const platform::EAssertionFailed& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Transaction not assigned", 0), 0u);
    }
    TpFIBTransaction t;
    t.SetMainDatabase(db.get());
    db->SetDefaultTransaction(&t);
    try {
        db->PreProcPlan("PLAN (T NATURAL)");
        FAIL();
    } catch (const platform::EAssertionFailed& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Transaction not active", 0), 0u);
    }
    t.StartTransaction();
    // Once the transaction runs, the plan comes back as given here.
    EXPECT_EQ(db->PreProcPlan("PLAN (T NATURAL)"), "PLAN (T NATURAL)");
    // RefreshPreProcInfo is called while the transaction is still active, before the commit.
    db->RefreshPreProcInfo();
    t.Commit();
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The alerter and pre-processor as the connection sees them, recording what it asks of them.
struct FakeAlerter : IkvEventAlerterQuery {
    // registered mirrors what the connection sets through SetRegistered, and closedAll counts
    // CloseAllQuery calls.
    bool registered = false;
    int closedAll = 0;
    bool Registered() const override { return registered; }
    void SetRegistered(bool on) override { registered = on; }
    void CloseAllQuery() override { ++closedAll; }
};

// The open state lives in a bool owned by the test, so it stays readable after the connection has
// destroyed the pre-processor. ProcessPlan adds a prefix to show the plan went through it.
struct FakePreProcessor : IPlanPreProcessor {
    bool* open;
    explicit FakePreProcessor(bool* flag) : open(flag) {}
    bool IsOpen() const override { return *open; }
    void Open() override { *open = true; }
    void Close() override { *open = false; }
    std::string ProcessPlan(const std::string& plan) override { return "PRZETWORZONY " + plan; }
};

// Installs a factory for its scope and sets nullptr on destruction, so later tests get no fake
// pre-processor.
class FactoryScope {
public:
    explicit FactoryScope(TPlanPreProcessorFactory factory) { SetPlanPreProcessorFactory(std::move(factory)); }
    ~FactoryScope() { SetPlanPreProcessorFactory(nullptr); }
};

// Runs once with Close and once with ForceClose. Both must close the pre-processor, unregister the
// alerter and drop the generator.
TEST_F(KvDatabaseTest, EveryCloseEndsThePreProcessorAndTheAlerterRegistration) {
    bool preOpen = false;
    FactoryScope factory([&](TkvDatabase&, TFIBTransaction&) { return std::make_unique<FakePreProcessor>(&preOpen); });
    for (const bool forced : {false, true}) {
        auto db = Open();
        FakeAlerter alerter;
        db->SetEventAlerterQuery(&alerter);
        // Attaching an alerter registers it and calls CloseAllQuery on it once.
        EXPECT_TRUE(alerter.registered);
        EXPECT_EQ(alerter.closedAll, 1);
        TpFIBTransaction t;
        t.SetMainDatabase(db.get());
        db->SetDefaultTransaction(&t);
        t.StartTransaction();
        // The first PreProcPlan builds the pre-processor through the factory and opens it, and the
        // prefix shows the plan went through the fake.
        EXPECT_EQ(db->PreProcPlan("PLAN (A NATURAL)"), "PRZETWORZONY PLAN (A NATURAL)");
        EXPECT_TRUE(preOpen);
        if (forced)
            db->ForceClose();
        else
            db->Close();
        EXPECT_FALSE(preOpen) << forced;
        EXPECT_FALSE(alerter.registered) << forced;
        EXPECT_EQ(db->GetGenerator(), nullptr);
        // alerter is destroyed before db at the end of each pass, so it is detached first and db
        // keeps no pointer to it.
        db->SetEventAlerterQuery(nullptr);
    }
}

}  // namespace
}  // namespace kv
