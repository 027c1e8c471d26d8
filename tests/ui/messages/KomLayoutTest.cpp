// The numbers of the built box: widths, centring, fonts, the measure rule and the
// clamp of long information boxes.

#include <gtest/gtest.h>

#include "FakeKom.h"
#include "ui/messages/KomUklad.h"
#include "ui/messages/TextMeasure.h"
#include "ui/report/KonwerterTextToRtf.h"

namespace kv::test {
namespace {

using LayoutTest = KomTest;

TEST_F(LayoutTest, ShortQuestionHasTheMinimumAreaAndACentredRow) {
    Show("Czy zapisać?", {kTak, kNie}, kTak);
    const TKomWyglad& w = Last();
    EXPECT_EQ(w.Caption, "Pytanie");
    EXPECT_EQ(w.TextArea.Left, 55);
    EXPECT_EQ(w.TextArea.Width, 245);                   // 300 - 55: the row is narrower than 300
    EXPECT_EQ(w.TextArea.Height, 2 * 13);               // (1 line + 1) x "MYy" in bold
    EXPECT_EQ(w.Width, 55 + 245 + 15);
    EXPECT_EQ(w.MessageBand.Height, 50);                // at least 50
    EXPECT_EQ(w.Height, 50 + 24 + 45);                  // message, link and button bands
    EXPECT_EQ(w.ButtonRow.Width, 65 + 10 + 65);
    EXPECT_EQ(w.ButtonRow.Left, (315 - 140) / 2);
    ASSERT_EQ(w.Buttons.size(), 2u);
    EXPECT_EQ(w.Buttons[0].Caption, "&Tak");
    EXPECT_EQ(w.Buttons[1].Caption, "&Nie");
    EXPECT_EQ(w.Buttons[1].Rect.Left, 75);
    EXPECT_EQ(w.Buttons[1].Rect.Top, 14);
    EXPECT_EQ(w.Buttons[1].Rect.Height, 25);
    EXPECT_EQ(w.Buttons[0].Kind, bkYes);
    EXPECT_EQ(w.Buttons[1].Kind, bkCancel);
    EXPECT_EQ(w.DefaultButton, 0);
    EXPECT_FALSE(w.IconInHeader);
    EXPECT_EQ(w.Icon.Left, 10);
}

TEST_F(LayoutTest, ButtonCaptionsAndWidthsFromTheTable) {
    const std::vector<TKomButtonType> all = {kTak, kNie, kAnuluj, kOK, kPomoc, kUsun, kTakWsz, kNieWsz, kAnulujWsz, kArchiw};
    Show("Tekst", all, kAnuluj);
    const TKomWyglad& w = Last();
    const std::vector<std::pair<std::string, int>> expected = {
        {"&Tak", 65}, {"&Nie", 65}, {"&Anuluj", 70}, {"&OK", 65}, {"&Pomoc", 70}, {"&Usuń", 65},
        {"T&ak na wszystkie", 130}, {"Nie na &wszystkie", 130}, {"A&nuluj wszystko", 130}, {"A&rchiwizuj", 100}};
    ASSERT_EQ(w.Buttons.size(), expected.size());
    int x = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(w.Buttons[i].Caption, expected[i].first);
        EXPECT_EQ(w.Buttons[i].Rect.Width, expected[i].second);
        EXPECT_EQ(w.Buttons[i].Rect.Left, x);
        x += expected[i].second + 10;
    }
    EXPECT_EQ(w.ButtonRow.Width, x - 10);
    EXPECT_EQ(w.TextArea.Width, x - 10);  // a row of 300 or more sets the area width
    EXPECT_EQ(w.Buttons[9].OwnGlyph, "NBARCHIW");
    EXPECT_EQ(w.DefaultButton, 2);
}

TEST_F(LayoutTest, FontSizesAndScaledButtonsBySizePercent) {
    struct Case {
        int percent;
        const char* face;
        int points;
        int buttonWidth;
        int buttonHeight;
        int bandHeight;
    };
    const Case cases[] = {
        {100, "MS Sans Serif", 8, 65, 25, 45},
        {150, "Arial", 12, 97, 37, 67},
        {200, "Arial", 16, 130, 50, 90},
        {300, "Arial", 24, 195, 75, 135},
        {400, "Arial", 36, 260, 100, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        Show("Tekst", {kOK}, kOK, kInformacja, {}, true, 0, c.percent);
        const TKomWyglad& w = Last();
        EXPECT_EQ(w.FormFont.Name, c.face);
        EXPECT_EQ(w.FormFont.Size, c.points);
        EXPECT_EQ(w.Text.DefaultFont.Name, c.face);
        EXPECT_EQ(w.Text.DefaultFont.Size, c.points);
        EXPECT_EQ(w.Buttons[0].Font, w.FormFont);
        EXPECT_EQ(w.Buttons[0].Rect.Width, c.buttonWidth);
        EXPECT_EQ(w.Buttons[0].Rect.Height, c.buttonHeight);
        EXPECT_EQ(w.ButtonBand.Height, c.bandHeight);
    }
}

TEST_F(LayoutTest, ExtraButtonsTakeCaptionsInOrderAndOneGlyph) {
    TfKomunikat box(presenter);
    box.KomNew("Co zrobić?", {kDod1, kAnuluj, kDod2}, kDod2, "Zapisz kopię;Odrzuć", {kiOk}, kPytanie, {}, 0, 100);
    const TKomWyglad& w = Last();
    ASSERT_EQ(w.Buttons.size(), 3u);
    EXPECT_EQ(w.Buttons[0].Caption, "Zapisz kopię");
    EXPECT_EQ(w.Buttons[0].Kind, bkOK);
    EXPECT_EQ(w.Buttons[0].Rect.Width, 16 + 12 * 8 + 10);  // glyph + text + 10
    EXPECT_EQ(w.Buttons[2].Caption, "Odrzuć");
    EXPECT_EQ(w.Buttons[2].Kind, bkCustom);
    EXPECT_FALSE(w.Buttons[2].HasGlyph());
    EXPECT_EQ(w.Buttons[2].Rect.Width, 6 * 8 + 20);  // text + 20
    EXPECT_EQ(w.DefaultButton, 2);
}

TEST_F(LayoutTest, ExtraButtonWidthStopsAt300) {
    TfKomunikat box(presenter);
    box.KomNew("Tekst", {kDod1}, kDod1, std::string(60, 'x'), {kiRetry}, kPytanie, {}, 0, 100);
    EXPECT_EQ(Last().Buttons[0].Rect.Width, 300);
    EXPECT_EQ(Last().Buttons[0].Kind, bkRetry);
}

// Whatever its kind, a box taller than the screen less 100 is clamped to it, its text scrolls
// and its buttons stay on the screen.
TEST_F(LayoutTest, LongTextsOfEveryKindAreClampedToTheScreen) {
    presenter->FakeMetrics.Screen = {800, 600};
    std::string text = "Wiersz";
    for (int i = 0; i < 80; ++i) text += "^Kolejny wiersz długiego komunikatu";

    for (const TKomRodzajOkna kind : {kInformacja, kBlad, kPytanie, kUwaga, kCustomCaption}) {
        SCOPED_TRACE(kind);
        Show(text, {kOK}, kOK, kind);
        const TKomWyglad& w = Last();
        EXPECT_FALSE(w.AutoSize);
        EXPECT_TRUE(w.TextScrollBar);
        EXPECT_EQ(w.Height, 600 - 100);
        EXPECT_EQ(w.MessageBand.Height, 500 - 70);
        EXPECT_EQ(w.TextArea.Height, 500 - 70 - 10);
        EXPECT_EQ(w.ButtonBand.Bottom(), 499);
    }

    // A question with a header, links and a confirmation: the other bands keep their heights.
    TfKomunikat box(presenter);
    box.KomNew(text, {kTak, kNie}, kNie, kPytanie, {}, "Potwierdzam", 0, {}, 100, {}, "Nagłówek",
               {"Więcej;https://example.com;tutaj"}, true);
    const TKomWyglad& w = Last();
    EXPECT_TRUE(w.TextScrollBar);
    EXPECT_EQ(w.Height, 500);
    EXPECT_EQ(w.HeaderBand.Height, 42);
    EXPECT_EQ(w.LinkBand.Height, 42);
    EXPECT_EQ(w.CheckBand.Height, 24);
    EXPECT_EQ(w.ButtonBand.Height, 45);
    EXPECT_EQ(w.MessageBand.Height, 500 - 42 - 42 - 24 - 45 - 1);
    EXPECT_EQ(w.ButtonBand.Bottom(), 499);
}

TEST_F(LayoutTest, TextsThatFitAreNotClamped) {
    presenter->FakeMetrics.Screen = {800, 600};
    std::string text = "Wiersz";
    for (int i = 0; i < 20; ++i) text += "^Kolejny wiersz";
    Show(text, {kOK}, kOK, kBlad);
    const TKomWyglad& w = Last();
    EXPECT_TRUE(w.AutoSize);
    EXPECT_FALSE(w.TextScrollBar);
    EXPECT_EQ(w.TextArea.Height, (21 + 1) * 13);
    EXPECT_LE(w.Height, 500);
}

TEST_F(LayoutTest, HeaderLinksAndCheckBoxBands) {
    TfKomunikat box(presenter);
    box.KomNew("Treść", {kTak, kNie}, kNie, kCustomCaption, {}, "Potwierdzam", 0, {}, 100, "Moje okno", "Nagłówek",
               {"Więcej informacji;https://example.com;na stronie", "Pomoc;mailto:pomoc@example.com;"}, true);
    const TKomWyglad& w = Last();
    EXPECT_EQ(w.Caption, "Moje okno");
    EXPECT_EQ(w.HeaderBand.Height, 42);
    EXPECT_TRUE(w.IconInHeader);
    EXPECT_EQ(w.HeaderLabel.Left, 55);
    EXPECT_EQ(w.HeaderLabel.Top, 15);
    EXPECT_TRUE(w.HeaderFont.Bold);
    EXPECT_EQ(w.MessageBand.Top, 42);
    ASSERT_EQ(w.Links.size(), 2u);
    EXPECT_EQ(w.Links[0].Label, "Więcej informacji");
    EXPECT_EQ(w.Links[0].Link, "https://example.com");
    EXPECT_EQ(w.Links[0].Caption, "na stronie");
    EXPECT_EQ(w.Links[0].LinkRect.Left, 55 + 17 * 8 + 2);
    EXPECT_EQ(w.Links[1].Caption, "tutaj.");
    EXPECT_EQ(w.Links[1].LabelRect.Top, 21);
    EXPECT_TRUE(w.LinkFont.Underline);
    EXPECT_EQ(w.LinkBand.Height, 21 * 3);
    EXPECT_EQ(w.LinkBand.Top, w.MessageBand.Bottom());
    EXPECT_EQ(w.CheckBand.Top, w.LinkBand.Bottom());
    EXPECT_EQ(w.CheckBand.Height, 24);
    EXPECT_EQ(w.CheckBox.Left, 55);
    EXPECT_EQ(w.CheckBox.Width, w.Width - 55);
    EXPECT_EQ(w.ButtonBand.Top, w.CheckBand.Bottom());
    EXPECT_EQ(w.Height, w.ButtonBand.Bottom());
}

TEST_F(LayoutTest, AWideLinkWidensTheFormAndTheRowStaysCentred) {
    TfKomunikat box(presenter);
    box.KomNew("Krótko", {kOK}, kOK, kInformacja, {}, {}, 0, {}, 100, {}, {},
               {std::string(60, 'a') + ";https://example.com;" + std::string(20, 'b')}, true);
    const TKomWyglad& w = Last();
    const int linkRight = 55 + 60 * 8 + 2 + 20 * 8 + 20;
    EXPECT_EQ(w.Width, linkRight);
    EXPECT_EQ(w.ButtonRow.Left, (linkRight - 65) / 2);
}

TEST(TextMeasureTest, MarginByButtonCount) {
    const std::pair<std::size_t, int> cases[] = {{1, 200}, {2, 180}, {3, 160}, {4, 140}, {7, 140}};
    for (const auto& [buttons, margin] : cases) EXPECT_EQ(KomScreenMargin(1000, buttons), margin) << buttons;
    EXPECT_EQ(KomScreenMargin(1366, 4), 191);  // 191.24 rounded
}

TEST(TextMeasureTest, FitTextWidth) {
    struct Case {
        int area;
        int measured;
        int expected;
    };
    // Screen 1024, margin 184: at most 1024 - 368 - 55 - 10 = 591.
    const Case cases[] = {{245, 116, 245}, {245, 340, 345}, {245, 820, 591}, {400, 350, 400}, {245, 591, 596}};
    for (const Case& c : cases)
        EXPECT_EQ(KomFitTextWidth(c.area, 55, c.measured, 1024, 184), c.expected) << c.area << "/" << c.measured;
}

TEST(TextMeasureTest, LongestLineCountsTabsAndMeasuresEachCharacterInItsOwnFont) {
    FakeMeasure measure;
    // "a\tb" scores 3 + 8 = 11 and beats the ten-letter line; its width is 3 x 8 + 40 + 20.
    EXPECT_EQ(KomMeasureLongestLine(TkvKonwerterTextToRtf::Konwertuj("abcdefghij^a\tb", 100), measure), 84);
    // Equally long lines: the first wins; bold characters are wider.
    EXPECT_EQ(KomMeasureLongestLine(TkvKonwerterTextToRtf::Konwertuj("ab<B>cd</B>^efgh", 100), measure),
              8 + 8 + 9 + 9 + 20);
    EXPECT_EQ(KomMeasureLongestLine(TkvKonwerterTextToRtf::Konwertuj("a\t\t\t\tb", 100), measure),
              6 * 8 + 120 + 20);  // more than three tabs count as three
}

TEST(KomPoleTest, FieldsOfASemicolonText) {
    EXPECT_EQ(KomPole("a;b;c", 0), "a");
    EXPECT_EQ(KomPole("a;b;c", 2), "c");
    EXPECT_EQ(KomPole("a;;c", 1), "");
    EXPECT_EQ(KomPole("a;b", 2), "");
    EXPECT_EQ(KomPole("", 0), "");
}

}  // namespace
}  // namespace kv::test
