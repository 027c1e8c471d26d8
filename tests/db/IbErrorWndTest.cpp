// The database error window without widgets: its layout by style, the details page, the page
// and menu state, logging, the redirect, the show-once rule and the console presenter.

#include <gtest/gtest.h>

#include <sstream>

#include "db/IbErrorWnd.h"
#include "db/IbErrorWndConsole.h"
#include "db/KvDbError.h"
#include "tests/db/DbErrorSupport.h"

namespace kv {
namespace {

using test::RecordingPresenter;
using test::ServerError;

// A foreign-key violation with three status codes and SQL code -530, plus three secondary lines.
// The tests expect its first code in the details and a fixed Polish label in place of the server's
// message.
EFIBInterBaseError ForeignKeyError() {
    return ServerError({335544466, 335544839, 335545072}, -530, "Violation of FOREIGN KEY constraint \"\"",
                       {"violation of FOREIGN KEY constraint \"FK_PROJEKTPR_KARTPR\" on table \"PROJEKTPR\"",
                        "Foreign key references are present for the record", "Problematic key value is (\"ID\" = 1)"});
}

// The members are built in order: presenter, then scope, then window. The scope gets a presenter
// that already exists, and the window is destroyed before the scope ends, so every showing in a
// test reaches the recording presenter.
class IbErrorWndTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    test::PresenterScope scope{presenter};
    TfIbErrorWnd window;
};

TEST_F(IbErrorWndTest, ButtonLayoutByStyle) {
    const int pomoc = window.BBpomoc().Left;
    // The help button's right edge sits 8 pixels inside the client width, whatever the style.
    EXPECT_EQ(pomoc + window.BBpomoc().Width, TfIbErrorWnd::kClientWidth - 8);
    for (const TErrorWndStyle style : {wsOld, wsNewInfo}) {
        window.SetWndStyle(style);
        EXPECT_EQ(window.BBok().Caption, "Ok");
        EXPECT_TRUE(window.BBok().Default);
        EXPECT_EQ(window.BBok().Left + window.BBok().Width + 2, pomoc);
        EXPECT_FALSE(window.BBNie().Visible);
    }
    window.SetWndStyle(wsNewQuest);
    EXPECT_EQ(window.BBok().Caption, "Tak");
    EXPECT_FALSE(window.BBok().Default);
    EXPECT_TRUE(window.BBNie().Visible);
    // There is a 2-pixel gap between Ok and Nie and another between Nie and help. With both widths
    // 75, Ok.Left is pomoc - 154 and Nie.Left is pomoc - 77, so the gap after Ok is (pomoc - 77) -
    // (pomoc - 79) = 2.
    EXPECT_EQ(window.BBok().Left, pomoc - (window.BBok().Width + window.BBNie().Width + 4));
    EXPECT_EQ(window.BBNie().Left + window.BBNie().Width + 2, pomoc);
    EXPECT_GT(window.BBNie().Left, window.BBok().Left + window.BBok().Width);
    // Going back to the old style restores the caption and hides Nie again.
    window.SetWndStyle(wsOld);
    EXPECT_EQ(window.BBok().Caption, "Ok");
    EXPECT_FALSE(window.BBNie().Visible);
}

TEST_F(IbErrorWndTest, DetailsButtonAndMenuSwitchPages) {
    EXPECT_EQ(window.PageIndex(), 0);
    // The click handler reads the button's pressed state, so the test presses it before the click.
    window.SetDetailsDown(true);
    window.SB_detailsClick();
    EXPECT_EQ(window.PageIndex(), 1);
    EXPECT_TRUE(window.MenuChecked());
    // The menu item toggles both the page and the button, keeping the two in step.
    window.Szczegy1Click();
    EXPECT_FALSE(window.DetailsDown());
    EXPECT_EQ(window.PageIndex(), 0);
    EXPECT_FALSE(window.MenuChecked());
    window.Szczegy1Click();
    EXPECT_EQ(window.PageIndex(), 1);
    // Every showing starts on the first page with the button released.
    window.RunOld(ForeignKeyError(), "DefaultDatabase", "TkvQuery", nullptr, "", "", "");
    // The earlier switch to page 1 shows the reset is done by RunOld itself.
    EXPECT_EQ(window.PageIndex(), 0);
    EXPECT_FALSE(window.DetailsDown());
}

TEST_F(IbErrorWndTest, RunOldFillsLabelAndDetails) {
    window.RunOld(ForeignKeyError(), "Baza", "TkvQuery", nullptr, "DELETE FROM PROJEKTPR\r\nWHERE ID = :ID",
                  "ID=1\r\nHASLO_OPERATORA=tajne1", "");
    ASSERT_EQ(presenter->shown.size(), 1u);
    // The label comes from the error's code, not from the server's message text.
    EXPECT_EQ(window.LabelText(), "Nie można usunąć kartoteki, ponieważ została użyta w definicji projektu.");
    const auto& d = window.DetailsLines();
    // This guards the ten-line tail slice taken below.
    ASSERT_GE(d.size(), 14u);
    EXPECT_EQ(d[0], "Kod wyjątku : 335544466");
    EXPECT_EQ(d[1], "Kod SQL : -530");
    // Unlike FillErrorList below, these header lines have no space after the colon.
    EXPECT_EQ(d[2], "Baza danych :Baza");
    EXPECT_EQ(d[3], "Obiekt :TkvQuery");
    EXPECT_EQ(d[4], "");
    EXPECT_EQ(d[5], "Treść : Violation of FOREIGN KEY constraint \"\".");
    const std::vector<std::string> tail(d.end() - 10, d.end());
    // The statement is split on CRLF into lines. Each "name=value" parameter becomes "name:
    // value", and HASLO_OPERATORA's value is masked.
    EXPECT_EQ(tail, (std::vector<std::string>{"", "", "", "Skrypt:", "DELETE FROM PROJEKTPR", "WHERE ID = :ID", "",
                                              "Parametry:", "ID: 1", "HASLO_OPERATORA: *****"}));
    EXPECT_EQ(presenter->shown[0].style, wsOld);
}

TEST_F(IbErrorWndTest, ParametersFromJsonFirstAndMalformedJsonGivesNone) {
    const std::string json =
        R"([{"ParamName":"ID","ParamValue":7,"ParamInfo":"Integer"},{"ParamName":"USER_PASSWORD","ParamValue":"x1","ParamInfo":"String"}])";
    window.RunOld(ForeignKeyError(), "Baza", "Q", nullptr, "UPDATE T SET P = :USER_PASSWORD", "ID=1", json);
    const std::string details = window.DetailsText();
    // The JSON list wins over the name=value text. ParamInfo is added in parentheses, and the
    // password-named parameter is masked in the same way.
    EXPECT_NE(details.find("Parametry:\r\nID: 7 (Integer)\r\nUSER_PASSWORD: ***** (String)"), std::string::npos) << details;
    EXPECT_EQ(details.find("x1"), std::string::npos);
    EXPECT_EQ(details.find("ID: 1"), std::string::npos);

    // Broken JSON drops the whole parameter section. It does not fall back to the text form.
    window.RunOld(ForeignKeyError(), "Baza", "Q", nullptr, "UPDATE T", "", R"([{"ParamName":)");
    EXPECT_EQ(window.DetailsText().find("Parametry:"), std::string::npos);
    // Without a statement nothing about it is written.
    window.RunOld(ForeignKeyError(), "Baza", "Q", nullptr, "", "ID=1", "");
    // An empty statement leaves out the script section even when parameter text is given.
    EXPECT_EQ(window.DetailsText().find("Skrypt:"), std::string::npos);
}

TEST_F(IbErrorWndTest, PasswordLiteralNeverInDetailsLogOrRedirect) {
    test::RecordingLogger logger;
    test::LoggerScope loggerScope(logger);
    window.RunOld(ForeignKeyError(), "Baza", "Q", nullptr, "CREATE USER JAN PASSWORD 'Sekret-77'", "", "");
    EXPECT_EQ(window.DetailsText().find("Sekret-77"), std::string::npos);
    // The SQL literal is masked, and the rest of the statement is kept.
    EXPECT_NE(window.DetailsText().find("PASSWORD '*****'"), std::string::npos);
    ASSERT_FALSE(logger.lines.empty());
    // The log gets "IBError: " followed by exactly the masked details, with 100 as the second
    // value.
    EXPECT_EQ(logger.lines.back().first, "IBError: " + window.DetailsText());
    EXPECT_EQ(logger.lines.back().second, 100);
    test::RedirectScope redirect;
    window.RunOld(ForeignKeyError(), "Baza", "Q", nullptr, "ALTER USER JAN PASSWORD 'Sekret-77'", "", "");
    ASSERT_EQ(redirect.texts.size(), 1u);
    // The redirected text is masked in the same way as the details.
    EXPECT_EQ(redirect.texts[0].find("Sekret-77"), std::string::npos);
}

TEST_F(IbErrorWndTest, RedirectShowsNothingAndQuestionAnswersTrue) {
    test::RedirectScope redirect;
    window.RunOld(ForeignKeyError(), "Baza", "Q", nullptr, "", "", "");
    window.SetWndStyle(wsNewQuest);
    presenter->answer = TIbErrorWndResult::Cancel;
    // The question answers true even though the presenter would answer Cancel: under a redirect
    // the presenter is never asked.
    EXPECT_TRUE(window.RunNewQuest(ForeignKeyError(), "Czy usunąć mimo to?", nullptr, false));
    EXPECT_TRUE(presenter->shown.empty());
    ASSERT_EQ(redirect.texts.size(), 2u);
    std::string expected = window.LabelText() + " ";
    for (const auto& line : window.DetailsLines()) expected += " " + line;
    // The redirect text is the label, a space, then each details line with a space before it. A
    // label "L" with details {"a", ""} gives "L  a ".
    EXPECT_EQ(redirect.texts[1], expected);
    EXPECT_TRUE(redirect.texts[0].starts_with("Nie można usunąć kartoteki"));
}

TEST_F(IbErrorWndTest, QuestionAnswerAndActiveButton) {
    window.SetWndStyle(wsNewQuest);
    TIbErrorWndControl active{};
    // The hook runs while the window is shown, so it can record which control had focus then.
    presenter->whileShown = [&](TfIbErrorWnd& w) { active = w.ActiveControl(); };
    presenter->answer = TIbErrorWndResult::Cancel;
    // With the default flag false, focus is on Nie, and Cancel gives false.
    EXPECT_FALSE(window.RunNewQuest(ForeignKeyError(), "Czy ponowić?", nullptr, false));
    EXPECT_EQ(active, TIbErrorWndControl::Nie);
    presenter->answer = TIbErrorWndResult::Ok;
    // With the default flag true, focus moves to Ok, and Ok gives true.
    EXPECT_TRUE(window.RunNewQuest(ForeignKeyError(), "Czy ponowić?", nullptr, true));
    EXPECT_EQ(active, TIbErrorWndControl::Ok);
    EXPECT_EQ(window.LabelText(), "Czy ponowić?");
    EXPECT_EQ(presenter->shown.back().style, wsNewQuest);
}

TEST_F(IbErrorWndTest, AnErrorWhileShownIsNotShownAgain) {
    int inner = 0;
    presenter->whileShown = [&](TfIbErrorWnd& w) {
        // Only the first showing makes a nested call, so a failure cannot recurse without end.
        if (inner++ == 0) w.RunOld(ForeignKeyError(), "Baza", "Inny", nullptr, "", "", "");
    };
    window.RunOld(ForeignKeyError(), "Baza", "Q", nullptr, "", "", "");
    // The nested error is not shown a second time, and Showing is cleared once the outer call
    // returns.
    EXPECT_EQ(presenter->shown.size(), 1u);
    EXPECT_FALSE(window.Showing());
    // Disabled: not shown either.
    window.SetEnabled(false);
    window.RunOld(ForeignKeyError(), "Baza", "Q", nullptr, "", "", "");
    EXPECT_EQ(presenter->shown.size(), 1u);
}

TEST_F(IbErrorWndTest, FillingFromTheSuitesOwnError) {
    const EKvDbError error = EKvDbError::MCreateIB("Baza", "", ForeignKeyError(), nullptr);
    platform::TStringList lines;
    error.FillErrorList(lines);
    // Without an object there are five lines, and the object line is left out.
    ASSERT_EQ(lines.Count(), 5);
    EXPECT_EQ(lines[0], "Kod wyjątku : 335544466");
    EXPECT_EQ(lines[1], "Kod SQL : -530");
    EXPECT_EQ(lines[2], "Baza danych : Baza");
    EXPECT_EQ(lines[3], "");
    EXPECT_TRUE(lines[4].starts_with("Treść : Violation of FOREIGN KEY constraint"));
    const EKvDbError withObject = EKvDbError::MCreateIB("Baza", "TkvQuery", ForeignKeyError(), nullptr);
    withObject.FillErrorList(lines);
    // lines[3] being the object line shows that the second fill does not just add to the five
    // lines from before.
    EXPECT_EQ(lines[3], "Obiekt : TkvQuery");

    window.RunNewInfo(error, "", nullptr);
    // With no text of its own, the label is the error's Polish message.
    EXPECT_EQ(window.LabelText(), error.PolMessage());
    EXPECT_EQ(window.DetailsLines().front(), "Kod wyjątku : 335544466");
    window.RunNewInfo(error, "Zapis się nie udał.", nullptr);
    EXPECT_EQ(window.LabelText(), "Zapis się nie udał.");
    // Given text takes the label, and the Polish message moves to the top of the details, followed
    // by a blank line.
    EXPECT_EQ(window.DetailsLines()[0], error.PolMessage());
    EXPECT_EQ(window.DetailsLines()[1], "");
    EXPECT_EQ(window.DetailsLines()[2], "Kod wyjątku : 335544466");
    EXPECT_EQ(presenter->shown.back().style, wsNewInfo);
}

struct ConsoleCase {
    const char* name;
    bool question;
    bool defaultButton;
    // This text is fed to the console presenter as the user's typed choices.
    const char* input;
    // Checked only for question cases; the old style returns nothing.
    bool expected;
    // Whether the exception-code line appears in the output, which happens only after choice 0.
    bool detailsPrinted;
};

TEST(IbErrorWndConsoleTest, ChoicesDetailsAndEndOfInput) {
    const ConsoleCase cases[] = {
        {"Enter takes Ok", false, true, "\n", true, false},
        {"end of input takes Ok", false, true, "", true, false},
        {"details, then Ok", false, true, "0\n1\n", true, true},
        {"question: Nie", true, true, "2\n", false, false},
        {"question: end of input takes Nie when asked", true, false, "", false, false},
        {"question: a wrong choice, then Tak", true, false, "7\n1\n", true, false},
    };
    for (const auto& c : cases) {
        // Each case gets fresh streams, presenter and window, so no input or state carries over.
        std::istringstream in(c.input);
        std::ostringstream out;
        auto console = std::make_shared<TIbErrorWndConsolePresenter>(in, out);
        test::PresenterScope scope(console);
        TfIbErrorWnd window;
        // It starts true, so cases without a question never compare it.
        bool answer = true;
        if (c.question) {
            window.SetWndStyle(wsNewQuest);
            answer = window.RunNewQuest(ForeignKeyError(), "Czy ponowić?", nullptr, c.defaultButton);
        } else {
            window.RunOld(ForeignKeyError(), "Baza", "Q", nullptr, "", "", "");
        }
        const std::string text = out.str();
        if (c.question) {
            EXPECT_EQ(answer, c.expected) << c.name;
        }
        EXPECT_NE(text.find("--- Informacja z bazy danych ---"), std::string::npos) << c.name;
        EXPECT_NE(text.find(c.question ? "Czy ponowić?" : "Nie można usunąć kartoteki"), std::string::npos) << c.name;
        EXPECT_NE(text.find(c.question ? "1) Tak\n2) Nie" : "1) Ok"), std::string::npos) << c.name << text;
        EXPECT_EQ(text.find("Kod wyjątku : 335544466") != std::string::npos, c.detailsPrinted) << c.name;
    }
}

}  // namespace
}  // namespace kv
