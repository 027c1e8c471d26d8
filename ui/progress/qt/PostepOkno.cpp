/*
 * Draws the progress manager's state in a frameless Qt dialog and sends the user's actions back to
 * the manager; TPostepQtPresenter wraps this dialog for IPostepPresenter. Odswiez keeps one Wiersz
 * view for each manager row, creating or deleting panels as needed, and then sizes the window to
 * the manager's Rozmiar. In a modal run the one-shot timer is started by showEvent and calls
 * postep.Timer() inside exec(), and Zamknij ends that loop. A close by the user goes through only
 * if MoznaZamknac agrees.
 */
#include "ui/progress/qt/PostepOkno.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "ui/controls/qt/ControlPictures.h"
#include "ui/controls/qt/kvProgressBar.h"
#include "ui/controls/qt/kvWaitingAnimate.h"
#include "ui/progress/Postep.h"

namespace kv {
namespace {

namespace u = postep_uklad;

// This result differs from QDialog::Rejected, which closeEvent passes when the user closes the
// window.
constexpr int kModalResultAll = 12;  // the "all" modal result that ends the loop from EndStepIt

QRect R(const TPostepRect& r) { return QRect(r.Left, r.Top, r.Width, r.Height); }

QFont FontOpisu() {
    QFont font = QApplication::font();
    font.setPixelSize(12);
    return font;
}

// The label is owned by its Qt parent, and its first height comes from sizeHint before any text is
// set.
QLabel* Etykieta(QWidget* parent, const QString& name, int left, int top, int width) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(FontOpisu());
    label->setWordWrap(true);
    label->setStyleSheet("color: rgb(51, 51, 51)");
    label->setGeometry(left, top, width, label->sizeHint().height());
    return label;
}

}  // namespace

// The panel is the Qt parent of the other four widgets, so deleting the panel destroys the whole
// row.
struct TfPostepOp_V3::Wiersz {
    QWidget* panel;
    QLabel* opis;
    QLabel* czas;
    TkvProgressBar* pasek;
    TkvWaitingAnimate* ikona;
};

TfPostepOp_V3::TfPostepOp_V3(TZarzadcaPostep& postep) : postep_(postep) {
    SetBorderIcons(TBorderIcons::None);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setWindowTitle(QString::fromUtf8("Postęp operacji"));
    SetClientSize(u::kPoczatkowy.Width, u::kPoczatkowy.Height);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setStyleSheet("#Panel1 { background: white; border: 3px solid rgb(153, 180, 209); }");
    Panel2 = new QWidget(Panel1);
    Panel2->setObjectName("Panel2");

    FPanelNagl = new QWidget(Panel2);
    FPanelNagl->setObjectName("naglowek");
    FPanelNagl->setGeometry(R(u::kNaglowek));
    Image = new QLabel(FPanelNagl);
    Image->setGeometry(R(u::kIkonaNaglowka));
    Image->setPixmap(ControlPicture("Gears"));
    FAnimate = new TkvWaitingAnimate(FPanelNagl);
    FAnimate->setGeometry(R(u::kAnimacjaNaglowka));
    FAnimate->hide();
    FTytul_okna = Etykieta(FPanelNagl, "tytul", u::kTytul.Left, u::kTytul.Top, u::kTytul.Width);

    FPanelStopka = new QWidget(Panel2);
    FPanelStopka->setObjectName("stopka");
    FBitButton = new QPushButton(QString::fromUtf8("Przerwij"), FPanelStopka);
    FBitButton->setGeometry(R(u::kPrzyciskStop));
    FBitButton->setAutoDefault(false);
    connect(FBitButton, &QPushButton::clicked, this, [this] { postep_.PrzyciskPrzerwij(); });

    // Because the timer is single-shot, Timer() fires once per show, and only modal shows start
    // it.
    FTimer.setSingleShot(true);
    FTimer.setInterval(50);
    connect(&FTimer, &QTimer::timeout, this, [this] { postep_.Timer(); });
}

TfPostepOp_V3::~TfPostepOp_V3() = default;

QLabel* TfPostepOp_V3::Opis(int i) const { return wiersze_.at(static_cast<std::size_t>(i))->opis; }
QLabel* TfPostepOp_V3::Czas(int i) const { return wiersze_.at(static_cast<std::size_t>(i))->czas; }
TkvProgressBar* TfPostepOp_V3::Pasek(int i) const { return wiersze_.at(static_cast<std::size_t>(i))->pasek; }

void TfPostepOp_V3::UstawWiersz(Wiersz& widok, const TPanelElem& wiersz, int indeks) {
    widok.panel->setGeometry(R(ProstokatWiersza(indeks)));
    widok.opis->setText(QString::fromStdString(wiersz.Opis()));
    widok.opis->setVisible(wiersz.OpisWidoczny());
    const int height = widok.opis->heightForWidth(u::kSzerokoscOpisu);
    // A description shorter than the 16-pixel icon is centred on the icon: a 12-pixel text gets
    // top 6 + (16 - 12) / 2 = 8.
    const int top = wiersz.IkonaWidoczna() && height < 16 ? 6 + (16 - height) / 2 : 6;
    widok.opis->setGeometry(wiersz.OpisLeft(), top, u::kSzerokoscOpisu, height);
    widok.ikona->setVisible(wiersz.IkonaWidoczna());
    widok.pasek->setVisible(wiersz.MaPasek());
    if (wiersz.MaPasek()) widok.pasek->SetModel(wiersz.Pasek());
    widok.czas->setVisible(wiersz.CzasWidoczny());
    widok.czas->setText(QString::fromStdString(wiersz.CzasTekst()));
    // Right-aligned at the label's right edge; wider than 40 when the font needs it.
    const int width = std::max(u::kCzas.Width, widok.czas->sizeHint().width());
    // A time text 52 pixels wide gets left 302 + 40 - 52 = 290, so its right edge stays at 342.
    widok.czas->setGeometry(u::kCzas.Left + u::kCzas.Width - width, u::kCzas.Top, width, widok.czas->sizeHint().height());
}

void TfPostepOp_V3::Odswiez(TRysowanie rysowanie) {
    const auto& wiersze = postep_.Wiersze();
    // Surplus views are dropped from the end; deleting the panel also deletes its children, and
    // unique_ptr then frees the Wiersz.
    while (wiersze_.size() > wiersze.size()) {
        delete wiersze_.back()->panel;
        wiersze_.pop_back();
    }
    // New panels are shown explicitly, because Qt children added to a parent that is already
    // visible stay hidden otherwise.
    while (wiersze_.size() < wiersze.size()) {
        auto widok = std::make_unique<Wiersz>();
        widok->panel = new QWidget(Panel2);
        widok->panel->setObjectName("Panel_z_prog");
        widok->pasek = new TkvProgressBar(widok->panel);
        widok->pasek->setObjectName("ProgresBar");
        widok->pasek->setGeometry(R(u::kPasek));
        widok->ikona = new TkvWaitingAnimate(widok->panel);
        widok->ikona->setObjectName("Animatenapanel");
        widok->ikona->setGeometry(R(u::kIkonaWiersza));
        widok->opis = Etykieta(widok->panel, "Opis", u::kOpisZPaskiem, 6, u::kSzerokoscOpisu);
        widok->czas = Etykieta(widok->panel, "OpisCzas", u::kCzas.Left, u::kCzas.Top, u::kCzas.Width);
        widok->czas->setWordWrap(false);
        widok->czas->setAlignment(Qt::AlignRight | Qt::AlignTop);
        widok->czas->setStyleSheet("color: rgb(45, 131, 203)");
        widok->panel->show();
        wiersze_.push_back(std::move(widok));
    }
    for (std::size_t i = 0; i < wiersze.size(); ++i) UstawWiersz(*wiersze_[i], *wiersze[i], static_cast<int>(i));

    // Panel1 fills the client area, and Panel2 sits inside its 3-pixel border, which gives the
    // offset of 3 and the 6 taken from each size.
    const TPostepRozmiar size = postep_.Rozmiar();
    SetClientSize(size.Width, size.Height);
    Panel1->setGeometry(0, 0, size.Width, size.Height);
    Panel2->setGeometry(3, 3, size.Width - 6, size.Height - 6);
    FPanelNagl->setVisible(postep_.NaglowekWidoczny());
    FTytul_okna->setText(QString::fromStdString(postep_.OpisNagl()));
    // The title centred on the header picture when it is shorter than the picture.
    const int titleHeight = FTytul_okna->heightForWidth(u::kTytul.Width);
    // A title 14 pixels high gets top 9 + (32 - 14) / 2 = 18.
    const int top = titleHeight < u::kIkonaNaglowka.Height ? u::kIkonaNaglowka.Top + (u::kIkonaNaglowka.Height - titleHeight) / 2
                                                            : u::kTytul.Top;
    FTytul_okna->setGeometry(u::kTytul.Left, top, u::kTytul.Width, titleHeight);
    // The footer is placed after Panel2 has its new height, so it stays 50 pixels from the bottom.
    FPanelStopka->setGeometry(u::kStopka.Left, Panel2->height() - u::kStopka.Height, u::kStopka.Width, u::kStopka.Height);
    FPanelStopka->setVisible(postep_.StopkaWidoczna());
    // While hidden, the window keeps only the layout; repaint draws synchronously, while update
    // waits for the event loop.
    if (!isVisible()) return;
    if (rysowanie == TRysowanie::Natychmiast)
        repaint();
    else
        update();
}

// The destructor of Koniec clears modalne_ whether exec() returns or throws, so later calls see a
// modeless window.
void TfPostepOp_V3::PokazModalnie() {
    modalne_ = true;
    struct Koniec {
        bool& flaga;
        ~Koniec() { flaga = false; }
    } koniec{modalne_};
    exec();
}

void TfPostepOp_V3::Zamknij() {
    // Stopping the timer keeps a pending Timer() call from firing after the window has closed.
    FTimer.stop();
    if (modalne_)
        done(kModalResultAll);
    else
        hide();
}

void TfPostepOp_V3::showEvent(QShowEvent* event) {
    TXPForm::showEvent(event);
    // The operation starts only once the dialog is on screen; modeless shows never start the
    // timer.
    if (modalne_) FTimer.start();
}

void TfPostepOp_V3::closeEvent(QCloseEvent* event) {
    // If the manager vetoes the close, the ignored event leaves the window open.
    if (!postep_.MoznaZamknac()) {
        event->ignore();
        return;
    }
    // Not QDialog's own closing, which would go through reject() (the stop button).
    if (modalne_) QDialog::done(QDialog::Rejected);
    event->accept();
    postep_.OknoZamkniete();
}

void TfPostepOp_V3::reject() {
    // Escape acts only while the footer with the stop button is visible; otherwise the dialog
    // simply stays open.
    if (postep_.StopkaWidoczna()) postep_.PrzyciskPrzerwij();
}

// ---- presenter ----

TPostepQtPresenter::TPostepQtPresenter(TZarzadcaPostep& postep) : okno_(std::make_unique<TfPostepOp_V3>(postep)) {}

TPostepQtPresenter::~TPostepQtPresenter() = default;

void TPostepQtPresenter::Pokaz(TZarzadcaPostep&) {
    okno_->Odswiez();
    okno_->show();
}

void TPostepQtPresenter::PokazModalnie(TZarzadcaPostep&) {
    okno_->Odswiez();
    okno_->PokazModalnie();
}

void TPostepQtPresenter::Zamknij(TZarzadcaPostep&) { okno_->Zamknij(); }

bool TPostepQtPresenter::Widoczne() const { return okno_->isVisible(); }

void TPostepQtPresenter::Odswiez(const TZarzadcaPostep& postep, TPostepPowod powod) {
    // A breakable step lets the events through next: the loop draws then, once.
    const bool petla = powod == TPostepPowod::Krok && postep.AllowBreak();
    okno_->Odswiez(petla ? TfPostepOp_V3::TRysowanie::PrzezPetle : TfPostepOp_V3::TRysowanie::Natychmiast);
}

// Dispatches pending input, such as a stop-button click, together with the deferred paints that
// Odswiez queued through update().
void TPostepQtPresenter::PrzetworzZdarzenia(TZarzadcaPostep&) { QCoreApplication::processEvents(); }

void TPostepQtPresenter::NaWierzch() {
    okno_->raise();
    okno_->activateWindow();
}

// The window holds the global manager by reference, so it is created after that manager.
void InstallQtPostep() {
    TZarzadcaPostep& postep = GlobalnyPostep();
    postep.SetPresenter(std::make_shared<TPostepQtPresenter>(postep));
}

}  // namespace kv
