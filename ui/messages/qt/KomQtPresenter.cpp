#include "ui/messages/qt/KomQtPresenter.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "catalogue/OrvanaString.h"
#include "common/GlobalInterface.h"
#include "ui/forms/qt/FormTopmost.h"
#include "ui/messages/Messages.h"
#include "ui/messages/qt/KomDialog.h"
#include "ui/messages/qt/KomLook.h"
#include "ui/report/qt/RichEditQt.h"

namespace kv {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// While the box is shown, a stay-on-top window that was active must not cover it. That window
// may be another box waiting in its own modal loop: it keeps its place and its loop.
class TopmostLowering {
public:
    TopmostLowering() : window_(QApplication::activeWindow()) {
        lowered_ = window_ && window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        if (lowered_) SetFormTopmost(*window_, false);
    }
    ~TopmostLowering() {
        if (lowered_ && window_ && window_->isVisible() && window_->isEnabled()) SetFormTopmost(*window_, true);
    }
    TopmostLowering(const TopmostLowering&) = delete;
    TopmostLowering& operator=(const TopmostLowering&) = delete;

private:
    QPointer<QWidget> window_;
    bool lowered_ = false;
};

}  // namespace

const QFontMetrics& TKomQtMeasure::Metrics(const TkvFontDef& font) const {
    if (!lastFont_ || !(*lastFont_ == font)) {
        lastFont_ = font;
        lastMetrics_.emplace(ToQFont(font));
    }
    return *lastMetrics_;
}

int TKomQtMeasure::TextWidth(std::string_view text, const TkvFontDef& font) const {
    return Metrics(font).horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

int TKomQtMeasure::TextHeight(std::string_view, const TkvFontDef& font) const { return Metrics(font).height(); }

int TKomQtMeasure::WrappedLineCount(const TRtfDocument& document, int width) const {
    QTextDocument layoutDocument;
    WriteRtfDocument(document, layoutDocument);
    layoutDocument.setDocumentMargin(0);
    layoutDocument.setTextWidth(width);
    layoutDocument.documentLayout()->documentSize();  // lays the text out
    int lines = 0;
    for (QTextBlock block = layoutDocument.begin(); block.isValid(); block = block.next())
        lines += std::max(1, block.layout()->lineCount());
    return lines;
}

TKomSize TKomQtMeasure::ScreenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {1024, 768};
    const QSize size = screen->geometry().size();
    return {size.width(), size.height()};
}

void TKomQtPresenter::ShowModal(TfKomunikat& box) {
    const TopmostLowering lowering;
    QCoreApplication::processEvents();
    TKomDialog dialog(box, KomLook());
    dialog.ShowModal();
    QCoreApplication::processEvents();
}

void TKomQtPresenter::Beep(TKomRodzajOkna) { QApplication::beep(); }

std::function<void()> TKomQtPresenter::RememberActiveWindow() {
    QPointer<QWidget> active = QApplication::activeWindow();
    if (!active) return {};
    return [active] {
        if (active && active->isVisible() && active->isEnabled()) {
            active->activateWindow();
            active->setFocus();
        }
    };
}

void InstallQtMessages() {
    SetKomPresenter(std::make_shared<TKomQtPresenter>());
    RegisterGlobalMessages();
    SetMissingKeyHandler([](const std::string& caption, const std::string& text) {
        QMessageBox::critical(QApplication::activeWindow(), Q(caption), Q(text));
    });
    SetPlainMessageBox([](const std::string& caption, const std::string& text) {
        QMessageBox::information(QApplication::activeWindow(), Q(caption), Q(text));
    });
}

}  // namespace kv
