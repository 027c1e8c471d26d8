#include "ui/messages/qt/KomDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTextEdit>

#include "ui/messages/KomGlobals.h"
#include "ui/messages/qt/KomControls.h"
#include "ui/messages/qt/KomLook.h"
#include "ui/report/qt/RichEditQt.h"

namespace kv {
namespace {

QRect ToQRect(const TKomRect& r) { return QRect(r.Left, r.Top, r.Width, r.Height); }

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TKomDialog::TKomDialog(TfKomunikat& box, const IKomLook& look, QWidget* parent)
    : TXPForm(parent), box_(box) {
    SetBorderIcons(TBorderIcons::None);
    SetFormStyle(TFormStyle::fsStayOnTop);
    const TKomWyglad& w = box_.Wyglad();
    setModal(true);
    setFont(ToQFont(w.FormFont));
    setWindowTitle(Q(box_.Caption()));
    setWindowIcon(QIcon(look.MessageIcon(w.Rodzaj)));
    setFixedSize(w.Width, w.Height);
    BuildHeaderAndMessage(look);
    BuildLinks();
    BuildCheckBox();
    BuildButtons(look);
    if (w.Czas > 0) {
        timer_.setInterval(1000);
        connect(&timer_, &QTimer::timeout, this, &TKomDialog::OnTimer);
    }
}

QWidget* TKomDialog::Band(const TKomRect& rect) {
    auto* band = new QWidget(this);
    band->setGeometry(ToQRect(rect));
    band->setVisible(rect.Height > 0);
    return band;
}

void TKomDialog::BuildHeaderAndMessage(const IKomLook& look) {
    const TKomWyglad& w = box_.Wyglad();
    QWidget* header = Band(w.HeaderBand);
    QWidget* message = Band(w.MessageBand);
    if (!w.Naglowek.empty()) {
        auto* label = new QLabel(Q(w.Naglowek), header);
        label->setFont(ToQFont(w.HeaderFont));
        label->move(w.HeaderLabel.Left, w.HeaderLabel.Top);
        label->adjustSize();
    }
    auto* icon = new QLabel(w.IconInHeader ? header : message);
    icon->setPixmap(look.MessageIcon(w.Rodzaj));
    icon->move(w.Icon.Left, w.Icon.Top);
    icon->adjustSize();

    text_ = new QTextEdit(message);
    text_->setGeometry(ToQRect(w.TextArea));
    text_->setReadOnly(true);
    text_->setFrameShape(QFrame::NoFrame);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setVerticalScrollBarPolicy(w.TextScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    text_->setLineWrapMode(w.WordWrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    text_->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    text_->viewport()->setCursor(Qt::ArrowCursor);
    // Button face is the window's own face here, so the text sits on the form unframed.
    QPalette palette = text_->palette();
    const QColor face = palette.color(QPalette::Window);
    palette.setColor(QPalette::Base, w.TextAreaColor == platform::clBtnFace ? face : ToQColor(w.TextAreaColor, face));
    text_->setPalette(palette);
    text_->setFont(ToQFont(w.Text.DefaultFont));
    WriteRtfDocument(w.Text, *text_->document());
    text_->document()->setDocumentMargin(0);
    text_->moveCursor(QTextCursor::Start);  // a text that scrolls opens at its beginning
    text_->installEventFilter(this);
}

void TKomDialog::BuildLinks() {
    const TKomWyglad& w = box_.Wyglad();
    QWidget* band = Band(w.LinkBand);
    for (const TKomLinia& line : w.Links) {
        auto* label = new QLabel(Q(line.Label), band);
        label->move(line.LabelRect.Left, line.LabelRect.Top);
        label->adjustSize();
        auto* link = new TLabelLink(band);
        link->fLink = line.Link;
        link->setText(Q(line.Caption));
        link->setFont(ToQFont(w.LinkFont));
        QPalette palette = link->palette();
        palette.setColor(QPalette::WindowText, ToQColor(w.LinkColor, Qt::red));
        link->setPalette(palette);
        link->move(line.LinkRect.Left, line.LinkRect.Top);
        link->adjustSize();
        links_.push_back(link);
    }
}

void TKomDialog::BuildCheckBox() {
    const TKomWyglad& w = box_.Wyglad();
    QWidget* band = Band(w.CheckBand);
    checkBox_ = new TkvCheckBoxWidget(band);
    checkBox_->setText(Q(w.CheckCaption));
    checkBox_->setGeometry(ToQRect(w.CheckBox));
    checkBox_->setVisible(w.CheckVisible);
    connect(checkBox_, &QCheckBox::clicked, this, [this](bool checked) { box_.CheckBoxClick(checked); });
}

void TKomDialog::BuildButtons(const IKomLook& look) {
    const TKomWyglad& w = box_.Wyglad();
    QWidget* band = Band(w.ButtonBand);
    auto* row = new QWidget(band);
    row->setGeometry(ToQRect(w.ButtonRow));
    for (std::size_t i = 0; i < w.Buttons.size(); ++i) {
        const TKomPrzycisk& b = w.Buttons[i];
        auto* button = new TBitBtnKom(row);
        button->SetKind(b.Kind);
        if (!b.OwnGlyph.empty()) button->SetOwnGlyph(b.OwnGlyph);
        button->SetCaption(b.Caption);
        button->SetCaptionFont(b.Font);
        button->setGeometry(ToQRect(b.Rect));
        button->Tag = b.Typ;
        look.StyleButton(*button);
        button->Model().OnClick = [this, button] { OnClick(button); };
        if (static_cast<int>(i) == w.DefaultButton) defaultButton_ = button;
        buttons_.push_back(button);
    }
}

int TKomDialog::ShowModal() {
    if (box_.Wyglad().Czas > 0) timer_.start();
    // Hidden from outside while it waits (a stay-on-top change by another window, a host hiding
    // its windows), the box has left its loop without an answer: it comes back and waits on. A
    // loop ended while the box is still on screen (the application quitting) ends it.
    int result = 0;
    do {
        result = TXPForm::ShowModal();
    } while (!ended_ && !isVisible());
    timer_.stop();
    return result;
}

TBitBtnKom* TKomDialog::Przycisk(TKomButtonType type) const {
    for (TBitBtnKom* button : buttons_)
        if (button->Tag == type) return button;
    return nullptr;
}

void TKomDialog::OnClick(TBitBtnKom* button) {
    box_.klik(static_cast<TKomButtonType>(button->Tag));
    CloseIfAllowed();
}

void TKomDialog::OnTimer() {
    const bool finished = box_.Timer();
    setWindowTitle(Q(box_.Caption()));
    if (finished) {
        timer_.stop();
        CloseIfAllowed();
    }
}

void TKomDialog::CloseIfAllowed() {
    if (box_.OknoCloseQuery()) End();
}

void TKomDialog::End() {
    ended_ = true;
    TXPForm::done(mrOk);
}

void TKomDialog::reject() {}

void TKomDialog::Message1690() {
    box_.Komunikat1690();
    CloseIfAllowed();
}

void TKomDialog::closeEvent(QCloseEvent* event) {
    if (box_.OknoCloseQuery()) {
        event->accept();
        End();
    } else {
        event->ignore();
    }
}

void TKomDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {  // no cancel button: Escape does nothing
        event->accept();
        return;
    }
    TXPForm::keyPressEvent(event);
}

void TKomDialog::showEvent(QShowEvent* event) {
    TXPForm::showEvent(event);
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->geometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    if (defaultButton_) defaultButton_->setFocus();
    raise();
    activateWindow();
}

bool TKomDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text_ && event->type() == QEvent::KeyPress && defaultButton_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            defaultButton_->setFocus();
            return true;
        }
    }
    return TXPForm::eventFilter(watched, event);
}

}  // namespace kv
