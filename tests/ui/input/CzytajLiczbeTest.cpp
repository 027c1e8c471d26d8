// The whole-number and amount entries without windows: OK runs the edit's leaving check and the
// entry's limits and keeps the dialog open with the Part's messages; Cancel never raises; the
// console asks again after a refused value.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/GlobalInterface.h"
#include "platform/core/Locale.h"
#include "ui/input/CzytajCos.h"
#include "ui/input/CzytajCosConsole.h"

namespace kv {
namespace {

using platform::Currency;

// The operator types each text in turn and presses OK (or Cancel after the last one when asked);
// every message box text is recorded instead of shown.
class ScriptedPresenter : public ICzytajCosPresenter {
public:
    // Typed one after another, each followed by OK until the dialog accepts one; the texts after
    // that stay unused.
    std::vector<std::string> texts;
    // Makes the last text end with Cancel instead of OK, so a test can reach the Cancel path with
    // a chosen edit content.
    bool cancelAtEnd = false;
    // Holds the edit reply of each OK that left the dialog open, so tests can count refusals even
    // when no message box appears.
    std::vector<TEditReply> refusals;
    std::string activeText;  // the text after activation
    int activeCaret = -1;
    // Text and SelStart are read after FormShow and FormActivate but before any scripted text
    // replaces them, so they hold what the operator first sees.
    void ShowModal(TfCzytajCos& dialog) override {
        dialog.FormShow(60);
        dialog.FormActivate();
        activeText = dialog.Text;
        activeCaret = dialog.SelStart;
        for (const std::string& text : texts) {
            dialog.SetText(text);
            // Compares addresses, so only the final element counts as the last one, even when an
            // earlier text equals it.
            if (cancelAtEnd && &text == &texts.back()) {
                dialog.BitBtn2Click();
                return;
            }
            dialog.BitBtn1Click();
            if (dialog.ModalResult == TCzytajCosResult::Ok) return;
            refusals.push_back(dialog.EditReply);
        }
        // An empty script, or one whose texts were all refused, ends with Cancel, so kvCzytajCos
        // returns false instead of waiting.
        if (dialog.ModalResult == TCzytajCosResult::None) dialog.BitBtn2Click();
    }
};

class CzytajLiczbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        presenter = std::make_shared<ScriptedPresenter>();
        SetCzytajCosPresenter(presenter);
        KomPrzekierowanie = std::make_shared<TKomPrzekierowanie>(
            [this](const std::string& text) { messages.push_back(text); });
        saved = platform::DefaultFormatSettings();
        platform::DefaultFormatSettings() = platform::PolishFormatSettings();
    }
    void TearDown() override {
        SetCzytajCosPresenter(nullptr);
        KomPrzekierowanie.reset();
        platform::DefaultFormatSettings() = saved;
    }
    std::shared_ptr<ScriptedPresenter> presenter;
    std::vector<std::string> messages;
    platform::FormatSettings saved;
};

TEST_F(CzytajLiczbeTest, WholeNumberLimitsKeepTheDialogOpen) {
    // 0 is below 1 and 11 is above 10, so each gives one message and keeps the dialog open; 5 is
    // then accepted.
    presenter->texts = {"0", "11", "5"};
    std::int32_t value = 0;
    EXPECT_TRUE(kvCzytajCos("Ilość:", value, 1, 10, false));
    EXPECT_EQ(value, 5);
    EXPECT_EQ(messages, (std::vector<std::string>{"Podaj wartość większą lub równą: 1",
                                                  "Podaj wartość mniejszą lub równą: 10"}));
    // The dialog opens showing the starting value 0, with the caret after its one character.
    EXPECT_EQ(presenter->activeText, "0");
    EXPECT_EQ(presenter->activeCaret, 1);

    messages.clear();
    presenter->texts = {"-70"};  // equal limits: anything goes
    EXPECT_TRUE(kvCzytajCos("Ilość:", value, 0, 0, false));
    EXPECT_EQ(value, -70);
    EXPECT_TRUE(messages.empty());
}

TEST_F(CzytajLiczbeTest, AWholeNumberThatDoesNotConvertIsTheEditsErrorOnOkAndHarmlessOnCancel) {
    for (const char* bad : {"", "-", "12ab", "99999999999999999999"}) {
        SCOPED_TRACE(bad);
        presenter->texts = {bad, "3"};
        presenter->refusals.clear();
        std::int32_t value = 8;
        EXPECT_NO_THROW(EXPECT_TRUE(kvCzytajCos("Ilość:", value, 0, 0, false)));
        EXPECT_EQ(value, 3);
        ASSERT_EQ(presenter->refusals.size(), 1u);
        // A failed conversion is signalled by the edit, which flashes red and beeps, not by a
        // message box, so messages stays empty for all four texts.
        EXPECT_TRUE(presenter->refusals[0].FlashRed);
        EXPECT_TRUE(presenter->refusals[0].Beep);

        presenter->texts = {bad};
        presenter->cancelAtEnd = true;
        value = 8;
        EXPECT_NO_THROW(EXPECT_FALSE(kvCzytajCos("Ilość:", value, 0, 0, false)));
        EXPECT_EQ(value, 8);  // the caller's value stays
        presenter->cancelAtEnd = false;
    }
    EXPECT_TRUE(messages.empty());
    presenter->texts = {"7"};
    presenter->cancelAtEnd = true;
    std::int32_t value = 1;
    // A text that converts is copied into the value even though Cancel makes the call return
    // false.
    EXPECT_FALSE(kvCzytajCos("Ilość:", value, 0, 0, false));
    EXPECT_EQ(value, 7);  // Cancel still copies a number
}

struct AmountCase {
    const char* typed;
    TZakresMinMax range;
    // Raw values carry four decimal places: 200000 is 20,00 and 12345000 is 1234,50, as the
    // expected messages show.
    std::int64_t minRaw;
    std::int64_t maxRaw;
    const char* message;  // empty: accepted, unless silent
    bool silent;          // refused without a message
};

// Dodatnie refuses 0 and -1 with a message, RozneOdZera refuses only 0 and does so silently, and
// MinMax applies its limits unless they are equal.
TEST_F(CzytajLiczbeTest, AmountLimitsByKind) {
    const AmountCase cases[] = {
        {"0", tzmm_Dodatnie, 0, 0, "Podaj wartość >0", false},
        {"-1", tzmm_Dodatnie, 0, 0, "Podaj wartość >0", false},
        {"0,01", tzmm_Dodatnie, 0, 0, "", false},
        {"0", tzmm_RozneOdZera, 0, 0, "", true},
        {"-0,5", tzmm_RozneOdZera, 0, 0, "", false},
        {"25,5", tzmm_MinMax, 100000, 200000, "Podaj wartość mniejszą lub równą: 20,00", false},
        {"1234", tzmm_MinMax, 12345000, 20000000, "Podaj wartość większą lub równą: 1\u00A0234,50", false},
        {"25,5", tzmm_MinMax, 0, 0, "", false},                     // equal limits: none
        {"3000000000", tzmm_MinMax, 0, 0, "", false},              // beyond 32 bits is still an amount
    };
    for (const AmountCase& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        presenter->refusals.clear();
        presenter->texts = {c.typed};
        Currency value;
        const bool ok = kvCzytajCos("Kwota:", value, Currency::FromRaw(c.minRaw), Currency::FromRaw(c.maxRaw), 2,
                                    c.range, false, false);
        // A refused case's single text is followed by the script's closing Cancel, so ok is false
        // and exactly one edit reply is left.
        const bool refused = *c.message != '\0' || c.silent;
        EXPECT_EQ(ok, !refused);
        if (*c.message != '\0') EXPECT_EQ(messages, std::vector<std::string>{c.message});
        else EXPECT_TRUE(messages.empty());
        EXPECT_EQ(presenter->refusals.size(), refused ? 1u : 0u);
    }
    Currency value;
    presenter->texts = {"3000000000"};
    EXPECT_TRUE(kvCzytajCos("Kwota:", value, {}, {}, 2, tzmm_MinMax, false, false));
    EXPECT_EQ(value, Currency::FromInt(3000000000LL));
}

TEST_F(CzytajLiczbeTest, AnAmountBeyondTheCurrencyTypeNeverClosesWithZero) {
    // The first text exceeds Currency and must be refused by the edit rather than read as zero;
    // after that, 12,5 is taken as raw 125000.
    presenter->texts = {"99999999999999999", "12,5"};
    Currency value = Currency::FromInt(4);
    EXPECT_TRUE(kvCzytajCos("Kwota:", value, {}, {}, 2, tzmm_MinMax, false, false));
    ASSERT_EQ(presenter->refusals.size(), 1u);
    EXPECT_TRUE(presenter->refusals[0].FlashRed);
    EXPECT_EQ(value, Currency::FromRaw(125000));
}

TEST_F(CzytajLiczbeTest, ATypedCharacterOpensTheAmountWithOnlyThatCharacter) {
    // With no texts the presenter only shows, activates and cancels, so the value stays 7.
    presenter->texts = {};
    Currency value = Currency::FromInt(7);
    EXPECT_FALSE(kvCzytajCos("Kwota:", value, {}, {}, 2, tzmm_MinMax, true, false));
    EXPECT_EQ(presenter->activeText, "7");
    EXPECT_EQ(presenter->activeCaret, 1);
    EXPECT_EQ(value, Currency::FromInt(7));
}

TEST_F(CzytajLiczbeTest, TheConsoleAsksAgainAfterARefusedValue) {
    // abc is read as 0, which the lower limit refuses with a message that still reaches messages
    // through the fixture's redirection; 5 is then accepted.
    std::istringstream in("abc\n0\n5\n");
    std::ostringstream out;
    SetCzytajCosPresenter(std::make_shared<TCzytajCosConsolePresenter>(in, out, false));
    std::int32_t value = 2;
    EXPECT_TRUE(kvCzytajCos("Ilość:", value, 1, 10, false));
    EXPECT_EQ(value, 5);
    EXPECT_EQ(messages, std::vector<std::string>{"Podaj wartość większą lub równą: 1"});
    EXPECT_NE(out.str().find("Ilość: [0]"), std::string::npos);  // "abc" became 0

    std::istringstream ended("x\n");
    SetCzytajCosPresenter(std::make_shared<TCzytajCosConsolePresenter>(ended, out, false));
    Currency amount = Currency::FromInt(3);
    EXPECT_FALSE(kvCzytajCos("Kwota:", amount, {}, {}, 2, tzmm_Dodatnie, false, false));  // end of input
    EXPECT_EQ(amount, Currency{});  // "x" read as 0 by the edit, the value after Cancel
}

}  // namespace
}  // namespace kv
