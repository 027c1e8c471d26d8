// The chooser, the edit-button row and the file dialogs as real widgets (offscreen).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/GlobalInterface.h"
#include "tests/support/QtWindows.h"
#include "ui/controls/qt/ChooseInOrderPanel.h"
#include "ui/controls/qt/ComponentCreator.h"
#include "ui/controls/qt/kvButtonWidgets.h"
#include "ui/controls/qt/kvFileDialogs.h"
#include "ui/controls/qt/kvFramedControls.h"

namespace kv {
namespace {

using test::App;
using test::PictureDir;

// Exercises the chooser panel, the edit-button row and the file dialogs as real widgets in an
// offscreen application. The ChooserQt fixture builds the panel through TComponentCreator and
// fills its model. It then drives the lists with mouse events sent straight to their viewports, so
// double-clicks and drags pass through the panel's own event handling, not the model's methods.
// Shown collects message-box texts for its lifetime. The edit-button tests find the buttons among
// the row's children. The file-dialog test closes each modal dialog from a polling timer started
// before Execute, and restores the process directory on exit.
QStringList Rows(const QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
    return rows;
}

// Message-box texts go to a list while it lives.
class Shown {
public:
    // Sets the same global redirect as the other suites, so only one Shown should live at a time.
    Shown() {
        KomPrzekierowanie =
            std::make_shared<TKomPrzekierowanie>([this](const std::string& text) { texts.push_back(text); });
    }
    ~Shown() { KomPrzekierowanie.reset(); }
    std::vector<std::string> texts;
};

class ChooserQt : public ::testing::Test {
protected:
    static void SetUpTestSuite() { App(); }
    void SetUp() override {
        window.setWindowTitle("Wybór kolumn");
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        panel = TComponentCreator::CreateChooseMultiplyInOrder(&window);
        // The four available texts are given unsorted; the first test expects the list widget to
        // show them sorted.
        panel->Model().SetItems({{"Nazwa", nullptr}, {"Ilość", nullptr}},
                                {{"Wartość", nullptr}, {"Cena", nullptr}, {"Łączna masa", nullptr}, {"Data", nullptr}});
        window.resize(560, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // A mouse event at a point of `over` delivered to `receiver` (the pressed list keeps the mouse).
    static void Mouse(QWidget* receiver, QEvent::Type type, QWidget* over, QPoint at, Qt::MouseButtons buttons) {
        // The point is taken in the coordinates of over and mapped through the screen into the
        // receiver's, so a drag over the other list still reaches the source viewport. A move
        // carries NoButton as its button and the held buttons separately.
        const QPoint global = over->mapToGlobal(at);
        QMouseEvent event(type, receiver->mapFromGlobal(global), global,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(receiver, &event);
    }
    QPoint RowCentre(QListWidget* list, int row) { return list->visualItemRect(list->item(row)).center(); }
    // Press, release, the second press as a double-click, release: as the platform sends them.
    void DoubleClick(QListWidget* list, int row) {
        QWidget* v = list->viewport();
        const QPoint at = RowCentre(list, row);
        Mouse(v, QEvent::MouseButtonPress, v, at, Qt::LeftButton);
        Mouse(v, QEvent::MouseButtonRelease, v, at, Qt::NoButton);
        Mouse(v, QEvent::MouseButtonDblClick, v, at, Qt::LeftButton);
        Mouse(v, QEvent::MouseButtonRelease, v, at, Qt::NoButton);
    }
    // One move over the target, then the release there, all sent to the source viewport; the tests
    // expect a single move to be enough to start the drag.
    void Drag(QListWidget* from, int row, QListWidget* to, QPoint at) {
        QWidget* source = from->viewport();
        Mouse(source, QEvent::MouseButtonPress, source, RowCentre(from, row), Qt::LeftButton);
        Mouse(source, QEvent::MouseMove, to->viewport(), at, Qt::LeftButton);
        Mouse(source, QEvent::MouseButtonRelease, to->viewport(), at, Qt::NoButton);
    }

    QWidget window;
    TChooseMultiplyInOrderPanel* panel = nullptr;
};

TEST_F(ChooserQt, TheListsShowTheModelSortedAndTheButtonsMoveTheSelectedItem) {
    EXPECT_EQ(panel->ChosenLabel()->text(), QString::fromUtf8("Wybrane"));
    EXPECT_EQ(panel->AvailableLabel()->text(), QString::fromUtf8("Dostępne"));
    EXPECT_EQ(Rows(panel->AvailableList()), QStringList({"Cena", "Data", "Łączna masa", "Wartość"}));
    // Each of the four buttons must carry an icon.
    for (TChooseButton b : {TChooseButton::cbToChosen, TChooseButton::cbToAvailable, TChooseButton::cbDown,
                            TChooseButton::cbUp})
        EXPECT_FALSE(panel->Button(b)->icon().isNull());  // the repository's arrows
    test::SavePicture(window, "ChooseInOrder");

    // Row 2 of the sorted list is "Łączna masa". It is appended as row 2 of the chosen list and
    // becomes current there.
    panel->AvailableList()->setCurrentRow(2);
    panel->Button(TChooseButton::cbToChosen)->click();
    EXPECT_EQ(Rows(panel->ChosenList()), QStringList({"Nazwa", "Ilość", "Łączna masa"}));
    EXPECT_EQ(panel->ChosenList()->currentRow(), 2);
    // Two Ups take it from row 2 to the top, and one Down puts it back to row 1.
    panel->Button(TChooseButton::cbUp)->click();
    panel->Button(TChooseButton::cbUp)->click();
    EXPECT_EQ(Rows(panel->ChosenList()), QStringList({"Łączna masa", "Nazwa", "Ilość"}));
    panel->Button(TChooseButton::cbDown)->click();
    EXPECT_EQ(Rows(panel->ChosenList()), QStringList({"Nazwa", "Łączna masa", "Ilość"}));
    // Row 2 is "Ilość". It returns to its sorted place, index 2 between "Data" and "Wartość", and
    // becomes current there.
    panel->ChosenList()->setCurrentRow(2);
    panel->Button(TChooseButton::cbToAvailable)->click();
    EXPECT_EQ(Rows(panel->AvailableList()), QStringList({"Cena", "Data", "Ilość", "Wartość"}));
    EXPECT_EQ(panel->AvailableList()->currentRow(), 2);
}

TEST_F(ChooserQt, ADoubleClickMovesTheItemAcrossAndTheMinimumRefusesWithItsText) {
    const Shown shown;
    // Row 0 of the available list is "Cena", which is appended, leaving three chosen.
    DoubleClick(panel->AvailableList(), 0);
    EXPECT_EQ(Rows(panel->ChosenList()), QStringList({"Nazwa", "Ilość", "Cena"}));
    // Three chosen items with a minimum of 3 means the double-click below is refused and its text
    // shown once.
    panel->Model().Minimum = 3;
    DoubleClick(panel->ChosenList(), 0);
    EXPECT_EQ(Rows(panel->ChosenList()), QStringList({"Nazwa", "Ilość", "Cena"}));
    EXPECT_EQ(shown.texts, (std::vector<std::string>{"W wybranych nie może się znaleźć mniej niż 3 element"}));
}

TEST_F(ChooserQt, DraggingMovesBetweenTheListsAndReordersTheChosenOne) {
    QListWidget* chosen = panel->ChosenList();
    QListWidget* available = panel->AvailableList();
    // Available row 1 is "Data". A drop from the other list appends it even though it lands on row
    // 0.
    Drag(available, 1, chosen, RowCentre(chosen, 0));  // from the other list: appended
    EXPECT_EQ(Rows(chosen), QStringList({"Nazwa", "Ilość", "Data"}));
    Drag(chosen, 2, chosen, RowCentre(chosen, 0));  // onto the first item
    EXPECT_EQ(Rows(chosen), QStringList({"Data", "Nazwa", "Ilość"}));
    // Three pixels above the viewport's bottom lies below the last of the three rows, so "Data"
    // goes to the end.
    Drag(chosen, 0, chosen, QPoint(5, chosen->viewport()->height() - 3));  // below the last item
    EXPECT_EQ(Rows(chosen), QStringList({"Nazwa", "Ilość", "Data"}));
    // "Ilość" returns to its sorted place at index 1.
    Drag(chosen, 1, available, QPoint(5, 5));
    EXPECT_EQ(Rows(available), QStringList({"Cena", "Ilość", "Łączna masa", "Wartość"}));
    // A press and release without moving is a click, not a drop.
    Mouse(chosen->viewport(), QEvent::MouseButtonPress, chosen->viewport(), RowCentre(chosen, 0), Qt::LeftButton);
    Mouse(chosen->viewport(), QEvent::MouseButtonRelease, chosen->viewport(), RowCentre(chosen, 0), Qt::NoButton);
    // After the drop above the chosen list is "Nazwa", "Data", and the click leaves it unchanged.
    EXPECT_EQ(Rows(chosen), QStringList({"Nazwa", "Data"}));
    // No drag has left an override cursor set.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(EditButtonsQt, SaveShowsTheValidationAnswerOrAccepts) {
    App();
    const Shown shown;
    QDialog dialog;
    dialog.setWindowTitle("Edycja");
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    TComponentCreator::CreateCaptionValuePairPanels(&dialog, {"Nazwa", "Kod pocztowy"}, {"Orvana", "00-950"});
    layout->addStretch(1);
    std::string answer = "Podaj nazwę";
    // false asks for the editable row with both buttons. The lambda reads answer by reference, so
    // clearing it later changes the validation's result.
    QWidget* row = TComponentCreator::CreateEditButtons(&dialog, false, [&answer] { return answer; });
    const QList<TkvBitBtnWidget*> buttons = row->findChildren<TkvBitBtnWidget*>();
    ASSERT_EQ(buttons.size(), 2);
    // findChildren gives no guaranteed order, so the save button is picked by its type.
    TkvBitBtnWidget* save = qobject_cast<TkvOkButtonWidget*>(buttons[0]) ? buttons[0] : buttons[1];
    TkvBitBtnWidget* cancel = save == buttons[0] ? buttons[1] : buttons[0];
    ASSERT_NE(qobject_cast<TkvOkButtonWidget*>(save), nullptr);
    EXPECT_EQ(save->Model().Caption, "Zapisz");
    EXPECT_EQ(cancel->Model().Caption, "Anuluj");
    dialog.resize(360, 140);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Both right-aligned, save made first: it keeps the right edge and the second one comes left of it.
    EXPECT_GT(save->mapTo(row, QPoint()).x(), cancel->mapTo(row, QPoint()).x());
    // The row is expected to be 39 pixels high and, pushed by the stretch, to end on the dialog's
    // last pixel row.
    EXPECT_EQ(row->height(), 39);
    EXPECT_EQ(row->geometry().bottom(), dialog.height() - 1);
    test::SavePicture(dialog, "EditButtons");

    save->click();
    EXPECT_EQ(shown.texts, (std::vector<std::string>{"Podaj nazwę"}));
    // A refused save leaves the dialog open. Once the answer is empty, the second click accepts
    // it.
    EXPECT_TRUE(dialog.isVisible());
    answer.clear();
    save->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(EditButtonsQt, AReadOnlyRowHasOkAloneWhichCancels) {
    App();
    QDialog dialog;
    new QVBoxLayout(&dialog);
    // A read-only row with no validation is expected to hold a single OK button.
    QWidget* row = TComponentCreator::CreateEditButtons(&dialog, true, {});
    const QList<TkvBitBtnWidget*> buttons = row->findChildren<TkvBitBtnWidget*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->Model().Caption, "OK");
    dialog.show();
    buttons[0]->click();
    // The lone OK closes the dialog as rejected, not accepted.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// The current directory of the process, put back on every way out.
class CurrentDirScope {
public:
    CurrentDirScope() : saved_(QDir::currentPath()) {}
    ~CurrentDirScope() { QDir::setCurrent(saved_); }

private:
    QString saved_;
};

// Runs `act` once the dialog is on the screen (its modal loop running), polling every 10 ms.
void WhenShown(QDialog& dialog, std::function<void()> act) {
    // The timer's parent is the dialog, so it is deleted with it. Polling waits until the modal
    // loop has shown the dialog. Stopping the timer before act runs makes it fire act once, and
    // deleteLater frees it only after the lambda returns.
    auto* poll = new QTimer(&dialog);
    QObject::connect(poll, &QTimer::timeout, &dialog, [poll, &dialog, act = std::move(act)] {
        if (!dialog.isVisible()) return;
        poll->deleteLater();
        poll->stop();
        act();
    });
    poll->start(10);
}

TEST(FileDialogsQt, ExecuteClearsTheNameAndPutsTheProgramFolderBackWhenAsked) {
    App();
    const CurrentDirScope keep;
    // The temporary folder and its file are removed when the test ends.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath("dane.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Making the folder current lets the test see whether Execute changes the directory.
    QDir::setCurrent(folder.path());

    TkvOpenDialog open;
    // Without the native dialog, the name field below can be found by its object name.
    EXPECT_TRUE(open.testOption(QFileDialog::DontUseNativeDialog));
    open.FileName = "stary.txt";
    WhenShown(open, [&open] { open.reject(); });
    // A rejected dialog makes Execute return false and clears the preset name.
    EXPECT_FALSE(open.Execute());
    EXPECT_TRUE(open.FileName.isEmpty());
    // The folder path is compared in canonical form, so links in the temporary path do not cause a
    // false mismatch.
    EXPECT_EQ(QDir::currentPath(), QDir(folder.path()).canonicalPath());  // kept without the flag

    open.InitialDir = folder.path();
    WhenShown(open, [&open, &file] {
        // The operator types the name into the dialog's name field and presses Enter.
        auto* name = open.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QFileInfo(file).absoluteFilePath());
        QTest::keyClick(name, Qt::Key_Return);
    });
    // With rdProgramDir, the current directory is expected to become the application's folder
    // after the dialog is accepted.
    EXPECT_TRUE(open.Execute(TResetDir::rdProgramDir));
    EXPECT_EQ(QFileInfo(open.FileName).canonicalFilePath(), QFileInfo(file).canonicalFilePath());
    EXPECT_EQ(QDir::currentPath(), QCoreApplication::applicationDirPath());

    TkvSaveDialog save;
    // The save dialog is expected to be in save mode.
    EXPECT_EQ(save.acceptMode(), QFileDialog::AcceptSave);
}

}  // namespace
}  // namespace kv
