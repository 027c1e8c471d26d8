// The report window offscreen: sections in the viewer, folding by a click on a title row, the
// commands, panel and plain modes. Pictures land in KV_PICTURE_DIR.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolBar>

#include "tests/support/QtWindows.h"
#include "tests/ui/report/RaportSupport.h"
#include "ui/report/qt/ShowRaportRtf.h"

namespace kv {
namespace {

using test::App;
using test::MessagesScope;
using test::SavePicture;
using test::ScratchFolder;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The plain box's texts while the scope lives.
class PlainBoxes {
public:
    PlainBoxes() {
        SetPlainMessageBox([this](const std::string&, const std::string& text) { texts.push_back(text); });
    }
    ~PlainBoxes() { SetPlainMessageBox({}); }
    PlainBoxes(const PlainBoxes&) = delete;
    PlainBoxes& operator=(const PlainBoxes&) = delete;
    std::vector<std::string> texts;
};

class ShowRaportRtfTest : public ::testing::Test {
protected:
    ShowRaportRtfTest() {
        App();
        window = std::make_unique<TfShowRaportRtf>(nullptr, "Przegląd indeksów");
        window->SetRaportFolder(folder.Path());
        window->SetZegar([] { return platform::EncodeDateTime(2024, 3, 5, 7, 8, 9, 0); });
    }
    void TwoSections() {
        window->AddPoz("Indeks IX_KONTRAHENCI_NIP wyłączony", false, false);
        window->AddPoz("Indeks <IX_ZŁY> nie dał się włączyć", false, true);
        window->AddPoz("Zażółć gęślą jaźń & \"cudzysłów\"", false, false);
        window->NextSection("Druga sekcja", "Sekcja 2");
        window->AddPoz("Wpis w drugiej sekcji", false, false);
        window->AddPoz("Jeszcze jeden wpis", false, false);
    }
    QString ViewerText() const { return window->Viewer()->toPlainText(); }

    // A click on the title text of a section in the viewer.
    void ClickTitle(const QString& title) {
        QTextBrowser* viewer = window->Viewer();
        QTextCursor found = viewer->document()->find(title);
        ASSERT_FALSE(found.isNull()) << title.toStdString();
        found.setPosition(found.selectionStart() + 2);
        const QPoint at = viewer->cursorRect(found).center();
        QTest::mouseClick(viewer->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }

    ScratchFolder folder;
    MessagesScope messages;
    std::unique_ptr<TfShowRaportRtf> window;
};

TEST_F(ShowRaportRtfTest, ViewerShowsSectionsAndATitleClickFoldsAndUnfolds) {
    TwoSections();
    window->show();
    ASSERT_TRUE(window->PrepareViewer());
    ASSERT_NE(window->Viewer(), nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Przegląd indeksów"));
    EXPECT_EQ(window->size(), QSize(777, 608));
    for (const char* text : {"Wystąpiły problemy. Zapoznaj się z raportem!", "Indeks <IX_ZŁY> nie dał się włączyć",
                             "Zażółć gęślą jaźń & \"cudzysłów\"", "Sekcja 2", "Druga sekcja", "Wpis w drugiej sekcji",
                             "05-03-2024 07:08:09"})
        EXPECT_TRUE(ViewerText().contains(QString::fromUtf8(text))) << text;
    QCoreApplication::processEvents();
    SavePicture(*window, "report_two_sections");

    ClickTitle(QStringLiteral("Druga sekcja"));
    EXPECT_TRUE(window->Folded("t1"));
    EXPECT_FALSE(ViewerText().contains(QStringLiteral("&nbsp")));
    EXPECT_FALSE(ViewerText().contains(QStringLiteral("Wpis w drugiej sekcji")));
    EXPECT_TRUE(ViewerText().contains(QStringLiteral("Druga sekcja")));
    EXPECT_TRUE(ViewerText().contains(QStringLiteral("Zażółć")));
    SavePicture(*window, "report_section_folded");

    ClickTitle(QStringLiteral("Druga sekcja"));
    EXPECT_FALSE(window->Folded("t1"));
    EXPECT_TRUE(ViewerText().contains(QStringLiteral("Wpis w drugiej sekcji")));
    window->close();
}

TEST_F(ShowRaportRtfTest, LinesAddedWhileVisibleReloadOnceWhenTheLoopRuns) {
    window->AddPoz("pierwszy", false, false);
    window->show();
    ASSERT_TRUE(window->PrepareViewer());
    int changes = 0;
    QObject::connect(window->Viewer(), &QTextEdit::textChanged, [&] { ++changes; });
    for (int i = 0; i < 300; ++i) window->AddPoz("wpis " + std::to_string(i), false, false);
    EXPECT_EQ(changes, 0);
    QCoreApplication::processEvents();
    EXPECT_LE(changes, 2);
    EXPECT_TRUE(ViewerText().contains(QStringLiteral("wpis 299")));
    window->close();
}

TEST_F(ShowRaportRtfTest, ShowRaportIsModalAndEscClosesIt) {
    TwoSections();
    bool seen = false;
    test::ModalPoll<TfShowRaportRtf> poll(
        [&](TfShowRaportRtf& w) {
            seen = w.Viewer() != nullptr && w.Viewer()->toPlainText().contains(QStringLiteral("Druga sekcja"));
            QTest::keyClick(&w, Qt::Key_Escape);
        },
        [](TfShowRaportRtf& w) { w.close(); });
    window->ShowRaport("");
    EXPECT_TRUE(seen);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ShowRaportRtfTest, HooksSeeTheWindowOnCreateBeforeShowAndClose) {
    std::vector<std::string> calls;
    TfShowRaportRtf::SetHooks({[&](QWidget&) { calls.push_back("create"); },
                               [&](QWidget&) { calls.push_back("close"); },
                               [&](QWidget&) { calls.push_back("before"); }});
    struct Reset {
        ~Reset() { TfShowRaportRtf::SetHooks({}); }
    } reset;
    TfShowRaportRtf other;
    other.AddPoz("a", false, false);
    test::ModalPoll<TfShowRaportRtf> poll([](TfShowRaportRtf& w) { w.ActionZamknij()->trigger(); },
                                          [](TfShowRaportRtf& w) { w.close(); });
    other.ShowRaport("");
    EXPECT_EQ(calls, (std::vector<std::string>{"create", "before", "close"}));
}

TEST_F(ShowRaportRtfTest, SaveAsWritesTheWholePageThroughTheDialog) {
    TwoSections();
    window->show();
    ASSERT_TRUE(window->PrepareViewer());
    const std::string path = folder / "raport.HTML";
    window->SaveDialog = [&](QWidget&) { return QString::fromStdString(path); };
    window->ActionZapisz()->trigger();
    const std::string saved = ReadFile(path);
    EXPECT_EQ(saved, window->GetAsHtml(true));
    EXPECT_NE(saved.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_TRUE(messages->Errors.empty());

    // The saved page opened again: text as written, no mark-up taken from the entries.
    QTextBrowser reopened;
    reopened.resize(777, 500);
    reopened.setHtml(QString::fromUtf8(saved));
    EXPECT_TRUE(reopened.toPlainText().contains(QStringLiteral("Indeks <IX_ZŁY> nie dał się włączyć")));
    EXPECT_TRUE(reopened.toPlainText().contains(QStringLiteral("Zażółć gęślą jaźń & \"cudzysłów\"")));
    reopened.setWindowTitle(QStringLiteral("raport.HTML"));
    SavePicture(reopened, "report_saved_html");

    // Plain mode saves the plain lines.
    window->SetNoHTML(true);
    const std::string plainPath = folder / "raport.txt";
    window->SaveDialog = [&](QWidget&) { return QString::fromStdString(plainPath); };
    window->ActionZapisz()->trigger();
    EXPECT_EQ(ReadFile(plainPath), window->GetAllLinesAsString());
    EXPECT_EQ(ReadFile(plainPath).rfind("Wystąpiły problemy. Zapoznaj się z raportem!\r\n---", 0), 0u);
    window->close();
}

TEST_F(ShowRaportRtfTest, SaveAsSaysWhyNothingWasSaved) {
    PlainBoxes boxes;
    window->SaveDialog = [&](QWidget&) { return QString::fromStdString(folder / "x.html"); };
    window->ActionZapisz()->trigger();
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Pusty dokument!"});

    window->AddPoz("wpis", false, false);
    window->ActionZapisz()->trigger();  // no viewer yet
    EXPECT_EQ(messages->Errors, std::vector<std::string>{"Nie zaladowano dokumentu!"});

    messages->Errors.clear();
    window->show();
    ASSERT_TRUE(window->PrepareViewer());
    window->SaveDialog = [&](QWidget&) { return QString::fromStdString(folder / "brak/x.html"); };
    window->ActionZapisz()->trigger();
    EXPECT_EQ(messages->Errors, std::vector<std::string>{kBladZapisu});
    EXPECT_FALSE(std::filesystem::exists(folder / "x.html"));
    window->close();
}

int PdfPages(const std::string& pdf) {
    int pages = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
    return pages;
}

TEST_F(ShowRaportRtfTest, PrintingToPdfGivesAFileWithPages) {
    for (int i = 0; i < 150; ++i) window->AddPoz("Wpis numer " + std::to_string(i) + " ąćęłńóśźż", false, i == 7);
    window->show();
    ASSERT_TRUE(window->PrepareViewer());
    const std::string pdf = folder / "raport.pdf";
    ASSERT_TRUE(window->DrukujDoPdf(QString::fromStdString(pdf)));
    const std::string bytes = ReadFile(pdf);
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    EXPECT_GE(PdfPages(bytes), 2);

    // Plain mode prints the plain lines; a folder that is not there is a write error.
    window->SetNoHTML(true);
    const std::string plainPdf = folder / "plain.pdf";
    ASSERT_TRUE(window->DrukujDoPdf(QString::fromStdString(plainPdf)));
    EXPECT_GE(PdfPages(ReadFile(plainPdf)), 1);
    EXPECT_FALSE(window->DrukujDoPdf(QString::fromStdString(folder / "brak/raport.pdf")));
    EXPECT_EQ(messages->Errors, std::vector<std::string>{kBladZapisu});
    window->close();
}

TEST_F(ShowRaportRtfTest, PanelModeIsBorderlessWithTheBigButtons) {
    TwoSections();
    window->SetForPanel(true);
    window->show();
    ASSERT_TRUE(window->PrepareViewer());
    QCoreApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(760, 560));
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window->MainMenu(), nullptr);
    EXPECT_FALSE(window->ToolBar()->isVisible());
    EXPECT_FALSE(window->StatusBar()->isVisible());
    ASSERT_TRUE(window->BottomBand()->isVisible());
    const auto buttons = window->BottomBand()->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 4);
    for (QPushButton* b : buttons) EXPECT_EQ(b->size(), QSize(165, 87));
    // The band's gradient: dark at the bottom, light at the top (level h - r).
    const QImage band = window->BottomBand()->grab().toImage();
    EXPECT_GT(qGray(band.pixel(2, 2)), qGray(band.pixel(2, band.height() - 3)));
    SavePicture(*window, "report_panel");
    window->close();
}

TEST_F(ShowRaportRtfTest, PlainModeShowsTheLinesAndGotoLineStopsAtTheLast) {
    window->SetNoHTML(true);
    for (int i = 0; i < 40; ++i) window->AddPoz("linia " + std::to_string(i), false, false);
    window->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->Viewer(), nullptr);
    ASSERT_TRUE(window->RichEdit()->isVisible());
    EXPECT_TRUE(window->RichEdit()->isReadOnly());
    EXPECT_EQ(window->RichEdit()->document()->blockCount(), 40);
    window->GotoLine(10);
    EXPECT_EQ(window->RichEdit()->textCursor().block().text(), QStringLiteral("linia 10"));
    window->GotoLine(5000);
    EXPECT_EQ(window->RichEdit()->textCursor().block().text(), QStringLiteral("linia 39"));
    SavePicture(*window, "report_plain");
    window->close();
}

TEST_F(ShowRaportRtfTest, ActionsCarryTheirShortcutsAndPictures) {
    struct Expect {
        QAction* action;
        QKeySequence key;
    };
    for (const Expect& e : {Expect{window->ActionZapisz(), QKeySequence("Ctrl+Z")},
                            Expect{window->ActionDrukuj(), QKeySequence(Qt::Key_F9)},
                            Expect{window->ActionWyslij(), QKeySequence("Ctrl+E")},
                            Expect{window->ActionZamknij(), QKeySequence(Qt::Key_Escape)}}) {
        EXPECT_EQ(e.action->shortcut(), e.key) << e.action->text().toStdString();
        EXPECT_FALSE(e.action->icon().isNull()) << e.action->text().toStdString();
    }
    QStringList menus;
    for (QAction* a : window->MainMenu()->actions()) menus << a->text();
    EXPECT_EQ(menus, (QStringList{"Plik", "Okno"}));
}

}  // namespace
}  // namespace kv
