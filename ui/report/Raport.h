#pragma once
// TkvRaport: the report a long operation collects and shows at its end, without any window.
// Every entry is kept twice: as plain lines (the report's text edit) and as rows of an HTML
// table page with one table per section, a title row that folds its section, shaded rows,
// red error rows and a time column. The window (TfShowRaportRtf) is the view installed
// through IRaportWidok; without a view the report shows nothing.
//
// Every text the operations take is outside text: it is cleaned and escaped before it enters
// the page (RaportHtml.h). Only AddSimplePoz and SetForceHtml put the program's own mark-up
// into the page as it stands; they must never be given outside text.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/GlobalInterface.h"
#include "db/RaportTarget.h"
#include "platform/core/DateTime.h"
#include "platform/core/StringList.h"

namespace kv {

class TkvRaport;

// What the report needs of the window that shows it.
class IRaportWidok {
public:
    virtual ~IRaportWidok() = default;
    virtual bool Visible() const = 0;
    // A plain line was added while visible: reload the viewer once control returns to the loop.
    virtual void ScheduleReload() = 0;
    // Creates the viewer when missing and loads the page; false when it cannot (plain mode then).
    virtual bool LoadViewer() = 0;
    // Plain mode switched on or off.
    virtual void NoHtmlChanged(bool noHtml) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // The host's before-show hook; the modal loop.
    virtual void BeforeShow() = 0;
    virtual void PokazModalnie() = 0;
};

inline constexpr const char* kPierwszyBlad = "Wystąpiły problemy. Zapoznaj się z raportem!";
inline constexpr const char* kBladZapisu = "Błąd zapisu!";

class TkvRaport : public IRaportTarget {
public:
    using TZegar = std::function<platform::TDateTime()>;

    explicit TkvRaport(const std::string& aTitle = {});
    virtual ~TkvRaport() = default;
    TkvRaport(const TkvRaport&) = delete;
    TkvRaport& operator=(const TkvRaport&) = delete;

    void SetWidok(IRaportWidok* widok) { FWidok = widok; }
    void SetZegar(TZegar zegar);
    const std::string& Caption() const { return FCaption; }

    // Where GetAsHtml and SetForceHtml resolve their file names (default DefaultRaportFolder()).
    void SetRaportFolder(const std::string& folder) { FFolder = folder; }
    const std::string& RaportFolder() const { return FFolder; }

    void ClearRaport();
    void NextSection(const std::string& aTitle, const std::string& aCaption);
    void AddCaption(const std::string& aCaption);
    // aSection -1: here; a section number: at the top of that section.
    void AddTitle(const std::string& aTitle, int aSection = -1);
    void AddLine(const std::string& aText, const std::string& aTime);
    void AddTopLine(const std::string& aText, const std::string& aTime, int aSection);
    void AddLines(const platform::TStringList& aTextList, bool aSingleRow);
    void AddListPoz(const platform::TStringList& aList) { AddLines(aList, false); }
    void AddPoz(const std::string& aPoz, bool aWithSepLine = false, bool aError = false);
    void AddTopPoz(const std::string& aPoz, bool aWithSepLine);
    // The program's own mark-up, written into the page unchanged: never outside text.
    void AddSimplePoz(const std::string& aPoz);
    void AddSeparator();
    void AddSeparatorLine();
    void AddShortSeparatorLine();
    void WlaczSeparracjeSekcji() { FWlaczSeparracjeSekcji = true; }
    void WylaczSeparracjeSekcji() { FWlaczSeparracjeSekcji = false; }
    void EnableWriteToBuf() { FBufforEnabled = true; }
    void DisableWriteToBuf() { FBufforEnabled = false; }
    void StoreBuf();
    void ClearBuf();
    void ClearOpisPodgrupyBuf();
    [[nodiscard]] bool ContainsPoz(const std::string& aPoz) const;
    std::string GetAllLinesAsString() const { return FLinie.Text(); }
    // With a file name the page is also written there (inside the report folder, atomically);
    // "Błąd zapisu!" when it cannot be.
    std::string GetAsHtml(bool aWithHeaders, const std::string& aToFileName = {});
    // The program's own mark-up appended to the page: aForceHTML, or the file's text when it is
    // empty and a file name is given. Never outside text.
    void SetForceHtml(const std::string& aForceHTML, const std::string& aFromFileName = {});
    void CopyToExternalReport(TkvRaport& aReport) const;
    void ShowRaport(const std::string& aTitle = {});

    // A message redirect that fills this report: every text becomes an entry. The report must
    // outlive the redirect's installation.
    [[nodiscard]] std::shared_ptr<TKomPrzekierowanie> Przekierowanie();

    // IRaportTarget: the schema maintenance reports through these.
    void Clear() override { ClearRaport(); }
    void AddPozycja(const std::string& text, bool withSeparator) override { AddPoz(text, withSeparator, false); }

    // --- properties
    int LinesCount() const;
    std::unique_ptr<platform::TStringList> poz() const;  // a copy, owned by the caller
    platform::TStringList& Raport() { return FBuff; }
    // The report's text edit: programs may add lines straight to it (DoFixBuffs picks them up).
    platform::TStringList& Linie() { return FLinie; }
    const platform::TStringList& Linie() const { return FLinie; }
    const platform::TStringList& Internal() const { return FBuffInternal; }
    const platform::TStringList& BuffHtml() const { return FBuffHTML; }
    bool TableOpen() const { return FInsertEndTableOnNewSection; }
    int ErrorCount() const { return FErrorCount; }
    int SectionCount() const { return FSectionCount; }
    std::string OpisPodgrupyBuf;
    std::optional<platform::TStringList> OpisPodgrupyBufList;
    bool DisableAutoSepLine = false;
    bool DoFixBuffs = true;
    bool NoHTML() const { return FNoHTML; }
    void SetNoHTML(bool value);

protected:
    std::string Now() const;  // DD-MM-YYYY HH:MM:SS
    std::string NowTime() const;  // HH:MM:SS

private:
    void EnsureSection();
    void PlainLine(const std::string& text, bool plainOnly);
    void InsertPlainLine(int index, const std::string& text);
    void AutoSepLine(int index);
    std::vector<std::string> TakeRowsFrom(int begin);
    void PutBack(const std::vector<std::string>& rows);
    void CheckSection(int aSection) const;
    int& Begin(int section);
    void DoFixBuffsNow();

    IRaportWidok* FWidok = nullptr;
    TZegar FZegar;
    std::string FCaption;
    std::string FFolder;
    bool FWlaczSeparracjeSekcji = false;
    platform::TStringList FBuff;
    bool FBufforEnabled = false;
    bool FInsertEndTableOnNewSection = false;
    std::string FID;
    int FSectionCount = -1;
    bool FParity = true;
    int FCurrentSection = 0;
    std::vector<int> FCurrentSectionBegin = std::vector<int>(10, 0);
    bool FError = false;
    int FErrorCount = 0;
    bool FNoHTML = false;
    platform::TStringList FLinie;
    platform::TStringList FBuffHTML;
    platform::TStringList FBuffInternal;
};

}  // namespace kv
