#pragma once
// The tool's start-up in a folder of its own: a program path beside a baza.set written by the
// test, every message box recorded, the password prompt and the input dialog answered from
// scripts, and the screen cursor watched.
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/GlobalInterface.h"
#include "platform/core/Cursor.h"
#include "tests/platform/core/EnvGuard.h"
#include "tests/db/ServerLogins.h"
#include "tests/support/TestServers.h"
#include "tool/PytHaslo.h"
#include "tool/SerwerInfoInput.h"
#include "ui/input/CzytajCos.h"
#include "ui/messages/KomConsole.h"
#include "ui/messages/Komunikat.h"
#include "ui/messages/Messages.h"

namespace kv::test {

// Every box's text (mark-up removed), in order; nobody answers, the box just closes.
class RecordingKom : public IKomPresenter {
public:
    std::vector<std::string> shown;
    const IKomMeasure& Measure() const override { return measure_; }
    void ShowModal(TfKomunikat& box) override { shown.push_back(box.Wyglad().Text.PlainText()); }

private:
    TKomConsoleMeasure measure_;
};

// The password prompt: each answer is typed and confirmed with "&Ok"; nullopt (or no answer
// left) is "&Przerwij".
class ScriptedPrompt : public IPytHasloView {
public:
    std::deque<std::optional<std::string>> answers;
    int shown = 0;
    std::vector<platform::CursorShape> cursorWhenShown;

    void ShowModal(TPytHaslo& prompt) override {
        ++shown;
        cursorWhenShown.push_back(platform::ScreenCursor());
        while (!prompt.Closed()) {
            if (answers.empty() || !answers.front()) {
                if (!answers.empty()) answers.pop_front();
                prompt.B_anulujClick();
                break;
            }
            prompt.E_haslo = *answers.front();
            answers.pop_front();
            prompt.B_okClick();
        }
    }
};

// The input dialog: shown (FormShow, FormActivate), then answered like the prompt; a function
// may raise instead of answering.
class ScriptedInput : public ICzytajCosPresenter {
public:
    struct Shown {
        std::string prompt;
        char passwordChar;
        int maxLength;
    };
    std::deque<std::optional<std::string>> answers;
    std::function<void()> raise;
    std::vector<Shown> shown;

    void ShowModal(TfCzytajCos& dialog) override {
        dialog.FormShow(100);
        dialog.FormActivate();
        shown.push_back({dialog.Label1, dialog.PasswordChar, dialog.MaxLength});
        if (raise) raise();
        if (answers.empty() || !answers.front()) {
            if (!answers.empty()) answers.pop_front();
            dialog.BitBtn2Click();
            return;
        }
        dialog.SetText(*answers.front());
        answers.pop_front();
        dialog.BitBtn1Click();
    }
};

class ToolFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("kv-ruvex-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        env_.Set("KV_SERVER_SETTINGS_FILE", InDir("serwer.ini"));
        env_.Set("KV_REGISTRY_FILE", InDir("registry.json"));
        for (const char* name : {"KV_SERVICE_USER", "KV_SERVICE_PASSWORD", "KV_FIREBIRD_DEFAULT_PASSWORD"})
            env_.Unset(name);
        kom = std::make_shared<RecordingKom>();
        SetKomPresenter(kom);
        RegisterGlobalMessages();
        input = std::make_shared<ScriptedInput>();
        SetCzytajCosPresenter(input);
        InstallSerwerInfoCzytajCos();
        prompt = std::make_shared<ScriptedPrompt>();
        platform::SetCursorHooks([this] { return cursor_; },
                                 [this](platform::CursorShape shape) {
                                     cursor_ = shape;
                                     cursorSets.push_back(shape);
                                 });
        SetPlainMessageBox([this](const std::string&, const std::string& text) { plain.push_back(text); });
    }
    void TearDown() override {
        ForgiveFailedLogins();
        platform::SetCursorHooks({}, {});
        SetPlainMessageBox({});
        SetSerwerInfoCzytajCos(nullptr);
        SetCzytajCosPresenter(nullptr);
        SetKomPresenter(nullptr);
        SetGlobalMessages(nullptr);
        CzytajCosOnActivate = nullptr;
        std::filesystem::remove_all(dir_);
    }

    std::string InDir(const std::string& name) const { return (dir_ / name).string(); }
    std::string Exe(const std::string& name = "ruvex") const { return InDir(name); }
    void WriteSettings(const std::string& server, const std::string& file = "baza.set") const {
        std::ofstream(dir_ / file, std::ios::binary)
            << "[MAIN]\r\nREMOTE=1\r\nSERWER_NAME=" << server << "\r\nPROTOCOL_NAME=0\r\nDATABASE_DIR=/dane/baza\r\n";
    }
    // The factory default is then refused by the default server too, which answers "masterkey".
    void RefuseFactoryDefault() { env_.Set("KV_FIREBIRD_DEFAULT_PASSWORD", "nie-fabryczne"); }

    std::filesystem::path dir_;
    platform::test::EnvGuard env_;
    std::shared_ptr<RecordingKom> kom;
    std::shared_ptr<ScriptedInput> input;
    std::shared_ptr<ScriptedPrompt> prompt;
    std::vector<platform::CursorShape> cursorSets;
    std::vector<std::string> plain;

private:
    platform::CursorShape cursor_ = platform::CursorShape::Default;
};

}  // namespace kv::test
