// The date form of the input dialog in a real modal Qt window (offscreen): typing a date and OK
// by Enter, a refused date that keeps the dialog open (no message box, the faulty part selected),
// Cancel, and the picture of the form.
#include <gtest/gtest.h>

#include "tests/support/QtWindows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "common/GlobalInterface.h"
#include "platform/core/DateTime.h"
#include "ui/input/qt/CzytajDateDialog.h"

namespace kv {
namespace {

using platform::EncodeDate;
using platform::TDateTime;
using test::App;
using test::PictureDir;

[[nodiscard]] test::ModalPoll<TCzytajDateDialog> WhenShown(test::ModalPoll<TCzytajDateDialog>::Action user) {
    return test::ModalPoll<TCzytajDateDialog>(std::move(user), [](TCzytajDateDialog& dialog) { dialog.reject(); });
}

void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

// The Qt presenter and a list for message box texts while a test runs; the default presenter
// comes back afterwards.
class CzytajDateDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { App(); }
    void SetUp() override {
        InstallQtCzytajDate();
        KomPrzekierowanie = std::make_shared<TKomPrzekierowanie>(
            [this](const std::string& text) { messages.push_back(text); });
    }
    void TearDown() override {
        KomPrzekierowanie.reset();
        SetCzytajDatePresenter(nullptr);
    }
    std::vector<std::string> messages;
};

TEST_F(CzytajDateDialogTest, TypingADateAndEnter) {
    auto poll = WhenShown([](TCzytajDateDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Podaj");
        EXPECT_EQ(QApplication::focusWidget(), d.Edit());
        EXPECT_EQ(d.Edit()->geometry().left(), d.Label1()->geometry().right() + 1 + 10);
        EXPECT_EQ(d.Edit()->width(), 113);
        EXPECT_EQ(d.Edit()->text(), "__-__-____");  // a zero date: an empty field
        d.Edit()->setCursorPosition(0);
        Type(d.Edit(), QStringLiteral("24122025"));
        test::SavePicture(d, "CzytajDate");
        QTest::keyClick(d.Edit(), Qt::Key_Return);
    });
    TDateTime value = 0;
    EXPECT_TRUE(kvCzytajCos("Data wigilii:", value, 0, 0));
    EXPECT_EQ(value, EncodeDate(2025, 12, 24));
    EXPECT_TRUE(messages.empty());
}

TEST_F(CzytajDateDialogTest, ARefusedDateKeepsTheDialogOpen) {
    auto poll = WhenShown([](TCzytajDateDialog& d) {
        d.Edit()->selectAll();
        Type(d.Edit(), QStringLiteral("01132023"));
        QTest::mouseClick(d.BitBtn1(), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.Edit()->Flashing());
        EXPECT_EQ(d.Edit()->selectionStart(), 3);  // the month
        EXPECT_EQ(d.Edit()->selectedText(), "13");
        QTest::keyClick(d.Edit(), Qt::Key_Return);  // Enter judges the same way
        EXPECT_TRUE(d.isVisible());
        QTest::mouseClick(d.BitBtn2(), Qt::LeftButton);
    });
    TDateTime value = EncodeDate(2023, 1, 1);
    EXPECT_FALSE(kvCzytajCos("Data:", value, 0, 0));
    EXPECT_EQ(value, EncodeDate(2023, 1, 1));  // Cancel leaves it
    EXPECT_TRUE(messages.empty());             // a refused date has no message box
}

TEST_F(CzytajDateDialogTest, AnOutOfRangeDateTakesTheBoundThenOkCloses) {
    auto poll = WhenShown([](TCzytajDateDialog& d) {
        d.Edit()->selectAll();
        Type(d.Edit(), QStringLiteral("01022024"));
        QTest::keyClick(d.Edit(), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Edit()->text(), "31-01-2024");
        QTest::keyClick(d.Edit(), Qt::Key_Return);
    });
    TDateTime value = EncodeDate(2024, 1, 15);
    EXPECT_TRUE(kvCzytajCos("Data:", value, EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31)));
    EXPECT_EQ(value, EncodeDate(2024, 1, 31));
}

}  // namespace
}  // namespace kv
