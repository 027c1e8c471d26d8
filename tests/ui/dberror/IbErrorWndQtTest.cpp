// The database error window as a real modal Qt window (offscreen): its form, the details page
// by the button and by Alt+S, the question's buttons, the redirect, and pictures.

#include <gtest/gtest.h>

#include "tests/support/QtWindows.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "db/IbErrorWnd.h"
#include "tests/db/DbErrorSupport.h"
#include "ui/dberror/qt/IbErrorWndQt.h"

namespace kv::test {
namespace {

// Builds a server error from three status codes, SQL code -530, a summary and three message lines.
// The first test expects the window to show a fixed sentence for it on page 0. On the details
// page, the text starts with the first status code and the SQL code.
EFIBInterBaseError ForeignKeyError() {
    return ServerError({335544466, 335544839, 335545072}, -530, "Violation of FOREIGN KEY constraint \"\"",
                       {"violation of FOREIGN KEY constraint \"FK_PROJEKTPR_KARTPR\" on table \"PROJEKTPR\"",
                        "Foreign key references are present for the record", "Problematic key value is (\"ID\" = 1)"});
}

// Pairs the test's checks on the shown dialog with a second action that rejects it. Because of
// [[nodiscard]], the returned poll has to be stored, as each test does with `auto poll`, before
// the blocking Run call opens the modal dialog.
[[nodiscard]] ModalPoll<TIbErrorWndDialog> WhenShown(ModalPoll<TIbErrorWndDialog>::Action user) {
    return ModalPoll<TIbErrorWndDialog>(std::move(user), [](TIbErrorWndDialog& d) { d.reject(); });
}

// The QApplication is made once per suite. Each test gets a fresh `TfIbErrorWnd` that runs through
// the Qt presenter.
class IbErrorWndQtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { App(); }
    // `scope` is declared before `window`, so the presenter is installed before the window is
    // built and is removed only after the window is destroyed.
    PresenterScope scope{std::make_shared<TIbErrorWndQtPresenter>()};
    TfIbErrorWnd window;
};

// The poll is created before `RunOld`, which blocks in the modal loop. All the checks run while
// the dialog is up, and the final click on `BBok` ends that loop.
TEST_F(IbErrorWndQtTest, ForeignKeyErrorOnBothPagesByButtonAndAltS) {
    auto poll = WhenShown([](TIbErrorWndDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Informacja z bazy danych");
        EXPECT_EQ(d.size(), QSize(419, 157));
        // The old style keeps the system menu but has neither a minimise nor a maximise button.
        EXPECT_TRUE(d.windowFlags().testFlag(Qt::WindowSystemMenuHint));
        EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_EQ(d.L_except()->text(), "Nie można usunąć kartoteki, ponieważ została użyta w definicji projektu.");
        EXPECT_TRUE(d.L_except()->wordWrap());
        EXPECT_FALSE(d.BBNie()->isVisible());
        EXPECT_EQ(d.BBok()->text(), "Ok");
        EXPECT_TRUE(d.BBok()->isDefault());
        EXPECT_EQ(d.BBpomoc()->text(), "Pomoc");
        // In the old style the first button is both the default and the focused widget. The
        // question tests below move focus according to `RunNewQuest`'s last argument.
        EXPECT_EQ(QApplication::focusWidget(), d.BBok());
        EXPECT_EQ(d.Notebook()->currentIndex(), 0);
        SavePicture(d, "IbErrorWnd_ForeignKey");

        // The details button and the `Szczegy1` action share one checked state: switching to page
        // 1 checks both.
        QTest::mouseClick(d.SB_details(), Qt::LeftButton);
        EXPECT_EQ(d.Notebook()->currentIndex(), 1);
        EXPECT_TRUE(d.SB_details()->isChecked());
        EXPECT_TRUE(d.Szczegy1()->isChecked());
        EXPECT_TRUE(d.M_details()->isReadOnly());
        // "Baza" at the end of this prefix is the database name passed as `RunOld`'s second
        // argument.
        EXPECT_TRUE(d.M_details()->toPlainText().startsWith("Kod wyjątku : 335544466\nKod SQL : -530\nBaza danych :Baza"));
        SavePicture(d, "IbErrorWnd_ForeignKey_Details");

        // Alt+S toggles the same state as the button. The first press returns to page 0 and
        // unchecks both; the second goes back to the details.
        QTest::keyClick(&d, Qt::Key_S, Qt::AltModifier);
        EXPECT_EQ(d.Notebook()->currentIndex(), 0);
        EXPECT_FALSE(d.SB_details()->isChecked());
        EXPECT_FALSE(d.Szczegy1()->isChecked());
        QTest::keyClick(&d, Qt::Key_S, Qt::AltModifier);
        EXPECT_EQ(d.Notebook()->currentIndex(), 1);
        EXPECT_TRUE(d.SB_details()->isChecked());

        QTest::mouseClick(d.BBpomoc(), Qt::LeftButton);  // no help system: nothing happens
        EXPECT_TRUE(d.isVisible());
        QTest::mouseClick(d.BBok(), Qt::LeftButton);
    });
    // Returns only after the poll's Ok click closes the dialog, so `Showing()` is false by the
    // time it is checked.
    window.RunOld(ForeignKeyError(), "Baza", "TkvQuery", nullptr, "DELETE FROM KARTPR WHERE ID = :ID", "ID=1", "");
    EXPECT_FALSE(window.Showing());
}

TEST_F(IbErrorWndQtTest, QuestionShowsTakAndNieWithNieActiveWhenAsked) {
    window.SetWndStyle(wsNewQuest);
    auto poll = WhenShown([](TIbErrorWndDialog& d) {
        EXPECT_EQ(d.BBok()->text(), "Tak");
        EXPECT_FALSE(d.BBok()->isDefault());
        ASSERT_TRUE(d.BBNie()->isVisible());
        EXPECT_EQ(d.BBNie()->text(), "Nie");
        const QRect tak = d.BBok()->geometry();
        const QRect nie = d.BBNie()->geometry();
        const QRect pomoc = d.BBpomoc()->geometry();
        // `BBok` ends 4 pixels plus `BBNie`'s width before `BBpomoc`'s left edge. For example,
        // with both widths 75 and `BBpomoc` at x = 340, `BBok` starts at 340 - (75 + 75 + 4) =
        // 186.
        EXPECT_EQ(tak.left(), pomoc.left() - (tak.width() + nie.width() + 4));
        EXPECT_LT(tak.right(), nie.left());
        EXPECT_LT(nie.right(), pomoc.left());
        // With the last argument false, neither `BBok` nor the default button takes focus; it
        // starts on `BBNie`.
        EXPECT_EQ(QApplication::focusWidget(), d.BBNie());
        EXPECT_EQ(d.L_except()->text(), "Czy mimo to zapisać dokument?");
        SavePicture(d, "IbErrorWnd_Question");
        QTest::mouseClick(d.BBNie(), Qt::LeftButton);
    });
    // Clicking `BBNie` makes `RunNewQuest` return false.
    EXPECT_FALSE(window.RunNewQuest(ForeignKeyError(), "Czy mimo to zapisać dokument?", nullptr, false));
    window.SetWndStyle(wsOld);
}

TEST_F(IbErrorWndQtTest, QuestionAnsweredTak) {
    window.SetWndStyle(wsNewQuest);
    auto poll = WhenShown([](TIbErrorWndDialog& d) {
        // With the last argument true, focus starts on `BBok`, and clicking it makes `RunNewQuest`
        // return true.
        EXPECT_EQ(QApplication::focusWidget(), d.BBok());
        QTest::mouseClick(d.BBok(), Qt::LeftButton);
    });
    EXPECT_TRUE(window.RunNewQuest(ForeignKeyError(), "Czy ponowić?", nullptr, true));
}

// While a `RedirectScope` is alive, `RunNewQuest` opens no modal widget. It records one text and
// answers true, even though the last argument is false.
TEST_F(IbErrorWndQtTest, RedirectShowsNoWindowAndTheQuestionAnswersTrue) {
    RedirectScope redirect;
    window.SetWndStyle(wsNewQuest);
    EXPECT_TRUE(window.RunNewQuest(ForeignKeyError(), "Czy ponowić?", nullptr, false));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(redirect.texts.size(), 1u);
}

}  // namespace
}  // namespace kv::test
