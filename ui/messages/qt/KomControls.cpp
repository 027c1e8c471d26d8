#include "ui/messages/qt/KomControls.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/messages/KomLink.h"
#include "ui/messages/qt/KomLook.h"
#include "ui/report/qt/RichEditQt.h"

namespace kv {
namespace {

constexpr int kGlyphSize = 16;

std::function<void(const QUrl&)>& LinkOpener() {
    static std::function<void(const QUrl&)> opener;
    return opener;
}

}  // namespace

TBitBtnKom::TBitBtnKom(QWidget* parent) : TkvBitBtnWidget(parent) {}

void TBitBtnKom::SetKind(TBitBtnKind kind) {
    Model().SetKind(kind);
    const std::string_view resource = GlyphResourceName(kind);
    SetGlyph(resource.empty() ? QPixmap() : KomLook().Glyph(resource));
}

void TBitBtnKom::SetOwnGlyph(std::string_view resource) { SetGlyph(KomLook().Glyph(resource)); }

void TBitBtnKom::SetGlyph(const QPixmap& glyph) {
    glyph_ = glyph;
    setIcon(glyph_.isNull() ? QIcon() : QIcon(glyph_));
    updateGeometry();
    update();
}

void TBitBtnKom::SetCaptionFont(const TkvFontDef& font) {
    Model().Look.Font.Def = font;
    setFont(ToQFont(font));
    updateGeometry();
}

QImage TBitBtnKom::Picture() const {
    if (glyph_.isNull()) return {};
    // The look hands a larger picture for dense screens; the button shows it at glyph size in
    // this screen's pixels.
    const qreal ratio = devicePixelRatioF();
    const int side = qRound(kGlyphSize * ratio);
    QImage picture = glyph_.toImage();
    if (picture.width() != side || picture.height() != side)
        picture = picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

void TBitBtnKom::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        event->accept();
        click();
        return;
    }
    TkvBitBtnWidget::keyPressEvent(event);
}

TLabelLink::TLabelLink(QWidget* parent) : TkvLabelWidget(parent) { setCursor(Qt::PointingHandCursor); }

void TLabelLink::mouseReleaseEvent(QMouseEvent* event) {
    TkvLabelWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) KomOtworzLink(fLink);
}

bool KomOtworzLink(const std::string& link) {
    const std::string target = KomLinkDoOtwarcia(link);
    if (target.empty()) return false;
    const QUrl url(QString::fromStdString(target));
    if (const auto& opener = LinkOpener())
        opener(url);
    else
        QDesktopServices::openUrl(url);  // a failure is ignored, as the shell's was
    return true;
}

void SetKomLinkOpener(std::function<void(const QUrl&)> opener) { LinkOpener() = std::move(opener); }

}  // namespace kv
