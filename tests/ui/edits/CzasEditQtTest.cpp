// The time edit as a real widget (offscreen): typing through its rule, leaving, the numeric-pad
// steps with and without Ctrl, and its picture.
#include <gtest/gtest.h>

#include "tests/support/QtWindows.h"

#include <QApplication>
#include <QVBoxLayout>

#include "ui/edits/qt/CzasEdit.h"

namespace kv {
namespace {

using test::App;
using test::PictureDir;

// A window holds the time edit and a plain line edit. Moving focus to the line edit is how the
// tests leave the time edit.
class CzasEditQtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { App(); }
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        edit = new TCzasEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.resize(160, 70);
        window.show();
        // The window must be active before `setFocus`, or the edit never gets focus and leaving it
        // later has no effect.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus(Qt::TabFocusReason);
    }
    void Leave() {
        other->setFocus(Qt::TabFocusReason);
        // `processEvents` delivers the focus change, so the edit has normalised its text before
        // the checks that follow.
        QApplication::processEvents();
    }
    QWidget window;
    TCzasEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(CzasEditQtTest, TypingAndLeaving) {
    // Each key goes through the typing rule: 'x' is refused, and after ',' both '.' and ':' are
    // refused.
    QTest::keyClicks(edit, "7,x.:75");  // one separator, no letters
    EXPECT_EQ(edit->text(), "7,75");
    Leave();
    EXPECT_EQ(edit->text(), "07:45");
    // 07:45 is 7,75 hours, raw 77500 at four decimal places.
    EXPECT_EQ(edit->Numeric(), platform::Currency::FromRaw(77500));
    edit->grab().save(PictureDir() + "/CzasEdit.png");
}

TEST_F(CzasEditQtTest, NumericPadSteps) {
    edit->SetValueText("00:59");
    QTest::keyClick(edit, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(edit->text(), "01:00");
    // A pad step leaves the caret at 0. Ctrl with minus then takes one hour off, 01:00 → 00:00.
    EXPECT_EQ(edit->cursorPosition(), 0);
    QTest::keyClick(edit, Qt::Key_Minus, Qt::KeypadModifier | Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "00:00");
    QTest::keyClick(edit, Qt::Key_Minus, Qt::KeypadModifier | Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(edit->text(), "00:00");  // other modifiers change nothing
    // While the edit is read-only, pad steps leave the text as it was.
    edit->setReadOnly(true);
    QTest::keyClick(edit, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(edit->text(), "00:00");
}

}  // namespace
}  // namespace kv
