/*
 * Keeps a report in parallel forms: plain lines in FLinie (or in FBuff while buffering is on),
 * FBuffInternal with each plain line the report itself wrote, and FBuffHTML with the rows of an
 * HTML page. The HTML is split into sections, one table each, and FCurrentSectionBegin records
 * where each section's rows start. AddTitle, AddTopLine and AddTopPoz use these starts to insert
 * rows at a section's top: they take out the rows after the start, append the new rows, and put
 * the taken rows back. ShowRaport completes the page and then shows it, redirects it or logs it.
 */
#include "ui/report/Raport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "common/GlobalInterface.h"
#include "diagnostics/Benchmarker.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TextCase.h"
#include "ui/report/RaportFolder.h"
#include "ui/report/RaportHtml.h"

namespace kv {
namespace {

// Dash lines written as plain text; AddLine leaves them out of the HTML cells.
const std::string kDashes53(53, '-');
const std::string kDashes5 = "-----";

bool Verbose() { return GlobalLogger() != nullptr && GlobalLogger()->Verbose; }

// An empty cell gets a non-breaking space so the row keeps its height; after escaping, each CR LF
// pair becomes <br>, so "a\r\nb" gives "a<br>b".
std::string CellText(const std::string& text) {
    if (text.empty()) return "&nbsp;";
    std::string escaped = EscapeHtml(text);
    std::string out;
    out.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] == '\r' && i + 1 < escaped.size() && escaped[i + 1] == '\n') {
            out += "<br>";
            ++i;
        } else {
            out += escaped[i];
        }
    }
    return out;
}

}  // namespace

// In verbose mode the report starts without HTML and with no caption.
TkvRaport::TkvRaport(const std::string& aTitle) : FZegar(platform::Now), FFolder(DefaultRaportFolder()) {
    if (Verbose())
        FNoHTML = true;
    else
        FCaption = CleanText(aTitle);
}

// An empty clock falls back to platform::Now, so FZegar can always be called.
void TkvRaport::SetZegar(TZegar zegar) { FZegar = zegar ? std::move(zegar) : TZegar(platform::Now); }

std::string TkvRaport::Now() const {
    const auto t = platform::DecodeDateTime(FZegar());
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d %02d:%02d:%02d", t.day, t.month, t.year, t.hour, t.minute,
                  t.second);
    return text;
}

std::string TkvRaport::NowTime() const {
    const auto t = platform::DecodeDateTime(FZegar());
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return text;
}

// The table grows with zeros when needed, and the result is a reference, so callers can both read
// a section's start and move it.
int& TkvRaport::Begin(int section) {
    if (section >= static_cast<int>(FCurrentSectionBegin.size())) FCurrentSectionBegin.resize(section + 1, 0);
    return FCurrentSectionBegin[static_cast<std::size_t>(section)];
}

void TkvRaport::ClearRaport() {
    FLinie.Clear();
    FBuffInternal.Clear();
    FBuffHTML.Clear();
    FInsertEndTableOnNewSection = false;
    FError = false;
    FErrorCount = 0;
    // A value of -1 means no section has been started; the first EnsureSection then opens section
    // 0.
    FSectionCount = -1;
    FCurrentSection = 0;
    for (int& b : FCurrentSectionBegin) b = 0;
    ClearOpisPodgrupyBuf();
    FBuff.Clear();
}

void TkvRaport::EnsureSection() {
    if (FBuffHTML.Count() == 0) NextSection("", "Raport");
}

// The previous table is closed first. The start is recorded after the <table> row, so top
// insertions land inside the table, and AddCaption then moves the start past the caption.
void TkvRaport::NextSection(const std::string& aTitle, const std::string& aCaption) {
    ++FSectionCount;
    if (FInsertEndTableOnNewSection) FBuffHTML.Add("</table>");
    FCurrentSection = FSectionCount;
    FID = "t" + std::to_string(FSectionCount);
    FBuffHTML.Add("<table id=\"" + FID + "\" cellspacing=\"0\">");
    Begin(FSectionCount) = FBuffHTML.Count();
    FInsertEndTableOnNewSection = true;
    if (!aCaption.empty()) AddCaption(aCaption);
    if (!aTitle.empty()) AddTitle(aTitle, -1);
}

void TkvRaport::AddCaption(const std::string& aCaption) {
    EnsureSection();
    FBuffHTML.Add("<caption class=\"caption\">" + EscapeHtml(aCaption) + "</caption>");
    ++Begin(FCurrentSection);
}

// Before any section exists FSectionCount is -1, and section 0 is still accepted.
void TkvRaport::CheckSection(int aSection) const {
    // Section 0 is the one every first output starts.
    KV_ASSERT(aSection <= std::max(FSectionCount, 0),
              "Sekcja " + std::to_string(aSection) + " raportu nie została rozpoczęta");
}

// Rows are deleted from the end backwards but returned in their original order: with rows A B C
// and begin 1, B and C are taken, the caller appends after A, and PutBack re-adds B and C.
std::vector<std::string> TkvRaport::TakeRowsFrom(int begin) {
    std::vector<std::string> rows(FBuffHTML.Items().begin() + begin, FBuffHTML.Items().end());
    for (int i = FBuffHTML.Count() - 1; i >= begin; --i) FBuffHTML.Delete(i);
    return rows;
}

void TkvRaport::PutBack(const std::vector<std::string>& rows) {
    for (const std::string& row : rows) FBuffHTML.Add(row);
}

// With a section index, the title goes to that section's top and FID names that section's table
// for the click handlers; FID is then set back to the newest section. With -1 the title is
// appended at the end.
void TkvRaport::AddTitle(const std::string& aTitle, int aSection) {
    if (aSection >= 0) CheckSection(aSection);
    EnsureSection();
    std::vector<std::string> taken;
    if (aSection >= 0) {
        FID = "t" + std::to_string(aSection);
        taken = TakeRowsFrom(Begin(aSection));
    }
    FBuffHTML.Add("<tr class=\"title\">");
    FBuffHTML.Add("<th width=604 onclick=rozwin(\"" + FID + "\") onmouseover=podswietl(\"" + FID +
                  "\") onmouseout=odswietl(\"" + FID + "\") onmousedown=klick(this) onmouseup=unklick(this) colspan=2>");
    FBuffHTML.Add(std::string("&nbsp;<img name=\"open\" src=\"") + kIkonaOtwarta + "\">&nbsp;" + EscapeHtml(aTitle));
    FBuffHTML.Add("</th>");
    FBuffHTML.Add("</tr>");
    if (aSection >= 0) {
        PutBack(taken);
        FID = "t" + std::to_string(FSectionCount);
    }
}

// plainOnly keeps the line out of the HTML; a visible view is asked to reload.
void TkvRaport::PlainLine(const std::string& text, bool plainOnly) {
    const std::string clean = CleanText(text);
    if (FBufforEnabled)
        FBuff.Add(clean);
    else
        FLinie.Add(clean);
    FBuffInternal.Add(clean);
    if (!plainOnly) FBuffHTML.Add(clean);
    if (FWidok != nullptr && FWidok->Visible()) FWidok->ScheduleReload();
}

void TkvRaport::InsertPlainLine(int index, const std::string& text) {
    const std::string clean = CleanText(text);
    if (FBufforEnabled)
        FBuff.Insert(index, clean);
    else
        FLinie.Insert(index, clean);
    FBuffInternal.Insert(index, clean);
}

void TkvRaport::AddLine(const std::string& aText, const std::string& aTime) {
    EnsureSection();
    const std::string cell = CellText(aText);
    // An error row that opens its section gets error1, and later error rows get error2; other rows
    // alternate through FParity, which error rows also flip.
    if (FError)
        FBuffHTML.Add(FBuffHTML.Count() == Begin(FCurrentSection) ? "<tr class=\"error1\">" : "<tr class=\"error2\">");
    else
        FBuffHTML.Add(FParity ? "<tr class=\"line\">" : "<tr >");
    FParity = !FParity;
    // A separate time cell is written only when both the time and the text are present; otherwise
    // a single cell spans both columns.
    if (!aTime.empty() && !aText.empty()) {
        FBuffHTML.Add("<td width=\"125px\">");
        FBuffHTML.Add(EscapeHtml(aTime));
        FBuffHTML.Add("</td>");
        FBuffHTML.Add("<td>");
    } else {
        FBuffHTML.Add("<td colspan=2>");
    }
    PlainLine(aText, true);
    if (aText != kDashes5 && aText != kDashes53) FBuffHTML.Add(cell);
    FBuffHTML.Add("</td>");
    FBuffHTML.Add("</tr>");
}

void TkvRaport::AddTopLine(const std::string& aText, const std::string& aTime, int aSection) {
    CheckSection(aSection);
    const auto taken = TakeRowsFrom(Begin(aSection));
    AddLine(aText, aTime);
    PutBack(taken);
}

// All rows share one timestamp. In single-row mode each line is followed by a space, so "a", "b"
// give "a b ".
void TkvRaport::AddLines(const platform::TStringList& aTextList, bool aSingleRow) {
    EnsureSection();
    const std::string time = NowTime();
    if (aSingleRow) {
        std::string joined;
        for (const std::string& line : aTextList) joined += line + " ";
        AddLine(joined, time);
        return;
    }
    for (const std::string& line : aTextList) {
        AddLine(line, time);
        FBuffHTML.Add("<br>");
    }
}

void TkvRaport::AutoSepLine(int index) {
    if (DisableAutoSepLine) return;
    if (index < 0)
        PlainLine(kDashes53, true);
    else
        InsertPlainLine(index, kDashes53);
    // An insertion at the top of a non-empty page adds no HTML separator; every other call adds
    // one.
    if (!(index == 0 && FBuffHTML.Count() > 0)) AddSeparator();
}

// Pending subgroup text is flushed before the entry: OpisPodgrupyBuf opens a new titled section
// and OpisPodgrupyBufList becomes rows. Both are cleared, so they appear only once.
void TkvRaport::AddPoz(const std::string& aPoz, bool aWithSepLine, bool aError) {
    if (aPoz.empty()) return;
    if (!OpisPodgrupyBuf.empty()) {
        PlainLine("", true);
        PlainLine(OpisPodgrupyBuf, true);
        EnsureSection();
        NextSection(OpisPodgrupyBuf, "");
        AutoSepLine(-1);
        OpisPodgrupyBuf.clear();
    }
    if (OpisPodgrupyBufList && OpisPodgrupyBufList->Count() > 0) {
        PlainLine("", true);
        for (const std::string& line : *OpisPodgrupyBufList) AddLine(line, "");
        AutoSepLine(-1);
        OpisPodgrupyBufList->Clear();
    }
    if (FWlaczSeparracjeSekcji) AutoSepLine(-1);
    if (aWithSepLine) AutoSepLine(-1);
    FError = aError;
    AddLine(aPoz, Now());
    // Only the first error puts kPierwszyBlad at the top of the current section and of the plain
    // lines.
    if (aError) {
        ++FErrorCount;
        if (FErrorCount == 1) AddTopPoz(kPierwszyBlad, true);
    }
    FError = false;
}

void TkvRaport::AddTopPoz(const std::string& aPoz, bool aWithSepLine) {
    EnsureSection();
    const auto taken = TakeRowsFrom(Begin(FCurrentSection));
    AddLine(aPoz, "");
    // Moving the section start past the new row keeps later top insertions below it.
    Begin(FCurrentSection) = FBuffHTML.Count();
    PutBack(taken);
    // AddLine appended the plain line: it belongs at the top.
    if (FBufforEnabled)
        FBuff.Delete(FBuff.Count() - 1);
    else
        FLinie.Delete(FLinie.Count() - 1);
    FBuffInternal.Delete(FBuffInternal.Count() - 1);
    // The dashes go in at index 0 first and the entry after them, so the plain text reads entry,
    // dashes, then the earlier lines.
    if (aWithSepLine) AutoSepLine(0);
    InsertPlainLine(0, aPoz);
}

void TkvRaport::AddSimplePoz(const std::string& aPoz) { PlainLine(aPoz, false); }

// On an empty page this only opens the first section, so a page never begins with a blank row.
void TkvRaport::AddSeparator() {
    if (FBuffHTML.Count() == 0) {
        EnsureSection();
        return;
    }
    for (const char* line : {"<tr class=\"emptyrow\">", "<td colspan=2>", "", "</td>", "</tr>"}) FBuffHTML.Add(line);
}

void TkvRaport::AddSeparatorLine() {
    AddSeparator();
    PlainLine(kDashes53, true);
}

void TkvRaport::AddShortSeparatorLine() {
    AddSeparator();
    PlainLine(kDashes5, true);
}

void TkvRaport::StoreBuf() {
    if (!FBufforEnabled) return;
    for (const std::string& line : FBuff) FLinie.Add(line);
    FBuff.Clear();
}

void TkvRaport::ClearBuf() {
    if (FBufforEnabled) FBuff.Clear();
}

void TkvRaport::ClearOpisPodgrupyBuf() {
    OpisPodgrupyBuf.clear();
    if (OpisPodgrupyBufList) OpisPodgrupyBufList->Clear();
}

bool TkvRaport::ContainsPoz(const std::string& aPoz) const {
    for (const std::string& line : FLinie)
        if (platform::AnsiSameText(line, aPoz)) return true;
    return false;
}

// While buffering, the lines not yet stored are counted too.
int TkvRaport::LinesCount() const { return FLinie.Count() + (FBufforEnabled ? FBuff.Count() : 0); }

std::unique_ptr<platform::TStringList> TkvRaport::poz() const {
    auto copy = std::make_unique<platform::TStringList>();
    for (const std::string& line : FBufforEnabled ? FBuff : FLinie) copy->Add(line);
    return copy;
}

// With headers the rows are wrapped into a full page, and the last table is closed if one is open.
// A path outside the report folder or a failed write shows kBladZapisu, but the page is still
// returned.
std::string TkvRaport::GetAsHtml(bool aWithHeaders, const std::string& aToFileName) {
    std::string page;
    if (aWithHeaders)
        for (const std::string& line : RaportHead()) page += line + "\r\n";
    for (const std::string& line : FBuffHTML) page += line + "\r\n";
    if (aWithHeaders) {
        if (FInsertEndTableOnNewSection) page += "</table>\r\n";
        page += "</body>\r\n</html>\r\n";
    }
    if (!aToFileName.empty()) {
        const auto path = ResolveInFolder(FFolder, aToFileName);
        if (!path || !platform::ReplaceFileContents(*path, page)) ShowErrorMsg(kBladZapisu);
    }
    return page;
}

// An explicit HTML string takes precedence over the file. The content, cleaned, is added as one
// entry of FBuffHTML.
void TkvRaport::SetForceHtml(const std::string& aForceHTML, const std::string& aFromFileName) {
    std::string html = aForceHTML;
    if (html.empty() && !aFromFileName.empty()) {
        const auto path = ResolveInFolder(FFolder, aFromFileName);
        if (!path) {
            ShowErrorMsg("Plik \"" + CleanText(aFromFileName) + "\" leży poza folderem raportów; nie został wczytany.");
            return;
        }
        std::ifstream in(*path, std::ios::binary);
        std::ostringstream text;
        if (!in || !(text << in.rdbuf())) {
            ShowErrorMsg("Nie można odczytać pliku \"" + CleanText(aFromFileName) + "\".");
            return;
        }
        html = text.str();
    }
    if (html.empty()) return;
    FBuffHTML.Add(CleanText(html));
}

void TkvRaport::CopyToExternalReport(TkvRaport& aReport) const {
    for (const std::string& line : FBuffInternal) aReport.AddPoz(line, true, false);
}

std::shared_ptr<TKomPrzekierowanie> TkvRaport::Przekierowanie() {
    // The redirection calls AddPoz through a captured this, so it must not be used once the report
    // is destroyed.
    return std::make_shared<TKomPrzekierowanie>([this](const std::string& text) { AddPoz(text, false, false); });
}

void TkvRaport::SetNoHTML(bool value) {
    FNoHTML = value;
    if (FWidok != nullptr) FWidok->NoHtmlChanged(value);
}

// Lines in FLinie that the report did not write become HTML rows: all of them when nothing was
// written internally, otherwise those past FBuffInternal's count when the texts differ. Because
// AddLine appends them as plain lines again, the final loop trims FLinie back to its earlier
// count.
void TkvRaport::DoFixBuffsNow() {
    const int before = FLinie.Count();
    if (before > 0 && FBuffInternal.Count() == 0) {
        const std::vector<std::string> lines = FLinie.Items();
        FLinie.Clear();
        for (const std::string& line : lines) AddLine(line, "");
    } else if (before > FBuffInternal.Count() && FLinie.Text() != FBuffInternal.Text()) {
        // The lines added straight to the edit are those past the ones the report wrote.
        const std::vector<std::string> extra(FLinie.Items().begin() + FBuffInternal.Count(), FLinie.Items().end());
        for (const std::string& line : extra) AddLine(line, "");
    } else {
        return;
    }
    while (FLinie.Count() > before) FLinie.Delete(FLinie.Count() - 1);
}

void TkvRaport::ShowRaport(const std::string& aTitle) {
    if (Verbose()) return;
    // Under the benchmarker the plain text goes to the log and no window is opened.
    if (TBenchmarker::Instance().Running()) {
        LogMsg("[Benchmarker - Raport RTF]\r\n\r\n" + GetAllLinesAsString(), 50);
        return;
    }
    if (DoFixBuffs) DoFixBuffsNow();
    if (FLinie.Count() == 0 && FBuffHTML.Count() == 0) return;
    if (!aTitle.empty()) {
        FCaption = CleanText(aTitle);
        if (FWidok != nullptr) FWidok->SetCaption(FCaption);
    }
    // The title row goes in before the viewer loads, so that the page is loaded once.
    if (FSectionCount < 0 || !aTitle.empty()) AddTitle(aTitle, 0);
    // Falls back to plain text when there is no view or its HTML viewer fails to load.
    if (!FNoHTML && (FWidok == nullptr || !FWidok->LoadViewer())) SetNoHTML(true);
    if (FLinie.Count() == 0 && FBuffHTML.Count() > 0 && FNoHTML) return;
    if (FWidok != nullptr) FWidok->BeforeShow();
    // An active redirection receives one text instead of the dialog: title "X" with lines a and b
    // sends "X: , a, b".
    if (KomPrzekierowanieAktywne()) {
        std::string text = aTitle + ": ";
        for (const std::string& line : FLinie) text += ", " + line;
        KomPrzekierowanie->Send(text);
        return;
    }
    if (FWidok != nullptr) FWidok->PokazModalnie();
}

}  // namespace kv
