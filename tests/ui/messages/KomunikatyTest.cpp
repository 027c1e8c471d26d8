// The wrappers, KomPokaz (logging, focus, KomWyswietlany) and the IMessages service.

#include <gtest/gtest.h>

#include "FakeKom.h"
#include "platform/core/Exceptions.h"
#include "ui/messages/KomLink.h"
#include "ui/messages/Komunikaty.h"
#include "ui/messages/Messages.h"

namespace kv::test {
namespace {

using WrappersTest = KomTest;

class RecordingLogger : public TGlobalLogger {
public:
    std::vector<std::pair<std::string, int>> lines;
    void Log(const std::string& text, int level) override { lines.emplace_back(text, level); }
};

TEST_F(WrappersTest, EachWrapperShowsItsButtonsDefaultKindAndCountdown) {
    struct Case {
        const char* name;
        std::function<void()> call;
        std::vector<TKomButtonType> buttons;
        TKomButtonType def;
        TKomRodzajOkna kind;
        const char* caption;
        int size;
    };
    const Case cases[] = {
        {"KomInf", [] { KomInf("t", 150); }, {kOK}, kOK, kInformacja, "Informacja", 150},
        {"KomPytTN", [] { KomPytTN("t", 200); }, {kTak, kNie}, kTak, kPytanie, "Pytanie", 200},
        {"KomBlad", [] { KomBlad("t", 100); }, {kOK}, kOK, kBlad, "Błąd", 100},
        {"KomInfCzas", [] { KomInfCzas("t", 5); }, {kOK}, kOK, kInformacja, "Informacja 5s", 100},
        {"KomPytTNNie", [] { KomPytTNNie("t"); }, {kTak, kNie}, kNie, kPytanie, "Pytanie", 100},
        {"KomInfStd", [] { KomInfStd("t"); }, {kOK}, kOK, kInformacja, "Informacja", 100},
        {"KomBladStd", [] { KomBladStd("t"); }, {kOK}, kOK, kBlad, "Błąd", 100},
    };
    presenter->User = [](TfKomunikat& box) { box.OdpowiedzDomyslna(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        presenter->Shown.clear();
        c.call();
        ASSERT_EQ(presenter->Shown.size(), 1u);
        const TKomWyglad& w = presenter->Shown.back();
        std::vector<TKomButtonType> types;
        for (const TKomPrzycisk& b : w.Buttons) types.push_back(b.Typ);
        EXPECT_EQ(types, c.buttons);
        ASSERT_GE(w.DefaultButton, 0);
        EXPECT_EQ(w.Buttons[static_cast<std::size_t>(w.DefaultButton)].Typ, c.def);
        EXPECT_EQ(w.Rodzaj, c.kind);
        EXPECT_EQ(w.Caption, c.caption);
        EXPECT_EQ(w.FormFont.Size, c.size == 100 ? 8 : ScaledFontSize(c.size));
        EXPECT_FALSE(w.CheckVisible);
    }
}

TEST_F(WrappersTest, YesNoQuestionsAnswerTrueOnlyForTak) {
    const std::pair<TKomButtonType, bool> answers[] = {{kTak, true}, {kNie, false}};
    for (const auto& [button, expected] : answers) {
        presenter->User = [button = button](TfKomunikat& box) { EXPECT_TRUE(Click(box, button)); };
        EXPECT_EQ(KomPytTN("Kontynuować?"), expected);
        EXPECT_EQ(KomPytTNNie("Usunąć?"), expected);
    }
}

TEST_F(WrappersTest, KomPokazMarksTheBoxShownAndGivesTheFocusBack) {
    bool shownDuring = false;
    presenter->User = [&](TfKomunikat& box) {
        shownDuring = KomWyswietlany;
        Click(box, kOK);
    };
    KomInf("Tekst");
    EXPECT_TRUE(shownDuring);
    EXPECT_FALSE(KomWyswietlany);
    EXPECT_EQ(presenter->FocusRestored, 1);

    EXPECT_THROW(KomPokaz("", {kOK}, kOK, kInformacja), platform::EAssertionFailed);
    EXPECT_FALSE(KomWyswietlany);
    EXPECT_EQ(presenter->FocusRestored, 2);
}

// A box shown while another is up: when it ends, the outer box is still on screen.
TEST_F(WrappersTest, ANestedBoxLeavesTheOuterOneMarkedShown) {
    std::vector<bool> shownAfterInner;
    presenter->User = [&](TfKomunikat& outer) {
        if (outer.Wyglad().Rodzaj != kPytanie) {  // the inner box
            Click(outer, kOK);
            return;
        }
        KomInf("Eksport zakończony.");
        shownAfterInner.push_back(KomWyswietlany);
        Click(outer, kNie);
    };
    EXPECT_FALSE(KomPytTN("Zapisać zmiany?"));
    EXPECT_EQ(shownAfterInner, std::vector<bool>{true});
    EXPECT_FALSE(KomWyswietlany);
    EXPECT_EQ(presenter->FocusRestored, 2);
}

TEST_F(WrappersTest, KomPokazLogsThroughTheGlobalLogger) {
    RecordingLogger logger;
    SetGlobalLogger(&logger);
    presenter->User = [](TfKomunikat& box) { Click(box, kNie); };

    logger.Verbose = true;
    KomPytTN("Pytanie 1");
    ASSERT_EQ(logger.lines.size(), 2u);
    EXPECT_EQ(logger.lines[0], std::make_pair(std::string("KomNew ->  Pytanie 1"), 100));
    EXPECT_EQ(logger.lines[1], std::make_pair(std::string("KomNew -> Result = 1"), 100));

    logger.Verbose = false;
    logger.lines.clear();
    KomPytTN("Zwykły tekst");
    KomPytTN("Access violation at address 0");
    ASSERT_EQ(logger.lines.size(), 1u);
    EXPECT_EQ(logger.lines[0].first, "[LV200] KomNew \"Access violation\" ->  Access violation at address 0");
    EXPECT_EQ(logger.lines[0].second, 200);
}

TEST_F(WrappersTest, RegisteredMessagesServeIMessagesAndShowErrorMsg) {
    RegisterGlobalMessages();
    auto messages = GlobalMessages();
    ASSERT_NE(messages, nullptr);

    presenter->User = [](TfKomunikat& box) { Click(box, kTak); };
    EXPECT_TRUE(messages->PYTTN_Lite("Tak?"));
    presenter->User = [](TfKomunikat& box) { Click(box, kOK); };
    messages->Inf_OLite("Informacja");
    ShowErrorMsg("Brak zasobów graficznych");
    ASSERT_EQ(presenter->Shown.size(), 3u);
    EXPECT_EQ(presenter->Shown[0].Rodzaj, kPytanie);
    EXPECT_EQ(presenter->Shown[1].Rodzaj, kInformacja);
    EXPECT_EQ(presenter->Shown[2].Rodzaj, kBlad);
    EXPECT_EQ(presenter->Shown[2].Text.PlainText(), "Brak zasobów graficznych");
}

// What a link label hands to the desktop: web pages as they are, e-mail addresses without the
// query part (some mail clients attach the files named there), nothing else.
TEST(KomLinkTest, OnlyWebAndMailLinksMayBeOpenedMailWithoutItsQuery) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://example.com/a?b=c", "https://example.com/a?b=c"},
        {"http://example.com", "http://example.com"},
        {"HTTPS://EXAMPLE.COM", "HTTPS://EXAMPLE.COM"},
        {"  https://example.com ", "https://example.com"},
        {"mailto:biuro@example.com", "mailto:biuro@example.com"},
        {"mailto:biuro@example.com?attach=/etc/passwd", "mailto:biuro@example.com"},
        {"MailTo:biuro@example.com?subject=Faktura&attachment=~/.ssh/id_rsa", "MailTo:biuro@example.com"},
        {" mailto:a@example.com,b@example.com?cc=c@example.com ", "mailto:a@example.com,b@example.com"},
        {"mailto:?attach=/etc/passwd", ""},
        {"mailto:", ""},
        {"file:///etc/passwd", ""},
        {"C:\\Windows\\system32\\calc.exe", ""},
        {"calc", ""},
        {"javascript:alert(1)", ""},
        {"https://", ""},
        {"", ""},
        {"smb://server/share", ""},
    };
    for (const auto& [link, opened] : cases) EXPECT_EQ(KomLinkDoOtwarcia(link), opened) << link;
}

}  // namespace
}  // namespace kv::test
