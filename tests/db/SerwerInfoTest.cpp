// The server information reader against the two private servers: the three logins, the
// masked question of the third, its wrong and cancelled answers, and ReadServerVersion's marker.
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>

#include "common/GlobalInterface.h"
#include "db/SerwerInfo.h"
#include "db/access/FIBError.h"
#include "platform/core/Exceptions.h"
#include "platform/firebird/FbError.h"
#include "tests/platform/core/EnvGuard.h"
#include "tests/db/ServerLogins.h"
#include "tests/support/TestServers.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::DefaultServer;
using test::OtherServer;

// The entry field as the fake dialog shows it.
struct FakeEntry : ICzytajCosEntry {
    char passwordChar = 0;
    void SetPasswordChar(char c) override { passwordChar = c; }
};

// The input dialog's text entry, answered from a script: a text confirms it, nothing cancels it,
// and a function may raise instead.
class FakeQuestion : public ICzytajCosText {
public:
    struct Asked {
        std::string prompt;
        int maxLength;
        bool selectAll;
        bool adjustWidth;
        char maskedWith;
    };
    std::deque<std::optional<std::string>> answers;
    std::function<void()> raise;
    std::vector<Asked> asked;
    bool hookSet = false;

    bool kvCzytajCos(const std::string& Nazwa, std::string& Wartosc, int MaxDlugosc, bool ASelectAll,
                     bool AAjustWindowWidthToLengh) override {
        FakeEntry entry;
        if (hook_) hook_(entry);  // the dialog becomes active
        asked.push_back({Nazwa, MaxDlugosc, ASelectAll, AAjustWindowWidthToLengh, entry.passwordChar});
        if (raise) raise();
        if (answers.empty() || !answers.front()) {
            if (!answers.empty()) answers.pop_front();
            return false;
        }
        Wartosc = *answers.front();
        answers.pop_front();
        return true;
    }
    void SetCzytajCosOnActivate(std::function<void(ICzytajCosEntry&)> hook) override {
        hook_ = std::move(hook);
        hookSet = static_cast<bool>(hook_);
    }

private:
    std::function<void(ICzytajCosEntry&)> hook_;
};

class RecordedMessages : public IMessages {
public:
    std::vector<std::string> shown;
    void Inf_OLite(const std::string& text) override { shown.push_back("inf: " + text); }
    void BladOk_OLite(const std::string& text) override { shown.push_back("blad: " + text); }
    bool PYTTN_Lite(const std::string& text) override {
        shown.push_back("pyt: " + text);
        return false;
    }
};

class SerwerInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("kv-serwerinfo-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        exe_ = (dir_ / "program").string();
        env_.Set("KV_SERVER_SETTINGS_FILE", (dir_ / "serwer.ini").string());
        for (const char* name : {"KV_SERVICE_USER", "KV_SERVICE_PASSWORD", "KV_FIREBIRD_DEFAULT_PASSWORD"})
            env_.Unset(name);
        question_ = std::make_shared<FakeQuestion>();
        SetSerwerInfoCzytajCos(question_);
        messages_ = std::make_shared<RecordedMessages>();
        SetGlobalMessages(messages_);
    }
    void TearDown() override {
        test::ForgiveFailedLogins();
        SetSerwerInfoCzytajCos(nullptr);
        SetGlobalMessages(nullptr);
        fs::remove_all(dir_);
    }

    void Settings(const std::string& server, bool remote = true) const {
        std::ofstream(dir_ / "baza.set", std::ios::binary)
            << "[MAIN]\r\nREMOTE=" << (remote ? 1 : 0) << "\r\nSERWER_NAME=" << server << "\r\nPROTOCOL_NAME=0\r\n";
    }
    // A reader on the settings file, with the pause recorded instead of slept.
    std::unique_ptr<TkvSerwerInfo> Reader() {
        auto info = std::make_unique<TkvSerwerInfo>(true, exe_);
        info->Pause = [this](int ms) { pauses_.push_back(ms); };
        return info;
    }
    TSerwerInfoOptions Options() {
        return {exe_, [this](int ms) { pauses_.push_back(ms); }};
    }

    fs::path dir_;
    std::string exe_;
    platform::test::EnvGuard env_;
    std::shared_ptr<FakeQuestion> question_;
    std::shared_ptr<RecordedMessages> messages_;
    std::vector<int> pauses_;
};

TEST_F(SerwerInfoTest, CreateCopiesTheSettings) {
    std::ofstream(dir_ / "baza.set") << "[MAIN]\nREMOTE=0\nSERWER_NAME=serwer.firma\nPROTOCOL_NAME=2\n";
    TkvSerwerInfo loaded(true, exe_);
    EXPECT_EQ(loaded.SerwerName, "serwer.firma");
    EXPECT_FALSE(loaded.RemoteSerwer);
    EXPECT_EQ(loaded.ProtocolName, npSPX);
    TkvSerwerInfo bare(false, exe_);
    EXPECT_EQ(bare.SerwerName, "");
}

TEST_F(SerwerInfoTest, AServiceAccountTheServerAcceptsNeedsOneAttach) {
    env_.Set("KV_SERVICE_USER", "SYSDBA");
    env_.Set("KV_SERVICE_PASSWORD", DefaultServer().password);
    Settings(DefaultServer().address);
    auto info = Reader();
    info->kvFetchAll(false);
    EXPECT_EQ(info->Attempts(), 1);
    EXPECT_EQ(info->ServiceName(), DefaultServer().address + ":service_mgr");
    EXPECT_EQ(info->Params().Values("sql_role_name"), "rdb$admin");
    EXPECT_EQ(info->VersionInfo().ServerVersion.rfind("LI-V3.0.", 0), 0u) << info->VersionInfo().ServerVersion;
    EXPECT_TRUE(info->Options.ConfigParameters);  // all, not the version only
    EXPECT_TRUE(question_->asked.empty());
    EXPECT_TRUE(messages_->shown.empty());
}

TEST_F(SerwerInfoTest, WithoutAServiceAccountTheFactoryDefaultIsTried) {
    Settings(DefaultServer().address);
    auto info = Reader();
    info->kvFetchAll(true);
    EXPECT_EQ(info->Attempts(), 1);  // no service account: nothing to try with it
    EXPECT_FALSE(info->Options.ConfigParameters);
    EXPECT_EQ(info->Params().Values("user_name"), "SYSDBA");
    EXPECT_EQ(info->VersionInfo().ServerImplementation.rfind("Firebird/Linux/", 0), 0u);
    EXPECT_TRUE(question_->asked.empty());
    // A factory default of our own choosing is what the second attempt uses.
    env_.Set("KV_FIREBIRD_DEFAULT_PASSWORD", "nie-to");
    auto refused = Reader();
    question_->answers = {std::nullopt};
    refused->kvFetchAll(true);
    EXPECT_EQ(refused->Attempts(), 1);
    EXPECT_EQ(question_->asked.size(), 1u);
}

TEST_F(SerwerInfoTest, TheThirdAttemptAsksWithAMaskedEntry) {
    env_.Set("KV_SERVICE_USER", "KV_SERWIS");  // an account the server does not know
    env_.Set("KV_SERVICE_PASSWORD", "serwis");
    Settings(OtherServer().address);
    question_->answers = {OtherServer().password};
    auto info = Reader();
    info->kvFetchAll(true);
    EXPECT_EQ(info->Attempts(), 3);
    EXPECT_EQ(info->Params().Text(),
              "user_name=SYSDBA\r\nsql_role_name=rdb$admin\r\npassword=" + OtherServer().password + "\r\n");
    ASSERT_EQ(question_->asked.size(), 1u);
    const FakeQuestion::Asked& asked = question_->asked[0];
    EXPECT_EQ(asked.prompt, "Proszę podać hasło dla użytkownika bazy \"SYSDBA\": ");
    EXPECT_EQ(asked.maxLength, 200);
    EXPECT_FALSE(asked.selectAll);
    EXPECT_FALSE(asked.adjustWidth);
    EXPECT_EQ(asked.maskedWith, '*');
    EXPECT_FALSE(question_->hookSet);  // cleared again
    EXPECT_EQ(info->VersionInfo().ServerVersion.rfind("LI-V3.0.", 0), 0u);
    EXPECT_TRUE(messages_->shown.empty());
    EXPECT_TRUE(pauses_.empty());
}

TEST_F(SerwerInfoTest, AWrongEntryIsToldAfterAPauseAndLeavesNoTexts) {
    Settings(OtherServer().address);
    question_->answers = {std::string("zle-haslo")};
    auto info = Reader();
    info->kvFetchAll(true);
    EXPECT_EQ(info->Attempts(), 2);
    EXPECT_EQ(pauses_, std::vector<int>{1000});
    EXPECT_EQ(messages_->shown,
              std::vector<std::string>{"inf: Podano nieprawidłowe hasło - nie można odczytać wszystkich danych!"});
    EXPECT_EQ(info->VersionInfo().ServerVersion, "");
    EXPECT_FALSE(question_->hookSet);
}

TEST_F(SerwerInfoTest, ACancelledEntryEndsWithoutAMessage) {
    Settings(OtherServer().address);
    question_->answers = {std::nullopt};
    auto info = Reader();
    info->kvFetchAll(true);
    EXPECT_EQ(info->Attempts(), 1);
    EXPECT_EQ(question_->asked.size(), 1u);
    EXPECT_TRUE(messages_->shown.empty());
    EXPECT_TRUE(pauses_.empty());
    EXPECT_EQ(info->VersionInfo().ServerVersion, "");
    EXPECT_FALSE(question_->hookSet);
}

TEST_F(SerwerInfoTest, WithoutAnInputDialogTheThirdAttemptCountsAsCancelled) {
    SetSerwerInfoCzytajCos(nullptr);
    Settings("localhost/1");  // nobody listens there
    auto info = Reader();
    info->kvFetchAll(true);
    EXPECT_EQ(info->Attempts(), 1);
    EXPECT_TRUE(messages_->shown.empty());
}

TEST_F(SerwerInfoTest, ANotRemoteSettingWithoutANameGoesToTheLocalManager) {
    Settings("", false);
    auto info = Reader();
    info->kvFetchAll(true);
    EXPECT_EQ(info->SerwerName, "localhost");
    EXPECT_EQ(info->Protocol(), platform::fb::ServiceProtocol::Local);
    EXPECT_EQ(info->ServiceName(), "service_mgr");
    // The local engine runs in this process and checks no password.
    EXPECT_FALSE(info->VersionInfo().ServerVersion.empty());
}

TEST_F(SerwerInfoTest, ARemoteSettingWithoutANameIsAnAssertion) {
    Settings("", true);
    auto info = Reader();
    try {
        info->kvFetchAll(true);
        ADD_FAILURE() << "no assertion";
    } catch (const platform::EAssertionFailed& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Brak nazwy serwera.", 0), 0u) << e.what();
    }
}

TEST_F(SerwerInfoTest, ReadServerVersionGivesBothTexts) {
    Settings(DefaultServer().address);
    std::string version = "stare", implementation = "stare";
    ReadServerVersion(version, implementation, Options());
    EXPECT_EQ(version.rfind("LI-V3.0.", 0), 0u) << version;
    EXPECT_EQ(implementation.rfind("Firebird/Linux/", 0), 0u) << implementation;
    // Cancelled on the other server: both cleared.
    Settings(OtherServer().address);
    question_->answers = {std::nullopt};
    ReadServerVersion(version, implementation, Options());
    EXPECT_EQ(version, "");
    EXPECT_EQ(implementation, "");
}

platform::fb::FbError ServerError(long code) {
    platform::fb::FbError::Parts parts;
    parts.codes = {code};
    parts.messages = {"services manager error"};
    return platform::fb::FbError(parts);
}

TEST_F(SerwerInfoTest, ServicesManagerFailuresBecomeTheMarker) {
    Settings("localhost/1");  // both logins fail at once, then the question raises
    struct Case {
        const char* name;
        std::function<void()> raise;
    };
    const Case cases[] = {
        {"services error from the binding", [] { throw ServerError(335544792); }},
        {"access-layer error with that code", [] { throw EFIBInterBaseError(ServerError(335544792)); }},
        {"no code, SQL code 95",
         [] {
             ClearFIBLastErrorCode();
             EFIBError error(95, "brak menedżera usług");
             error.SetIBErrorCode(0);
             throw error;
         }},
    };
    for (const Case& c : cases) {
        question_->raise = c.raise;
        std::string version, implementation;
        ReadServerVersion(version, implementation, Options());
        EXPECT_EQ(version, "LI ...") << c.name;
        EXPECT_EQ(implementation, "LI ...") << c.name;
        EXPECT_FALSE(question_->hookSet) << c.name;
    }
}

TEST_F(SerwerInfoTest, OtherErrorsReachTheCaller) {
    Settings("localhost/1");
    std::string version, implementation;
    question_->raise = [] { throw ServerError(335544472); };
    try {
        ReadServerVersion(version, implementation, Options());
        ADD_FAILURE() << "nothing raised";
    } catch (const EFIBInterBaseError& e) {
        EXPECT_EQ(e.IBErrorCode(), 335544472);  // converted at the services boundary
    }
    question_->raise = [] { throw std::runtime_error("awaria"); };
    EXPECT_THROW(ReadServerVersion(version, implementation, Options()), std::runtime_error);
    question_->raise = [] {
        EFIBError error(95, "inny kod");
        error.SetIBErrorCode(335544472);
        throw error;
    };
    EXPECT_THROW(ReadServerVersion(version, implementation, Options()), EFIBError);
}

}  // namespace
}  // namespace kv
