// The input dialog in a real modal Qt window (offscreen): the masked password entry of the
// server information reader, Enter and Cancel, and the layout from the dialog's own rules.
#include <gtest/gtest.h>

#include "tests/support/QtWindows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ui/input/qt/CzytajCosDialog.h"

namespace kv {
namespace {

using test::App;
using test::PictureDir;

// The operator's part once the dialog is up and active; a dialog left open is cancelled.
[[nodiscard]] test::ModalPoll<TCzytajCosDialog> WhenShown(test::ModalPoll<TCzytajCosDialog>::Action user) {
    return test::ModalPoll<TCzytajCosDialog>(std::move(user), [](TCzytajCosDialog& dialog) { dialog.reject(); });
}

class CzytajCosDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        App();
        InstallQtCzytajCos();
    }
    void TearDown() override { CzytajCosOnActivate = nullptr; }
};

TEST_F(CzytajCosDialogTest, TheHookMasksTheEntryAndEnterConfirms) {
    CzytajCosOnActivate = [](TfCzytajCos& sender) { sender.PasswordChar = '*'; };
    auto poll = WhenShown([](TCzytajCosDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Podaj");
        EXPECT_EQ(d.Edit()->echoMode(), QLineEdit::Password);
        EXPECT_EQ(QApplication::focusWidget(), d.Edit());
        EXPECT_EQ(d.Edit()->maxLength(), 200);
        QTest::keyClicks(d.Edit(), "tajne.haslo");
        EXPECT_EQ(d.Edit()->displayText(), QString(11, QLatin1Char('*')));
        d.grab().save(PictureDir() + "/CzytajCosHaslo.png");
        QTest::keyClick(d.Edit(), Qt::Key_Return);
    });
    std::string value;
    EXPECT_TRUE(kvCzytajCos("Proszę podać hasło dla użytkownika bazy \"SYSDBA\": ", value, 200, false, false));
    EXPECT_EQ(value, "tajne.haslo");
}

TEST_F(CzytajCosDialogTest, CancelKeepsTheTypedText) {
    auto poll = WhenShown([](TCzytajCosDialog& d) {
        EXPECT_EQ(d.Edit()->echoMode(), QLineEdit::Normal);
        EXPECT_EQ(d.Edit()->selectedText(), "Nowak");  // all selected on activation
        QTest::keyClicks(d.Edit(), "Kowalski");
        QTest::mouseClick(d.BitBtn2(), Qt::LeftButton);
    });
    std::string value = "Nowak";
    EXPECT_FALSE(kvCzytajCos("Nazwisko:", value, 30, true, false));
    EXPECT_EQ(value, "Kowalski");
}

TEST_F(CzytajCosDialogTest, TheControlsFollowTheDialogsLayout) {
    auto poll = WhenShown([](TCzytajCosDialog& d) {
        const QRect label = d.Label1()->geometry();
        const QRect edit = d.Edit()->geometry();
        EXPECT_EQ(label.topLeft(), QPoint(10, 14));
        EXPECT_EQ(edit.left(), label.left() + label.width() + 10);
        EXPECT_EQ(edit.width(), 600);  // 10 x 200, at most 600
        EXPECT_EQ(d.width(), edit.left() + edit.width() + 15);
        EXPECT_EQ(d.BitBtn2()->geometry().left(), d.width() - 85);
        EXPECT_EQ(d.BitBtn1()->geometry().left(), d.width() - 85 - 76);
        EXPECT_EQ(d.Edit()->cursorPosition(), 3);  // after the initial text
        QTest::mouseClick(d.BitBtn1(), Qt::LeftButton);
    });
    std::string value = "abc";
    EXPECT_TRUE(kvCzytajCos("Opis:", value, 200, false, true));
    EXPECT_EQ(value, "abc");
}

}  // namespace
}  // namespace kv
