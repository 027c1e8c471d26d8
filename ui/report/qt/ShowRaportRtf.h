#pragma once
// TfShowRaportRtf: the report window. The report itself (TkvRaport) collects the entries; the
// window shows its page in a QTextBrowser (no script runs there, so the viewer folds a section
// itself when its title row is clicked), or the plain lines in plain mode, and saves and prints
// them. Panel mode is the borderless form with four big buttons at the bottom.

#include <functional>
#include <memory>
#include <set>
#include <string>

#include <QPointer>
#include <QTimer>

#include "ui/forms/qt/XPForm.h"
#include "ui/report/Raport.h"

class QAction;
class QLabel;
class QMenuBar;
class QPrinter;
class QPushButton;
class QStatusBar;
class QTextBrowser;
class QTextDocument;
class QTextEdit;
class QToolBar;
class QUrl;

namespace kv {

class TRaportViewer;

// Hooks a host program may install; each gets the window.
struct TRaportHooks {
    std::function<void(QWidget&)> OnCreate;
    std::function<void(QWidget&)> OnClose;
    std::function<void(QWidget&)> BeforeShow;
};

class TfShowRaportRtf : public TXPForm, public TkvRaport, private IRaportWidok {
    Q_OBJECT
public:
    explicit TfShowRaportRtf(QWidget* owner = nullptr, const std::string& aTitle = {});
    ~TfShowRaportRtf() override;

    static void SetHooks(TRaportHooks hooks);

    bool ForPanel() const { return FForPanel; }
    void SetForPanel(bool value) { FForPanel = value; }
    // Puts the caret of the plain lines at the start of line aLine (the last one beyond the end).
    void GotoLine(int aLine);
    // (Re)loads the page into the viewer.
    void WBLoadHTML();

    // --- commands
    void ZapiszJako();
    void Drukuj();
    void WyslijMailem() {}
    // The document (or the plain lines) to a PDF file, written atomically; false on failure
    // ("Błąd zapisu!" shown).
    bool DrukujDoPdf(const QString& fileName);
    // The save dialog: the chosen file name, empty when cancelled. Replaceable (tests, hosts).
    std::function<QString(QWidget&)> SaveDialog;

    // --- parts, for hosts and tests
    QTextBrowser* Viewer() const;
    QTextEdit* RichEdit() const { return RichEdit1; }
    QWidget* BottomBand() const { return P_BtnsForPanel; }
    QToolBar* ToolBar() const { return P_przyciski; }
    QStatusBar* StatusBar() const { return StatusBar1; }
    QMenuBar* MainMenu() const { return MainMenu1; }
    QAction* ActionZapisz() const { return AP_ZapiszJako; }
    QAction* ActionDrukuj() const { return AP_Drukuj; }
    QAction* ActionWyslij() const { return AP_WyslijMailem; }
    QAction* ActionZamknij() const { return AO_Zamknij; }
    // Folds or unfolds a section of the viewer, as a click on its title row does.
    void Rozwin(const std::string& sectionId);
    bool Folded(const std::string& sectionId) const { return folded_.count(sectionId) > 0; }
    // Creates the viewer when missing and loads the page; false in plain mode or when it cannot.
    bool PrepareViewer() { return LoadViewer(); }

protected:
    void BeforePlatformShow() override { ApplyPanelMode(); }
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // IRaportWidok
    bool Visible() const override { return isVisible(); }
    void ScheduleReload() override;
    bool LoadViewer() override;
    void NoHtmlChanged(bool noHtml) override;
    void SetCaption(const std::string& caption) override;
    void BeforeShow() override;
    void PokazModalnie() override;

    void BuildActions();
    void BuildMenus();
    void BuildBottomBand();
    void ApplyPanelMode();
    void Reload();
    void FillPlainLines();
    void PrintTo(QPrinter& printer);
    std::unique_ptr<QTextDocument> PlainDocument() const;

    bool FForPanel = false;
    bool panelApplied_ = false;
    std::set<std::string> folded_;
    std::string loadedPage_;  // the page the viewer holds
    QTimer reloadTimer_;
    QMenuBar* MainMenu1 = nullptr;
    QToolBar* P_przyciski = nullptr;
    QWidget* P_RT = nullptr;
    QTextEdit* RichEdit1 = nullptr;
    QPointer<TRaportViewer> WB_Raport;
    QWidget* P_BtnsForPanel = nullptr;
    QLabel* bandPicture_ = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QAction* AP_ZapiszJako = nullptr;
    QAction* AP_Drukuj = nullptr;
    QAction* AP_WyslijMailem = nullptr;
    QAction* AO_Zamknij = nullptr;
};

}  // namespace kv
