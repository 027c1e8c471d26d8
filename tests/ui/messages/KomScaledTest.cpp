// The message box on a screen scaled by two (QT_SCALE_FACTOR=2, set before the application
// starts): Qt's high-DPI scaling does the pixels, the box takes the larger repository pictures.
#include <cstdlib>

#include "tests/support/QtWindows.h"

#include "ui/messages/KomGlobals.h"
#include "ui/messages/Komunikaty.h"
#include "ui/messages/qt/KomControls.h"
#include "ui/messages/qt/KomDialog.h"
#include "ui/messages/qt/KomQtPresenter.h"

namespace kv::test {
namespace {

TEST(KomScaledTest, ABoxAtScaleFactorTwo) {
    ASSERT_EQ(qApp, nullptr) << "the scale factor is read when the application starts";
    qputenv("QT_SCALE_FACTOR", "2");
    App();
    qunsetenv("QT_SCALE_FACTOR");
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

}  // namespace
}  // namespace kv::test
