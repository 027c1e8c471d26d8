// The message box on a screen scaled by two (QT_SCALE_FACTOR=2, set before the application
// starts): Qt's high-DPI scaling does the pixels, the box takes the larger repository pictures.
#include <cstdlib>

#include "tests/support/QtWindows.h"

#include "tests/ui/look/LookFixture.h"
#include "ui/images/qt/MasterRepos.h"
#include "ui/look/Themes.h"
#include "ui/messages/KomGlobals.h"
#include "ui/messages/Komunikaty.h"
#include "ui/messages/qt/KomControls.h"
#include "ui/messages/qt/KomDialog.h"
#include "ui/messages/qt/KomLook.h"
#include "ui/messages/qt/KomQtPresenter.h"
#include "ui/report/qt/RichEditQt.h"

namespace kv::test {
namespace {

// The application on a screen scaled by two; the scale factor counts only when it starts.
void ScaledApp() {
    if (qApp == nullptr) {
        qputenv("QT_SCALE_FACTOR", "2");
        App();
        qunsetenv("QT_SCALE_FACTOR");
    }
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "the application started unscaled";
}

// The first and last row where two pictures of the same size differ.
std::pair<int, int> DifferentRows(const QImage& a, const QImage& b) {
    int first = a.height();
    int last = -1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                first = std::min(first, y);
                last = std::max(last, y);
            }
    return {first, last};
}

// The first and last row of a picture with opaque pixels.
std::pair<int, int> OpaqueRows(const QImage& picture) {
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    int first = argb.height();
    int last = -1;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) > 128) {
                first = std::min(first, y);
                last = std::max(last, y);
            }
    return {first, last};
}

TEST(KomScaledTest, ABoxAtScaleFactorTwo) {
    ScaledApp();
    InstallQtMessages();
    SetKomBeepHook([](TKomRodzajOkna) {});
    ModalPoll<TKomDialog> poll(
        [](TKomDialog& dialog) {
            EXPECT_EQ(dialog.devicePixelRatio(), 2.0);
            const QPixmap picture = dialog.grab();
            EXPECT_EQ(picture.size(), dialog.size() * 2);
            EXPECT_EQ(dialog.windowIcon().pixmap(32, 32).width(), 48);  // the 48-pixel picture, not 32 blown up
            EXPECT_TRUE(picture.save(PictureDir() + "/KomPytTN_Skala2.png"));
            dialog.Przycisk(kNie)->click();
        },
        [](TKomDialog& dialog) { dialog.Przyciski().front()->click(); });
    EXPECT_FALSE(KomPytTN("Czy wydrukować fakturę „FV 7/2025” na drukarce domyślnej?", 100));
    SetKomBeepHook({});
}

class Win10Style : public TkvStyle {
protected:
    bool DefaultWin10Look() const override { return true; }
};

// In either look the glyph shows at glyph size (16 logical pixels: the 32-pixel picture on this
// screen) and centred, not the dense picture blown up to twice the size.
TEST(KomScaledTest, TheGlyphKeepsItsSizeAndPlaceOnAScaledScreen) {
    ScaledApp();
    const StyleRestorer restore;
    for (const bool win10 : {false, true}) {
        SCOPED_TRACE(win10 ? "Win10" : "classic");
        TkvStyle::Install(win10 ? std::make_unique<Win10Style>() : std::make_unique<TkvStyle>());
        const QImage picture = TMasterRepos::GetMasterRepos().GetPngImage(
            KomGlyphName(GlyphResourceName(bkOK), win10), TRepoImageSize::is32pix, true);
        ASSERT_EQ(picture.height(), 32);
        const auto [opaqueFirst, opaqueLast] = OpaqueRows(picture);
        ASSERT_LT(opaqueFirst, opaqueLast);

        QWidget row;
        auto shown = [&row](TBitBtnKind kind) {
            auto* button = new TBitBtnKom(&row);
            button->SetKind(kind);
            button->setGeometry(0, 0, 75, 25);
            KomLook().StyleButton(*button);
            return button->grab().toImage();
        };
        const QImage withGlyph = shown(bkOK);
        ASSERT_EQ(withGlyph.height(), 50);
        const auto [first, last] = DifferentRows(withGlyph, shown(bkCustom));
        EXPECT_NEAR(last - first, opaqueLast - opaqueFirst, 3) << "the glyph is not at glyph size";
        EXPECT_NEAR((first + last) / 2.0, (opaqueFirst + opaqueLast) / 2.0 + (50 - 32) / 2.0, 3)
            << "the glyph is off-centre";
    }
}

}  // namespace
}  // namespace kv::test
