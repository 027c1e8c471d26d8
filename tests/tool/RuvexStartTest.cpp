// The tool's start-up against the two private servers: baza.set, the administrator login with
// the factory-default and typed passwords, the server information with its own question, and
// the ways the start-up ends.
#include <filesystem>
#include <stdexcept>

#include "platform/core/Cursor.h"
#include "platform/firebird/FbError.h"
#include "tests/tool/ToolFixture.h"
#include "tool/RuvexStart.h"

namespace kv::test {
namespace {

using platform::CursorShape;

class RuvexStartTest : public ToolFixture {
protected:
    TRuvexStan Run(TRuvexStart& start) {
        start.PasswordView = prompt;
        start.Pause = [this](int ms) { pauses.push_back(ms); };
        return start.FormCreate();
    }
    std::vector<int> pauses;
};

const std::vector<std::string> kNone;

TEST_F(RuvexStartTest, WithoutBazaSetNothingIsAttached) {
    WriteSettings(DefaultServer().address, "inne.set");
    TRuvexStart start(Exe());
    EXPECT_EQ(Run(start), TRuvexStan::Ended);
    EXPECT_EQ(kom->shown, std::vector<std::string>{kBrakBazaSet});
    EXPECT_EQ(start.LoginTests(), 0);
    EXPECT_EQ(prompt->shown, 0);
}

TEST_F(RuvexStartTest, TheFactoryDefaultPasswordNeedsNoPrompt) {
    WriteSettings(DefaultServer().address);
    TRuvexStart start(Exe());
    EXPECT_EQ(Run(start), TRuvexStan::Complete);
    EXPECT_EQ(prompt->shown, 0);
    EXPECT_EQ(start.Haslo, "");
    EXPECT_FALSE(start.Przerwano);
    EXPECT_EQ(start.LoginTests(), 1);
    EXPECT_EQ(kom->shown, kNone);
    EXPECT_EQ(start.ServerVersion.rfind("LI-V3.0.", 0), 0u) << start.ServerVersion;
    EXPECT_EQ(start.ServerImplementation.rfind("Firebird/Linux/", 0), 0u) << start.ServerImplementation;
    // What the main window shows beside them.
    EXPECT_EQ(start.SettingsFile, InDir("baza.set"));
    EXPECT_EQ(start.DatabaseLocation, DefaultServer().address + ":/dane/baza");
    EXPECT_EQ(start.fShared, InDir("SHARED"));  // not in the file: the default beside the program
    // The wait cursor was on for the one test and off again.
    EXPECT_EQ(cursorSets, (std::vector<CursorShape>{CursorShape::Wait, CursorShape::Default}));
}

TEST_F(RuvexStartTest, AWrongPasswordThenPrzerwij) {
    WriteSettings(OtherServer().address);
    prompt->answers = {std::string("zle-haslo"), std::nullopt};
    TRuvexStart start(Exe());
    EXPECT_EQ(Run(start), TRuvexStan::Ended);
    EXPECT_EQ(kom->shown, std::vector<std::string>{"Nieprawidłowe hasło!"});
    EXPECT_EQ(prompt->shown, 2);  // a fresh prompt after the wrong password
    EXPECT_TRUE(start.Przerwano);
    EXPECT_EQ(start.LoginTests(), 2);
    EXPECT_EQ(start.ServerVersion, "");  // no server information after an abort
    // Each test under the wait cursor; the prompts without it.
    EXPECT_EQ(cursorSets, (std::vector<CursorShape>{CursorShape::Wait, CursorShape::Default, CursorShape::Wait,
                                                     CursorShape::Default}));
    EXPECT_EQ(prompt->cursorWhenShown, (std::vector<CursorShape>{CursorShape::Default, CursorShape::Default}));
}

TEST_F(RuvexStartTest, AnEmptyPasswordKeepsThePromptThenTheRightOneIsTyped) {
    WriteSettings(OtherServer().address);
    prompt->answers = {std::string(), OtherServer().password};
    // The server information reader does its own login and asks again.
    input->answers = {OtherServer().password};
    TRuvexStart start(Exe());
    EXPECT_EQ(Run(start), TRuvexStan::Complete);
    EXPECT_EQ(kom->shown, std::vector<std::string>{"Nie podałeś hasła!"});
    EXPECT_EQ(prompt->shown, 1);  // the same prompt stayed open
    EXPECT_EQ(start.Haslo, OtherServer().password);
    EXPECT_FALSE(start.Przerwano);
    ASSERT_EQ(input->shown.size(), 1u);
    EXPECT_EQ(input->shown[0].prompt, "Proszę podać hasło dla użytkownika bazy \"SYSDBA\": ");
    EXPECT_EQ(input->shown[0].passwordChar, '*');
    EXPECT_EQ(input->shown[0].maxLength, 200);
    EXPECT_FALSE(CzytajCosOnActivate);  // the reader cleared its hook
    EXPECT_EQ(start.ServerVersion.rfind("LI-V3.0.", 0), 0u) << start.ServerVersion;
    EXPECT_TRUE(pauses.empty());
}

TEST_F(RuvexStartTest, AnUnreachableServerAnswersEveryPasswordAsWrong) {
    WriteSettings("localhost/1");
    prompt->answers = {std::string("masterkey"), std::string("cokolwiek"), std::nullopt};
    TRuvexStart start(Exe());
    EXPECT_EQ(Run(start), TRuvexStan::Ended);
    EXPECT_EQ(kom->shown, (std::vector<std::string>{"Nieprawidłowe hasło!", "Nieprawidłowe hasło!"}));
    EXPECT_EQ(start.LoginTests(), 3);
}

TEST_F(RuvexStartTest, AWrongEntryInTheServerInformationQuestion) {
    RefuseFactoryDefault();
    WriteSettings(DefaultServer().address);
    prompt->answers = {DefaultServer().password};
    input->answers = {std::string("zle-haslo")};
    TRuvexStart start(Exe());
    EXPECT_EQ(Run(start), TRuvexStan::Complete);
    EXPECT_EQ(pauses, std::vector<int>{1000});
    EXPECT_EQ(kom->shown,
              std::vector<std::string>{"Podano nieprawidłowe hasło - nie można odczytać wszystkich danych!"});
    EXPECT_EQ(start.ServerVersion, "");
    EXPECT_EQ(start.ServerImplementation, "");
}

TEST_F(RuvexStartTest, ACancelledServerInformationQuestion) {
    RefuseFactoryDefault();
    WriteSettings(DefaultServer().address);
    prompt->answers = {DefaultServer().password};
    input->answers = {std::nullopt};
    TRuvexStart start(Exe());
    EXPECT_EQ(Run(start), TRuvexStan::Complete);
    EXPECT_EQ(input->shown.size(), 1u);
    EXPECT_EQ(kom->shown, kNone);
    EXPECT_TRUE(pauses.empty());
    EXPECT_EQ(start.ServerVersion, "");
}

TEST_F(RuvexStartTest, AClassicServerOnLinuxEndsTheTool) {
    WriteSettings(OtherServer().address);
    prompt->answers = {OtherServer().password};
    // The services manager refuses the reader the way a Classic server does.
    input->raise = [] {
        platform::fb::FbError::Parts parts;
        parts.codes = {335544792};
        throw platform::fb::FbError(parts);
    };
    TRuvexStart start(Exe());
    EXPECT_EQ(Run(start), TRuvexStan::Ended);
    EXPECT_EQ(start.ServerImplementation, "LI ...");
    ASSERT_EQ(kom->shown.size(), 1u);
    EXPECT_NE(kom->shown[0].find("Firebird Classic"), std::string::npos) << kom->shown[0];
    EXPECT_NE(kom->shown[0].find("Linux"), std::string::npos) << kom->shown[0];
}

TEST_F(RuvexStartTest, AnotherErrorOfTheServerInformationStopsTheStartUp) {
    WriteSettings(OtherServer().address);
    prompt->answers = {OtherServer().password};
    input->raise = [] { throw std::runtime_error("awaria odczytu"); };
    TRuvexStart start(Exe());
    EXPECT_EQ(Run(start), TRuvexStan::Stopped);
    EXPECT_EQ(plain, std::vector<std::string>{"awaria odczytu"});
    EXPECT_EQ(kom->shown, kNone);
}

TEST_F(RuvexStartTest, UnreadableSettingsEndTheToolAfterTheirMessage) {
    // A TOLKAVEN... program reads NAME.set; here that is a folder, while baza.set is there.
    WriteSettings(DefaultServer().address);
    std::filesystem::create_directories(dir_ / "tolkaven_r.set");
    TRuvexStart start(Exe("tolkaven_r"));
    EXPECT_EQ(Run(start), TRuvexStan::Ended);
    ASSERT_EQ(kom->shown.size(), 1u);
    EXPECT_EQ(kom->shown[0].rfind("Błąd czytania ustawień dostępu do bazy danych.", 0), 0u) << kom->shown[0];
    EXPECT_EQ(start.LoginTests(), 0);
    EXPECT_EQ(prompt->shown, 0);
    EXPECT_EQ(cursorSets.back(), CursorShape::Default);  // the wait cursor went off again
}

TEST_F(RuvexStartTest, AnUnreadableServerSettingsFileEndsTheToolAfterItsMessage) {
    WriteSettings(DefaultServer().address);
    std::filesystem::create_directories(InDir("serwer.ini"));  // KV_SERVER_SETTINGS_FILE is a folder
    TRuvexStart start(Exe());
    EXPECT_EQ(Run(start), TRuvexStan::Ended);
    // The box shows the "\r" of the message as a line break.
    EXPECT_EQ(kom->shown, std::vector<std::string>{"Błąd czytania ustawień serwera bazy danych.\n"
                                                   "Nie można odczytać pliku " + InDir("serwer.ini")});
    EXPECT_EQ(plain, kNone);
    EXPECT_EQ(start.LoginTests(), 0);
    EXPECT_EQ(prompt->shown, 0);
    EXPECT_EQ(start.ServerVersion, "");
}

TEST_F(RuvexStartTest, AProgramWithItsOwnSettingsFileStillNeedsBazaSet) {
    WriteSettings(DefaultServer().address, "tolkaven_r.set");
    {
        TRuvexStart start(Exe("tolkaven_r"));
        EXPECT_EQ(Run(start), TRuvexStan::Ended);
        EXPECT_EQ(kom->shown, std::vector<std::string>{kBrakBazaSet});
    }
    // With baza.set beside it the server comes from its own file all the same.
    WriteSettings("localhost/1");
    TRuvexStart start(Exe("tolkaven_r"));
    EXPECT_EQ(Run(start), TRuvexStan::Complete);
    EXPECT_EQ(start.SettingsFile, InDir("tolkaven_r.set"));
    EXPECT_EQ(prompt->shown, 0);
}

TEST_F(RuvexStartTest, ANotRemoteSettingWithAServerNameIsTestedOverTcp) {
    // REMOTE=0 gives the local protocol, and the name then switches it to TCP: the test reaches
    // the named server and its password check (the local engine would check none).
    std::ofstream(dir_ / "baza.set") << "[MAIN]\nREMOTE=0\nSERWER_NAME=" << OtherServer().address << "\n";
    prompt->answers = {std::nullopt};
    TRuvexStart start(Exe());
    EXPECT_EQ(Run(start), TRuvexStan::Ended);
    EXPECT_EQ(prompt->shown, 1);
    EXPECT_EQ(start.DatabaseLocation, InDir("BAZA"));  // not remote: the bare directory
}

}  // namespace
}  // namespace kv::test
