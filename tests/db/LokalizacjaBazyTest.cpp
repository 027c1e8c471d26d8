// The settings file beside the program: defaults, file choice, registry mirror and backups.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/GlobalInterface.h"
#include "db/LokalizacjaBazy.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Registry.h"
#include "tests/platform/core/EnvGuard.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Load publishes the shared directory process-wide; each test leaves it as it found it.
class SharedDirectoryGuard {
public:
    // The directory is saved when the guard is built and put back when it is destroyed. Copying is
    // deleted, so the value is restored only once.
    SharedDirectoryGuard() : saved_(SharedDirectory()) {}
    ~SharedDirectoryGuard() { SetSharedDirectory(saved_); }
    SharedDirectoryGuard(const SharedDirectoryGuard&) = delete;
    SharedDirectoryGuard& operator=(const SharedDirectoryGuard&) = delete;

private:
    std::string saved_;
};

class LokalizacjaBazyTest : public ::testing::Test {
protected:
    // Each folder name includes the process id and the test name, so concurrent runs and tests do
    // not share files.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kv-lokalizacja-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Registry reads and writes go to a file inside the test folder.
        env_.Set("KV_REGISTRY_FILE", (dir_ / "registry.json").string());
        // The settings file is looked for beside this program path.
        exe_ = (dir_ / "program").string();
    }
    void TearDown() override {
        // Clearing the hook stops later code from calling a lambda that holds a dead local vector.
        SetPlainMessageBox({});
        fs::remove_all(dir_);
    }

    void WriteSettings(const std::string& text) const {
        // Binary mode writes CRLF and LF exactly as the test gives them.
        std::ofstream(dir_ / "baza.set", std::ios::binary) << text;
    }
    std::string Settings() const { return (dir_ / "baza.set").string(); }
    std::string InDir(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
    std::string exe_;
    platform::test::EnvGuard env_;
    SharedDirectoryGuard shared_;
};

TEST_F(LokalizacjaBazyTest, MissingFileGivesTheDefaults) {
    TLokalizacjaBazyFile settings("", exe_);
    settings.Load();
    EXPECT_EQ(settings.IniFileName(), Settings());
    EXPECT_EQ(settings.FileName(), "baza.set");
    EXPECT_TRUE(settings.RemoteSerwer);
    EXPECT_EQ(settings.SerwerName, "localhost");
    EXPECT_EQ(settings.ProtocolName, npTCP);
    EXPECT_EQ(settings.DatabaseDir, InDir("BAZA"));
    EXPECT_EQ(settings.SharedDir, InDir("SHARED"));
    // With no profile folder stored, the profile folder follows the shared one.
    EXPECT_EQ(settings.ProfileDir, InDir("SHARED"));
    EXPECT_EQ(settings.DatabaseFileExt, ".gdb");
    // Load also publishes the shared folder process-wide, which is why the guard restores it.
    EXPECT_EQ(SharedDirectory(), InDir("SHARED"));
}

TEST_F(LokalizacjaBazyTest, EmptyValuesFallBackLikeMissingKeys) {
    WriteSettings("[MAIN]\r\nREMOTE=\r\nSERWER_NAME=\r\nDATABASE_DIR=\r\nSHARED_DIR=/srv/wspolne\r\n"
                  "DATABASE_FILE_EXT=\r\nPROTOCOL_NAME=\r\n");
    TLokalizacjaBazyFile settings("", exe_);
    settings.Load();
    EXPECT_TRUE(settings.RemoteSerwer);
    // This is the one key where an empty value is kept and not replaced by its default.
    EXPECT_EQ(settings.SerwerName, "");  // an empty server name stays empty
    EXPECT_EQ(settings.DatabaseDir, InDir("BAZA"));
    EXPECT_EQ(settings.SharedDir, "/srv/wspolne");
    EXPECT_EQ(settings.ProfileDir, "/srv/wspolne");  // the stored shared directory
    EXPECT_EQ(settings.DatabaseFileExt, ".gdb");
    EXPECT_EQ(settings.ProtocolName, npTCP);
}

TEST_F(LokalizacjaBazyTest, ReadsStoredValues) {
    // The section and key names are read without regard to case, and spaces around "=" are
    // trimmed.
    WriteSettings("[main]\nremote = 0\nSERWER_NAME=serwer.firma\nPROTOCOL_NAME=258\n"
                  "DATABASE_DIR=/dane/baza\nPROFIL_DIR=/dane/profile\nDATABASE_FILE_EXT=.fdb\n");
    TLokalizacjaBazyFile settings("", exe_);
    settings.Load();
    EXPECT_FALSE(settings.RemoteSerwer);
    EXPECT_EQ(settings.SerwerName, "serwer.firma");
    // 258 is 0x102; only the low byte is kept, which leaves 2.
    EXPECT_EQ(settings.ProtocolName, 2);  // only the low byte of 258 survives
    EXPECT_EQ(settings.DatabaseDir, "/dane/baza");
    EXPECT_EQ(settings.ProfileDir, "/dane/profile");
    EXPECT_EQ(settings.DatabaseFileExt, ".fdb");
}

TEST_F(LokalizacjaBazyTest, UnreadableFileShowsOneMessageAndAborts) {
    // A folder with the file's name makes reading fail.
    fs::create_directories(dir_ / "baza.set");  // a folder where the file should be
    std::vector<std::string> shown;
    SetPlainMessageBox([&](const std::string&, const std::string& text) { shown.push_back(text); });
    TLokalizacjaBazyFile settings("", exe_);
    EXPECT_THROW(settings.Load(), platform::EAbort);
    ASSERT_EQ(shown.size(), 1u);
    // Exactly one message is shown, and its text starts with the fixed first line. Load then
    // throws EAbort.
    EXPECT_EQ(shown[0].rfind("Błąd czytania ustawień dostępu do bazy danych.\r", 0), 0u) << shown[0];
}

TEST_F(LokalizacjaBazyTest, SettingsFileChoice) {
    struct Case { std::string exe; std::string given; std::string expected; };
    // A program name that begins with the prefix of the first rows, in any case, gets its own
    // settings file with the extension swapped for .set. That file wins over a given one. Other
    // names take the given file, or baza.set beside the program.
    const Case cases[] = {
        {"/opt/suite/TOLKAVEN_X.EXE", "", "/opt/suite/TOLKAVEN_X.set"},
        {"/opt/suite/tolkaven_x.exe", "", "/opt/suite/tolkaven_x.set"},
        {"/opt/suite/tolkaven2", "", "/opt/suite/tolkaven2.set"},  // no extension on Linux
        {"/opt/suite/XTOLKAVEN.EXE", "", "/opt/suite/baza.set"},
        {"/opt/suite.d/ruvex", "", "/opt/suite.d/baza.set"},  // a dotted folder is not the name
        {"/opt/suite/ruvex", "/etc/inne.set", "/etc/inne.set"},
        {"/opt/suite/TOLKAVEN", "/etc/inne.set", "/opt/suite/TOLKAVEN.set"},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseSettingsFile(c.given, c.exe), c.expected) << c.exe;
}

TEST_F(LokalizacjaBazyTest, ProtocolRuleAndRegistryPath) {
    struct Case { bool remote; std::uint8_t protocol; TProtocol platform; std::string path; };
    // Local is used whenever the remote flag is off. TCP gives server:dir, named pipes give
    // \\server\dir, and SPX gives server@dir. An unknown protocol such as 7 falls back to Local
    // with an empty path.
    const Case cases[] = {
        {false, npSPX, TProtocol::Local, "/dane"},
        {true, npTCP, TProtocol::TCP, "srv:/dane"},
        {true, npNamedPipes, TProtocol::NamedPipe, "\\\\srv\\/dane"},
        {true, npSPX, TProtocol::SPX, "srv@/dane"},
        {true, 7, TProtocol::Local, ""},
    };
    for (const Case& c : cases) {
        TLokalizacjaBazyFile settings("", exe_);
        settings.RemoteSerwer = c.remote;
        settings.ProtocolName = c.protocol;
        settings.SerwerName = "srv";
        settings.DatabaseDir = "/dane";
        EXPECT_EQ(ProtocolFromSettings(c.remote, c.protocol), c.platform);
        EXPECT_EQ(settings.RegistryPath(), c.path);
    }
}

TEST_F(LokalizacjaBazyTest, SaveWritesTheFileAndMirrorsOnlyIntoAnExistingKey) {
    TLokalizacjaBazyFile settings("", exe_);
    settings.SerwerName = "serwer";
    settings.DatabaseDir = "/dane/zażółć";
    // The mirror is written only into a key that already exists. Without one, Save still succeeds.
    settings.Save();  // no registry key yet: nothing written there, no error
    platform::TRegistry registry;
    EXPECT_FALSE(registry.OpenKey(TLokalizacjaBazyFile::RegistryKey, false));

    ASSERT_TRUE(registry.OpenKey(TLokalizacjaBazyFile::RegistryKey, true));
    registry.CloseKey();
    settings.Save();
    ASSERT_TRUE(registry.OpenKey("\\software\\norvik", false));
    // The mirrored value is the registry path, with the server name before the folder.
    EXPECT_EQ(registry.ReadString("SCIEZKA_BAZA"), "serwer:/dane/zażółć");

    TLokalizacjaBazyFile reread("", exe_);
    reread.Load();
    EXPECT_TRUE(reread.RemoteSerwer);
    EXPECT_EQ(reread.SerwerName, "serwer");
    // The reread checks that non-ASCII letters survive a save and load of the file.
    EXPECT_EQ(reread.DatabaseDir, "/dane/zażółć");
}

TEST_F(LokalizacjaBazyTest, AValueTheFileCannotHoldLeavesFileAndMirrorUntouched) {
    const std::string stored = "[MAIN]\r\nREMOTE=0\r\nSERWER_NAME=stary\r\nDATABASE_DIR=/dane\r\n";
    WriteSettings(stored);
    platform::TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(TLokalizacjaBazyFile::RegistryKey, true));
    registry.WriteString(TLokalizacjaBazyFile::RegistryValue, "/dane");
    registry.CloseKey();

    TLokalizacjaBazyFile settings("", exe_);
    settings.Load();
    settings.RemoteSerwer = true;
    settings.SerwerName = "nowy";
    settings.DatabaseDir = "/dane/日本";  // no Windows-1250 letters for these
    // The conversion fails before anything is written, so neither the file nor the mirror is
    // touched.
    EXPECT_THROW(settings.Save(), platform::EConvertError);

    std::ifstream in(Settings(), std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file is compared byte for byte with what was written before the failed save.
    EXPECT_EQ(after, stored);
    ASSERT_TRUE(registry.OpenKeyReadOnly(TLokalizacjaBazyFile::RegistryKey));
    EXPECT_EQ(registry.ReadString(TLokalizacjaBazyFile::RegistryValue), "/dane");
}

TEST_F(LokalizacjaBazyTest, BackupRoundTrip) {
    WriteSettings("[MAIN]\nSERWER_NAME=stary\n");
    TLokalizacjaBazyFile settings("", exe_);
    // Without a backup, restoring leaves the current file as it is.
    settings.RestoreFromBackup();  // no backup: nothing changes
    settings.Load();
    EXPECT_EQ(settings.SerwerName, "stary");

    settings.MakeBackup();
    settings.SerwerName = "nowy";
    settings.Save();
    settings.RestoreFromBackup();
    settings.Load();
    // Restoring brings back the saved contents and removes the "~" copy.
    EXPECT_EQ(settings.SerwerName, "stary");
    EXPECT_FALSE(fs::exists(Settings() + "~"));

    settings.MakeBackup();
    settings.DeleteBackup();
    EXPECT_FALSE(fs::exists(Settings() + "~"));
    // Deleting when no backup is left does not throw.
    settings.DeleteBackup();  // a missing backup is no error
}

}  // namespace
}  // namespace kv
