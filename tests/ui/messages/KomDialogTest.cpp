// The message box in a real modal Qt window (offscreen): clicks inside the modal loop, a box
// over another, refused Escape and close, links, long texts, and pictures of the boxes.

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/QtWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include "common/GlobalInterface.h"
#include "ui/messages/KomGlobals.h"
#include "ui/messages/Komunikaty.h"
#include "ui/messages/qt/KomControls.h"
#include "ui/messages/qt/KomDialog.h"
#include "ui/messages/qt/KomQtPresenter.h"

namespace kv::test {
namespace {

// Ends a box that a test left open: the confirmation ticked, then the first button, which the
// closing rule then always lets close.
void EndBox(TKomDialog& dialog) {
    if (dialog.CheckBox()->isVisible() && !dialog.CheckBox()->isChecked()) dialog.CheckBox()->click();
    dialog.Przyciski().front()->click();
}

// The user's part once the box is up and active inside its modal loop.
[[nodiscard]] ModalPoll<TKomDialog> WhenShown(ModalPoll<TKomDialog>::Action user) {
    return ModalPoll<TKomDialog>(std::move(user), EndBox);
}

class KomDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        App();
        InstallQtMessages();
    }
    void SetUp() override {
        SetKomBeepHook([this](TKomRodzajOkna kind) { beeps.push_back(kind); });
        SetKomCloseNewModalsQuery({});
        KomPrzekierowanie.reset();
    }
    void TearDown() override {
        SetKomBeepHook({});
        SetKomCloseNewModalsQuery({});
        SetKomLinkOpener({});
    }
    std::vector<TKomRodzajOkna> beeps;
};

TEST_F(KomDialogTest, KomPytTNInARealWindowAnsweredWithNie) {
    auto poll = WhenShown([](TKomDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Pytanie");
        const Qt::WindowFlags flags = dialog.windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
        EXPECT_TRUE(dialog.isModal());
        ASSERT_EQ(dialog.Przyciski().size(), 2u);
        EXPECT_EQ(QApplication::focusWidget(), dialog.Przycisk(kTak));
        SavePicture(dialog, "KomPytTN");
        TBitBtnKom* nie = dialog.Przycisk(kNie);
        ASSERT_NE(nie, nullptr);
        EXPECT_EQ(nie->text(), "&Nie");
        QTest::mouseClick(nie, Qt::LeftButton);
    });
    EXPECT_FALSE(KomPytTN("Czy zapisać zmiany w dokumencie „Faktura 12/2024”?"));
    EXPECT_EQ(beeps, std::vector<TKomRodzajOkna>{kPytanie});
}

TEST_F(KomDialogTest, TheAcceleratorPressesItsButton) {
    auto poll = WhenShown([](TKomDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_N, Qt::AltModifier); });
    EXPECT_FALSE(KomPytTN("Zamknąć okres rozliczeniowy?"));
}

TEST_F(KomDialogTest, ABoxOpenedOverAnotherLeavesTheOuterAnswerToItsUser) {
    std::optional<ModalPoll<TKomDialog>> inner;
    std::optional<ModalPoll<TKomDialog>> outerLater;
    auto outer = WhenShown([&](TKomDialog& first) {
        // While the question waits, something else reports in its own box (a finished task, a
        // server event) and the user acknowledges it. The question stays on screen meanwhile.
        const EventCounter hidden(first, QEvent::Hide);
        inner.emplace(
            [&first](TKomDialog& second) {
                EXPECT_TRUE(first.isVisible());
                SaveScreenPicture({&first, &second}, "KomZagniezdzone");
                second.Przycisk(kOK)->click();
            },
            EndBox, &first);
        KomInf("Eksport zakończony.");
        EXPECT_EQ(hidden.Count(), 0);
        // Later the user answers the question, in its own modal loop.
        outerLater.emplace(
            [&first](TKomDialog& again) {
                EXPECT_EQ(&again, &first);
                QTest::mouseClick(again.Przycisk(kNie), Qt::LeftButton);
            },
            EndBox);
    });
    EXPECT_FALSE(KomPytTN("Zapisać zmiany w dokumencie „Faktura 12/2024”?^^Zmieniono: nabywcę, termin płatności "
                          "i dwie pozycje.^Bez zapisu zmiany zostaną utracone.^^Zapisać teraz?"));
    EXPECT_EQ(beeps, (std::vector<TKomRodzajOkna>{kPytanie, kInformacja}));
}

TEST_F(KomDialogTest, ABoxHiddenInItsLoopComesBackAndWaitsForItsAnswer) {
    std::optional<ModalPoll<TKomDialog>> later;
    auto poll = WhenShown([&](TKomDialog& dialog) {
        dialog.hide();  // as a window manager or a host's "hide all windows" may do
        later.emplace([&dialog](TKomDialog& again) {
            EXPECT_EQ(&again, &dialog);
            QTest::mouseClick(again.Przycisk(kNie), Qt::LeftButton);
        }, EndBox);
    });
    EXPECT_FALSE(KomPytTN("Usunąć zaznaczone pozycje?"));
}

TEST_F(KomDialogTest, EscapeAndCloseAreRefused) {
    auto poll = WhenShown([](TKomDialog& dialog) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.close());  // what Alt+F4 asks for
        EXPECT_TRUE(dialog.isVisible());
        dialog.Przycisk(kTak)->click();
    });
    EXPECT_TRUE(KomPytTN("Kontynuować?"));
}

TEST_F(KomDialogTest, TakWaitsForTheCheckBox) {
    auto poll = WhenShown([](TKomDialog& dialog) {
        ASSERT_TRUE(dialog.CheckBox()->isVisible());
        SavePicture(dialog, "KomCheckBox");
        dialog.Przycisk(kTak)->click();
        EXPECT_TRUE(dialog.isVisible());
        dialog.CheckBox()->click();
        dialog.Przycisk(kTak)->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    TfKomunikat box(KomPresenter());
    EXPECT_EQ(box.KomNew("Usunąć wszystkie zapisy?", {kTak, kNie}, kNie, kPytanie, {}, "Tak, usuń wszystko", 0, {},
                         100, {}, {}, {}, true),
              kTak);
    EXPECT_TRUE(KomOstatniCheckBox);
}

TEST_F(KomDialogTest, EnterInTheTextMovesTheFocusToTheDefaultButton) {
    auto poll = WhenShown([](TKomDialog& dialog) {
        dialog.Tekst()->setFocus();
        QTest::keyClick(dialog.Tekst(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), dialog.Przycisk(kNie));
        EXPECT_TRUE(dialog.isVisible());
        dialog.Przycisk(kNie)->click();
    });
    EXPECT_FALSE(KomPytTNNie("Nadpisać plik?"));
}

TEST_F(KomDialogTest, CloseNewModalsClosesTheBoxAtOnce) {
    SetKomCloseNewModalsQuery([] { return true; });
    TfKomunikat box(KomPresenter());  // nobody clicks: message 1690 answers the default
    EXPECT_EQ(box.KomNew("Zamknięte przez benchmarker", {kTak, kNie, kAnuluj}, kAnuluj, {}, {}, kPytanie, {}, 0, 100),
              kAnuluj);
    EXPECT_TRUE(box.NacisnietoPrzycisk());
    EXPECT_EQ(beeps, std::vector<TKomRodzajOkna>{kPytanie});  // it was built and shown
}

TEST_F(KomDialogTest, LinksOpenOnlyWebAndMailTargets) {
    std::vector<QUrl> opened;
    SetKomLinkOpener([&](const QUrl& url) { opened.push_back(url); });
    auto poll = WhenShown([](TKomDialog& dialog) {
        ASSERT_EQ(dialog.Linki().size(), 3u);
        SavePicture(dialog, "KomLinki");
        for (TLabelLink* link : dialog.Linki()) QTest::mouseClick(link, Qt::LeftButton);
        EXPECT_EQ(dialog.Linki()[0]->text(), "tutaj.");
        dialog.Przycisk(kOK)->click();
    });
    TfKomunikat box(KomPresenter());
    box.KomNew("Szczegóły w dokumentacji.", {kOK}, kOK, kInformacja, {}, {}, 0, {}, 100, {}, "Nowa wersja programu",
               {"Opis;https://example.com/pomoc;", "Program;file:///bin/sh;uruchom",
                "Kontakt;mailto:biuro@example.com?subject=Pomoc&attach=/etc/passwd;napisz"},
               true);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], QUrl("https://example.com/pomoc"));
    EXPECT_EQ(opened[1], QUrl("mailto:biuro@example.com"));
    EXPECT_FALSE(opened[1].hasQuery());
}

// The caption (without its "&") and the glyph fit inside the button's frame.
void ExpectCaptionFits(TBitBtnKom& button) {
    const QFontMetrics metrics(button.font());
    const int caption = metrics.size(Qt::TextSingleLine | Qt::TextShowMnemonic, button.text()).width();
    const int glyph = button.icon().isNull() ? 0 : 16 + 4;
    EXPECT_LE(caption + glyph, button.width() - 4) << button.text().toStdString() << " is clipped";
}

TEST_F(KomDialogTest, ExtraButtonsCarryTheirCaptionsAndGlyphsAndAnswerTheirOwnType) {
    const std::string captions = "Zapisz kopię;Odrzuć zmiany";
    auto poll = WhenShown([](TKomDialog& dialog) {
        ASSERT_EQ(dialog.Przyciski().size(), 3u);
        TBitBtnKom* kopia = dialog.Przycisk(kDod1);
        TBitBtnKom* odrzuc = dialog.Przycisk(kDod2);
        ASSERT_NE(kopia, nullptr);
        ASSERT_NE(odrzuc, nullptr);
        EXPECT_EQ(kopia->text(), "Zapisz kopię");
        EXPECT_EQ(kopia->Kind(), bkOK);  // the glyph given for the first extra button
        EXPECT_FALSE(kopia->icon().isNull());
        EXPECT_EQ(odrzuc->Kind(), bkCustom);
        EXPECT_TRUE(odrzuc->icon().isNull());
        for (TBitBtnKom* button : dialog.Przyciski()) ExpectCaptionFits(*button);
        EXPECT_EQ(QApplication::focusWidget(), odrzuc);
        SavePicture(dialog, "KomDodatkowe");
        QTest::mouseClick(kopia, Qt::LeftButton);
    });
    TfKomunikat box(KomPresenter());
    EXPECT_EQ(box.KomNew("Dokument zmienił inny użytkownik. Co zrobić z Twoimi zmianami?", {kDod1, kAnuluj, kDod2},
                         kDod2, captions, {kiOk}, kPytanie, {}, 0, 100),
              kDod1);

    // Enter presses the focused button, the default one at first.
    auto enter = WhenShown([](TKomDialog& dialog) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
    });
    TfKomunikat again(KomPresenter());
    EXPECT_EQ(again.KomNew("Co zrobić?", {kDod1, kAnuluj, kDod2}, kDod2, captions, {kiOk}, kPytanie, {}, 0, 100),
              kDod2);
}

TEST_F(KomDialogTest, TheCheckBoxAndTheLinkBandShareTheBox) {
    std::vector<QUrl> opened;
    SetKomLinkOpener([&](const QUrl& url) { opened.push_back(url); });
    auto poll = WhenShown([](TKomDialog& dialog) {
        TkvCheckBoxWidget* check = dialog.CheckBox();
        ASSERT_TRUE(check->isVisible());
        ASSERT_EQ(dialog.Linki().size(), 2u);
        const QRect checkRect(check->mapTo(&dialog, QPoint(0, 0)), check->size());
        for (TLabelLink* link : dialog.Linki()) {
            const QRect linkRect(link->mapTo(&dialog, QPoint(0, 0)), link->size());
            EXPECT_FALSE(linkRect.intersects(checkRect)) << link->text().toStdString();
            EXPECT_LE(link->fontMetrics().horizontalAdvance(link->text()), link->width()) << "link clipped";
        }
        EXPECT_LE(check->sizeHint().width(), check->width()) << "check box caption clipped";
        SavePicture(dialog, "KomCheckBoxLinki");
        QTest::mouseClick(dialog.Linki()[1], Qt::LeftButton);
        dialog.Przycisk(kTak)->click();
        EXPECT_TRUE(dialog.isVisible());  // not confirmed yet
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
        EXPECT_TRUE(check->isChecked());
        dialog.Przycisk(kTak)->click();
    });
    TfKomunikat box(KomPresenter());
    EXPECT_EQ(box.KomNew("Usunąć kartotekę kontrahenta wraz z historią?", {kTak, kNie}, kNie, kPytanie, {},
                         "Tak, usuń z historią", 0, {}, 100, {}, "Usuwanie kartoteki",
                         {"Zasady;https://example.com/zasady;", "Pomoc;mailto:pomoc@example.com;napisz do nas"}, true),
              kTak);
    EXPECT_TRUE(KomOstatniCheckBox);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl("mailto:pomoc@example.com"));
}

TEST_F(KomDialogTest, LongPolishErrorInARealWindow) {
    const std::string text =
        "<B>Nie można zaksięgować dokumentu.</B>^"
        "Zapis księgowy narusza ograniczenie „FK_DOKUMENTY_KONTRAHENT”: kontrahent wskazany w dokumencie "
        "nie istnieje albo został usunięty przez innego użytkownika w trakcie edycji. Sprawdź, czy kontrahent "
        "jest widoczny na liście, odśwież dane i spróbuj ponownie. Jeżeli błąd się powtarza, skontaktuj się "
        "z administratorem systemu, podając numer dokumentu oraz godzinę wystąpienia błędu.^"
        "<C:clMaroon>Treść zapytania: UPDATE DOKUMENTY SET ID_KONTRAHENTA = 1234 WHERE ID = 5678";
    auto poll = WhenShown([](TKomDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Błąd");
        QTextEdit* area = dialog.Tekst();
        EXPECT_LE(area->document()->size().height(), area->height()) << "text clipped";
        EXPECT_EQ(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_LE(dialog.width(), dialog.screen()->geometry().width());
        TBitBtnKom* ok = dialog.Przycisk(kOK);
        const QPoint centre = ok->mapTo(&dialog, ok->rect().center());
        EXPECT_NEAR(centre.x(), dialog.width() / 2, 1) << "button off-centre";
        SavePicture(dialog, "KomBlad");
        ok->click();
    });
    KomBlad(text);
    EXPECT_EQ(beeps, std::vector<TKomRodzajOkna>{kBlad});
}

TEST_F(KomDialogTest, LongInformationIsClampedWithAScrollBar) {
    std::string text = "Lista zmian:";
    for (int i = 1; i <= 120; ++i) text += "^" + std::to_string(i) + ". poprawiono księgowanie dokumentów korygujących";
    auto poll = WhenShown([](TKomDialog& dialog) {
        EXPECT_EQ(dialog.height(), dialog.screen()->geometry().height() - 100);
        EXPECT_EQ(dialog.Tekst()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_GT(dialog.Tekst()->document()->size().height(), dialog.Tekst()->height());
        const QPoint okBottom = dialog.Przycisk(kOK)->mapTo(&dialog, dialog.Przycisk(kOK)->rect().bottomLeft());
        EXPECT_LT(okBottom.y(), dialog.height()) << "OK button cut off";
        dialog.Przycisk(kOK)->click();
    });
    KomInf(text);
}

TEST_F(KomDialogTest, ALongServerErrorScrollsAndKeepsItsButtonOnTheScreen) {
    std::string text = "<B>Błąd serwera bazy danych.</B>^violation of FOREIGN KEY constraint \"FK_POZYCJE_DOKUMENTU\" "
                       "on table \"POZYCJE\"^Foreign key references are present for the record";
    for (int i = 1; i <= 90; ++i)
        text += "^At procedure 'KSIEGUJ_POZYCJE' line: " + std::to_string(10 + i) + ", col: 5 (wywołanie nr " +
                std::to_string(i) + ")";
    auto poll = WhenShown([](TKomDialog& dialog) {
        const QRect screen = dialog.screen()->geometry();
        EXPECT_EQ(dialog.height(), screen.height() - 100);
        EXPECT_LE(dialog.width(), screen.width());
        QTextEdit* area = dialog.Tekst();
        EXPECT_EQ(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_GT(area->document()->size().height(), area->height()) << "nothing to scroll";
        EXPECT_EQ(area->verticalScrollBar()->value(), 0) << "the text opens at its end";
        EXPECT_EQ(area->cursorForPosition(QPoint(1, 1)).blockNumber(), 0);
        TBitBtnKom* ok = dialog.Przycisk(kOK);
        const QRect okOnScreen(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        EXPECT_TRUE(screen.contains(okOnScreen)) << "OK button off the screen";
        SavePicture(dialog, "KomBladDlugi");
        ok->click();
    });
    KomBlad(text);
}

TEST_F(KomDialogTest, StayOnTopWindowIsLoweredWhileShownAndGetsItBackWithTheFocus) {
    QWidget window(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    window.resize(200, 100);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    bool lowered = false;
    auto poll = WhenShown([&](TKomDialog& dialog) {
        lowered = !window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        dialog.Przycisk(kOK)->click();
    });
    KomInf("Gotowe.");
    EXPECT_TRUE(lowered);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

}  // namespace
}  // namespace kv::test
