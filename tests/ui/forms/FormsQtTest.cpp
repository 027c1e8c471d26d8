// TXPForm on real windows (offscreen): class-wide suppression, before-show once per showing,
// message 1690, the modal count, hot keys tied to their owners, the hooks, the snapshot with its
// small picture, and TfRE_formaPODSTAWA's grid look and calculator key.
#include "tests/support/QtWindows.h"

#include <chrono>
#include <thread>

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>

#include "platform/core/Exceptions.h"
#include "tests/platform/core/TempDir.h"
#include "ui/forms/qt/FormaPodstawa.h"
#include "ui/forms/qt/XPForm.h"
#include "ui/look/InterfaceProperties.h"
#include "ui/look/qt/LookQt.h"
#include "ui/messages/KomGlobals.h"

namespace kv::test {

// Empty subclasses that differ only in class name, which is what the class-wide settings and
// handlers are keyed on.
class TfUkryta : public TXPForm {
    Q_OBJECT
};
class TfWidoczna : public TXPForm {
    Q_OBJECT
};
// A menu panel as the base window finds it: by its class name, re-laid out through RefreshAll.
class TkvMenuPanel : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Counts the calls, so a test can see which panels the form re-laid out.
    int refreshed = 0;
    // Q_INVOKABLE makes the method callable by name through the meta-object system, without the
    // form knowing this type.
    Q_INVOKABLE void RefreshAll() { ++refreshed; }
};
// A binding widget standing for a menu panel under another class name.
class TkvMenuPanelBinding : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("kvClass", "TkvMenuPanel")
public:
    using QWidget::QWidget;
    // Counts the calls reaching the binding, which is found by its kvClass entry and not by its
    // C++ class name.
    int refreshed = 0;
    Q_INVOKABLE void RefreshAll() { ++refreshed; }
};

namespace {

// Settings and handlers of the window classes, empty for each test and after it.
class FormsQtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { App(); }
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // The settings and handlers are static; clearing them before and after each test means no
    // handler, which captures a test's local variables, outlives that test.
    static void Reset() {
        TFormClassSettings::Instance().Clear();
        TXPForm::ClearClassHandlers();
        TXPForm::SetFormCreatedHook({});
        TXPForm::SetAfterShowHook({});
        TXPForm::SetInterfaceRescaler({});
        TXPForm::SetBalloonHintHider({});
        TfRE_formaPODSTAWA::SetCalculator({});
        TfRE_formaPODSTAWA::SetCalculatorTextSource({});
    }
};

TEST_F(FormsQtTest, TheBaseClassSuppressesEveryWindowExceptAClassStoredAsShown) {
    // The "TXPForm" entry suppresses every class without an entry of its own; TfWidoczna's own
    // false entry overrides it.
    TFormClassSettings::Instance().SetIgnoreShow("TXPForm", true);
    TFormClassSettings::Instance().SetIgnoreShow("TfWidoczna", false);
    std::vector<std::string> ignored;
    // The handler stored for "TXPForm" is also called for TfUkryta, which has none of its own.
    TXPForm::SetOnIgnoreShow("TXPForm", [&ignored](TXPForm& form) { ignored.push_back(form.ClassName()); });
    TfUkryta hidden;
    TfWidoczna shown;
    hidden.show();
    shown.show();
    EXPECT_FALSE(hidden.isVisible());
    EXPECT_TRUE(shown.isVisible());
    EXPECT_EQ(ignored, std::vector<std::string>{"TfUkryta"});
}

TEST_F(FormsQtTest, ASuppressedModalWindowReturnsItsStoredResultAndCallsItsHandler) {
    TFormClassSettings::Instance().SetIgnoreShow("TfUkryta", true);
    int handled = 0;
    TXPForm::SetOnIgnoreShow("TfUkryta", [&handled](TXPForm&) { ++handled; });
    TfUkryta form;
    // With no stored result, ShowModal of a suppressed window returns 0; each attempt calls the
    // handler.
    EXPECT_EQ(form.ShowModal(), 0);
    EXPECT_EQ(handled, 1);
    form.SetIgnoreShowModalResult(6);
    // exec is suppressed too and returns the stored 6; because no loop runs, the modal count stays
    // 0.
    EXPECT_EQ(form.exec(), 6);
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(TXPForm::OpenModalCount(), 0);
}

TEST_F(FormsQtTest, BeforeShowRunsOncePerShowing) {
    int runs = 0;
    TXPForm::SetOnBeforeShow("TXPForm", [&runs](TXPForm&) { ++runs; });
    TfWidoczna form;
    form.show();
    form.hide();
    form.show();
    // Hiding and showing again is not a new showing; only close starts a new one.
    EXPECT_EQ(runs, 1);  // hidden, not closed
    form.close();
    form.show();
    EXPECT_EQ(runs, 2);
    form.close();
}

TEST_F(FormsQtTest, Message1690ClosesWithOkAndTheModalCountCoversTheLoop) {
    TfWidoczna form;
    int countInside = -1;
    // A zero-time single shot runs from inside ShowModal's loop, so countInside sees the count
    // with that loop open.
    QTimer::singleShot(0, &form, [&] {
        countInside = TXPForm::OpenModalCount();
        form.Post1690();
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(countInside, 1);
    EXPECT_EQ(TXPForm::OpenModalCount(), 0);
    // Message 1690 leaves the window marked as closing.
    EXPECT_TRUE(form.IsClosing());
}

TEST_F(FormsQtTest, HidingClearsTheMessageBoxFlag) {
    TfWidoczna form;
    form.show();
    // KomWyswietlany is a global flag; hiding any form clears it.
    KomWyswietlany = true;
    form.hide();
    EXPECT_FALSE(KomWyswietlany);
}

TEST_F(FormsQtTest, AHotKeyOfAGoneOwnerIsNeverCalled) {
    TfWidoczna form;
    int calls = 0;
    // The owner is created on the heap so it can be deleted while the form lives; deleting it
    // drops its hot keys.
    auto* owner = new QObject;
    TXPForm::AddHotKey(*owner, Qt::Key_F5, Qt::ControlModifier, [&calls] { ++calls; });
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::ControlModifier);
    QCoreApplication::sendEvent(&form, &press);
    EXPECT_EQ(calls, 1);
    delete owner;
    QKeyEvent again(QEvent::KeyPress, Qt::Key_F5, Qt::ControlModifier);
    QCoreApplication::sendEvent(&form, &again);
    EXPECT_EQ(calls, 1);
}

TEST_F(FormsQtTest, HooksSeeEveryNewWindowAndEveryShowing) {
    std::vector<std::string> created, shown;
    TXPForm::SetFormCreatedHook([&created](TXPForm& f) { created.push_back(f.ClassName()); });
    TXPForm::SetAfterShowHook([&shown](TXPForm& f) { shown.push_back(f.ClassName()); });
    TfWidoczna form;
    // Processing events before the check lets the creation hook run from the event loop rather
    // than inside the constructor.
    QCoreApplication::processEvents();
    EXPECT_EQ(created, std::vector<std::string>{"TfWidoczna"});
    form.show();
    // The after-show hook is waited for, because it may run after show returns.
    EXPECT_TRUE(QTest::qWaitFor([&shown] { return !shown.empty(); }, 1000));
    EXPECT_EQ(shown, std::vector<std::string>{"TfWidoczna"});
}

TEST_F(FormsQtTest, RescalingRefreshesMenuPanelsAndCallsTheRescaler) {
    TfWidoczna form;
    auto* outer = new QWidget(&form);
    auto* panel = new TkvMenuPanel(outer);
    auto* nested = new TkvMenuPanel(panel);
    auto* binding = new TkvMenuPanelBinding(outer);
    int rescaled = 0;
    TXPForm::SetInterfaceRescaler([&rescaled](TXPForm&) { ++rescaled; });
    // Only panels not inside another panel are refreshed; the nested one is laid out by its outer
    // panel.
    form.RescaleInterface();
    EXPECT_EQ(panel->refreshed, 1);
    EXPECT_EQ(nested->refreshed, 0);  // laid out by its main panel
    EXPECT_EQ(binding->refreshed, 1);
    EXPECT_EQ(rescaled, 1);
}

TEST_F(FormsQtTest, DestroyingAWindowHidesTheBalloonHint) {
    int hidden = 0;
    TXPForm::SetBalloonHintHider([&hidden] { ++hidden; });
    { TfWidoczna form; }
    EXPECT_EQ(hidden, 1);
}

TEST_F(FormsQtTest, CloseOnActivateClosesTheWindowWhenItIsActivated) {
    TfWidoczna form;
    form.CloseOnActivate = true;
    form.show();
    form.activateWindow();
    // Activation closes the window, and the wait gives the close time to happen.
    EXPECT_TRUE(QTest::qWaitFor([&form] { return !form.isVisible(); }, 2000));
}

TEST_F(FormsQtTest, StayOnTopSurvivesTheBorderSetting) {
    TfWidoczna form;
    form.SetFormStyle(TFormStyle::fsStayOnTop);
    // Changing the border icons rebuilds the window flags but keeps the stay-on-top hint.
    form.SetBorderIcons(TXPForm::TBorderIcons::None);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    form.SetFormStyle(TFormStyle::fsNormal);
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// --- snapshot ----------------------------------------------------------------------------

TEST_F(FormsQtTest, TheSnapshotAndItsSmallPictureAreSavedAsPictures) {
    TfWidoczna form;
    form.setWindowTitle(QStringLiteral("Migawka"));
    form.SetClientSize(321, 207);
    auto* label = new QLabel(QStringLiteral("Okno z migawką"), &form);
    label->setGeometry(20, 20, 200, 30);
    label->setStyleSheet(QStringLiteral("background: #2060c0; color: white; font-size: 16px;"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.UpdateGraphicalPreview();
    TGraphicalPreview& preview = *form.GraphicalPreview();
    // The snapshot has exactly the client size set above.
    EXPECT_EQ(preview.Snapshot().size(), QSize(321, 207));
    // (218, 22) lies inside the label's rectangle (x 20 to 220, y 20 to 50), so it shows the
    // label's background.
    EXPECT_EQ(preview.Snapshot().pixelColor(218, 22), QColor(0x20, 0x60, 0xC0));
    const QImage small = preview.SmallPicture();
    // 321 × 0.15 = 48.15 and 207 × 0.15 = 31.05, giving 48 × 31.
    EXPECT_EQ(small.size(), QSize(48, 31));  // 15 % of 321 x 207, truncated
    const platform::test::TempDir dir;
    EXPECT_TRUE(preview.SaveSnapshot(PictureDir() + "/XPFormSnapshot.png"));
    EXPECT_TRUE(preview.SaveSmallPicture(PictureDir() + "/XPFormSnapshot15.png"));
    // A path in a folder that does not exist makes the save fail and return false.
    EXPECT_FALSE(preview.SaveSnapshot(QString::fromStdString(dir.File("missing/x.png"))));
}

TEST_F(FormsQtTest, ADockedWindowIsCapturedWithItsDockSiteOverMagenta) {
    QWidget main;
    auto* site = new QWidget(&main);  // a dock site inside the main window
    site->resize(200, 100);
    auto* form = new TfWidoczna;
    // Made a plain child of the site, the form counts as docked, so its capture is the whole 200 ×
    // 100 site, not the form's 100 × 100.
    form->setParent(site, Qt::Widget);
    form->setGeometry(0, 0, 100, 100);
    form->UpdateGraphicalPreview();
    const QImage snapshot = form->GraphicalPreview()->Snapshot();
    EXPECT_EQ(snapshot.size(), QSize(200, 100));
    // Where nothing is drawn, the magenta filled in first shows.
    EXPECT_EQ(snapshot.pixelColor(150, 50), QColor(0xFF, 0x00, 0xFF));
}

TEST_F(FormsQtTest, AfterATimeOutTheReaderGetsNoSmallPicture) {
    QWidget control;
    control.resize(100, 60);
    TGraphicalPreview preview;
    preview.Update(control);
    // 100 × 60 at 15 % gives 15 × 9.
    ASSERT_EQ(preview.SmallPicture().size(), QSize(15, 9));  // a complete earlier one
    control.resize(200, 120);
    // The 20 ms time-out is far shorter than the 300 ms scaling, so the reader gives up while the
    // new picture is being made.
    preview.TimeOutMs = 20;
    preview.Scale = [](const QImage& image) {
        // Half-way through, a reader would see a half-written picture if it were published early.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return image.scaled(TGraphicalPreview::SmallSize(image.size()));
    };
    preview.Update(control);
    EXPECT_TRUE(preview.SmallPicture().isNull());  // neither half of the new one nor the old one
    preview.TimeOutMs = 5000;
    // With a long time-out the reader waits for the new picture: 200 × 120 at 15 % is 30 × 18.
    EXPECT_EQ(preview.SmallPicture().size(), QSize(30, 18));
}

// --- TfRE_formaPODSTAWA ------------------------------------------------------------------

TEST_F(FormsQtTest, ShowingGivesTheGridsTheInterfaceLook) {
    TInterfaceProperties properties("DejaVu Sans");
    // Read with the low byte as red, 0x3060A0 gives red A0, green 60 and blue 30, the colour
    // expected below.
    properties.SetKolorTabel(0x3060A0);
    TfRE_formaPODSTAWA form;
    auto* grid = new QTableView(&form);
    form.show();
    EXPECT_TRUE(QTest::qWaitFor(
        [grid] { return grid->palette().color(QPalette::Base) == QColor(0xA0, 0x60, 0x30); }, 1000));
    EXPECT_TRUE(grid->horizontalHeader()->font().bold());
    EXPECT_EQ(grid->font().pixelSize(), ToQFont(properties.GridFont()).pixelSize());
}

TEST_F(FormsQtTest, CtrlShiftKOpensTheHostsCalculatorOrFailsItsAssertion) {
    TfRE_formaPODSTAWA form;
    // The assertion is raised where the key is handled (not through Qt's event delivery, which
    // does not carry exceptions).
    try {
        // With no calculator set, opening it raises an assertion; rfind at position 0 checks only
        // the start of the message, since the line number follows.
        form.OpenCalculator();
        FAIL() << "no assertion";
    } catch (const platform::EAssertionFailed& e) {
        EXPECT_EQ(e.Message().rfind("Obiekt Kalkulator nie stworzony !!! (oKalk, line ", 0), 0u) << e.Message();
    }
    std::vector<std::string> started;
    TfRE_formaPODSTAWA::SetCalculator([&started](const std::string& value) { started.push_back(value); });
    TfRE_formaPODSTAWA::SetCalculatorTextSource([] { return std::string("12,50"); });
    // With a calculator and a text source set, Ctrl+Shift+K sent as a key event starts the
    // calculator with the source's text.
    QKeyEvent again(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::sendEvent(&form, &again);
    EXPECT_EQ(started, std::vector<std::string>{"12,50"});
}

}  // namespace
}  // namespace kv::test

#include "FormsQtTest.moc"
