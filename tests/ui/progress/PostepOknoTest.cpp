/*
 * Runs the progress manager against the real Qt window through TPostepQtPresenter. The fixture
 * starts the application, builds the presenter over its own manager and then hands it back with
 * SetPresenter, so each refers to the other. KomKolejkaOdpowiedzi holds the message box's prepared
 * answers and is emptied afterwards so that none carry into the next test. The tests cover a modal
 * breakable operation stopped from its button, the layout of two rows, and a modeless window
 * beside running work.
 */
#include "ui/progress/qt/PostepOkno.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <chrono>
#include <thread>

#include "tests/support/QtWindows.h"
#include "tests/ui/progress/PostepFixture.h"
#include "ui/controls/qt/kvProgressBar.h"
#include "ui/messages/KomGlobals.h"
#include "ui/progress/Postep.h"

namespace kv {
namespace {

using namespace std::chrono_literals;

// A manager of its own in the real window; the prepared answers of the message box emptied again.
class PostepOknoTest : public ::testing::Test {
protected:
    PostepOknoTest() {
        test::App();
        presenter = std::make_shared<TPostepQtPresenter>(postep);
        postep.SetPresenter(presenter);
    }
    ~PostepOknoTest() override { KomKolejkaOdpowiedzi.clear(); }

    test::FakeZegar zegar;
    // zegar is declared before postep, so the clock lambda captures an object that is already
    // built. The presenter comes later because it needs the manager.
    TZarzadcaPostep postep{zegar.Zegar()};
    std::shared_ptr<TPostepQtPresenter> presenter;
    test::KursorGuard kursor;
};

TEST_F(PostepOknoTest, StopButtonAnsweredNoThenYesStopsTheOperationAndClosesTheWindow) {
    // These are the prepared answers for the stop question: the first click gets No and the second
    // Yes.
    KomKolejkaOdpowiedzi = {kNie, kTak};
    TfPostepOp_V3& okno = presenter->Okno();
    int clicks = 0;
    // A timer clicks the stop button every 120 ms while the window is visible. It can only fire
    // while the modal loop lets events through.
    QTimer operatorHand;
    operatorHand.setInterval(120);
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
        if (!okno.isVisible()) return;
        ++clicks;
        okno.PrzyciskPrzerwij()->click();
    });
    operatorHand.start();

    int steps = 0;
    bool modal = false;
    postep.DodajOknoPostepu("Przeliczanie", 100000, true, false, [&] {
        modal = okno.isModal() && QApplication::activeModalWidget() == &okno;
        while (!postep.Przerwano() && steps < 100000) {
            // The 1 ms sleep lets real time pass, so the 120 ms timer comes due during the loop.
            std::this_thread::sleep_for(1ms);
            zegar.teraz = std::chrono::steady_clock::now();  // the real time: events are let through every 50 ms
            postep.StepIt();
            ++steps;
        }
    });
    operatorHand.stop();
    EXPECT_TRUE(modal);
    // There are exactly two clicks, because after Yes the window is hidden and the handler returns
    // early.
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(KomKolejkaOdpowiedzi.empty());
    EXPECT_TRUE(postep.Przerwano());
    EXPECT_LT(steps, 100000);
    EXPECT_FALSE(okno.isVisible());
    EXPECT_EQ(platform::ScreenCursor(), platform::CursorShape::Default);
    postep.EndStepIt();
    EXPECT_FALSE(postep.Przerwano());
}

TEST_F(PostepOknoTest, TwoRowsOfABreakableOperation) {
    TfPostepOp_V3& okno = presenter->Okno();
    postep.DodajOknoPostepu("Import dokumentów", 40, true, false, [&] {
        for (int i = 0; i < 10; ++i) {
            zegar.teraz += 3s;
            postep.StepIt();
        }
        postep.DodajOknoPostepu("Faktura 2024/07/118", 150);
        for (int i = 0; i < 60; ++i) {
            zegar.teraz += 1s;
            postep.StepIt();
        }
        // Lets the window take in the second row before its widgets are checked.
        postep.ProcessMessage();
        ASSERT_EQ(okno.Wiersze(), 2);
        // This is the size RozmiarOknaPostepu gives for two breakable rows with a bar.
        EXPECT_EQ(okno.size(), QSize(373, 200));
        EXPECT_TRUE(okno.PrzyciskPrzerwij()->isVisible());
        EXPECT_EQ(okno.PrzyciskPrzerwij()->geometry(), QRect(138, 13, 75, 25));
        EXPECT_EQ(okno.Opis(1)->text(), QString::fromUtf8("Faktura 2024/07/118"));
        EXPECT_TRUE(okno.Czas(1)->isVisible());
        EXPECT_EQ(okno.Czas(1)->text(), "0:01:30");  // 59 s for 59 steps, 90 to go
        EXPECT_EQ(okno.Pasek(1)->Model().Position(), 60);
        EXPECT_EQ(okno.Pasek(0)->Model().Position(), 10);
        test::SavePicture(okno, "postep_dwa_wiersze");
        postep.EndStepIt();
        // Ending the inner task drops its row while the window stays open.
        EXPECT_EQ(okno.Wiersze(), 1);
    });
    // The window closes when the operation returns. Its task remains, so one more EndStepIt is
    // needed.
    EXPECT_FALSE(okno.isVisible());
    postep.EndStepIt();
}

TEST_F(PostepOknoTest, ModelessWindowWhileTheCallerWorks) {
    TfPostepOp_V3& okno = presenter->Okno();
    postep.DodajOknoPostepu("Oznaczanie wierszy", 1000);
    EXPECT_TRUE(okno.isVisible());
    EXPECT_FALSE(okno.isModal());
    EXPECT_FALSE(okno.PrzyciskPrzerwij()->isVisible());
    EXPECT_EQ(okno.size(), QSize(373, 117));
    EXPECT_TRUE(okno.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(okno.windowTitle(), QString::fromUtf8("Postęp operacji"));
    for (int i = 0; i < 500; ++i) {
        zegar.teraz += 1ms;
        postep.StepIt();
    }
    // 500 of 1000 steps: above 199 the bar has 100 ticks, so it stands at 50.
    EXPECT_EQ(okno.Pasek(0)->Model().Position(), 50);
    // The user cannot close a window whose work runs unstopped; here nothing runs.
    EXPECT_TRUE(okno.close());
    postep.EndStepIt();
    EXPECT_FALSE(okno.isVisible());
}

}  // namespace
}  // namespace kv
