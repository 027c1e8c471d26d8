// The input dialog's time forms, the text entry with a key handler and the server's text entry
// in real modal Qt windows (offscreen).
#include <gtest/gtest.h>

#include "tests/support/QtWindows.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/GlobalInterface.h"
#include "platform/core/DateTime.h"
#include "ui/controls/qt/kvFramedControls.h"
#include "ui/edits/qt/CzasEdit.h"
#include "ui/forms/FormSettings.h"
#include "ui/input/CzytajCzas.h"
#include "ui/input/qt/CzytajCosDialog.h"

namespace kv {
namespace {

using platform::EncodeTime;
using test::App;

// Pairs the operator's action with a fallback that rejects the dialog. Every test keeps the
// returned poll in a local, so it stays alive through the modal call that follows it.
[[nodiscard]] test::ModalPoll<TCzytajCosDialog> WhenShown(test::ModalPoll<TCzytajCosDialog>::Action user) {
    return test::ModalPoll<TCzytajCosDialog>(std::move(user), [](TCzytajCosDialog& dialog) { dialog.reject(); });
}

// A key press that carries its text, as a keyboard with Polish letters sends it.
void Type(QWidget* widget, const QString& text) {
    // Each character goes as a press and a release with key code 0 and the character as its text.
    // Letters typed this way carry no key code, which is why the key handler test later sees none
    // of them.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

// The application and the Qt presenter for the input dialog are set up once for the whole suite
// and never taken down. Every test here therefore opens real windows.
class CzytajCzasDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        App();
        InstallQtCzytajCos();
    }
};

TEST_F(CzytajCzasDialogTest, ThePickerTakesATimeOfDay) {
    auto poll = WhenShown([](TCzytajCosDialog& d) {
        auto* picker = qobject_cast<TkvDateTimePicker*>(d.CzasControl());
        ASSERT_NE(picker, nullptr);
        EXPECT_FALSE(d.Edit()->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), picker);
        EXPECT_EQ(picker->text(), "14:30");
        const QRect label = d.Label1()->geometry();
        // The picker stands 10 right of the prompt label, at top 10, and is 113 by 23. The dialog
        // must be at least wide enough to hold it.
        EXPECT_EQ(picker->geometry(), QRect(label.right() + 1 + 10, 10, 113, 23));
        EXPECT_GE(d.width(), picker->geometry().right() + 1);
        // With the minute section current, two Up presses turn 14:30 into 14:32.
        picker->setCurrentSection(QDateTimeEdit::MinuteSection);
        QTest::keyClick(picker, Qt::Key_Up);
        QTest::keyClick(picker, Qt::Key_Up);
        EXPECT_EQ(picker->text(), "14:32");
        test::SavePicture(d, "CzytajCzas");
        QTest::keyClick(picker, Qt::Key_Return);
    });
    // The day part 45383 is dropped on the way out. The check below compares against the time of
    // day alone.
    platform::TDateTime value = 45383 + EncodeTime(14, 30, 0, 0);
    EXPECT_TRUE(kvCzytajCzas("Godzina rozpoczęcia:", value, 0, 0));
    EXPECT_NEAR(value, EncodeTime(14, 32, 0, 0), 1e-9);

    auto cancel = WhenShown([](TCzytajCosDialog& d) {
        auto* picker = qobject_cast<TkvDateTimePicker*>(d.CzasControl());
        ASSERT_NE(picker, nullptr);
        picker->setCurrentSection(QDateTimeEdit::HourSection);
        QTest::keyClick(picker, Qt::Key_Down);
        QTest::mouseClick(d.BitBtn2(), Qt::LeftButton);
    });
    // Down in the hour section turns 14:32 into 13:32. Cancel then returns false, but the picker's
    // time is still written back.
    EXPECT_FALSE(kvCzytajCzas("Godzina rozpoczęcia:", value, 0, 0));
    EXPECT_NEAR(value, EncodeTime(13, 32, 0, 0), 1e-9);  // the picker's time also after Cancel
}

TEST_F(CzytajCzasDialogTest, TheTimeEditCountsHoursAndEnterLeavesIt) {
    auto poll = WhenShown([](TCzytajCosDialog& d) {
        auto* edit = qobject_cast<TCzasEdit*>(d.CzasControl());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), edit);
        // A value of 1.5 days is counted as 36 hours, so the edit shows "36:00" rather than a time
        // of day.
        EXPECT_EQ(edit->text(), "36:00");
        EXPECT_EQ(edit->geometry().width(), 113);
        edit->selectAll();
        // The selected text is replaced by the typed characters. The x is refused, leaving "7,75",
        // and 7.75 hours comes back as 7:45.
        Type(edit, "7,7x5");  // the letter is swallowed
        EXPECT_EQ(edit->text(), "7,75");
        test::SavePicture(d, "CzytajCzas1");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    platform::TDateTime value = 1.5;
    EXPECT_TRUE(kvCzytajCzas1("Czas pracy:", value, 0, 0));
    EXPECT_NEAR(value, EncodeTime(7, 45, 0, 0), 1e-9);

    auto cancel = WhenShown([](TCzytajCosDialog& d) {
        auto* edit = qobject_cast<TCzasEdit*>(d.CzasControl());
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        // "30" means 30 hours, which is 1 day and 6 hours. Escape returns false and still writes
        // that value back.
        Type(edit, "30");
        QTest::keyClick(edit, Qt::Key_Escape);
    });
    EXPECT_FALSE(kvCzytajCzas1("Czas pracy:", value, 0, 0));
    EXPECT_NEAR(value, 1 + EncodeTime(6, 0, 0, 0), 1e-9);  // 30 hours, also after Cancel
}

TEST_F(CzytajCzasDialogTest, TheKeyHandlerSeesTheEditsKeysButNotEnter) {
    std::vector<int> seen;
    // The handler records every key it is given. Plain F2 fills the entry, moves the caret to 1
    // and sets the key to 0, so the edit does nothing more with it. Ctrl+X is also set to 0, so
    // nothing is cut.
    const TCzytajCosKeyDown handler = [&seen](TfCzytajCos& sender, int& key, unsigned shift) {
        seen.push_back(key);
        if (key == Qt::Key_F2 && shift == 0) {  // a lookup fills the entry
            sender.Text = "Łódź";
            sender.SelStart = 1;
            key = 0;
        }
        if (key == Qt::Key_X && shift == ssCtrl) key = 0;  // no cutting here
    };
    auto poll = WhenShown([](TCzytajCosDialog& d) {
        Type(d.Edit(), "ab");
        QTest::keyClick(d.Edit(), Qt::Key_F2);
        EXPECT_EQ(d.Edit()->text(), "Łódź");
        EXPECT_EQ(d.Edit()->cursorPosition(), 1);
        d.Edit()->selectAll();
        QTest::keyClick(d.Edit(), Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(d.Edit()->text(), "Łódź");  // swallowed: not cut
        // The whole text is still selected because the Ctrl+X was swallowed, so the typed ź
        // replaces all of it.
        Type(d.Edit(), "ź");
        EXPECT_EQ(d.Edit()->text(), "ź");
        test::SavePicture(d, "CzytajCosKlawisz");
        QTest::keyClick(d.Edit(), Qt::Key_Return);
    });
    std::string value;
    EXPECT_TRUE(kvCzytajCos("Miejscowość:", value, 40, false, handler));
    EXPECT_EQ(value, "ź");
    // Characters without a key code and Enter never reach the handler; Ctrl comes on its own
    // before X.
    EXPECT_EQ(seen, (std::vector<int>{Qt::Key_F2, Qt::Key_Control, Qt::Key_X}));
}

// The class-wide texts as they were, restored when the test ends.
class SavedFormSettings {
public:
    // Both class-wide texts are read from the singleton here and written back in the destructor.
    // Copying is deleted so that each capture is restored exactly once.
    SavedFormSettings()
        : ignore_(TFormClassSettings::Instance().IgnoreShowText().Text()),
          result_(TFormClassSettings::Instance().IgnoreShowModalResultText().Text()) {}
    ~SavedFormSettings() {
        TFormClassSettings::Instance().IgnoreShowText().SetText(ignore_);
        TFormClassSettings::Instance().IgnoreShowModalResultText().SetText(result_);
    }
    SavedFormSettings(const SavedFormSettings&) = delete;
    SavedFormSettings& operator=(const SavedFormSettings&) = delete;

private:
    std::string ignore_;
    std::string result_;
};

TEST_F(CzytajCzasDialogTest, TheServersEntryShowsWhileEveryOtherWindowIsSuppressed) {
    SavedFormSettings saved;
    // Only TXPForm is suppressed, answering OK. The server's entry still opens a window, because
    // the poll types into it.
    TFormClassSettings::Instance().SetIgnoreShow("TXPForm", true);
    TFormClassSettings::Instance().SetIgnoreShowModalResult("TXPForm", mrOk);
    {
        auto poll = WhenShown([](TCzytajCosDialog& d) {
            Type(d.Edit(), "masterkey");
            QTest::keyClick(d.Edit(), Qt::Key_Return);
        });
        std::string password;
        EXPECT_TRUE(kvCzytajCosServer("Hasło administratora:", password, 30, false, false));
        EXPECT_EQ(password, "masterkey");
    }
    // Nothing stored for the dialog's class: the plain entry is still suppressed and answers
    // with the stored result, without a window.
    std::string text = "bez zmian";
    // No modal window may be left over from the block above. Otherwise it could answer the
    // suppressed call below.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The call returns true, which is the OK stored for TXPForm, yet the text stays as it was
    // because no window was shown.
    EXPECT_TRUE(kvCzytajCos("Nazwa:", text, 30, false, false));
    EXPECT_EQ(text, "bez zmian");
    // Neither call added anything to the stored ignore text. Only the entry set above remains.
    EXPECT_EQ(TFormClassSettings::Instance().IgnoreShowText().Text(), "TXPForm=1");
}

// Closes whatever modal window is still open after five seconds, failing the test, so that a
// window that should have closed by itself cannot hang it.
class Watchdog {
public:
    // The timer fires once, after 5000 ms. It closes only a modal widget that is a QDialog. The
    // timer is a member, so it is destroyed, and with it stopped, when the watchdog's scope ends.
    Watchdog() {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "the window is still open";
                window->reject();
            }
        });
        timer_.start(5000);
    }

private:
    QTimer timer_;
};

TEST_F(CzytajCzasDialogTest, AnAmountBelowItsMinimumIsRefusedOnOkAndCancelGivesTheEditsValue) {
    std::vector<std::string> messages;
    KomPrzekierowanie =
        std::make_shared<TKomPrzekierowanie>([&messages](const std::string& t) { messages.push_back(t); });
    // Clears the message redirection at scope exit, also when an expectation fails.
    struct EndRedirect {
        ~EndRedirect() { KomPrzekierowanie.reset(); }
    } endRedirect;
    auto poll = WhenShown([](TCzytajCosDialog& d) {
        d.Edit()->selectAll();
        Type(d.Edit(), "0,5");
        // OK with 0,5, below the minimum of 1, leaves the dialog visible and puts the focus back
        // on the edit. The refusal arrives as the single redirected message checked below.
        QTest::mouseClick(d.BitBtn1(), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), d.Edit());
        QTest::mouseClick(d.BitBtn2(), Qt::LeftButton);
    });
    platform::Currency value = platform::Currency::FromInt(7);
    EXPECT_FALSE(kvCzytajCos("Kwota:", value, platform::Currency::FromInt(1), platform::Currency::FromInt(100), 2,
                             tzmm_MinMax, false, true));
    EXPECT_EQ(messages, std::vector<std::string>{"Podaj wartość większą lub równą: 1,00"});
    EXPECT_EQ(value, platform::Currency::FromRaw(5000));  // 0,5 also after Cancel
}

TEST_F(CzytajCzasDialogTest, EscapeLeavesTheListsWithoutAChoice) {
    auto poll = WhenShown([](TCzytajCosDialog& d) {
        ASSERT_NE(d.ComboBox(), nullptr);
        d.ComboBox()->setCurrentIndex(1);
        // The initial value is 2 and the index is moved to 1. Escape returns false and sets the
        // value to 0, which is neither of them.
        QTest::keyClick(d.ComboBox(), Qt::Key_Escape);
    });
    std::int32_t value = 2;
    EXPECT_FALSE(kvCzytajCosZCombo("Rodzaj:", value, platform::VarArrayOf({"gotówka", "przelew", "karta"})));
    EXPECT_EQ(value, 0);
}

TEST_F(CzytajCzasDialogTest, AHostSuppressesTheDialogByItsClassName) {
    SavedFormSettings saved;
    TFormClassSettings::Instance().SetIgnoreShow("TfCzytajCos", true);
    // The stored Cancel is answered without a window. The watchdog fails the test if one opens
    // anyway.
    TFormClassSettings::Instance().SetIgnoreShowModalResult("TfCzytajCos", mrCancel);
    {
        Watchdog watchdog;
        std::int32_t number = 4;
        EXPECT_FALSE(kvCzytajCos("Ilość:", number, 0, 0, false));
        EXPECT_EQ(number, 4);
    }
    TfCzytajCos model;
    TCzytajCosDialog window(model);
    // The Qt window reports the model's class name, which is the key the suppression above is
    // stored under.
    EXPECT_EQ(window.ClassName(), "TfCzytajCos");
}

TEST_F(CzytajCzasDialogTest, AnErrorInTheCallersHandlerEndsTheDialogAndReachesTheCaller) {
    struct ClearHook {
        // Clears the hook on every way out of the test, including a throw.
        ~ClearHook() { CzytajCosOnActivate = nullptr; }
    } clearHook;
    {
        Watchdog watchdog;
        // The hook throws during activation. The exception reaches the caller of kvCzytajCos, and
        // no modal window is left open.
        CzytajCosOnActivate = [](TfCzytajCos&) { throw std::runtime_error("hook"); };
        std::string value;
        EXPECT_THROW(kvCzytajCos("Nazwa:", value, 10, false, false), std::runtime_error);
        CzytajCosOnActivate = nullptr;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    auto poll = WhenShown([](TCzytajCosDialog& d) { QTest::keyClick(d.Edit(), Qt::Key_F3); });
    // A handler that throws on F3 likewise ends the dialog and propagates out of kvCzytajCos.
    const TCzytajCosKeyDown failing = [](TfCzytajCos&, int&, unsigned) { throw std::runtime_error("key"); };
    std::string value;
    EXPECT_THROW(kvCzytajCos("Nazwa:", value, 10, false, failing), std::runtime_error);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace kv
