// The input dialog's text entries without windows: what the entry points prepare, the layout
// of FormShow, activation with the hook, and the console presenter.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "ui/input/CzytajCos.h"
#include "ui/input/CzytajCosConsole.h"

namespace kv {
namespace {

// Shows the dialog like a window would and lets the test act as the operator.
class FakePresenter : public ICzytajCosPresenter {
public:
    std::function<void(TfCzytajCos&)> user;
    TfCzytajCos seen;  // the dialog as it was when the operator acted
    int shown = 0;
    void ShowModal(TfCzytajCos& dialog) override {
        ++shown;
        dialog.FormShow(60);
        dialog.FormActivate();
        seen = dialog;
        if (user) user(dialog);
        if (dialog.ModalResult == TCzytajCosResult::None) dialog.BitBtn2Click();
    }
};

class CzytajCosTest : public ::testing::Test {
protected:
    void SetUp() override {
        presenter = std::make_shared<FakePresenter>();
        SetCzytajCosPresenter(presenter);
    }
    void TearDown() override {
        SetCzytajCosPresenter(nullptr);
        CzytajCosOnActivate = nullptr;
    }
    std::shared_ptr<FakePresenter> presenter;
};

TEST_F(CzytajCosTest, TextEntryReturnsTheTextOnOkAndOnCancel) {
    std::string value = "początek";
    presenter->user = [](TfCzytajCos& d) {
        d.SetText("nowy tekst");
        d.BitBtn1Click();
    };
    EXPECT_TRUE(kvCzytajCos("Nazwa:", value, 50, false, false));
    EXPECT_EQ(value, "nowy tekst");
    EXPECT_EQ(presenter->seen.Text, "początek");
    EXPECT_EQ(presenter->seen.SelStart, 8);  // the caret after the initial text (characters)
    EXPECT_EQ(presenter->seen.SelLength, 0);
    EXPECT_TRUE(presenter->seen.EditFocused);
    EXPECT_EQ(presenter->seen.Caption, "Podaj");

    presenter->user = [](TfCzytajCos& d) {
        d.SetText("porzucony");
        d.BitBtn2Click();
    };
    EXPECT_FALSE(kvCzytajCos("Nazwa:", value, 50, true, false));
    EXPECT_EQ(value, "porzucony");  // the edit's text also after Cancel
    EXPECT_EQ(presenter->seen.SelLength, 10);  // all of "nowy tekst" selected
}

TEST_F(CzytajCosTest, TheEntryKeepsAtMostMaxDlugoscCharacters) {
    std::string value = "zażółćgęśląjaźń";
    presenter->user = [](TfCzytajCos& d) { d.BitBtn1Click(); };
    EXPECT_TRUE(kvCzytajCos("Tekst:", value, 5, false, false));
    EXPECT_EQ(value, "zażół");
    EXPECT_EQ(presenter->seen.MaxLength, 5);
}

TEST_F(CzytajCosTest, WidthAdjustmentAndLayout) {
    struct Case {
        int maxLength;
        bool adjust;
        int editWidth;
    };
    const Case cases[] = {{200, true, 600}, {20, true, 200}, {200, false, 121}};
    for (const Case& c : cases) {
        std::string value;
        kvCzytajCos("Hasło:", value, c.maxLength, false, c.adjust);
        const TfCzytajCos& d = presenter->seen;
        EXPECT_EQ(d.Edit.Width, c.editWidth) << c.maxLength;
        // FormShow: the edit 10 right of the prompt (10 + 60), the form 15 beyond the edit, the
        // buttons from the right edge.
        EXPECT_EQ(d.Edit.Left, 80);
        EXPECT_EQ(d.ClientWidth, 80 + c.editWidth + 15);
        EXPECT_EQ(d.BitBtn2.Left, d.ClientWidth - 85);
        EXPECT_EQ(d.BitBtn1.Left, d.BitBtn2.Left - 76);
        EXPECT_EQ(d.BitBtn1.Top, 48);
    }
}

TEST_F(CzytajCosTest, ALongPromptIsSplitAtItsFirstOne) {
    const std::string first(80, 'a');
    const std::string prompt = first + " 1. druga część pytania, która jest dłuższa";
    std::string value;
    kvCzytajCos(prompt, value, 10, false, false);
    const TfCzytajCos& d = presenter->seen;
    EXPECT_EQ(d.Label1, first + " ");
    EXPECT_EQ(d.Label2, "1. druga część pytania, która jest dłuższa");
    EXPECT_TRUE(d.Label2Visible);
    EXPECT_EQ(d.Label2Pos.Width, 270);
    EXPECT_EQ(d.ClientHeight, 180);
    EXPECT_EQ(d.Panel1.Height, 125);
    EXPECT_EQ(d.BitBtn1.Top, 128);  // 3 below the panel
    // The server form never splits; a short prompt is never split either.
    kvCzytajCosServer(prompt, value, 10, false, false);
    EXPECT_FALSE(presenter->seen.Label2Visible);
    EXPECT_EQ(presenter->seen.Label1, prompt);
    kvCzytajCos("Krótkie 1 pytanie", value, 10, false, false);
    EXPECT_FALSE(presenter->seen.Label2Visible);
}

TEST_F(CzytajCosTest, TheActivateHookAdaptsEveryDialogWhileSet) {
    std::vector<std::string> activated;
    CzytajCosOnActivate = [&](TfCzytajCos& sender) {
        activated.push_back(sender.Label1);
        sender.PasswordChar = '*';
    };
    std::string value;
    kvCzytajCos("Hasło:", value, 200, false, false);
    EXPECT_EQ(presenter->seen.PasswordChar, '*');
    EXPECT_EQ(activated, std::vector<std::string>{"Hasło:"});
    CzytajCosOnActivate = nullptr;
    kvCzytajCos("Nazwa:", value, 200, false, false);
    EXPECT_EQ(presenter->seen.PasswordChar, 0);  // the entry points pass no mask
}

struct ConsoleCase {
    std::string input;
    std::string initial;
    char mask;
    bool ok;
    std::string value;
};

TEST(CzytajCosConsole, ReadsOneLine) {
    const ConsoleCase cases[] = {
        {"Kowalski\n", "", 0, true, "Kowalski"},
        {"\n", "stare", 0, true, "stare"},     // an empty line keeps the text
        {"", "stare", 0, false, "stare"},      // end of input cancels
        {"tajne\r\n", "", '*', true, "tajne"}, // masked: read the same, never shown
    };
    for (const ConsoleCase& c : cases) {
        std::istringstream in(c.input);
        std::ostringstream out;
        SetCzytajCosPresenter(std::make_shared<TCzytajCosConsolePresenter>(in, out, false));
        std::string value = c.initial;
        const bool ok = CzytajCosTekst(
            {"Podaj nazwisko:", 20, false, false, true, c.mask, TCzytajCosShow::ClassSettings, {}}, value);
        EXPECT_EQ(ok, c.ok) << c.input;
        EXPECT_EQ(value, c.value) << c.input;
        const std::string shown = out.str();
        EXPECT_EQ(shown.rfind("--- Podaj ---\nPodaj nazwisko:", 0), 0u) << shown;
        EXPECT_EQ(shown.back(), '\n');  // what follows starts on a line of its own
        if (c.mask != 0) {
            EXPECT_EQ(shown.find("tajne"), std::string::npos) << shown;
        }
        if (!c.initial.empty() && c.mask == 0) {
            EXPECT_NE(shown.find("[" + c.initial + "]"), std::string::npos) << shown;
        }
    }
    SetCzytajCosPresenter(nullptr);
}

}  // namespace
}  // namespace kv
