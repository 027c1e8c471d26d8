#include "ui/messages/qt/KomControls.h"

#include <QDesktopServices>
#include <QMouseEvent>

#include "ui/messages/KomLink.h"
#include "ui/messages/qt/KomLook.h"

namespace kv {
namespace {

constexpr int kGlyphSize = 16;

std::function<void(const QUrl&)>& LinkOpener() {
    static std::function<void(const QUrl&)> opener;
    return opener;
}

}  // namespace

TBitBtnKom::TBitBtnKom(QWidget* parent) : QPushButton(parent) { setIconSize(QSize(kGlyphSize, kGlyphSize)); }

void TBitBtnKom::SetKind(TBitBtnKind kind) {
    kind_ = kind;
    const std::string_view resource = GlyphResourceName(kind);
    setIcon(resource.empty() ? QIcon() : QIcon(KomLook().Glyph(resource)));
}

void TBitBtnKom::SetOwnGlyph(std::string_view resource) { setIcon(QIcon(KomLook().Glyph(resource))); }

TLabelLink::TLabelLink(QWidget* parent) : QLabel(parent) { setCursor(Qt::PointingHandCursor); }

void TLabelLink::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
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
