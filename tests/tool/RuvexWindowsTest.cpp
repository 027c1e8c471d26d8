// The tool's windows offscreen: TfRuvex after a real start-up, its keys and exit button, and the
// password prompt TfPytHaslo in its modal loop; pictures of both.
#include "tests/support/QtWindows.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include "tests/tool/ToolFixture.h"
#include "tool/qt/PytHasloDialog.h"
#include "tool/qt/RuvexMain.h"

namespace kv::test {
namespace {

// Acts once the prompt is up and active in its modal loop; a prompt left open is closed with
// "&Przerwij" and the test failed, so that it cannot hang. The poll ends with the test.
[[nodiscard]] ModalPoll<TfPytHaslo> WhenPromptShown(std::function<void(TfPytHaslo&)> user) {
    return ModalPoll<TfPytHaslo>(std::move(user), [](TfPytHaslo& p) { p.B_anuluj()->click(); });
}

class RuvexWindowsTest : public ToolFixture {
protected:
    static void SetUpTestSuite() { App(); }
};

TEST_F(RuvexWindowsTest, TheMainWindowShowsWhatTheStartUpFound) {
    WriteSettings(DefaultServer().address);
    TRuvexStart start(Exe());
    start.PasswordView = prompt;
    TfRuvex window(start);
    int ended = 0;
    window.OnEnd = [&] { ++ended; };
    ASSERT_EQ(window.Stan(), TRuvexStan::Complete);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.size(), QSize(467, 146));
    EXPECT_EQ(window.L_wersja()->text().toStdString(), start.ServerVersion);
    EXPECT_EQ(window.L_implementacja()->text().toStdString(), start.ServerImplementation);
    EXPECT_EQ(window.L_ustawienia()->text().toStdString(), InDir("baza.set"));
    EXPECT_EQ(window.E_baza()->text().toStdString(), DefaultServer().address + ":/dane/baza");
    EXPECT_EQ(window.B_koniec()->text(), "&Koniec");
    EXPECT_EQ(window.B_koniec()->toolTip(), "Wyjście z programu (ESC)");
    SavePicture(window, "TfRuvex");

    // Esc with the exit button disabled does nothing, from the window or from a control.
    window.B_koniec()->setEnabled(false);
    QTest::keyClick(&window, Qt::Key_Escape);
    QTest::keyClick(window.E_baza(), Qt::Key_Escape);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(window.isVisible());
    // Other keys are not this handler's business.
    window.B_koniec()->setEnabled(true);
    QTest::keyClick(window.E_baza(), Qt::Key_A);
    EXPECT_EQ(ended, 0);
    // Esc in the edit field ends the tool.
    QTest::keyClick(window.E_baza(), Qt::Key_Escape);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(RuvexWindowsTest, KoniecAndTheCloseBoxEndTheTool) {
    WriteSettings(DefaultServer().address);
    TRuvexStart start(Exe());
    TfRuvex window(start);
    int ended = 0;
    window.OnEnd = [&] { ++ended; };
    window.show();
    QTest::mouseClick(window.B_koniec(), Qt::LeftButton);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    TfRuvex second(start);
    second.OnEnd = [&] { ++ended; };
    second.show();
    second.close();
    EXPECT_EQ(ended, 2);
}

TEST_F(RuvexWindowsTest, AStartUpThatEndsLeavesTheWindowUnused) {
    TRuvexStart start(Exe());  // no baza.set
    TfRuvex window(start);
    EXPECT_EQ(window.Stan(), TRuvexStan::Ended);
    EXPECT_EQ(kom->shown, std::vector<std::string>{kBrakBazaSet});
}

TEST_F(RuvexWindowsTest, ThePromptInItsWindow) {
    auto poll = WhenPromptShown([this](TfPytHaslo& w) {
        EXPECT_EQ(w.windowTitle(), "Uwaga");
        EXPECT_EQ(w.size(), QSize(332, 211));
        EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowSystemMenuHint));
        EXPECT_EQ(w.B_ok()->text(), "&Ok");
        EXPECT_EQ(w.B_ok()->toolTip(), "Ok (ALT + O)");
        EXPECT_EQ(w.B_anuluj()->text(), "&Przerwij");
        EXPECT_EQ(w.B_anuluj()->toolTip(), "Przerwij (ALT + P)");
        EXPECT_EQ(QApplication::focusWidget(), w.E_haslo());
        // Enter on the empty entry acts like "&Ok": the message, and the prompt stays.
        QTest::keyClick(w.E_haslo(), Qt::Key_Return);
        EXPECT_EQ(kom->shown, std::vector<std::string>{"Nie podałeś hasła!"});
        EXPECT_TRUE(w.isVisible());
        // Escape is not "&Przerwij".
        QTest::keyClick(w.E_haslo(), Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        QTest::keyClicks(w.E_haslo(), "Inne.Haslo");
        EXPECT_EQ(w.E_haslo()->displayText(), QString(10, QLatin1Char('*')));
        SavePicture(w, "TfPytHaslo");
        QTest::keyClick(w.E_haslo(), Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
    });
    TRuvexStart main(Exe());
    TPytHasloQtView view;
    EXPECT_EQ(AskAdminPassword(main, view), "Inne.Haslo");
    EXPECT_FALSE(main.Przerwano);
}

TEST_F(RuvexWindowsTest, PrzerwijInThePromptWindow) {
    auto poll = WhenPromptShown([](TfPytHaslo& w) {
        QTest::keyClicks(w.E_haslo(), "abc");
        QTest::mouseClick(w.B_anuluj(), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
    TRuvexStart main(Exe());
    TPytHasloQtView view;
    EXPECT_EQ(AskAdminPassword(main, view), "abc");
    EXPECT_TRUE(main.Przerwano);
}

}  // namespace
}  // namespace kv::test
