// SetFormTopmost on real windows (offscreen): the stacking flag changes on the widget and on its
// native window, while the window stays shown, in place and the same native window.
#include "tests/support/QtWindows.h"

#include <optional>

#include <QDialog>
#include <QWindow>

#include "ui/forms/qt/FormTopmost.h"

namespace kv::test {
namespace {

class FormTopmostTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { App(); }
};

// Topmost reads the widget's flags; NativeTopmost reads the native window's flags and is false
// while there is no native window.
bool Topmost(const QWidget& window) { return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

bool NativeTopmost(const QWidget& window) {
    return window.windowHandle() != nullptr && window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
}

TEST_F(FormTopmostTest, AShownWindowChangesItsOrderInPlace) {
    QWidget window(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    window.setGeometry(120, 90, 240, 130);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The native id, the geometry and the counts of hide and show events are taken first, to prove
    // the toggling below neither re-shows, moves nor recreates the window.
    const WId native = window.winId();
    const QRect place = window.geometry();
    const EventCounter hides(window, QEvent::Hide);
    const EventCounter shows(window, QEvent::Show);

    SetFormTopmost(window, false);
    EXPECT_FALSE(Topmost(window));
    EXPECT_FALSE(NativeTopmost(window));
    SetFormTopmost(window, true);
    EXPECT_TRUE(Topmost(window));
    EXPECT_TRUE(NativeTopmost(window));

    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(hides.Count(), 0);
    EXPECT_EQ(shows.Count(), 0);
    EXPECT_EQ(window.winId(), native);
    EXPECT_EQ(window.geometry(), place);
}

TEST_F(FormTopmostTest, AChildNamesItsWindowAndAnUnshownWindowTakesTheOrderWhenShown) {
    QWidget window;
    auto* child = new QWidget(&window);
    // Setting topmost on a child changes the flags of its top-level window without showing it.
    SetFormTopmost(*child, true);
    EXPECT_TRUE(Topmost(window));
    EXPECT_FALSE(window.isVisible());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The native window created by show carries the hint set while the window was hidden.
    EXPECT_TRUE(NativeTopmost(window));
}

TEST_F(FormTopmostTest, LoweringAModalDialogLeavesItsLoopRunning) {
    QDialog dialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
    dialog.resize(200, 100);
    // endWith builds an action that ends the dialog with the given result.
    const auto endWith = [](int result) { return [result](QDialog& shown) { shown.done(result); }; };
    std::optional<ModalPoll<QDialog>> later;
    auto poll = ModalPoll<QDialog>(
        [&](QDialog& shown) {
            // Both changes are made while the dialog's modal loop is running.
            SetFormTopmost(shown, false);
            SetFormTopmost(shown, true);
            // The dialog is answered afterwards, from its own loop.
            later.emplace(endWith(7), endWith(0));
        },
        endWith(0));
    // The result 7 shows the loop survived the changes and was ended by the answer stored in
    // later, not by an answer of 0.
    EXPECT_EQ(dialog.exec(), 7);
}

}  // namespace
}  // namespace kv::test
