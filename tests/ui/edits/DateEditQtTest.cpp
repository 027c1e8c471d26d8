// The date edit and its calendar as real widgets (offscreen): typing into the mask, leaving with
// a refused date (the faulty part selected, the red flash on a timer, the focus back), keypad
// steps with Ctrl and Ctrl+Shift, the calendar by its button, F6 and Alt+Down, keys, clicks and
// drags on days, the pickers, and pictures of them all.
#include <gtest/gtest.h>

#include "tests/support/QtWindows.h"

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "common/GlobalInterface.h"
#include "platform/core/DateTime.h"
#include "ui/edits/qt/CalPop.h"
#include "ui/edits/qt/DateEdit.h"
#include "ui/edits/qt/EventGuard.h"
#include "ui/edits/qt/MonthPopup.h"
#include "ui/edits/qt/YearPopup.h"
#include "ui/look/Themes.h"
#include "ui/report/qt/RichEditQt.h"

namespace kv {
namespace {

using platform::EncodeDate;
using test::App;
using test::ModalPoll;
using test::PictureDir;

// Returns a clock that always reports the given day, so the edit and the calendar do not depend on
// the machine's date and the saved pictures do not change from run to run.
TTodayClock FixedToday(int y, int m, int d) {
    return [=] { return EncodeDate(y, m, d); };
}

// A window with the date edit and a second edit to move the focus to; message box texts go to
// a list while the fixture lives.
class DateEditQtTest : public ::testing::Test {
protected:
    // App() is called once for the suite, before any test builds a widget.
    static void SetUpTestSuite() { App(); }
    void SetUp() override {
        // The redirect lambda captures this, so TearDown resets it before the fixture and its
        // messages list go away.
        KomPrzekierowanie = std::make_shared<TKomPrzekierowanie>(
            [this](const std::string& text) { messages.push_back(text); });
        window.setWindowTitle("TDateEdit");
        auto* layout = new QVBoxLayout(&window);
        // The Polish settings give the __-__-____ mask (day, month, year) that the tests type
        // into.
        edit = new TDateEdit(&window, platform::PolishFormatSettings());
        // Today is fixed at 20 November 2018, the month the calendar tests open on.
        edit->Today = FixedToday(2018, 11, 20);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.resize(200, 80);
        // The window must be shown and active before focus changes have any effect, hence the wait
        // that follows.
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Each test starts with the focus on the second edit, so entering the date edit is always
        // a real focus-in that brings the mask.
        Focus(other);
    }
    void TearDown() override { KomPrzekierowanie.reset(); }

    static void Focus(QWidget* widget) {
        // processEvents runs the focus-in and focus-out handlers before the caller's next
        // assertion.
        widget->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // Key events that carry their text, as a keyboard sends them.
    void Type(const QString& text) {
        for (const QChar c : text) {
            // The key code is 0 and only the text is set, so the edit must act on the character
            // alone, as it has to for letters like ż that have no Qt key.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    }
    static void Click(QWidget& widget, const QPoint& at) {
        QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, at);
    }

    // The window owns both edits through Qt parenting, so the raw pointers below are never deleted
    // by hand.
    QWidget window;
    TDateEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    std::vector<std::string> messages;
};

TEST_F(DateEditQtTest, TypingIntoTheMaskAndLeaving) {
    // Unfocused and empty, the edit shows no mask; the mask appears only once it has the focus.
    EXPECT_EQ(edit->text(), "");
    Focus(edit);
    EXPECT_EQ(edit->text(), "__-__-____");
    edit->setCursorPosition(0);
    Type(QStringLiteral("05x03ż2024"));  // letters are refused, separators come by themselves
    EXPECT_EQ(edit->text(), "05-03-2024");
    Focus(other);
    EXPECT_FALSE(edit->hasFocus());
    // The mask reads day first, so 05-03-2024 is 5 March 2024.
    EXPECT_EQ(edit->Date(), EncodeDate(2024, 3, 5));
    EXPECT_TRUE(messages.empty());
    edit->grab().save(PictureDir() + "/DateEdit.png");

    Focus(edit);
    // Selecting all and deleting empties the field, and leaving it then gives the date 0.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    Focus(other);
    EXPECT_EQ(edit->text(), "");  // an empty field drops the mask
    EXPECT_EQ(edit->Date(), 0);
}

TEST_F(DateEditQtTest, ARefusedDateFlashesSelectsItsFaultyPartAndKeepsTheFocus) {
    Focus(edit);
    edit->setCursorPosition(0);
    // 31-02-2023 does not exist, and the day is the part at fault, so leaving selects "31" from
    // position 0.
    Type(QStringLiteral("31022023"));
    Focus(other);
    // The extra processEvents lets events posted during the refused leave run before the focus is
    // checked.
    QApplication::processEvents();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_TRUE(edit->Flashing());
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(edit->selectionStart(), 0);
    EXPECT_EQ(edit->selectedText(), "31");
    EXPECT_TRUE(messages.empty());  // no message box
    // 400 ms is expected to outlast the red flash, after which the palette no longer uses red
    // text.
    QTest::qWait(400);
    EXPECT_FALSE(edit->Flashing());
    EXPECT_NE(edit->palette().color(QPalette::Text), QColor(Qt::red));

    // Out of range: the bound is put in and the focus stays.
    edit->SetMaxDate(EncodeDate(2023, 1, 31));
    // Selecting all makes the typed digits replace the whole previous text.
    edit->selectAll();
    Type(QStringLiteral("15022023"));
    Focus(other);
    QApplication::processEvents();
    EXPECT_TRUE(edit->hasFocus());
    // 15 February 2023 is past the maximum of 31 January 2023, so the maximum is written into the
    // field.
    EXPECT_EQ(edit->text(), "31-01-2023");
    // With the bound now in the field, a second leave is accepted.
    Focus(other);
    EXPECT_FALSE(edit->hasFocus());
}

TEST_F(DateEditQtTest, KeypadStepsWithCtrlAndCtrlShift) {
    edit->SetDate(EncodeDate(2024, 1, 31));
    Focus(edit);
    // Ctrl steps a month: 31 January 2024 has no 31 February, so it lands on the 29th of the leap
    // month, and the cursor goes to 0.
    QTest::keyClick(edit, Qt::Key_Plus, Qt::KeypadModifier | Qt::ControlModifier);
    EXPECT_EQ(edit->Date(), EncodeDate(2024, 2, 29));
    EXPECT_EQ(edit->cursorPosition(), 0);
    // Ctrl+Shift steps a year: 29 February 2024 becomes 28 February 2025, since 2025 has no 29th.
    QTest::keyClick(edit, Qt::Key_Plus, Qt::KeypadModifier | Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(edit->Date(), EncodeDate(2025, 2, 28));
    // Without Ctrl the keypad steps one day.
    QTest::keyClick(edit, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(edit->Date(), EncodeDate(2025, 2, 27));
    EXPECT_EQ(edit->cursorPosition(), 0);
    edit->SetReadOnly(true);
    // A read-only edit ignores the step.
    QTest::keyClick(edit, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(edit->Date(), EncodeDate(2025, 2, 27));
}

TEST_F(DateEditQtTest, TheButtonOpensTheCalendarAndKeysConfirm) {
    edit->SetDate(EncodeDate(2018, 11, 15));
    ModalPoll<TfrmCalPop> user(
        [](TfrmCalPop& calendar) {
            EXPECT_EQ(calendar.Model().Selected(), EncodeDate(2018, 11, 15));
            // Right and Down move one day and one week: 15 + 1 + 7 gives 23 November, and Return
            // confirms it.
            QTest::keyClick(&calendar, Qt::Key_Right);
            QTest::keyClick(&calendar, Qt::Key_Down);
            QTest::keyClick(&calendar, Qt::Key_Return);
        },
        [](TfrmCalPop& calendar) { calendar.reject(); });
    // The click opens the calendar modally; the poll acts inside that loop, so the date is already
    // set when the click returns.
    QTest::mouseClick(edit->DateButton(), Qt::LeftButton);
    EXPECT_EQ(edit->Date(), EncodeDate(2018, 11, 23));
    EXPECT_TRUE(QTest::qWaitFor([this] { return edit->hasFocus(); }, 2000));  // the edit took the focus
}

TEST_F(DateEditQtTest, F6AndAltDownOpenTheCalendarEscCancels) {
    edit->SetDate(EncodeDate(2024, 4, 10));
    Focus(edit);
    // Both shortcuts are tried in turn, each with its own poll and its own opened flag.
    for (const auto& [key, modifiers] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_F6, Qt::NoModifier}, {Qt::Key_Down, Qt::AltModifier}}) {
        bool opened = false;
        ModalPoll<TfrmCalPop> user(
            [&](TfrmCalPop& calendar) {
                opened = true;
                // PageDown moves the calendar a month, and Escape then throws the move away.
                QTest::keyClick(&calendar, Qt::Key_PageDown);
                QTest::keyClick(&calendar, Qt::Key_Escape);
            },
            [](TfrmCalPop& calendar) { calendar.reject(); });
        QTest::keyClick(edit, key, modifiers);
        EXPECT_TRUE(opened);
        EXPECT_EQ(edit->Date(), EncodeDate(2024, 4, 10));  // untouched
    }
}

TEST_F(DateEditQtTest, ClicksAndDragsOnDays) {
    edit->SetDate(EncodeDate(2018, 11, 15));
    ModalPoll<TfrmCalPop> user(
        [](TfrmCalPop& calendar) {
            // 1 November 2018 is in cell 4; press on the 5th (cell 8), drag to the 21st (cell 24).
            QTest::mousePress(&calendar, Qt::LeftButton, Qt::NoModifier, calendar.CellRect(8).center());
            EXPECT_EQ(calendar.Model().Selected(), EncodeDate(2018, 11, 5));
            // A move with the left button held and no button change drags the selection along the
            // days without a new press.
            QMouseEvent move(QEvent::MouseMove, QPointF(calendar.CellRect(24).center()),
                             QPointF(calendar.mapToGlobal(calendar.CellRect(24).center())), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&calendar, &move);
            EXPECT_EQ(calendar.Model().Selected(), EncodeDate(2018, 11, 21));
            // Releasing on the 21st confirms the dragged day and closes the calendar.
            QTest::mouseRelease(&calendar, Qt::LeftButton, Qt::NoModifier, calendar.CellRect(24).center());
        },
        [](TfrmCalPop& calendar) { calendar.reject(); });
    QTest::mouseClick(edit->DateButton(), Qt::LeftButton);
    EXPECT_EQ(edit->Date(), EncodeDate(2018, 11, 21));
}

TEST_F(DateEditQtTest, ThePickersStepTheCalendar) {
    edit->SetDate(EncodeDate(2018, 11, 15));
    // Three polls wait at the same time, one for each popup: the calendar opens the month and year
    // pickers from inside its own modal loop.
    ModalPoll<TfmMontPopup> month(
        [](TfmMontPopup& picker) {
            picker.grab().save(PictureDir() + "/MonthPopup.png");
            EXPECT_EQ(picker.CurrentMonth(), 11);
            QTest::mousePress(&picker, Qt::LeftButton, Qt::NoModifier, picker.RowRect(1).center());  // Luty
        },
        [](TfmMontPopup& picker) { picker.reject(); });
    ModalPoll<TfmYearPop> year(
        [](TfmYearPop& picker) {
            picker.grab().save(PictureDir() + "/YearPopup.png");
            // Up and Return pick the year after the shown 2018, as the calendar then expects 2019.
            QTest::keyClick(&picker, Qt::Key_Up);
            QTest::keyClick(&picker, Qt::Key_Return);
        },
        [](TfmYearPop& picker) { picker.reject(); });
    ModalPoll<TfrmCalPop> user(
        [](TfrmCalPop& calendar) {
            // The month button opens the month picker; pressing February there keeps the day,
            // giving 15 February 2018.
            QTest::mousePress(&calendar, Qt::LeftButton, Qt::NoModifier, calendar.MonthButton().center());
            EXPECT_EQ(calendar.Model().Selected(), EncodeDate(2018, 2, 15));
            QTest::mousePress(&calendar, Qt::LeftButton, Qt::NoModifier, calendar.YearButton().center());
            EXPECT_EQ(calendar.Model().Selected(), EncodeDate(2019, 2, 15));
            QTest::keyClick(&calendar, Qt::Key_Return);
        },
        [](TfrmCalPop& calendar) { calendar.reject(); });
    QTest::mouseClick(edit->DateButton(), Qt::LeftButton);
    EXPECT_EQ(edit->Date(), EncodeDate(2019, 2, 15));
}

TEST_F(DateEditQtTest, EnabledIsCarriedToTheButton) {
    // Both the edit's own SetEnabled and the enabling of the parent window reach the button.
    edit->SetEnabled(false);
    EXPECT_FALSE(edit->DateButton()->isEnabled());
    edit->SetEnabled(true);
    EXPECT_TRUE(edit->DateButton()->isEnabled());
    window.setEnabled(false);
    EXPECT_FALSE(edit->DateButton()->isEnabled());
    window.setEnabled(true);
    EXPECT_TRUE(edit->DateButton()->isEnabled());
    EXPECT_EQ(edit->DateButton()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(DateEditQtTest, TheButtonIsASpeedButtonWithTheTintedPictureInsideTheThemesFrame) {
    window.show();
    QApplication::processEvents();
    const IKvTheme& theme = CurrentTheme();
    const QImage shown = edit->DateButton()->grab().toImage();
    ASSERT_FALSE(shown.isNull());
    // The corner pixel must be the theme's button frame colour.
    EXPECT_EQ(shown.pixelColor(0, 0), ToQColor(theme.GetButtonFrameColor(), Qt::black));
    const QColor ink = ToQColor(theme.GetDefaultImageColor(), Qt::black);
    int inked = 0;
    // Only pixels inside the one-pixel frame are counted, and only those exactly equal to the
    // image colour.
    for (int y = 1; y < shown.height() - 1; ++y)
        for (int x = 1; x < shown.width() - 1; ++x) inked += shown.pixelColor(x, y) == ink;
    EXPECT_GT(inked, 10);  // the calendar picture in the theme's image colour
}

TEST_F(DateEditQtTest, AnErrorInAnEventHandlerGoesToTheErrorBox) {
    // GuardEvent catches what the handler throws; a conversion error's message goes through the
    // redirect into messages.
    GuardEvent("Pole daty", [] { throw platform::EConvertError("zły tekst"); });
    EXPECT_EQ(messages, (std::vector<std::string>{"zły tekst"}));
    GuardEvent("Pole daty", [] { throw platform::EAbort("cicho"); });
    EXPECT_EQ(messages.size(), 1u);  // the silent abort shows nothing
}

// The calendar on a stored date with a fixed today, as pictures.
TEST(CalPopPictures, November2018AndApril2024) {
    App();
    struct Case {
        int y, m, d;
        const char* file;
    };
    // Each stored date is shown with today on the 20th of the same month.
    for (const Case& c : {Case{2018, 11, 15, "CalPop_2018_11"}, Case{2024, 4, 1, "CalPop_2024_04"}}) {
        platform::TDateTime stored = EncodeDate(c.y, c.m, c.d);
        // The calendar is created without a parent and shown without a modal loop, only to be
        // pictured.
        const auto calendar = TfrmCalPop::MCreate(nullptr, stored, 6, {}, FixedToday(c.y, c.m, 20));
        calendar->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(calendar.get()));
        ASSERT_TRUE(calendar->grab().save(PictureDir() + "/" + c.file + ".png"));
        // The calendar is hidden before it is destroyed at the end of the loop body.
        calendar->hide();
    }
}

TEST(CalPopStored, ConfirmingWritesTheStoredDateCancelLeavesIt) {
    App();
    platform::TDateTime stored = EncodeDate(2024, 1, 31);
    {
        ModalPoll<TfrmCalPop> user(
            [](TfrmCalPop& calendar) {
                // PageDown from 31 January 2024 gives 29 February, the day cut to the shorter
                // month; Enter confirms, so Run returns true and writes the stored date.
                QTest::keyClick(&calendar, Qt::Key_PageDown);
                QTest::keyClick(&calendar, Qt::Key_Enter);
            },
            [](TfrmCalPop& calendar) { calendar.reject(); });
        const auto calendar = TfrmCalPop::MCreate(nullptr, stored, 6);
        EXPECT_TRUE(calendar->Run());
    }
    EXPECT_EQ(stored, EncodeDate(2024, 2, 29));
    {
        ModalPoll<TfrmCalPop> user(
            [](TfrmCalPop& calendar) {
                QTest::keyClick(&calendar, Qt::Key_Home);
                // The close button cancels: Run returns false, anulowano is set, and the move made
                // by Home is never written.
                QTest::mousePress(&calendar, Qt::LeftButton, Qt::NoModifier, calendar.CloseButton().center());
            },
            [](TfrmCalPop& calendar) { calendar.reject(); });
        const auto calendar = TfrmCalPop::MCreate(nullptr, stored, 6);
        EXPECT_FALSE(calendar->Run());
        EXPECT_TRUE(calendar->Model().anulowano);
    }
    // The cancelled second run leaves the date that the first one wrote.
    EXPECT_EQ(stored, EncodeDate(2024, 2, 29));
}

}  // namespace
}  // namespace kv
