// The message box on the suite's look: its pictures come from the image repository in the
// classic or the Win10 look as the style says on every box, the Win10 look gives its buttons
// the theme's colours, and the box is a suite window (counted among the open modal windows,
// kept on top, not suppressed by the class-wide settings).
#include "tests/support/QtWindows.h"

#include <QApplication>

#include "tests/ui/look/LookFixture.h"
#include "ui/forms/FormSettings.h"
#include "ui/images/qt/MasterRepos.h"
#include "ui/look/Themes.h"
#include "ui/report/qt/RichEditQt.h"
#include "ui/messages/KomGlobals.h"
#include "ui/messages/Komunikaty.h"
#include "ui/messages/qt/KomControls.h"
#include "ui/messages/qt/KomDialog.h"
#include "ui/messages/qt/KomLook.h"
#include "ui/messages/qt/KomQtPresenter.h"

namespace kv::test {
namespace {

class Win10Style : public TkvStyle {
protected:
    bool DefaultWin10Look() const override { return true; }
};

// The look of one test: the Win10 style and a theme installed, everything put back afterwards.
class KomLookTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        App();
        InstallQtMessages();
    }
    void SetUp() override { SetKomBeepHook([](TKomRodzajOkna) {}); }
    void TearDown() override {
        SetKomBeepHook({});
        SetCurrentTheme(nullptr);
        TFormClassSettings::Instance().Clear();
    }
    void UseWin10(bool on) { TkvStyle::Install(on ? std::make_unique<Win10Style>() : std::make_unique<TkvStyle>()); }

    const StyleRestorer restore;
};

void EndBox(TKomDialog& dialog) { dialog.Przyciski().front()->click(); }

QImage Pixels(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32); }
QImage Pixels(const QIcon& icon) { return Pixels(icon.pixmap(16, 16)); }

// The glyph and icon the box shows, against the repository's pictures of that look.
void ExpectRepositoryPictures(TKomDialog& dialog, bool win10, TKomRodzajOkna kind) {
    TMasterRepos& repos = TMasterRepos::GetMasterRepos();
    const QImage icon = repos.GetPngImage(KomIconName(kind, win10), TRepoImageSize::is32pix, true);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(Pixels(dialog.windowIcon().pixmap(32, 32)), icon.convertToFormat(QImage::Format_ARGB32));
    TBitBtnKom* first = dialog.Przyciski().front();
    const QImage glyph = repos.GetPngImage(KomGlyphName(GlyphResourceName(first->Kind()), win10),
                                           TRepoImageSize::is24pix, true);
    ASSERT_FALSE(glyph.isNull());
    EXPECT_EQ(Pixels(first->icon()), Pixels(QIcon(QPixmap::fromImage(glyph))));
}

struct LookCase {
    const char* name;
    bool win10;
    bool dark;
};

TEST_F(KomLookTest, PicturesOfTheBoxesInEachLook) {
    const LookCase cases[] = {{"Klasyczny", false, false}, {"Win10", true, false}, {"Win10Ciemny", true, true}};
    for (const LookCase& c : cases) {
        UseWin10(c.win10);
        if (c.dark) SetCurrentTheme(std::make_shared<TBaseTheme>(0x3A3A3A, 0xF0F0F0, 0xD77800));
        {
            ModalPoll<TKomDialog> poll(
                [&c](TKomDialog& dialog) {
                    ExpectRepositoryPictures(dialog, c.win10, kPytanie);
                    // The Win10 look paints the buttons in the theme's colours with the suite's
                    // painter; the classic look leaves them to the platform.
                    TBitBtnKom* tak = dialog.Przycisk(kTak);
                    const TButtonLook& look = tak->Model().Look;
                    EXPECT_EQ(PaintedBySharedPainter(tak->Model(), false, look.Win10Look), c.win10);
                    if (c.win10) {
                        const QColor face = ToQColor(CurrentTheme().GetButtonColor(), QColor());
                        EXPECT_EQ(look.Color, CurrentTheme().GetButtonColor());
                        const QImage pixels = tak->grab().toImage();
                        EXPECT_EQ(pixels.pixelColor(3, 3).name(), face.name());
                        EXPECT_EQ(pixels.pixelColor(pixels.width() - 4, pixels.height() - 4).name(), face.name());
                    }
                    SavePicture(dialog, QStringLiteral("KomPytTN_%1").arg(c.name));
                    dialog.Przycisk(kTak)->click();
                },
                EndBox);
            EXPECT_TRUE(KomPytTN("Czy zapisać zmiany w dokumencie „Faktura 12/2024”?", 100));
        }
        {
            ModalPoll<TKomDialog> poll(
                [&c](TKomDialog& dialog) {
                    ExpectRepositoryPictures(dialog, c.win10, kBlad);
                    SavePicture(dialog, QStringLiteral("KomBlad_%1").arg(c.name));
                    dialog.Przycisk(kOK)->click();
                },
                EndBox);
            KomBlad("Nie można zaksięgować dokumentu: okres księgowy jest zamknięty.", 100);
        }
        {
            ModalPoll<TKomDialog> poll(
                [&c](TKomDialog& dialog) {
                    TkvCheckBoxWidget* check = dialog.CheckBox();
                    ASSERT_TRUE(check->isVisible());
                    EXPECT_EQ(check->Model().Win10Look, c.win10);
                    EXPECT_LE(check->sizeHint().width(), check->width()) << "check box caption clipped";
                    SavePicture(dialog, QStringLiteral("KomCheckBoxLinki_%1").arg(c.name));
                    check->click();
                    dialog.Przycisk(kTak)->click();
                },
                EndBox);
            TfKomunikat box(KomPresenter());
            EXPECT_EQ(box.KomNew("Usunąć kartotekę kontrahenta wraz z historią?", {kTak, kNie}, kNie, kPytanie, {},
                                 "Tak, usuń z historią", 0, {}, 100, {}, "Usuwanie kartoteki",
                                 {"Zasady;https://example.com/zasady;"}, true),
                      kTak);
        }
        SetCurrentTheme(nullptr);
    }
}

// The first and last column inside the frame whose pixels differ from the button's face.
std::pair<int, int> InkColumns(const QImage& image, const QColor& face) {
    int first = image.width();
    int last = -1;
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            if (image.pixelColor(x, y).name() != face.name()) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

TEST_F(KomLookTest, TheWin10ButtonsMarkTheirAcceleratorInsteadOfShowingTheAmpersand) {
    UseWin10(true);
    const QColor face = ToQColor(CurrentTheme().GetButtonColor(), QColor());
    QWidget row;
    auto ink = [&](const std::string& caption) {
        auto* button = new TBitBtnKom(&row);
        button->SetCaption(caption);
        button->setGeometry(0, 0, 75, 25);
        KomLook().StyleButton(*button);
        return InkColumns(button->grab().toImage(), face);
    };
    const auto marked = ink("&Tak");
    const auto plain = ink("Tak");
    ASSERT_LT(plain.first, plain.second) << "no caption painted";
    // The underline lies under the "T": the caption covers the same columns either way.
    EXPECT_NEAR(marked.first, plain.first, 1);
    EXPECT_NEAR(marked.second, plain.second, 1);
}

// Large print on the Win10 look: the suite's painter writes the captions in the 24-point button
// font, and they fit their buttons.
TEST_F(KomLookTest, LargePrintButtonsOnTheWin10Look) {
    struct LargePrint {
        LargePrint() { KomDuzyTekst = true; }
        ~LargePrint() { KomDuzyTekst = false; }
    } largePrint;
    UseWin10(true);
    ModalPoll<TKomDialog> poll(
        [](TKomDialog& dialog) {
            for (TBitBtnKom* button : dialog.Przyciski()) {
                const TkvFontDef& font = button->Model().Look.Font.Def;
                EXPECT_EQ(font.Size, 24);
                const QFontMetrics metrics(ToQFont(font));
                const int caption = metrics.size(Qt::TextSingleLine | Qt::TextShowMnemonic, button->text()).width();
                EXPECT_LE(caption + 16 + 4, button->width() - 4) << button->text().toStdString() << " is clipped";
                EXPECT_LE(metrics.height(), button->height()) << button->text().toStdString() << " is cut";
            }
            SavePicture(dialog, "KomDuzyTekst_Win10");
            dialog.Przycisk(kTak)->click();
        },
        EndBox);
    EXPECT_TRUE(KomPytTN("Czy wydrukować zestawienie?"));
}

TEST_F(KomLookTest, TheBoxIsAModalSuiteWindowThatStaysOnTopAndIsNeverSuppressed) {
    TFormClassSettings::Instance().SetIgnoreShow("TXPForm", true);
    TFormClassSettings::Instance().SetIgnoreShow("TKomDialog", true);
    int openModal = -1;
    ModalPoll<TKomDialog> poll(
        [&openModal](TKomDialog& dialog) {
            openModal = TXPForm::OpenModalCount();
            EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            dialog.Przycisk(kOK)->click();
        },
        EndBox);
    KomInf("Okno komunikatu pokazuje się mimo ustawień klas okien.", 100);
    EXPECT_EQ(openModal, 1);
    EXPECT_EQ(TXPForm::OpenModalCount(), 0);
}

TEST_F(KomLookTest, Message1690FromTheBaseClosesTheBoxWithItsDefaultAnswer) {
    SetKomCloseNewModalsQuery([] { return true; });
    const bool answer = KomPytTN("Zamknąć od razu?", 100);
    SetKomCloseNewModalsQuery({});
    EXPECT_TRUE(answer);
}

}  // namespace
}  // namespace kv::test
