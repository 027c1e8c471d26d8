/*
 * Implements the report window. On show, or on a scheduled reload, it either fills a read-only
 * QTextEdit with the report's plain lines or, in HTML mode, renders the report's page into a
 * TRaportViewer created on first demand. A click on a folding link toggles an id in folded_, and
 * the page is rebuilt from the buffered items. loadedPage_ skips setting an unchanged page, and
 * the scroll position is kept across reloads. Save, print, mail and close are actions shared by
 * the menu, toolbar, context menu and panel-mode buttons, and process-wide hooks run on creation,
 * close and before showing.
 */
#include "ui/report/qt/ShowRaportRtf.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include <QAction>
#include <QByteArray>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/GlobalInterface.h"
#include "platform/core/AtomicFile.h"
#include "ui/images/qt/MasterRepos.h"
#include "ui/report/RaportHtml.h"

namespace kv {
namespace {

// One hooks object serves every window and is created on first use; SetHooks replaces it for
// windows created afterwards.
TRaportHooks& Hooks() {
    static TRaportHooks hooks;
    return hooks;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A missing repository image gives an empty icon rather than failing.
QIcon RepoIcon(const char* name) {
    const QImage png = TMasterRepos::GetMasterRepos().GetPngImage(name, TRepoImageSize::is24pix);
    return png.isNull() ? QIcon() : QIcon(QPixmap::fromImage(png));
}

// The page's plain text: the plain lines joined as the edit shows them.
QString PlainText(const platform::TStringList& lines) {
    QStringList out;
    for (const std::string& line : lines) out << Q(line);
    return out.join('\n');
}

}  // namespace

// The viewer: a QTextBrowser that knows the page's own icons (data addresses) and leaves the
// folding links to the window.
class TRaportViewer : public QTextBrowser {
public:
    explicit TRaportViewer(QWidget* parent) : QTextBrowser(parent) {
        setObjectName("WB_Raport");
        setOpenLinks(false);
        setOpenExternalLinks(false);
    }
    // Only images in data: URLs load; the part after the first comma is decoded from base64 and
    // must be PNG. Any other resource, from files or the network, gives an empty QVariant, so the
    // page shows nothing for it.
    QVariant loadResource(int type, const QUrl& name) override {
        if (type == QTextDocument::ImageResource && name.scheme() == "data") {
            const QString text = name.toString();
            const int comma = text.indexOf(',');
            QImage image;
            // comma > 0 requires a header before the comma; a failed decode or a non-PNG payload
            // also returns empty.
            if (comma > 0 && image.loadFromData(QByteArray::fromBase64(text.mid(comma + 1).toLatin1()), "PNG"))
                return image;
            return {};
        }
        return {};  // nothing from files or the network
    }
};

TfShowRaportRtf::TfShowRaportRtf(QWidget* owner, const std::string& aTitle) : TXPForm(owner), TkvRaport(aTitle) {
    SetWidok(this);
    if (NoHTML()) {  // a verbose logger: nobody watches the screen
        SetIgnoreShow(true);
        SetIgnoreShowModalResult(mrOk);
    }
    // An empty caption gives the title "Raport".
    setWindowTitle(Caption().empty() ? QStringLiteral("Raport") : Q(Caption()));
    resize(777, 608);
    setMinimumSize(650, 500);
    setMaximumSize(1366, 768);
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    BuildActions();
    BuildMenus();
    // setMenuBar keeps the menu above every row; ApplyPanelMode deletes it later in panel mode.
    layout->setMenuBar(MainMenu1);

    P_przyciski = new QToolBar(this);
    P_przyciski->setObjectName("P_przyciski");
    P_przyciski->setFixedHeight(36);
    P_przyciski->setContentsMargins(3, 3, 3, 3);
    P_przyciski->setStyleSheet("QToolBar{background:#F0F0F0;border:0px}");
    P_przyciski->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    P_przyciski->setIconSize(QSize(24, 24));
    P_przyciski->addAction(AP_ZapiszJako);
    P_przyciski->addSeparator();
    P_przyciski->addAction(AP_Drukuj);
    P_przyciski->addSeparator();
    P_przyciski->addAction(AP_WyslijMailem);
    layout->addWidget(P_przyciski);

    P_RT = new QWidget(this);
    P_RT->setObjectName("P_RT");
    P_RT->setAutoFillBackground(true);
    P_RT->setStyleSheet("#P_RT{background:#A0A0A0}");
    auto* area = new QVBoxLayout(P_RT);
    area->setContentsMargins(0, 0, 0, 0);
    RichEdit1 = new QTextEdit(P_RT);
    RichEdit1->setObjectName("RichEdit1");
    RichEdit1->setReadOnly(true);
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    // The plain edit is visible only in plain mode; in HTML mode the viewer that LoadViewer adds
    // to the same layout fills the area.
    RichEdit1->setVisible(NoHTML());
    area->addWidget(RichEdit1);
    layout->addWidget(P_RT, 1);

    BuildBottomBand();
    layout->addWidget(P_BtnsForPanel);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    layout->addWidget(StatusBar1);

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(AP_ZapiszJako);
        menu.addAction(AP_WyslijMailem);
        menu.addSeparator();
        menu.addAction(AP_Drukuj);
        menu.addAction(AO_Zamknij);
        menu.exec(mapToGlobal(at));
    });

    // A zero-interval single-shot timer merges any number of reload requests into one Reload once
    // control returns to the event loop.
    reloadTimer_.setSingleShot(true);
    reloadTimer_.setInterval(0);
    connect(&reloadTimer_, &QTimer::timeout, this, [this] { Reload(); });

    // The default dialog appends .HTML when no suffix is typed; a cancel or an empty selection
    // gives an empty string, which ZapiszJako treats as a cancel.
    SaveDialog = [](QWidget& parent) {
        QFileDialog dialog(&parent, QString(), QString(), QStringLiteral("HTML (*.HTML *.html)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("HTML"));
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                       : QString();
    };
    // OnCreate runs last, when every part of the window exists.
    if (Hooks().OnCreate) Hooks().OnCreate(*this);
}

// The window is detached from the report before its widgets are destroyed.
TfShowRaportRtf::~TfShowRaportRtf() { SetWidok(nullptr); }

void TfShowRaportRtf::SetHooks(TRaportHooks hooks) { Hooks() = std::move(hooks); }

void TfShowRaportRtf::BuildActions() {
    // Each action is added to the window itself, so its WindowShortcut works even when no menu or
    // toolbar holding it is shown, as in panel mode.
    auto make = [this](const char* name, const QString& text, const char* picture, const QKeySequence& key) {
        auto* action = new QAction(RepoIcon(picture), text, this);
        action->setObjectName(name);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        return action;
    };
    AP_ZapiszJako = make("AP_ZapiszJako", QStringLiteral("Zapisz jako"), "diskette_24", QKeySequence("Ctrl+Z"));
    AP_Drukuj = make("AP_Drukuj", QStringLiteral("Drukuj"), "printer_24", QKeySequence(Qt::Key_F9));
    AP_WyslijMailem = make("AP_WyslijMailem", QStringLiteral("Wyślij mailem"), "mail_out_24", QKeySequence("Ctrl+E"));
    AO_Zamknij = make("AO_Zamknij", QStringLiteral("Zamknij"), "door3_24", QKeySequence(Qt::Key_Escape));
    connect(AP_ZapiszJako, &QAction::triggered, this, [this] { ZapiszJako(); });
    connect(AP_Drukuj, &QAction::triggered, this, [this] { Drukuj(); });
    connect(AP_WyslijMailem, &QAction::triggered, this, [this] { WyslijMailem(); });
    connect(AO_Zamknij, &QAction::triggered, this, [this] { close(); });
}

void TfShowRaportRtf::BuildMenus() {
    MainMenu1 = new QMenuBar(this);
    QMenu* plik = MainMenu1->addMenu(QStringLiteral("Plik"));
    plik->addAction(AP_ZapiszJako);
    plik->addAction(AP_WyslijMailem);
    plik->addSeparator();
    plik->addAction(AP_Drukuj);
    QMenu* okno = MainMenu1->addMenu(QStringLiteral("Okno"));
    okno->addAction(AO_Zamknij);
}

void TfShowRaportRtf::BuildBottomBand() {
    P_BtnsForPanel = new QWidget(this);
    P_BtnsForPanel->setObjectName("P_BtnsForPanel");
    P_BtnsForPanel->setFixedHeight(102);
    bandPicture_ = new QLabel(P_BtnsForPanel);
    bandPicture_->setScaledContents(true);
    auto* row = new QHBoxLayout(P_BtnsForPanel);
    row->setContentsMargins(8, 7, 8, 8);
    row->setSpacing(8);
    QFont font("Tahoma");
    font.setPixelSize(16);
    font.setBold(true);
    const QAction* actions[] = {AP_ZapiszJako, AP_Drukuj, AP_WyslijMailem, AO_Zamknij};
    for (const QAction* action : actions) {
        auto* button = new QPushButton(action->icon(), action->text(), P_BtnsForPanel);
        button->setObjectName(QStringLiteral("BB") + action->objectName());
        button->setFixedSize(165, 87);
        button->setIconSize(QSize(24, 24));
        button->setFont(font);
        button->setStyleSheet("color:#333333");
        button->setFocusPolicy(Qt::NoFocus);
        // Buttons trigger the shared actions, so they run the same commands; the stretch before
        // the close button pushes it to the right edge.
        connect(button, &QPushButton::clicked, const_cast<QAction*>(action), &QAction::trigger);
        if (action == AO_Zamknij) row->addStretch(1);
        row->addWidget(button);
    }
    // Stays hidden until ApplyPanelMode shows it.
    P_BtnsForPanel->setVisible(false);
}

void TfShowRaportRtf::ApplyPanelMode() {
    // The panel setup runs at most once per window; outside panel mode this only keeps the band
    // hidden.
    if (!FForPanel || panelApplied_) {
        if (!FForPanel) P_BtnsForPanel->setVisible(false);
        return;
    }
    panelApplied_ = true;
    P_RT->setStyleSheet("#P_RT{background:#A0A0A0;border:3px solid #050505}");
    P_RT->layout()->setContentsMargins(3, 3, 3, 3);
    SetBorderIcons(TBorderIcons::None);
    // Changing window flags hides a widget, so this belongs before the window is shown, as
    // BeforePlatformShow calls it.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setMinimumSize(0, 0);
    resize(760, 560);
    delete MainMenu1;
    MainMenu1 = nullptr;
    P_przyciski->setVisible(false);
    StatusBar1->setVisible(false);
    // A one-pixel-wide grey ramp that the scaled label stretches. With the fixed height 102, row 0
    // is grey 102 and row 101 is grey 1, so the band darkens downwards. The modulo keeps each
    // value within 0–255.
    const int h = P_BtnsForPanel->height();
    QImage gradient(1, h, QImage::Format_RGB32);
    for (int r = 0; r < h; ++r) {
        const int grey = (h - r) % 256;
        gradient.setPixel(0, r, qRgb(grey, grey, grey));
    }
    bandPicture_->setPixmap(QPixmap::fromImage(gradient));
    bandPicture_->setGeometry(0, 0, 760, h);
    // lower() keeps the picture behind the buttons.
    bandPicture_->lower();
    P_BtnsForPanel->setVisible(true);
}

void TfShowRaportRtf::showEvent(QShowEvent* event) {
    // The picture is resized to the band on each show, so it covers the band's current size.
    if (bandPicture_ != nullptr) bandPicture_->resize(P_BtnsForPanel->size());
    Reload();
    TXPForm::showEvent(event);
}

void TfShowRaportRtf::closeEvent(QCloseEvent* event) {
    TXPForm::closeEvent(event);
    // OnClose runs only when the base form accepted the close.
    if (event->isAccepted() && Hooks().OnClose) Hooks().OnClose(*this);
}

QTextBrowser* TfShowRaportRtf::Viewer() const { return WB_Raport.data(); }

void TfShowRaportRtf::ScheduleReload() {
    // Requests made while one is pending start nothing new.
    if (!reloadTimer_.isActive()) reloadTimer_.start();
}

void TfShowRaportRtf::Reload() {
    // Stopping the timer drops a pending reload, since this call already does its work.
    reloadTimer_.stop();
    if (NoHTML())
        FillPlainLines();
    else
        WBLoadHTML();
}

void TfShowRaportRtf::FillPlainLines() { RichEdit1->setPlainText(PlainText(Linie())); }

void TfShowRaportRtf::WBLoadHTML() {
    if (NoHTML() || !WB_Raport) return;
    // The scroll position is read before setHtml resets it and restored afterwards, so a fold or a
    // refresh keeps the reader's place.
    const int scroll = WB_Raport->verticalScrollBar() ? WB_Raport->verticalScrollBar()->value() : 0;
    // The page depends on the buffered items, whether a table is open, and the folded sections;
    // equal inputs yield the same string, so setHtml is skipped.
    std::string page = ViewerHtml(BuffHtml().Items(), TableOpen(), folded_);
    if (page == loadedPage_) return;  // the viewer holds it already
    WB_Raport->setHtml(Q(page));
    loadedPage_ = std::move(page);
    if (WB_Raport->verticalScrollBar()) WB_Raport->verticalScrollBar()->setValue(scroll);
}

bool TfShowRaportRtf::LoadViewer() {
    if (NoHTML()) return false;
    try {
        if (!WB_Raport) {
            // The QPointer turns null when NoHtmlChanged deletes the viewer, so a later call
            // creates and connects a fresh one.
            WB_Raport = new TRaportViewer(P_RT);
            P_RT->layout()->addWidget(WB_Raport);
            connect(WB_Raport.data(), &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
                // Links that name no section give an empty id and are ignored.
                const std::string section = SectionOfLink(url.toString().toStdString());
                if (!section.empty()) Rozwin(section);
            });
        }
        WBLoadHTML();
        // Success means a non-empty document after loading; an exception while building the page
        // counts as failure.
        return !WB_Raport->document()->isEmpty();
    } catch (const std::exception&) {
        return false;
    }
}

void TfShowRaportRtf::Rozwin(const std::string& sectionId) {
    // erase returns 0 when the id was not folded, so one call folds an open section and unfolds a
    // folded one.
    if (!folded_.erase(sectionId)) folded_.insert(sectionId);
    WBLoadHTML();
}

void TfShowRaportRtf::NoHtmlChanged(bool noHtml) {
    if (noHtml) {
        // Deleting the viewer nulls the QPointer. Clearing loadedPage_ makes a later load set the
        // page even when it is unchanged.
        delete WB_Raport.data();
        loadedPage_.clear();
        FillPlainLines();
    }
    RichEdit1->setVisible(noHtml);
}

void TfShowRaportRtf::SetCaption(const std::string& caption) { setWindowTitle(Q(caption)); }

void TfShowRaportRtf::BeforeShow() {
    if (NoHTML()) FillPlainLines();
    if (Hooks().BeforeShow) Hooks().BeforeShow(*this);
}

void TfShowRaportRtf::PokazModalnie() { TXPForm::ShowModal(); }

void TfShowRaportRtf::GotoLine(int aLine) {
    QTextDocument* doc = RichEdit1->document();
    if (doc->blockCount() == 0) return;
    const int line = std::clamp(aLine, 0, doc->blockCount() - 1);
    QTextCursor cursor(doc->findBlockByNumber(line));
    cursor.movePosition(QTextCursor::StartOfBlock);
    RichEdit1->setTextCursor(cursor);
    RichEdit1->ensureCursorVisible();
}

void TfShowRaportRtf::ZapiszJako() {
    // An empty report stops before any dialog opens.
    if (LinesCount() == 0) {
        PlainMessageBox("Pusty dokument!");
        return;
    }
    const QString name = SaveDialog ? SaveDialog(*this) : QString();
    if (name.isEmpty()) return;
    std::string contents;
    if (NoHTML()) {
        contents = GetAllLinesAsString();
    } else {
        // In HTML mode, a missing or empty viewer stops the save before anything is written.
        if (!WB_Raport || WB_Raport->document()->isEmpty()) {
            ShowErrorMsg("Nie zaladowano dokumentu!");
            return;
        }
        contents = GetAsHtml(true);
    }
    // On failure, the shared write-error message is shown.
    if (!platform::ReplaceFileContents(name.toStdString(), contents)) ShowErrorMsg(kBladZapisu);
}

std::unique_ptr<QTextDocument> TfShowRaportRtf::PlainDocument() const {
    auto doc = std::make_unique<QTextDocument>();
    doc->setPlainText(PlainText(Linie()));
    return doc;
}

// Prints the viewer's document in HTML mode when the viewer exists; otherwise it prints a
// temporary document built from the plain lines.
void TfShowRaportRtf::PrintTo(QPrinter& printer) {
    if (WB_Raport && !NoHTML()) {
        WB_Raport->document()->print(&printer);
    } else {
        PlainDocument()->print(&printer);
    }
}

void TfShowRaportRtf::Drukuj() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // A PDF file chosen in the dialog goes through DrukujDoPdf for an atomic write; real printers
    // print directly.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        DrukujDoPdf(printer.outputFileName());
        return;
    }
    PrintTo(printer);
    if (printer.printerState() == QPrinter::Error) ShowErrorMsg("Drukowanie nie powiodło się: drukarka zgłosiła błąd.");
}

bool TfShowRaportRtf::DrukujDoPdf(const QString& fileName) {
    const std::string target = fileName.toStdString();
    // The temporary name puts the process id after the target name, so r.pdf becomes r.pdf.tmp4242
    // for pid 4242. Being in the same directory, rename then replaces the target in one step.
    const std::string tmp = target + ".tmp" + std::to_string(::getpid());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(tmp));
    PrintTo(printer);
    std::error_code ec;
    // file_size with an error code returns the largest value on failure, so the !ec test is what
    // rejects a missing file; a zero-length output counts as not written.
    bool written = printer.printerState() != QPrinter::Error && std::filesystem::file_size(tmp, ec) > 0 && !ec;
    if (written) {  // on the disk before it takes the target's place
        const int fd = ::open(tmp.c_str(), O_RDONLY | O_CLOEXEC);
        written = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
    }
    // On any failure the temporary file is removed and the target file is left as it was.
    if (!written || std::rename(tmp.c_str(), target.c_str()) != 0) {
        std::filesystem::remove(tmp, ec);
        ShowErrorMsg(kBladZapisu);
        return false;
    }
    return true;
}

}  // namespace kv
