/*
 * Shows a database error window whose text, page, button layout and checked states all come from
 * TfIbErrorWnd. Clicks on the details button and the Alt+S menu item go to the window's handlers,
 * and Sync then copies the window's state back into the widgets. Showing the dialog does the same
 * after FormActivate. The presenter runs the dialog modally and maps its result to Ok or Cancel.
 */
#include "ui/dberror/qt/IbErrorWndQt.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace kv {
namespace {

// Reads the text as UTF-8 with an explicit length, so the view need not end in a null.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The label's "\r" line breaks (and "\r\n") as new lines.
QString LabelText(const std::string& text) {
    QString out = Q(text);
    // "\r\n" is replaced before a lone "\r", so "a\r\nb\rc" becomes "a\nb\nc" rather than doubling
    // the first break.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QChar('\r'), QChar('\n'));
    return out;
}

// Arial 13 pixels, or the nearest font installed.
QFont LabelFont() {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    return font;
}

void Place(QPushButton* button, const TIbErrorWndButton& b) {
    button->setGeometry(b.Left, b.Top, b.Width, b.Height);
    button->setText(Q(b.Caption));
    button->setVisible(b.Visible);
    button->setDefault(b.Default);
    // Auto-default is off so that focus does not make a button the default; only the window's
    // Default flag does.
    button->setAutoDefault(false);
}

constexpr int kPanelHeight = TfIbErrorWnd::kClientHeight - 41;
constexpr int kBorder = 10;

}  // namespace

QPixmap TIbErrorWndDefaultLook::DatabaseInfo24() const {
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor body(0x3A, 0x6E, 0xA5);
    p.setPen(QPen(body.darker(130), 1));
    p.setBrush(body);
    p.drawRect(QRectF(3.5, 6.5, 17, 12));
    // The body is a rectangle with an ellipse at its base. The rectangle drawn next without a pen
    // covers the inner outline, and the lighter ellipse on top forms the cylinder's lid.
    p.drawEllipse(QRectF(3.5, 15.5, 17, 6));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(4, 7, 16, 12));
    p.setPen(QPen(body.darker(130), 1));
    p.setBrush(body.lighter(140));
    p.drawEllipse(QRectF(3.5, 3.5, 17, 6));
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(10);
    p.setFont(font);
    p.drawText(QRectF(4, 9, 16, 11), Qt::AlignCenter, QStringLiteral("i"));
    return picture;
}

TIbErrorWndDialog::TIbErrorWndDialog(TfIbErrorWnd& window, const IIbErrorWndLook& look, QWidget* parent)
    : TXPForm(parent), window_(window) {
    setWindowTitle(Q(TfIbErrorWnd::kCaption));
    SetClientSize(TfIbErrorWnd::kClientWidth, TfIbErrorWnd::kClientHeight);
    SetBorderIcons(TBorderIcons::SystemMenu);
    setModal(true);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("P_top"));
    panel->setGeometry(0, 0, TfIbErrorWnd::kClientWidth, kPanelHeight);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    panel->setPalette(white);
    auto* bevel = new QFrame(panel);
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    // The sunken box is inset by kBorder on every side, and the stacked pages sit 2 pixels inside
    // it.
    bevel->setGeometry(kBorder, kBorder, TfIbErrorWnd::kClientWidth - 2 * kBorder, kPanelHeight - 2 * kBorder);

    notebook_ = new QStackedWidget(bevel);
    notebook_->setGeometry(2, 2, bevel->width() - 4, bevel->height() - 4);
    auto* first = new QWidget;
    first->setObjectName(QStringLiteral("Default"));
    picture_ = new QLabel(first);
    picture_->setPixmap(look.DatabaseInfo24());
    picture_->setGeometry(4, 4, 24, 24);
    label_ = new QLabel(first);
    label_->setObjectName(QStringLiteral("L_except"));
    label_->setWordWrap(true);
    label_->setFont(LabelFont());
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setGeometry(36, 4, notebook_->width() - 40, notebook_->height() - 8);
    auto* second = new QWidget;
    second->setObjectName(QStringLiteral("Sczegoly"));
    details_ = new QPlainTextEdit(second);
    details_->setObjectName(QStringLiteral("M_details"));
    details_->setReadOnly(true);
    details_->setFrameShape(QFrame::NoFrame);
    details_->setPalette(white);
    details_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    details_->setLineWrapMode(QPlainTextEdit::NoWrap);
    details_->setGeometry(0, 0, notebook_->width(), notebook_->height());
    // Page 0 holds the picture and the label, page 1 the details text; Sync picks the page with
    // the window's PageIndex.
    notebook_->addWidget(first);
    notebook_->addWidget(second);

    detailsButton_ = new QPushButton(this);
    detailsButton_->setObjectName(QStringLiteral("SB_details"));
    detailsButton_->setCheckable(true);
    ok_ = new QPushButton(this);
    ok_->setObjectName(QStringLiteral("BBok"));
    nie_ = new QPushButton(this);
    nie_->setObjectName(QStringLiteral("BBNie"));
    pomoc_ = new QPushButton(this);
    pomoc_->setObjectName(QStringLiteral("BBpomoc"));

    menuItem_ = new QAction(QStringLiteral("&Szczegóły"), this);
    menuItem_->setObjectName(QStringLiteral("Szczegy1"));
    menuItem_->setCheckable(true);
    menuItem_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    menuItem_->setShortcutContext(Qt::WindowShortcut);
    addAction(menuItem_);

    // The button's new checked state goes to the window before its click handler runs, so the
    // handler sees it.
    connect(detailsButton_, &QPushButton::clicked, this, [this](bool down) {
        window_.SetDetailsDown(down);
        window_.SB_detailsClick();
        Sync();
    });
    // The menu item's Alt+S toggles the button, as the button's own accelerator would.
    connect(menuItem_, &QAction::triggered, this, [this] {
        window_.Szczegy1Click();
        Sync();
    });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(nie_, &QPushButton::clicked, this, &QDialog::reject);
    Sync();
    // Both carry "&S"; the menu item's shortcut is the one that acts.
    detailsButton_->setShortcut(QKeySequence());
}

void TIbErrorWndDialog::Sync() {
    label_->setText(LabelText(window_.LabelText()));
    const QString details = Q(window_.DetailsText());
    // The text is replaced only when it has changed, because setPlainText also resets the cursor
    // and scroll position.
    if (details_->toPlainText() != details) details_->setPlainText(details);
    notebook_->setCurrentIndex(window_.PageIndex());
    // Blocking signals stops the setChecked calls below from emitting toggled back into the dialog
    // while it copies the window's state.
    const QSignalBlocker blockButton(detailsButton_);
    const QSignalBlocker blockMenu(menuItem_);
    detailsButton_->setChecked(window_.DetailsDown());
    menuItem_->setChecked(window_.MenuChecked());
    const TIbErrorWndButton& sb = window_.SB_details();
    detailsButton_->setGeometry(sb.Left, sb.Top, sb.Width, sb.Height);
    detailsButton_->setText(Q(sb.Caption));
    // setText can install a mnemonic shortcut from the caption, so the shortcut is cleared again
    // after every caption change.
    detailsButton_->setShortcut(QKeySequence());
    Place(ok_, window_.BBok());
    Place(nie_, window_.BBNie());
    Place(pomoc_, window_.BBpomoc());
}

void TIbErrorWndDialog::showEvent(QShowEvent* event) {
    TXPForm::showEvent(event);
    window_.FormActivate();
    Sync();
    // Focus goes to Nie only when the window asks for it and Nie is visible; otherwise OK gets it.
    QPushButton* active = window_.ActiveControl() == TIbErrorWndControl::Nie && nie_->isVisible() ? nie_ : ok_;
    active->setFocus(Qt::ActiveWindowFocusReason);
}

void TIbErrorWndDialog::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    // The context menu reuses the dialog's own action, so its checked state and shortcut match the
    // window's.
    menu.addAction(menuItem_);
    menu.exec(event->globalPos());
}

TIbErrorWndQtPresenter::TIbErrorWndQtPresenter(std::shared_ptr<IIbErrorWndLook> look) : look_(std::move(look)) {}

TIbErrorWndResult TIbErrorWndQtPresenter::ShowModal(TfIbErrorWnd& window) {
    TIbErrorWndDialog dialog(window, *look_);
    // Only OK accepts; Nie, closing the window or Escape all give Cancel.
    return dialog.exec() == QDialog::Accepted ? TIbErrorWndResult::Ok : TIbErrorWndResult::Cancel;
}

void InstallQtDbErrorWindow() { SetIbErrorWndPresenter(std::make_shared<TIbErrorWndQtPresenter>()); }

}  // namespace kv
