// The suite's buttons as real widgets, offscreen: each painter state in pixels, the picture by
// kind and its effects, the exclusion list and the logged clicks.
#include <gtest/gtest.h>

#include <QEnterEvent>

#include "tests/diagnostics/RecordingLogger.h"
#include "tests/support/QtWindows.h"
#include "ui/controls/qt/kvButtonWidgets.h"
#include "ui/controls/qt/kvProgressBar.h"
#include "ui/images/qt/MasterRepos.h"

namespace kv {
namespace {

using test::App;

// Drives a button widget offscreen through the shared painter and checks what it draws, pixel by
// pixel. The fixture gives one button six distinct look colours and keeps a second button to take
// the focus away. Each test changes a state, grabs the button as an image and compares sampled
// pixels with these constants through ToQColor, so each constant must differ from the others for a
// mismatch to show which state was drawn. Further tests cover the kind's default picture when
// disabled and tinted, the exclusion list, the log lines around a click, a save button's
// validation and a held-down speed button.
constexpr platform::TColor kFace = 0xF0F0F0;
constexpr platform::TColor kHot = 0xD0F0D0;
constexpr platform::TColor kPushed = 0xA0A0A0;
constexpr platform::TColor kFrame = 0x000080;
constexpr platform::TColor kFrameHot = 0x008000;
constexpr platform::TColor kFrameFocused = 0x800000;

// A window holding one button with strong, distinct colours and the Win10 look (so that the
// shared painter draws it), and a second button to move the focus to.
class ButtonsQt : public ::testing::Test {
protected:
    // Runs once per suite, so the application object exists before any widget in SetUp is built.
    static void SetUpTestSuite() { App(); }
    void SetUp() override {
        window.resize(240, 100);
        // Both buttons have the window as parent and are deleted with it, so the raw pointers need
        // no cleanup.
        button = new TkvBitBtnWidget(&window);
        other = new TkvBitBtnWidget(&window);
        // At 100 by 32 pixels, (99, 31) is the bottom-right corner that the frame checks sample.
        button->setGeometry(10, 10, 100, 32);
        other->setGeometry(120, 10, 100, 32);
        TButtonLook& look = button->Model().Look;
        look.Win10Look = true;
        look.Color = kFace;
        look.ColorHot = kHot;
        look.ColorPushed = kPushed;
        look.ColorFrame = kFrame;
        look.ColorFrameHot = kFrameHot;
        look.ColorFrameFocused = kFrameFocused;
        // A focused frame two pixels wide is what makes both x = 0 and x = 1 show the focused
        // frame colour in the "two rings" case.
        look.FrameSizeFocused = 2;
        window.show();
        // Focus changes need an active window, so SetUp aborts here rather than let later focus
        // checks fail confusingly.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The button starts each test unfocused, and processEvents delivers the focus events
        // before the first grab.
        other->setFocus();
        QApplication::processEvents();
    }

    QImage Shot() const { return button->grab().toImage(); }
    void Enter() {
        // The local point (5, 5) plus the button's offset of (10, 10) gives the window and screen
        // points (15, 15).
        QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
        QApplication::sendEvent(button, &enter);
    }
    void Leave() {
        // Sent directly, so the hot state clears without moving a real cursor.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
    }

    QWidget window;
    TkvBitBtnWidget* button = nullptr;
    TkvBitBtnWidget* other = nullptr;
};

QColor Q(platform::TColor c) { return ToQColor(c); }

TEST_F(ButtonsQt, EachStateShowsItsBackgroundAndFrameInPixels) {
    button->SetCaption("Zapisz");
    struct Expect {
        const char* name;
        platform::TColor frame, inner, background;
    };
    // Two opposite corners sample the outer frame, (1, 16) the second column at mid-height (the
    // inner ring when focused) and (3, 16) the face inside the frame.
    auto check = [&](const Expect& e) {
        SCOPED_TRACE(e.name);
        const QImage shot = Shot();
        EXPECT_EQ(shot.pixelColor(0, 0), Q(e.frame));
        EXPECT_EQ(shot.pixelColor(99, 31), Q(e.frame));
        EXPECT_EQ(shot.pixelColor(1, 16), Q(e.inner));
        EXPECT_EQ(shot.pixelColor(3, 16), Q(e.background));
    };
    check({"normal", kFrame, kFace, kFace});
    Enter();
    check({"hot", kFrameHot, kHot, kHot});
    // While hot and down, the test expects the hot frame colour to stay and only the face to
    // change.
    button->setDown(true);
    check({"pushed", kFrameHot, kPushed, kPushed});
    button->setDown(false);
    Leave();
    button->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(button->hasFocus());
    check({"focused: two rings", kFrameFocused, kFrameFocused, kFace});
    // Focus moves away first, so the disabled check does not also see the focused rings.
    other->setFocus();
    button->setEnabled(false);
    Enter();  // a disabled button is never hot
    check({"disabled", kFrame, kFace, kFace});
}

// The pixels of a picture drawn alone in the middle of the button.
std::vector<QColor> PicturePixels(const QImage& shot, QColor background) {
    // The 4-pixel margin skips the frame rings: for a 100 by 32 shot it scans rows 4 to 27 and
    // columns 4 to 95, keeping every pixel that differs from the face.
    std::vector<QColor> pixels;
    for (int y = 4; y < shot.height() - 4; ++y)
        for (int x = 4; x < shot.width() - 4; ++x)
            if (shot.pixelColor(x, y) != background) pixels.push_back(shot.pixelColor(x, y));
    return pixels;
}

TEST_F(ButtonsQt, DefaultPictureOfTheKindWithItsEffects) {
    // The picture must exist in the repository, or the pixel checks below would prove nothing.
    ASSERT_FALSE(TMasterRepos::GetMasterRepos().GetPngImage("Checkmark w10").isNull());
    button->Model().SetKind(bkOK);
    // A white face lets PicturePixels treat Qt::white as the background.
    button->Model().Look.Color = platform::clWhite;
    // The checkmark is green: some pixel has much more green than red.
    auto greenish = [](const QColor& c) { return c.green() - c.red() > 60; };
    std::vector<QColor> pixels = PicturePixels(Shot(), Qt::white);
    ASSERT_FALSE(pixels.empty());
    EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), greenish));

    button->setEnabled(false);  // greyed
    pixels = PicturePixels(Shot(), Qt::white);
    ASSERT_FALSE(pixels.empty());
    for (const QColor& c : pixels) {
        // A channel spread of at most 1 allows for rounding while requiring equal red, green and
        // blue.
        EXPECT_LE(std::abs(c.red() - c.green()), 1);
        EXPECT_LE(std::abs(c.green() - c.blue()), 1);
    }

    button->setEnabled(true);  // tinted blue: only white-to-blue blends
    button->Model().Look.ColorizeImage = true;
    button->Model().Look.ColorImage = platform::clBlue;
    pixels = PicturePixels(Shot(), Qt::white);
    ASSERT_FALSE(pixels.empty());
    bool deep = false;
    for (const QColor& c : pixels) {
        EXPECT_LE(std::abs(c.red() - c.green()), 1);
        EXPECT_GE(c.blue(), 254);
        // The blend checks alone would pass for a faint tint, so at least one pixel must have red
        // below 100.
        deep = deep || c.red() < 100;
    }
    EXPECT_TRUE(deep);
}

TEST_F(ButtonsQt, ExcludedClassIsLeftToThePlatformsStyle) {
    // The destructor of Restore puts the list back when the test leaves by any path. saved is
    // declared first, so it outlives the reference that restore holds.
    const std::vector<std::string> saved = ButtonPainterExclusions();
    struct Restore {
        const std::vector<std::string>& saved;
        ~Restore() { ButtonPainterExclusions() = saved; }
    } restore{saved};
    ButtonPainterExclusions() = {"TkvBitBtn"};
    const QImage shot = Shot();
    // The platform style's colours are not known here, so the test only asserts that the painter's
    // colours are absent.
    EXPECT_NE(shot.pixelColor(0, 0), Q(kFrame));
    EXPECT_NE(shot.pixelColor(3, 16), Q(kFace));
}

TEST_F(ButtonsQt, ClickLogsAroundTheHandler) {
    test::RecordingLogger log;
    int clicks = 0;
    button->Model().OnClick = [&] {
        ++clicks;
        // Exactly one log line exists while the handler runs, so one line is written before the
        // call and one after it.
        EXPECT_EQ(log.Count(), 1u);
    };
    // QTest::mouseClick presses and releases at the widget's centre by default.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, "[LV200] Kliknięcie w przycisk ");
    EXPECT_EQ(lines[1].first, "[LV200] Klik wykonany");
}

TEST_F(ButtonsQt, SaveButtonShowsTheValidationsAnswerInsteadOfClicking) {
    std::vector<std::string> shown;
    KomPrzekierowanie = std::make_shared<TKomPrzekierowanie>([&](const std::string& t) { shown.push_back(t); });
    struct Reset {
        // Clearing the global redirect on scope exit keeps later tests from writing into this
        // test's vector.
        ~Reset() { KomPrzekierowanie.reset(); }
    } reset;
    TkvOkButtonWidget save(&window);
    save.setGeometry(10, 50, 100, 30);
    save.show();
    int clicks = 0;
    std::string answer = "Brak nazwy";
    // A non-empty answer blocks the click and is shown. find is used because the shown text may
    // wrap the answer.
    save.OkModel().Validation = [&] { return answer; };
    save.OkModel().OnClick = [&] { ++clicks; };
    QTest::mouseClick(&save, Qt::LeftButton);
    EXPECT_EQ(clicks, 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Brak nazwy"), std::string::npos);
    answer.clear();
    QTest::mouseClick(&save, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    // A passing validation shows nothing further.
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(ButtonsQt, SpeedButtonDownIsPushedAndNeverFocused) {
    TkvSpeedButtonWidget speed(&window);
    speed.setGeometry(10, 50, 60, 30);
    speed.Model().Look.Win10Look = true;
    speed.Model().Look.ColorPushed = kPushed;
    speed.Model().Look.ColorFrameFocused = kFrameFocused;
    speed.Model().Look.ColorFrame = kFrame;
    speed.Model().Down = true;
    speed.show();
    speed.setFocus();
    const QImage shot = speed.grab().toImage();
    // Down draws the pushed face, and although the button has focus, the corner keeps the normal
    // frame colour, not the focused one.
    EXPECT_EQ(shot.pixelColor(3, 15), Q(kPushed));
    EXPECT_EQ(shot.pixelColor(0, 0), Q(kFrame));
}

}  // namespace
}  // namespace kv
