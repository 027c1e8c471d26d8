// The input dialog in a real modal Qt window (offscreen): the masked password entry of the
// server information reader, Enter and Cancel, and the layout from the dialog's own rules.
#include <gtest/gtest.h>

#include "tests/support/QtWindows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "common/GlobalInterface.h"
#include "tests/ui/look/LookFixture.h"
#include "ui/input/qt/CzytajCosDialog.h"

namespace kv {
namespace {

using test::App;
using test::PictureDir;

// The operator's part once the dialog is up and active; a dialog left open is cancelled.
[[nodiscard]] test::ModalPoll<TCzytajCosDialog> WhenShown(test::ModalPoll<TCzytajCosDialog>::Action user) {
    // The user action runs once the modal dialog is active. If the dialog is still open
    // afterwards, the second lambda rejects it, so a failed expectation cannot leave the modal
    // call waiting.
    return test::ModalPoll<TCzytajCosDialog>(std::move(user), [](TCzytajCosDialog& dialog) { dialog.reject(); });
}

class CzytajCosDialogTest : public ::testing::Test {
protected:
    // Runs once for the whole suite: it makes the application and installs the Qt form of the
    // dialog before any test calls kvCzytajCos.
    static void SetUpTestSuite() {
        App();
        InstallQtCzytajCos();
    }
    // The activation hook is cleared after each test so one test's hook cannot change the next
    // test's dialog.
    void TearDown() override { CzytajCosOnActivate = nullptr; }
};

TEST_F(CzytajCosDialogTest, TheHookMasksTheEntryAndEnterConfirms) {
    // The hook receives the dialog object before it is shown. Setting PasswordChar to '*' turns
    // the Qt edit into Password echo mode, which is checked below.
    CzytajCosOnActivate = [](TfCzytajCos& sender) { sender.PasswordChar = '*'; };
    auto poll = WhenShown([](TCzytajCosDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Podaj");
        EXPECT_EQ(d.Edit()->echoMode(), QLineEdit::Password);
        EXPECT_EQ(QApplication::focusWidget(), d.Edit());
        // The maximum length comes from the third argument of kvCzytajCos, here 200.
        EXPECT_EQ(d.Edit()->maxLength(), 200);
        QTest::keyClicks(d.Edit(), "tajne.haslo");
        // Eleven characters were typed, so eleven stars are displayed.
        EXPECT_EQ(d.Edit()->displayText(), QString(11, QLatin1Char('*')));
        d.grab().save(PictureDir() + "/CzytajCosHaslo.png");
        // Return confirms the dialog, so kvCzytajCos returns true with the typed text.
        QTest::keyClick(d.Edit(), Qt::Key_Return);
    });
    std::string value;
    EXPECT_TRUE(kvCzytajCos("Proszę podać hasło dla użytkownika bazy \"SYSDBA\": ", value, 200, false, false));
    EXPECT_EQ(value, "tajne.haslo");
}

TEST_F(CzytajCosDialogTest, CancelKeepsTheTypedText) {
    auto poll = WhenShown([](TCzytajCosDialog& d) {
        EXPECT_EQ(d.Edit()->echoMode(), QLineEdit::Normal);
        // The initial value is selected on activation, so the typed text replaces it instead of
        // being appended.
        EXPECT_EQ(d.Edit()->selectedText(), "Nowak");  // all selected on activation
        QTest::keyClicks(d.Edit(), "Kowalski");
        // BitBtn2 is the Cancel button. kvCzytajCos returns false, yet the value still receives
        // the edit's text.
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
        // The label sits at (10, 14). The edit starts 10 pixels to its right and is 10 pixels wide
        // per allowed character: 10 × 200 = 2000, capped at 600.
        EXPECT_EQ(label.topLeft(), QPoint(10, 14));
        EXPECT_EQ(edit.left(), label.left() + label.width() + 10);
        EXPECT_EQ(edit.width(), 600);  // 10 x 200, at most 600
        // The dialog ends 15 pixels past the edit. Cancel starts 85 pixels from the right edge and
        // OK a further 76 pixels to the left.
        EXPECT_EQ(d.width(), edit.left() + edit.width() + 15);
        EXPECT_EQ(d.BitBtn2()->geometry().left(), d.width() - 85);
        EXPECT_EQ(d.BitBtn1()->geometry().left(), d.width() - 85 - 76);
        EXPECT_EQ(d.Edit()->cursorPosition(), 3);  // after the initial text
        QTest::mouseClick(d.BitBtn1(), Qt::LeftButton);
    });
    std::string value = "abc";
    // Confirming without editing gives true and leaves the value "abc".
    EXPECT_TRUE(kvCzytajCos("Opis:", value, 200, false, true));
    EXPECT_EQ(value, "abc");
}


// Message box texts recorded instead of shown while it lives.
class RecordedMessages {
public:
    // Installs a global redirection so every message box text is appended to texts instead of
    // being shown. The destructor resets it, so later tests show messages normally again.
    RecordedMessages() {
        KomPrzekierowanie = std::make_shared<TKomPrzekierowanie>([this](const std::string& t) { texts.push_back(t); });
    }
    ~RecordedMessages() { KomPrzekierowanie.reset(); }
    // Copying is deleted because the redirection's lambda captures this object's address.
    RecordedMessages(const RecordedMessages&) = delete;
    RecordedMessages& operator=(const RecordedMessages&) = delete;
    std::vector<std::string> texts;
};

TEST_F(CzytajCosDialogTest, EnterOnAnAmountBeyondTheCurrencyTypeKeepsTheDialogOpen) {
    RecordedMessages messages;
    auto poll = WhenShown([](TCzytajCosDialog& d) {
        // An amount entry uses a TDOUBLE model and right-aligned text.
        EXPECT_EQ(d.Edit()->Model().typdanych(), TDOUBLE);
        EXPECT_TRUE(d.Edit()->alignment() & Qt::AlignRight);
        d.Edit()->selectAll();
        // Seventeen digits exceed the currency type. Enter then keeps the dialog open, resets the
        // text to "0", flashes the edit and leaves focus in it, all without a message box.
        QTest::keyClicks(d.Edit(), "99999999999999999");
        QTest::keyClick(d.Edit(), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Edit()->text(), "0");
        EXPECT_TRUE(d.Edit()->Flashing());
        EXPECT_EQ(QApplication::focusWidget(), d.Edit());
        d.Edit()->selectAll();
        // A comma is the decimal separator here.
        QTest::keyClicks(d.Edit(), "1234,5");
        // Waits up to 2000 ms for the flashing to stop after valid input, before the picture is
        // taken.
        EXPECT_TRUE(QTest::qWaitFor([&d] { return !d.Edit()->Flashing(); }, 2000));
        d.grab().save(PictureDir() + "/CzytajKwote.png");
        QTest::keyClick(d.Edit(), Qt::Key_Return);
    });
    platform::Currency value = platform::Currency::FromInt(2);
    EXPECT_TRUE(kvCzytajCos("Kwota:", value, {}, {}, 2, tzmm_Dodatnie, false, false));
    // 1234.5 in raw currency units with four decimals: 1234.5 × 10000 = 12345000.
    EXPECT_EQ(value, platform::Currency::FromRaw(12345000));
    // The rejected amount was refused only by the flashing edit, so no message was recorded.
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(CzytajCosDialogTest, AWholeNumberOutOfItsLimitsIsRefusedOnOkAndCancelKeepsAnUnreadableValue) {
    RecordedMessages messages;
    {
        auto poll = WhenShown([](TCzytajCosDialog& d) {
            d.Edit()->selectAll();
            // 0 is below the lower limit 1, so OK is refused: the dialog stays visible, focus
            // returns to the edit and one message names the limit.
            QTest::keyClicks(d.Edit(), "0");
            QTest::mouseClick(d.BitBtn1(), Qt::LeftButton);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), d.Edit());
            d.grab().save(PictureDir() + "/CzytajLiczbe.png");
            d.Edit()->selectAll();
            QTest::keyClicks(d.Edit(), "5");
            // 5 lies within 1 to 10, so OK closes the dialog and the value becomes 5.
            QTest::mouseClick(d.BitBtn1(), Qt::LeftButton);
        });
        std::int32_t value = 3;
        EXPECT_TRUE(kvCzytajCos("Ilość:", value, 1, 10, false));
        EXPECT_EQ(value, 5);
        EXPECT_EQ(messages.texts, std::vector<std::string>{"Podaj wartość większą lub równą: 1"});
    }
    auto poll = WhenShown([](TCzytajCosDialog& d) {
        d.Edit()->selectAll();
        // A lone "-" cannot be read as a number, so after Cancel the value keeps its old 3. A
        // readable value is copied back even after Cancel.
        QTest::keyClicks(d.Edit(), "-");
        QTest::mouseClick(d.BitBtn2(), Qt::LeftButton);
    });
    std::int32_t value = 3;
    EXPECT_FALSE(kvCzytajCos("Ilość:", value, 1, 10, false));
    EXPECT_EQ(value, 3);
}
TEST_F(CzytajCosDialogTest, TheListFormsChooseAndTick) {
    {
        auto poll = WhenShown([](TCzytajCosDialog& d) {
            ASSERT_NE(d.ComboBox(), nullptr);
            EXPECT_FALSE(d.Edit()->isVisible());
            EXPECT_FALSE(d.BitBtn2()->isVisible());
            // The combo lists values 1 to 5, so the initial value 3 is entry index 2. The plain
            // edit and the Cancel button are hidden in this form.
            EXPECT_EQ(d.ComboBox()->currentIndex(), 2);
            EXPECT_GE(d.ComboBox()->width(), 250);
            EXPECT_EQ(d.ComboBox()->toolTip(), "- 1\n- 2\n- 3\n- 4\n- 5");
            d.grab().save(PictureDir() + "/CzytajZCombo.png");
            // Index 4 is the fifth entry, value 5.
            d.ComboBox()->setCurrentIndex(4);
            QTest::keyClick(d.ComboBox(), Qt::Key_Return);
        });
        std::int32_t value = 3;
        EXPECT_TRUE(kvCzytajCosZComboLiczbaCalkowita("Miesiąc:", value, 1, 5));
        EXPECT_EQ(value, 5);
    }
    platform::TStringList items;
    for (const char* s : {"a", "b", "c"}) items.Add(s);
    platform::TStringList checked;
    checked.Add("b");
    auto poll = WhenShown([](TCzytajCosDialog& d) {
        ASSERT_NE(d.CheckListBox(), nullptr);
        // Entry "b" is ticked because it is in the initial checked list. "a" is not.
        EXPECT_EQ(d.CheckListBox()->item(1)->checkState(), Qt::Checked);
        EXPECT_EQ(d.CheckListBox()->item(0)->checkState(), Qt::Unchecked);
        d.CheckListBox()->item(2)->setCheckState(Qt::Checked);
        d.grab().save(PictureDir() + "/CzytajCheckBoxList.png");
        QTest::mouseClick(d.BitBtn1(), Qt::LeftButton);
    });
    EXPECT_TRUE(kvCzytajCosCheckBoxList("Wybierz", items, checked));
    // OK replaces checked with the ticked entries in list order, "b" then "c".
    ASSERT_EQ(checked.Count(), 2);
    EXPECT_EQ(checked[1], "c");
}

TEST_F(CzytajCosDialogTest, AltAPressesAnuluj) {
    auto poll = WhenShown([](TCzytajCosDialog& d) {
        d.Edit()->selectAll();
        QTest::keyClicks(d.Edit(), "8");
        // Alt+A presses the Anuluj (Cancel) button, so the call returns false.
        QTest::keyClick(d.Edit(), Qt::Key_A, Qt::AltModifier);
    });
    std::int32_t value = 3;
    EXPECT_FALSE(kvCzytajCos("Ilość:", value, 1, 10, false));
    EXPECT_EQ(value, 8);  // the edit's value, also after Cancel
}

class Win10Style : public TkvStyle {
protected:
    // Forces the Win10 look. The test installs this style for one scope, and StyleRestorer puts
    // the previous style back.
    bool DefaultWin10Look() const override { return true; }
};

// The caption (without its "&") fits inside the button's frame.
void ExpectCaptionFits(const TkvBitBtnWidget& button) {
    // Measuring with the mnemonic flag leaves the "&" out of the width. Four pixels of the
    // button's width are kept for its frame.
    const QFontMetrics metrics(button.font());
    EXPECT_LE(metrics.size(Qt::TextSingleLine | Qt::TextShowMnemonic, button.text()).width(), button.width() - 4)
        << button.text().toStdString() << " is clipped";
}

// On the Win10 look the suite's painter draws the buttons; the lists still hand back what the
// operator chose, ticks also after Cancel.
TEST_F(CzytajCosDialogTest, TheListFormsOnTheWin10Look) {
    const test::StyleRestorer restore;
    TkvStyle::Install(std::make_unique<Win10Style>());
    {
        auto poll = WhenShown([](TCzytajCosDialog& d) {
            ASSERT_NE(d.ComboBox(), nullptr);
            // On this look the combo is a fixed drop-down list, not an editable box.
            EXPECT_EQ(d.ComboBox()->Style(), TComboBoxStyle::csDropDownList);
            EXPECT_FALSE(d.ComboBox()->isEditable());
            TkvBitBtnWidget* ok = d.BitBtn1();
            EXPECT_TRUE(PaintedBySharedPainter(ok->Model(), false, ok->Model().Look.Win10Look));
            ExpectCaptionFits(*ok);
            test::SavePicture(d, "CzytajZCombo_Win10");
            QTest::keyClick(d.ComboBox(), Qt::Key_Down);  // the next entry, without opening the list
            EXPECT_EQ(d.ComboBox()->currentIndex(), 1);
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        std::int32_t value = 0;
        const auto entries = platform::VarArrayOf({"gotówka", "przelew", "karta"});
        EXPECT_TRUE(kvCzytajCosZCombo("Forma płatności:", value, entries));
        // The value is the zero-based index of the chosen entry, here "przelew".
        EXPECT_EQ(value, 1);
    }
    platform::TStringList items;
    for (const char* s : {"Faktury", "Korekty", "Paragony"}) items.Add(s);
    platform::TStringList checked;
    checked.Add("Korekty");
    auto poll = WhenShown([](TCzytajCosDialog& d) {
        ASSERT_NE(d.CheckListBox(), nullptr);
        for (TkvBitBtnWidget* button : {d.BitBtn1(), d.BitBtn2()}) ExpectCaptionFits(*button);
        d.CheckListBox()->setCurrentRow(0);
        // Space toggles the tick of the current row.
        QTest::keyClick(d.CheckListBox(), Qt::Key_Space);  // ticks "Faktury"
        EXPECT_TRUE(d.CheckListBox()->Checked(0));
        test::SavePicture(d, "CzytajCheckBoxList_Win10");
        // Cancel returns false, but checked still takes the ticks, in list order: "Faktury" before
        // "Korekty".
        QTest::mouseClick(d.BitBtn2(), Qt::LeftButton);
    });
    EXPECT_FALSE(kvCzytajCosCheckBoxList("Rodzaje dokumentów", items, checked));
    ASSERT_EQ(checked.Count(), 2);
    EXPECT_EQ(checked[0], "Faktury");
    EXPECT_EQ(checked[1], "Korekty");
}

}  // namespace
}  // namespace kv
