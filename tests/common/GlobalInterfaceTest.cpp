#include "common/GlobalInterface.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/Global.h"
#include "platform/core/Exceptions.h"

namespace kv {
namespace {

using ::testing::StrictMock;

class MockMessages : public IMessages {
public:
    MOCK_METHOD(void, Inf_OLite, (const std::string&), (override));
    MOCK_METHOD(void, BladOk_OLite, (const std::string&), (override));
    MOCK_METHOD(bool, PYTTN_Lite, (const std::string&), (override));
};

class RecordingLogger : public TGlobalLogger {
public:
    void Log(const std::string& text, int level) override { lines.emplace_back(text, level); }
    std::vector<std::pair<std::string, int>> lines;
};

// Every test starts without a message service or logger, with the plain box recorded.
class HostHooksTest : public ::testing::Test {
protected:
    using Box = std::pair<std::string, std::string>;  // caption, text

    void SetUp() override {
        SetGlobalMessages(nullptr);
        SetGlobalLogger(nullptr);
        KomPrzekierowanie.reset();
        SetPlainMessageBox([this](const std::string& caption, const std::string& text) {
            plainBoxes.emplace_back(caption, text);
        });
    }
    void TearDown() override {
        SetGlobalMessages(nullptr);
        SetGlobalLogger(nullptr);
        KomPrzekierowanie.reset();
        SetPlainMessageBox({});
    }
    std::shared_ptr<StrictMock<MockMessages>> InstallMessages() {
        auto messages = std::make_shared<StrictMock<MockMessages>>();
        SetGlobalMessages(messages);
        return messages;
    }

    std::vector<Box> plainBoxes;
};

TEST_F(HostHooksTest, LogMsgReachesOnlyTheInstalledLogger) {
    RecordingLogger logger;
    LogMsg("przed", 100);  // no logger yet: goes nowhere
    SetGlobalLogger(&logger);
    EXPECT_EQ(GlobalLogger(), &logger);
    LogMsg("[LV200] ważne", 200);
    LogMsg("ślad", 100);
    SetGlobalLogger(nullptr);
    LogMsg("po", 100);
    EXPECT_EQ(logger.lines, (std::vector<std::pair<std::string, int>>{{"[LV200] ważne", 200}, {"ślad", 100}}));
}

TEST_F(HostHooksTest, ShowErrorMsgPrefersTheMessageService) {
    auto messages = InstallMessages();
    EXPECT_EQ(GlobalMessages(), messages);
    EXPECT_CALL(*messages, BladOk_OLite("Błąd zapisu"));
    ShowErrorMsg("Błąd zapisu");
    EXPECT_TRUE(plainBoxes.empty());
}

TEST_F(HostHooksTest, ShowErrorMsgFallsBackToThePlainBox) {
    EXPECT_EQ(GlobalMessages(), nullptr);
    ShowErrorMsg("Błąd zapisu");
    EXPECT_EQ(plainBoxes, (std::vector<Box>{{"test_common", "Błąd zapisu"}}));
}

TEST_F(HostHooksTest, DefaultPlainBoxWritesToStandardError) {
    SetPlainMessageBox({});
    ::testing::internal::CaptureStderr();
    ShowErrorMsg("Brak pliku");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "test_common: Brak pliku\n");
}

TEST_F(HostHooksTest, ReportTextModeZeroShowsTheErrorBox) {
    ReportText("Bez usługi", 0);
    EXPECT_EQ(plainBoxes, (std::vector<Box>{{"test_common", "Bez usługi"}}));

    auto messages = InstallMessages();
    EXPECT_CALL(*messages, BladOk_OLite("Z usługą"));
    ReportText("Z usługą", 0);
    EXPECT_EQ(plainBoxes.size(), 1u);
}

TEST_F(HostHooksTest, ReportTextModeOneRaisesTheTextUnchanged) {
    InstallMessages();  // strict: nothing may be shown
    try {
        ReportText("  Nieprawidłowa wartość^\r\n", 1);
        FAIL() << "no exception";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Message(), "  Nieprawidłowa wartość^\r\n");
    }
    EXPECT_TRUE(plainBoxes.empty());
}

TEST_F(HostHooksTest, ReportTextOtherModesDoNothing) {
    InstallMessages();  // strict: nothing may be shown
    for (int mode : {2, -1, 100}) EXPECT_NO_THROW(ReportText("tekst", mode)) << mode;
    SetGlobalMessages(nullptr);
    ReportText("tekst", 2);
    EXPECT_TRUE(plainBoxes.empty());
}

// The message redirect lives beside IMessages, so that units below the windows (database error
// handling, the report window) reach it without the message box.
TEST_F(HostHooksTest, TheRedirectIsActiveOnlyWithASinkAndItsFlag) {
    EXPECT_FALSE(KomPrzekierowanieAktywne());  // none installed

    std::vector<std::string> sink;
    KomPrzekierowanie = std::make_shared<TKomPrzekierowanie>([&](const std::string& t) { sink.push_back(t); });
    EXPECT_TRUE(KomPrzekierowanieAktywne());
    KomPrzekierowanie->Send("Błąd zapisu: naruszenie klucza");

    KomPrzekierowanie->Active = false;
    EXPECT_FALSE(KomPrzekierowanieAktywne());
    KomPrzekierowanie = std::make_shared<TKomPrzekierowanie>(nullptr, true);  // active without a sink
    EXPECT_FALSE(KomPrzekierowanieAktywne());
    KomPrzekierowanie->Send("nigdzie");

    EXPECT_EQ(sink, std::vector<std::string>{"Błąd zapisu: naruszenie klucza"});
    EXPECT_TRUE(plainBoxes.empty());
}

}  // namespace
}  // namespace kv
