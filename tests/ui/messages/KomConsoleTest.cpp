// The box on a terminal: numbered choices read from a stream.

#include <gtest/gtest.h>

#include <sstream>

#include "FakeKom.h"
#include "ui/messages/KomConsole.h"
#include "ui/messages/Komunikaty.h"

namespace kv::test {
namespace {

class ConsoleTest : public KomTest {
protected:
    // Installs a console presenter reading the given input.
    void Input(const std::string& text) {
        in.str(text);
        in.clear();
        SetKomPresenter(std::make_shared<TKomConsolePresenter>(in, out));
    }
    int Count(const std::string& needle) const {
        const std::string text = out.str();
        int n = 0;
        for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
        return n;
    }
    std::istringstream in;
    std::ostringstream out;
};

TEST_F(ConsoleTest, ShowsCaptionPlainTextAndNumberedChoices) {
    Input("2\n");
    EXPECT_FALSE(KomPytTN("<B>Zapisać</B> <C:clRed>zmiany<A:CENTER>w pliku?"));
    const std::string text = out.str();
    EXPECT_NE(text.find("--- Pytanie ---\nZapisać zmiany\nw pliku?\n1) Tak\n2) Nie\n"), std::string::npos) << text;
}

TEST_F(ConsoleTest, AnswersByNumberEmptyLineOrEndOfInput) {
    struct Case {
        const char* input;
        bool tnNie;  // KomPytTNNie (default Nie) instead of KomPytTN (default Tak)
        bool expected;
    };
    const Case cases[] = {
        {"1\n", false, true}, {"2\n", false, false}, {"\n", false, true}, {"\n", true, false},
        {"", false, true},    {"", true, false},     {" 1 \n", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.input << "\" tnNie=" << c.tnNie);
        Input(c.input);
        EXPECT_EQ(c.tnNie ? KomPytTNNie("Dalej?") : KomPytTN("Dalej?"), c.expected);
    }
}

TEST_F(ConsoleTest, InvalidChoiceAsksAgain) {
    Input("7\nabc\n0\n2\n");
    EXPECT_FALSE(KomPytTN("Dalej?"));
    EXPECT_EQ(Count("Nieprawidłowy wybór."), 3);
    EXPECT_EQ(Count("Wybór (1-2, Enter = 1): "), 4);
}

TEST_F(ConsoleTest, CheckBoxIsTickedWithZeroBeforeTakCounts) {
    Input("1\n0\n1\n");
    TfKomunikat box;
    EXPECT_EQ(box.KomNew("Usunąć wszystko?", {kTak, kNie}, kNie, kPytanie, {}, "&Potwierdzam", 0, {}, 100, {}, {}, {},
                         true),
              kTak);
    EXPECT_EQ(Count("0) [ ] Potwierdzam"), 2);
    EXPECT_EQ(Count("0) [x] Potwierdzam"), 1);
    EXPECT_EQ(Count("Najpierw zaznacz: Potwierdzam"), 1);
    EXPECT_TRUE(KomOstatniCheckBox);
}

// Nobody can tick the confirmation any more: the default answers only if the closing rule lets
// it, else the box's own refusal, else the box is abandoned with Anuluj. Never an unticked Tak.
TEST_F(ConsoleTest, EndOfInputAnswersWhatTheClosingRuleAllows) {
    struct Case {
        const char* input;
        std::vector<TKomButtonType> buttons;
        TKomButtonType def;
        const char* check;
        bool blokada;
        TKomButtonType expected;
    };
    const Case cases[] = {
        {"", {kTak, kNie}, kTak, "Potwierdzam", true, kNie},
        {"", {kTak, kUsun, kAnuluj}, kTak, "Potwierdzam", true, kAnuluj},
        {"", {kTak, kNieWsz, kNie}, kTak, "Potwierdzam", true, kNie},
        {"", {kTak, kArchiw}, kTak, "Potwierdzam", true, kAnuluj},
        {"", {kOK}, kOK, "Potwierdzam", true, kAnuluj},
        {"", {kOK}, kOK, "Potwierdzam", false, kTak},  // without blokada OK needs no tick
        {"0\n", {kTak, kNie}, kTak, "Potwierdzam", true, kTak},
        {"", {kTak, kNie}, kNie, "Potwierdzam", true, kNie},
        {"", {kTak, kNie}, kTak, "", true, kTak},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.input << "\" default " << c.def << " check \"" << c.check
                                        << "\" blokada " << c.blokada);
        Input(c.input);
        TfKomunikat box;
        EXPECT_EQ(box.KomNew("Usunąć wszystkie zapisy?", c.buttons, c.def, kPytanie, {}, c.check, 0, {}, 100, {}, {},
                             {}, c.blokada),
                  c.expected);
        EXPECT_EQ(KomOstatniCheckBox, std::string(c.input) == "0\n");
    }
}

// A text asking for a giant font still gives a box that fits the console's screen.
TEST_F(ConsoleTest, AGiantFontSizeStaysOnTheScreen) {
    for (const char* size : {"400", "100000", "2147483647"}) {
        SCOPED_TRACE(size);
        Input("");
        TfKomunikat box;
        box.KomNew(std::string("<SIZE:") + size + ">Uwaga: bardzo duży tekst", {kOK}, kOK, kInformacja, {}, {}, 0, {},
                   100, {}, {}, {}, true);
        const TKomWyglad& w = box.Wyglad();
        const TKomSize screen = TKomConsoleMeasure().ScreenSize();
        EXPECT_LE(w.Text.DefaultFont.Size, 72);
        EXPECT_GT(w.TextArea.Width, 0);
        EXPECT_GT(w.TextArea.Height, 0);
        EXPECT_LE(w.Width, screen.Width);
        EXPECT_LE(w.Height, screen.Height - 100);
    }
}

TEST_F(ConsoleTest, CountdownBoxDoesNotWaitForInput) {
    Input("");
    KomInfCzas("Za chwilę koniec", 3);
    EXPECT_EQ(Count("--- Informacja 3s ---"), 1);
    EXPECT_EQ(Count("Wybór"), 0);
}

TEST(ConsoleCaptionTest, AcceleratorsAreDropped) {
    const std::pair<const char*, const char*> cases[] = {
        {"&Tak", "Tak"}, {"T&ak na wszystkie", "Tak na wszystkie"}, {"A && B", "A & B"}, {"Koniec&", "Koniec"}};
    for (const auto& [caption, shown] : cases) EXPECT_EQ(KomBezAkceleratora(caption), shown);
}

}  // namespace
}  // namespace kv::test
