// The hint as a real window, offscreen: shown without the focus, the 300 ms watch, HTML that
// loads nothing from outside, the delayed hide and the snapshot preview.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>

#include "tests/support/QtWindows.h"
#include "ui/controls/qt/kvHintWindow.h"

namespace kv {
namespace {

using test::App;

// Fixture: an active owner window, and a hint whose CursorPos reads the cursor field, so tests
// move the "pointer" by assigning to it.
struct HintQt : ::testing::Test {
    static void SetUpTestSuite() { App(); }
    HintQt() {
        owner.resize(200, 100);
        owner.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&owner));
        hint.CursorPos = [this] { return cursor; };
    }
    ~HintQt() override { hint.HideHint(); }

    QWidget owner;
    // (100, 100) lies inside the active rectangle (90, 90, 40, 20) that the tests pass.
    QPoint cursor{100, 100};
    TkvHint hint;
};

// Counts strongly red pixels with loose thresholds, so smoothed or scaled red still counts.
int RedPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    return count;
}

TEST_F(HintQt, TextHintShowsWithoutTakingTheFocusAndTheWatchHidesIt) {
    hint.ShowHint("Zapisuje dokument", QRect(90, 90, 40, 20));
    ASSERT_TRUE(hint.HintVisible());
    QWidget* window = hint.Window();
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(QApplication::activeWindow(), &owner);
    EXPECT_EQ(window->pos(), QPoint(100, 100 + 16));  // below the pointer by half a cursor
    const auto* label = window->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->width() - label->contentsRect().width(), 20);  // 10 pixels each way
    EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance("Zapisuje dokument"));
    // The window is 4 pixels wider than its label.
    EXPECT_EQ(window->width(), label->width() + 4);

    EXPECT_TRUE(hint.Watch().isActive());
    EXPECT_EQ(hint.Watch().interval(), 300);
    cursor = window->geometry().center();  // into the hint: kept
    hint.CheckMouse();
    EXPECT_TRUE(hint.HintVisible());
    EXPECT_TRUE(hint.MouseInHint());
    cursor = QPoint(95, 95);  // the active rectangle: kept
    hint.CheckMouse();
    EXPECT_TRUE(hint.HintVisible());
    EXPECT_FALSE(hint.MouseInHint());
    cursor = QPoint(5, 5);  // elsewhere: the running watch hides it
    // CheckMouse is not called here; only the running 300 ms timer can hide the hint within the
    // 1000 ms wait.
    QTRY_VERIFY_WITH_TIMEOUT(!hint.HintVisible(), 1000);
    EXPECT_FALSE(hint.Watch().isActive());
}

TEST_F(HintQt, HtmlHintRefusesEveryExternalResource) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString file = dir.filePath("red.png");
    ASSERT_TRUE(red.save(file));
    // A picture by address and by plain path (Qt's own picture handler reads the latter directly).
    const QString html = QStringLiteral("Obraz:<br><img src=\"%1\"><img src=\"%2\">")
                             .arg(QUrl::fromLocalFile(file).toString(), file);

    // The same text in an ordinary browser shows the red picture: the test can see one.
    QTextBrowser open;
    open.setHtml(html);
    open.resize(200, 120);
    // A control check: it proves that this HTML and this counter do find red, so a zero in the
    // hint means the pictures were refused.
    EXPECT_GT(RedPixels(open.grab().toImage()), 100);

    // The browser ends up 200 wide and 120 high from the last two arguments.
    hint.ShowHintHTML(html, QRect(90, 90, 40, 20), false, 120, 200);
    ASSERT_TRUE(hint.HintVisible());
    auto* browser = hint.Window()->findChild<TClosedTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->size(), QSize(200, 120));
    EXPECT_EQ(RedPixels(hint.Window()->grab().toImage()), 0);
    // #333333 is the text colour that WrapHintHtml puts around hint HTML.
    EXPECT_NE(browser->toHtml().indexOf("#333333"), -1);
}

TEST_F(HintQt, HideHintWaitsForItsDelay) {
    hint.ShowHint("Chwila", QRect(90, 90, 40, 20));
    // With a 150 ms delay, the hint is still visible straight after the call.
    hint.HideHint(150);
    EXPECT_TRUE(hint.HintVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!hint.HintVisible(), 1000);
}

TEST_F(HintQt, PreviewClickRunsTheHandlerAndEnteringShowsTheFullSnapshot) {
    QImage small(30, 20, QImage::Format_RGB32);
    small.fill(Qt::white);
    QImage full(300, 200, QImage::Format_RGB32);
    full.fill(Qt::blue);
    int clicks = 0;
    hint.ShowHintGraphicalPreview(small, full, QRect(10, 10, 300, 200), QRect(90, 90, 40, 20), [&] { ++clicks; });
    ASSERT_TRUE(hint.HintVisible());
    auto* label = hint.Window()->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    const QImage shown = label->grab().toImage();
    // The 30×20 picture is shown as 38×28: grey at (0,0) and (3,3) and white at (4,4) mean a
    // 4-pixel grey border on each side.
    EXPECT_EQ(shown.size(), QSize(38, 28));
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(0x7E, 0x7E, 0x7E));
    EXPECT_EQ(shown.pixelColor(3, 3), QColor(0x7E, 0x7E, 0x7E));
    EXPECT_EQ(shown.pixelColor(4, 4), QColor(Qt::white));
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(label, &enter);
    ASSERT_NE(hint.FullPreview(), nullptr);
    EXPECT_TRUE(hint.FullPreview()->isVisible());
    // The full snapshot takes the first rectangle passed to ShowHintGraphicalPreview.
    EXPECT_EQ(hint.FullPreview()->geometry(), QRect(10, 10, 300, 200));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    // Removal after Leave may happen later, so the test polls.
    QTRY_VERIFY_WITH_TIMEOUT(hint.FullPreview() == nullptr, 1000);
}

TEST_F(HintQt, XPFormPreviewNeedsASuiteWindowWithASnapshot) {
    QWidget plain;
    // The hook would supply a snapshot, so the refusal rests only on the widget not being a suite
    // window.
    hint.SetFormSnapshotHook([](QWidget&) { return TkvHint::TFormSnapshot{QImage(10, 10, QImage::Format_RGB32), {}}; });
    hint.ShowHintXPForm(plain, QRect(0, 0, 10, 10), {});
    EXPECT_FALSE(hint.HintVisible());  // not a suite window
}

}  // namespace
}  // namespace kv
