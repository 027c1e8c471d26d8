// The report without a window: rows, sections, plain lines, the page, files and showing.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <regex>
#include <sstream>

#include "diagnostics/Benchmarker.h"
#include "platform/core/Exceptions.h"
#include "tests/ui/report/RaportSupport.h"
#include "ui/report/RaportHtml.h"

namespace kv {
namespace {

using test::MessagesScope;
using test::RecordingView;
using test::ScratchFolder;

// The separator line, 53 dashes long, that the plain lines use around section headings and the
// first-error line.
const std::string kDashes(53, '-');

// The class of every row of the page body, in order ("" for a row without one).
std::vector<std::string> RowClasses(const TkvRaport& r) {
    std::vector<std::string> out;
    // Matches only lines consisting solely of a row opening. Group 1 is empty when the row has no
    // class, which gives "".
    static const std::regex row(R"re(^<tr(?: class="([a-z0-9]+)")? ?>$)re");
    for (const std::string& line : r.BuffHtml()) {
        std::smatch m;
        if (std::regex_match(line, m, row)) out.push_back(m[1]);
    }
    return out;
}

// The cell text following each row's opening, for rows of the given class.
std::vector<std::string> Lines(const platform::TStringList& list) { return list.Items(); }

std::string ReadFile(const std::string& path) {
    // Reads the whole file in binary mode, so the bytes compare exactly with the page text and no
    // line endings are translated.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class RaportTest : public ::testing::Test {
protected:
    // A fixed clock makes the time written into timed entries predictable, and every file the
    // report writes goes into the scratch folder.
    RaportTest() {
        report.SetZegar([] { return platform::EncodeDateTime(2024, 3, 5, 7, 8, 9, 0); });
        report.SetRaportFolder(folder.Path());
    }
    // Members are destroyed in reverse order, so the report goes first, then the message scope
    // restores the global service, and last the folder is removed.
    ScratchFolder folder;
    MessagesScope messages;
    TkvRaport report;
};

// The third AddPoz argument marks the failing entry. One failure yields rows of class error1, line
// and error2, and it puts kPierwszyBlad plus a dash line at the top of the plain lines.
TEST_F(RaportTest, OnlyTheSecondOfThreeEntriesFailsAndTheProblemLineLeadsTheSection) {
    report.AddPoz("pierwsza", false, false);
    report.AddPoz("druga", false, true);
    report.AddPoz("trzecia", false, false);

    EXPECT_EQ(RowClasses(report), (std::vector<std::string>{"error1", "line", "error2", ""}));
    const auto& html = report.BuffHtml().Items();
    const auto first = std::find(html.begin(), html.end(), "<tr class=\"error1\">");
    ASSERT_NE(first, html.end());
    EXPECT_NE(std::find(first, html.end(), kPierwszyBlad), html.end());
    ASSERT_GE(report.Linie().Count(), 5);
    EXPECT_EQ(report.Linie()[0], kPierwszyBlad);
    EXPECT_EQ(report.Linie()[1], kDashes);
    EXPECT_EQ(report.ErrorCount(), 1);
    // The timed entries carry the clock's time in the first cell.
    EXPECT_NE(std::find(html.begin(), html.end(), "05-03-2024 07:08:09"), html.end());
}

// Both a short and a full-length run of dashes count as separators. The HTML cell is written
// empty, while the plain line keeps the dashes.
TEST_F(RaportTest, SeparatorTextsLeaveTheirCellEmpty) {
    for (const std::string dashes : {std::string("-----"), kDashes}) {
        report.ClearRaport();
        report.AddLine(dashes, "");
        const auto lines = Lines(report.BuffHtml());
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[lines.size() - 3], "<td colspan=2>") << dashes;
        EXPECT_EQ(lines[lines.size() - 2], "</td>") << dashes;
        EXPECT_EQ(report.Linie()[report.Linie().Count() - 1], dashes);
    }
}

// With headers, the page starts with a UTF-8 declaration, one style line and one script line. It
// ends by closing the table that was still open.
TEST_F(RaportTest, PageWithHeadersDeclaresUtf8AndClosesTheOpenTable) {
    report.AddPoz("wpis", false, false);
    platform::TStringList page;
    page.SetText(report.GetAsHtml(true));
    const auto& l = page.Items();
    ASSERT_GE(l.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 4),
              (std::vector<std::string>{"<!DOCTYPE html>", "<html>", "<head>", "<meta charset=\"utf-8\">"}));
    EXPECT_EQ(l[4].rfind("<style>body{margin:2px;background:white}", 0), 0u);
    for (const char* fn : {"function rozwin(", "function podswietl(", "function odswietl(", "function klick(",
                           "function unklick("})
        EXPECT_NE(l[5].find(fn), std::string::npos) << fn;
    EXPECT_EQ(std::vector<std::string>(l.end() - 3, l.end()),
              (std::vector<std::string>{"</table>", "</body>", "</html>"}));
    // Without headers: the body lines alone.
    EXPECT_EQ(report.GetAsHtml(false).rfind("<table id=\"t0\" cellspacing=\"0\">", 0), 0u);
}

// Every tag in the body is one the report writes itself.
void ExpectOnlyOwnMarkup(const std::string& body) {
    static const std::regex ours(R"re(^<(/?)(table|tr|td|th|caption|br|img name="open")[ >])re");
    for (std::size_t at = body.find('<'); at != std::string::npos; at = body.find('<', at + 1))
        EXPECT_TRUE(std::regex_search(body.substr(at, 40), ours)) << body.substr(at, 60);
}

struct EscapeCase {
    std::string text;
    std::string inPage;  // how the text must stand in the page
    // Applies only when the text appears unchanged in all seven places. The line-break case
    // overrides it with 3.
    std::size_t places = 7;  // title twice, caption twice, entry, line with its time, top line
};

// Each hostile text goes through every entry point that takes outside text. Control characters
// must be dropped, an invalid byte must become U+FFFD, and quotes and ampersands must be escaped.
TEST_F(RaportTest, OutsideTextsNeverBecomeMarkup) {
    const std::vector<EscapeCase> cases = {
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
        {"a & b &amp; c", "a &amp; b &amp;amp; c"},
        {"\"cudzysłów\" i 'apostrof'", "&quot;cudzysłów&quot; i &#39;apostrof&#39;"},
        {"tabela <KONTRAHENCI>", "tabela &lt;KONTRAHENCI&gt;"},
        {"dzwonek\x07 i\x1b[31m", "dzwonek i[31m"},
        {"zły \xff bajt", "zły \xEF\xBF\xBD bajt"},
        {"wiersz 1\r\nwiersz 2", "wiersz 1<br>wiersz 2", 3},  // line breaks only in cells
    };
    for (const EscapeCase& c : cases) {
        report.ClearRaport();
        report.NextSection(c.text, c.text);
        report.AddCaption(c.text);
        report.AddTitle(c.text, 0);
        report.AddPoz(c.text, true, true);
        report.AddLine(c.text, c.text);
        report.AddTopLine(c.text, "", 0);
        const std::string body = report.GetAsHtml(false);
        SCOPED_TRACE(c.text);
        ExpectOnlyOwnMarkup(body);
        std::size_t count = 0;
        // Searching again from at + 1 counts each occurrence, including ones that overlap.
        for (std::size_t at = body.find(c.inPage); at != std::string::npos; at = body.find(c.inPage, at + 1)) ++count;
        EXPECT_GE(count, c.places);
    }
}

// A pending subgroup description makes the next AddPoz start section 1 first and then empty both
// buffers. The description and its lines come before the entry, each followed by a dash line.
TEST_F(RaportTest, SubgroupDescriptionStartsASectionAndItsLinesComeFirst) {
    report.AddPoz("przed", false, false);
    report.OpisPodgrupyBuf = "Grupa <A>";
    report.OpisPodgrupyBufList.emplace();
    report.OpisPodgrupyBufList->Add("opis 1");
    report.AddPoz("po", false, false);

    EXPECT_EQ(report.SectionCount(), 1);
    EXPECT_TRUE(report.OpisPodgrupyBuf.empty());
    EXPECT_EQ(report.OpisPodgrupyBufList->Count(), 0);
    EXPECT_EQ(Lines(report.Linie()),
              (std::vector<std::string>{"przed", "", "Grupa <A>", kDashes, "", "opis 1", kDashes, "po"}));
    const std::string body = report.GetAsHtml(false);
    const auto section1 = body.find("<table id=\"t1\"");
    ASSERT_NE(section1, std::string::npos);
    EXPECT_LT(section1, body.find("Grupa &lt;A&gt;"));
    EXPECT_LT(body.find("opis 1"), body.find("po\r\n"));
}

// In the HTML, each top entry goes below the earlier top entries but above the section's ordinary
// rows. In the plain lines, each new top entry is inserted at index 0, so "góra 2" comes first.
TEST_F(RaportTest, TopEntriesStackBelowEachOtherAboveTheSectionsRows) {
    report.AddPoz("zwykły", false, false);
    report.AddTopPoz("góra 1", false);
    report.AddTopPoz("góra 2", false);
    report.NextSection("", "Druga");
    report.AddPoz("w drugiej", false, false);
    // An index of 0 still reaches the first section after a second section has begun.
    report.AddTopLine("na górze zerowej", "", 0);

    const std::string body = report.GetAsHtml(false);
    EXPECT_LT(body.find("góra 1"), body.find("góra 2"));
    EXPECT_LT(body.find("góra 2"), body.find("zwykły"));
    EXPECT_LT(body.find("na górze zerowej"), body.find("zwykły"));
    EXPECT_LT(body.find("zwykły"), body.find("<table id=\"t1\""));
    EXPECT_GT(body.find("w drugiej"), body.find("<table id=\"t1\""));
    EXPECT_EQ(report.Linie()[0], "góra 2");
    EXPECT_EQ(report.Linie()[1], "góra 1");
}

// While writing to the buffer is enabled, entries go to the holding list poz() and not to Linie.
// LinesCount counts both lists, StoreBuf moves the held lines over, and ClearBuf discards them.
TEST_F(RaportTest, BufferedLinesWaitInTheHoldingBuffer) {
    report.AddPoz("na ekranie", false, false);
    report.EnableWriteToBuf();
    report.AddPoz("w buforze 1", false, false);
    report.AddPoz("w buforze 2", false, false);
    EXPECT_EQ(report.Linie().Count(), 1);
    EXPECT_EQ(report.LinesCount(), 3);
    EXPECT_EQ(Lines(*report.poz()), (std::vector<std::string>{"w buforze 1", "w buforze 2"}));
    report.StoreBuf();
    EXPECT_EQ(Lines(report.Linie()), (std::vector<std::string>{"na ekranie", "w buforze 1", "w buforze 2"}));
    EXPECT_EQ(report.Raport().Count(), 0);
    report.AddPoz("odrzucona", false, false);
    report.ClearBuf();
    EXPECT_EQ(report.LinesCount(), 3);
    report.DisableWriteToBuf();
    EXPECT_EQ(report.poz()->Count(), 3);
}

// The comparison ignores case, including for Polish letters, but does not strip diacritics. It
// compares whole lines, so a prefix does not match.
TEST_F(RaportTest, ContainsPozComparesWithoutCaseAlsoForPolishLetters) {
    report.AddPoz("Zażółć GĘŚLĄ jaźń", false, false);
    EXPECT_TRUE(report.ContainsPoz("ZAŻÓŁĆ gęślą JAŹŃ"));
    EXPECT_FALSE(report.ContainsPoz("zazolc gesla jazn"));
    EXPECT_FALSE(report.ContainsPoz("Zażółć"));
}

// A section index that was never started throws EAssertionFailed before anything is written, so
// both the HTML and the plain text stay as they were.
TEST_F(RaportTest, NeverStartedSectionIsAnAssertionAndChangesNothing) {
    report.AddPoz("wpis", false, false);
    const auto before = report.GetAsHtml(false);
    const auto plain = report.GetAllLinesAsString();
    EXPECT_THROW(report.AddTitle("x", 3), platform::EAssertionFailed);
    EXPECT_THROW(report.AddTopLine("x", "", 1), platform::EAssertionFailed);
    EXPECT_EQ(report.GetAsHtml(false), before);
    EXPECT_EQ(report.GetAllLinesAsString(), plain);
}

TEST_F(RaportTest, AMegabyteLineWithBadBytesIsKeptWhole) {
    std::string big(1 << 20, 'x');
    // A lone lead byte and a "<" are placed inside the megabyte line. The line must survive whole,
    // with the byte replaced and the bracket escaped.
    big[1000] = '\xC3';  // a lead byte without its continuation
    big[2000] = '<';
    report.AddPoz(big, false, false);
    const std::string body = report.GetAsHtml(false);
    EXPECT_NE(body.find("x\xEF\xBF\xBDx"), std::string::npos);
    EXPECT_NE(body.find("x&lt;x"), std::string::npos);
    // The one invalid byte becomes three bytes of U+FFFD, which adds exactly 2 to the length of
    // the plain line.
    EXPECT_EQ(report.Linie()[0].size(), big.size() + 2);  // U+FFFD takes three bytes
}

TEST_F(RaportTest, CopyToExternalReportAddsEveryPlainLine) {
    report.AddPoz("a", false, false);
    report.AddPoz("b", false, false);
    TkvRaport other;
    report.CopyToExternalReport(other);
    EXPECT_TRUE(other.ContainsPoz("a"));
    EXPECT_TRUE(other.ContainsPoz("b"));
}

// The report also serves as the IRaportTarget used by schema maintenance. AddPozycja adds a
// findable entry and Clear empties all lines.
TEST_F(RaportTest, SchemaMaintenanceWritesThroughTheReportTarget) {
    IRaportTarget& target = report;
    target.AddPozycja("indeks IX_A wyłączony", true);
    EXPECT_TRUE(report.ContainsPoz("indeks IX_A wyłączony"));
    target.Clear();
    EXPECT_EQ(report.LinesCount(), 0);
}

// --- files

TEST_F(RaportTest, PageIsWrittenInsideTheReportFolder) {
    // A relative name is resolved inside the report folder, and an absolute path inside it is also
    // accepted. The returned page text matches the written file byte for byte.
    report.AddPoz("zapisany wpis ąę", false, false);
    const std::string page = report.GetAsHtml(true, "raport.html");
    EXPECT_EQ(ReadFile(folder / "raport.html"), page);
    std::filesystem::create_directory(folder / "pod");
    static_cast<void>(report.GetAsHtml(true, folder / "pod/r.html"));
    EXPECT_EQ(ReadFile(folder / "pod/r.html"), page);
    EXPECT_TRUE(messages->Errors.empty());
}

TEST_F(RaportTest, NamesLeadingOutOfTheReportFolderAreRefused) {
    ScratchFolder outside;
    // One link points to a directory outside the folder and another to a file outside it, so a
    // name that looks inside may still lead out.
    std::filesystem::create_directory_symlink(outside.Path(), folder / "link");
    std::filesystem::create_symlink(outside / "cel.html", folder / "plik.html");
    {
        // The inner block closes the stream, so the foreign file is complete before any write is
        // attempted.
        std::ofstream(outside / "cel.html") << "<p>obcy</p>";
    }
    const std::string relOut = "../" + std::filesystem::path(outside.Path()).filename().string() + "/x.html";
    // Names cover a relative path out of the folder, an absolute path outside it, a climb through
    // a subfolder, both kinds of link, and "..". Each must be refused for writing and for reading
    // forced HTML.
    for (const std::string name : {relOut, outside / "x.html", std::string("pod/../../x.html"),
                                   std::string("link/x.html"), std::string("plik.html"), std::string("..")}) {
        SCOPED_TRACE(name);
        messages->Errors.clear();
        report.AddPoz("wpis", false, false);
        static_cast<void>(report.GetAsHtml(true, name));
        // Exactly one error box is shown, and neither the outside file nor the target of the file
        // link is touched.
        EXPECT_EQ(messages->Errors, std::vector<std::string>{kBladZapisu});
        EXPECT_FALSE(std::filesystem::exists(outside / "x.html"));
        EXPECT_EQ(ReadFile(outside / "cel.html"), "<p>obcy</p>");

        messages->Errors.clear();
        const auto before = report.GetAsHtml(false);
        report.SetForceHtml("", name);
        EXPECT_EQ(report.GetAsHtml(false), before);
        ASSERT_EQ(messages->Errors.size(), 1u);
        EXPECT_NE(messages->Errors[0].find("poza folderem raportów"), std::string::npos);
    }
}

// Writes fail past a small file-size limit (root too); the limit and the signal go back after.
class FileSizeLimit {
public:
    // Lowering only the soft file-size limit makes writes past the given number of bytes fail.
    // Ignoring SIGXFSZ turns that failure into an error return instead of ending the process.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    // Restores the limit first and then the signal handler, so nothing written later in the test
    // runs under the small limit.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int);
};

// 2000 entries push the page well past 4096 bytes. The existing file must keep its old content,
// and the folder must still hold only that one file, so no temporary is left behind.
TEST_F(RaportTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    { std::ofstream(folder / "stary.html") << "stara treść"; }
    for (int i = 0; i < 2000; ++i) report.AddPoz("wpis numer " + std::to_string(i), false, false);
    {
        // The limit applies only inside this block, so the checks below read and list files under
        // the normal limit.
        FileSizeLimit limit(4096);
        static_cast<void>(report.GetAsHtml(true, "stary.html"));
    }
    EXPECT_EQ(messages->Errors, std::vector<std::string>{kBladZapisu});
    EXPECT_EQ(ReadFile(folder / "stary.html"), "stara treść");
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.Path())) ++files;
    EXPECT_EQ(files, 1);
}

// Content read from a file in the folder is appended as the last body line as it stands. A missing
// file adds nothing and shows one error explaining why.
TEST_F(RaportTest, ForcedHtmlComesFromAFileInTheFolderOrSaysWhyNot) {
    { std::ofstream(folder / "wstawka.html") << "<tr><td>wstawka</td></tr>"; }
    report.SetForceHtml("", "wstawka.html");
    EXPECT_EQ(report.BuffHtml()[report.BuffHtml().Count() - 1], "<tr><td>wstawka</td></tr>");
    const int count = report.BuffHtml().Count();
    report.SetForceHtml("", "brak.html");
    EXPECT_EQ(report.BuffHtml().Count(), count);
    ASSERT_EQ(messages->Errors.size(), 1u);
    EXPECT_NE(messages->Errors[0].find("Nie można odczytać pliku"), std::string::npos);
}

// --- showing

class RaportShowTest : public RaportTest {
protected:
    RaportShowTest() { report.SetWidok(&view); }
    RecordingView view;
};

// A report with no lines calls neither BeforeShow nor the modal show.
TEST_F(RaportShowTest, EmptyReportShowsNothing) {
    report.ShowRaport("Tytuł");
    EXPECT_EQ(view.shows, 0);
    EXPECT_EQ(view.beforeShows, 0);
}

// The window caption receives the title unescaped, while the body gets it escaped and placed
// before the first entry.
TEST_F(RaportShowTest, TitleGoesToTheTopOfSectionZeroBeforeTheWindowShows) {
    report.AddPoz("wpis", false, false);
    report.NextSection("", "Druga");
    report.AddPoz("wpis 2", false, false);
    report.ShowRaport("Przegląd <indeksów>");
    EXPECT_EQ(view.shows, 1);
    EXPECT_EQ(view.beforeShows, 1);
    EXPECT_EQ(view.caption, "Przegląd <indeksów>");
    const std::string body = report.GetAsHtml(false);
    const auto title = body.find("Przegląd &lt;indeksów&gt;");
    EXPECT_LT(title, body.find("wpis"));
}

// A line added straight to the plain lines is turned into a row when the report is shown. A line
// that came from the report is not added a second time.
TEST_F(RaportShowTest, LinesAddedStraightToTheEditBecomeRowsOnce) {
    report.AddPoz("z raportu", false, false);
    report.Linie().Add("prosto do edycji");
    report.ShowRaport("");
    const std::string body = report.GetAsHtml(false);
    auto count = [&](const std::string& s) {
        int n = 0;
        for (auto at = body.find(s); at != std::string::npos; at = body.find(s, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("z raportu"), 1);
    EXPECT_EQ(count("prosto do edycji"), 1);
    EXPECT_EQ(Lines(report.Linie()), (std::vector<std::string>{"z raportu", "prosto do edycji"}));
}

// With only plain lines, ShowRaport produces one row of class line and one without a class, and
// the plain lines are left as they were.
TEST_F(RaportShowTest, OnlyPlainLinesBecomeRowsAtTheirFirstShow) {
    report.Linie().Add("a");
    report.Linie().Add("b");
    report.ShowRaport("");
    EXPECT_EQ(RowClasses(report), (std::vector<std::string>{"line", ""}));
    EXPECT_EQ(report.Linie().Count(), 2);
}

// With a redirect active, ShowRaport sends the title and lines joined by ", " and shows no window.
// The Reset object clears the global redirect when the test ends.
TEST_F(RaportShowTest, AnActiveRedirectGetsTheLinesInsteadOfTheWindow) {
    std::string sent;
    KomPrzekierowanie = std::make_shared<TKomPrzekierowanie>([&](const std::string& t) { sent = t; });
    struct Reset {
        ~Reset() { KomPrzekierowanie.reset(); }
    } reset;
    report.AddPoz("a", false, false);
    report.AddPoz("b", false, false);
    report.ShowRaport("Raport");
    EXPECT_EQ(sent, "Raport: , a, b");
    EXPECT_EQ(view.shows, 0);
}

// The report's own redirect feeds sent text in as an entry, which is escaped in the HTML like any
// other outside text.
TEST_F(RaportTest, ARedirectCanFillTheReport) {
    KomPrzekierowanie = report.Przekierowanie();
    struct Reset {
        ~Reset() { KomPrzekierowanie.reset(); }
    } reset;
    ASSERT_TRUE(KomPrzekierowanieAktywne());
    KomPrzekierowanie->Send("Nie można włączyć indeksu <IX_A>");
    EXPECT_TRUE(report.ContainsPoz("Nie można włączyć indeksu <IX_A>"));
    EXPECT_NE(report.GetAsHtml(false).find("indeksu &lt;IX_A&gt;"), std::string::npos);
}

// Installs itself as the global logger with Verbose set and puts the previous logger back when
// destroyed. It records each text together with its level.
class VerboseLogger : public TGlobalLogger {
public:
    VerboseLogger() : saved_(GlobalLogger()) {
        Verbose = true;
        SetGlobalLogger(this);
    }
    ~VerboseLogger() override { SetGlobalLogger(saved_); }
    void Log(const std::string& text, int level) override { logged.emplace_back(text, level); }
    std::vector<std::pair<std::string, int>> logged;

private:
    TGlobalLogger* saved_;
};

// A report built while a verbose logger is installed starts in plain mode and never shows its
// window.
TEST_F(RaportShowTest, AVerboseLoggerMeansPlainModeAndNoWindow) {
    VerboseLogger logger;
    TkvRaport quiet("Tytuł");
    quiet.SetWidok(&view);
    EXPECT_TRUE(quiet.NoHTML());
    quiet.AddPoz("a", false, false);
    quiet.ShowRaport("");
    EXPECT_EQ(view.shows, 0);
}

// While a benchmark is running and the logger is not verbose, ShowRaport logs the plain text once
// at level 50 under a fixed heading instead of showing the window. Pop stops and pops the
// benchmark however the test ends.
TEST_F(RaportShowTest, WhileBenchmarkingThePlainTextGoesToTheLog) {
    VerboseLogger logger;
    logger.Verbose = false;
    auto& bench = TBenchmarker::Instance();
    bench.PushAndStart("raport");
    struct Pop {
        ~Pop() {
            TBenchmarker::Instance().Stop();
            TBenchmarker::Instance().Pop();
        }
    } pop;
    report.AddPoz("a", false, false);
    report.ShowRaport("");
    EXPECT_EQ(view.shows, 0);
    ASSERT_EQ(logger.logged.size(), 1u);
    EXPECT_EQ(logger.logged[0].first, "[Benchmarker - Raport RTF]\r\n\r\na\r\n");
    EXPECT_EQ(logger.logged[0].second, 50);
}

// Adding a line while the view reports itself visible must request at least one reload.
TEST_F(RaportShowTest, APlainLineWhileVisibleAsksForAReload) {
    view.visible = true;
    report.AddPoz("a", false, false);
    EXPECT_GE(view.reloads, 1);
}

// When the viewer cannot load, the report falls back to plain mode but still shows the window
// once.
TEST_F(RaportShowTest, AViewerThatCannotLoadMeansPlainMode) {
    view.viewerLoads = false;
    report.AddPoz("a", false, false);
    report.ShowRaport("");
    EXPECT_TRUE(report.NoHTML());
    EXPECT_EQ(view.shows, 1);
}

}  // namespace
}  // namespace kv
