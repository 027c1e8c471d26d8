// The typed edit as a real widget (offscreen): typing, entering and leaving with the focus,
// refused leaves that take the focus back, paste through the form's filter, and its two faces.
#include <gtest/gtest.h>

#include "tests/support/QtWindows.h"

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "common/GlobalInterface.h"
#include "ui/edits/qt/QEdit.h"

namespace kv {
namespace {

using test::App;
using test::PictureDir;

// A window with the edit under test and a second edit to move the focus to; every message box
// text goes to a list instead of a window while the fixture lives.
class QEditQtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { App(); }
    void SetUp() override {
        // Each message box text raised while the fixture lives is appended to messages instead of
        // opening a window; TearDown resets the pointer so the lambda, which captures this, is not
        // left behind the fixture.
        KomPrzekierowanie = std::make_shared<TKomPrzekierowanie>(
            [this](const std::string& text) { messages.push_back(text); });
        window.setWindowTitle("QEdit");
        auto* layout = new QVBoxLayout(&window);
        edit = new TQEdit(&window, platform::PolishFormatSettings());
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.resize(220, 80);
        window.show();
        // The window must be active before the focus moves below, or the edit's enter and leave
        // handling would not run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Starting on the other edit makes the first Focus(edit) of each test a real entry into
        // the edit.
        other->setFocus(Qt::TabFocusReason);
    }
    void TearDown() override { KomPrzekierowanie.reset(); }

    void Focus(QWidget* widget) {
        widget->setFocus(Qt::TabFocusReason);
        // Processing events lets work queued by the focus change finish before the test looks at
        // the edit.
        QApplication::processEvents();
    }
    // Key events that carry their text, as a keyboard sends them (Polish letters included).
    void Type(const QString& text) {
        for (const QChar c : text) {
            // The key code is 0 and only the text is set, so the edit must take the character from
            // the event's text.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    }

    // The window is declared before the pointers and owns both edits as children, so they are
    // deleted with it.
    QWidget window;
    TQEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    std::vector<std::string> messages;
};

TEST_F(QEditQtTest, AnAmountIsPlainWhileFocusedAndFormattedRightAlignedWithout) {
    edit->Settypdanych(TDOUBLE);
    edit->SetPrecision(2);
    Focus(edit);
    // With precision 2, "1234.567" gives "1234,56": the dot becomes the decimal comma and the
    // third fractional digit is not taken.
    QTest::keyClicks(edit, "1234.567");
    EXPECT_EQ(edit->text(), "1234,56");
    edit->grab().save(PictureDir() + "/QEdit_focused.png");
    Focus(other);
    // Leaving the edit adds the thousands separator, here a non-breaking space.
    EXPECT_EQ(edit->text(), QString::fromUtf8("1\u00A0234,56"));
    EXPECT_TRUE(edit->alignment() & Qt::AlignRight);
    edit->grab().save(PictureDir() + "/QEdit_unfocused.png");
    // The raw value is 10000 times the amount: 1234.56 × 10000 = 12345600.
    EXPECT_EQ(edit->Value().AsCurrency(), platform::Currency::FromRaw(12345600));
    Focus(edit);
    EXPECT_EQ(edit->text(), "1234,56");
    // Re-entering shows the plain text again, all of it selected.
    EXPECT_EQ(edit->selectedText(), "1234,56");
}

TEST_F(QEditQtTest, AnUnconvertibleValueFlashesAndKeepsTheFocus) {
    edit->Settypdanych(TWORD);
    int exits = 0;
    QObject::connect(edit, &TQEdit::Exited, [&exits] { ++exits; });
    Focus(edit);
    // 70000 does not convert to TWORD, so the leave below is refused.
    QTest::keyClicks(edit, "70000");
    Focus(other);
    // The extra pass lets the refused leave take the focus back before the checks.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->text(), "0");
    EXPECT_TRUE(edit->Flashing());
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::red));
    // A refusal of this kind only flashes the edit; no message box is raised.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !edit->Flashing(); }, 2000));  // a timer, not a wait
    EXPECT_NE(edit->palette().color(QPalette::Base), QColor(Qt::red));
    // After the flash, "0" is valid, so this leave succeeds and Exited is emitted once.
    Focus(other);
    EXPECT_EQ(QApplication::focusWidget(), other);
    EXPECT_EQ(exits, 1);
}

TEST_F(QEditQtTest, ABoundShowsItsMessageAndKeepsTheTypedText) {
    edit->Settypdanych(TINTEGER);
    edit->Model().SetMin(10);
    edit->Model().SetMax(20);
    Focus(edit);
    QTest::keyClicks(edit, "25");
    // CheckLeave is called directly, as a dialog's OK does; 25 is above the maximum of 20, so it
    // returns false and keeps "25".
    EXPECT_FALSE(edit->CheckLeave());  // a dialog's OK
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Podaj wartość z zakresu \rod: 10\rdo: 20.");
    EXPECT_EQ(edit->text(), "25");
    EXPECT_EQ(QApplication::focusWidget(), edit);
    // Selecting all makes the typed "15" replace "25".
    edit->selectAll();
    QTest::keyClicks(edit, "15");
    EXPECT_TRUE(edit->CheckLeave());
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(QEditQtTest, TextTakesPolishLettersAndTheFilterSeesPastedCharacters) {
    Focus(edit);
    Type(QString::fromUtf8("Zażółć €"));
    // The Polish letters and the space are kept and the euro sign is dropped.
    EXPECT_EQ(edit->text(), QString::fromUtf8("Zażółć "));

    edit->Settypdanych(TINTEGER);
    std::string seen;
    // From "4a-2" the filter sees "4-2", without the letter; the edit shows "-42", the minus moved
    // to the front.
    edit->Model().OnFilter = [&seen](std::uint16_t& key, unsigned) {
        if (key != 0) seen += static_cast<char>(key);
    };
    QApplication::clipboard()->setText("4a-2");
    QTest::keySequence(edit, QKeySequence::Paste);
    EXPECT_EQ(edit->text(), "-42");
    EXPECT_EQ(seen, "4-2");
    // The clipboard is cleared so later tests do not paste this text.
    QApplication::clipboard()->clear();
}

TEST_F(QEditQtTest, AWrongFieldTypeShowsTheErrorBox) {
    edit->Settypdanych(TINTEGER);
    // A date field on an integer edit raises the error box and leaves the data type unchanged.
    edit->ustawTyp(platform::ftDate);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Zły typ danych dla komponentu QEdit.");
    EXPECT_EQ(edit->Model().typdanych(), TINTEGER);
}

TEST_F(QEditQtTest, NoChangeNotificationWhileLoading) {
    int changes = 0;
    QObject::connect(edit, &TQEdit::Changed, [&changes] { ++changes; });
    // While loading, SetValue emits no Changed; once loading is off, each SetValue emits it.
    edit->SetLoading(true);
    edit->SetValue(Variant("wczytane"));
    EXPECT_EQ(changes, 0);
    edit->SetLoading(false);
    edit->SetValue(Variant("zmienione"));
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace kv
