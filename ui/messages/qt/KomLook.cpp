#include "ui/messages/qt/KomLook.h"

#include <string>

#include <QApplication>
#include <QPushButton>

#include "ui/images/qt/MasterRepos.h"
#include "ui/look/KvStyle.h"
#include "ui/look/Themes.h"
#include "ui/look/qt/LookQt.h"
#include "ui/report/qt/RichEditQt.h"

namespace kv {
namespace {

constexpr std::string_view kPngSuffix = "_PNG";

std::shared_ptr<IKomLook>& InstalledLook() {
    static std::shared_ptr<IKomLook> look;
    return look;
}

QString Css(platform::TColor color) { return ToQColor(color, Qt::black).name(); }

// A picture shown at `logical` pixels: the larger repository size on a high-density screen, with
// its pixel ratio set so that it covers the same logical size.
QPixmap AtLogicalSize(const std::string& name, int logical, TRepoImageSize normal, TRepoImageSize dense) {
    const bool highDensity = qApp != nullptr && qApp->devicePixelRatio() >= 1.5;
    const QImage image = TMasterRepos::GetMasterRepos().GetPngImage(name, highDensity ? dense : normal, true);
    QPixmap pixmap = QPixmap::fromImage(image);
    if (!pixmap.isNull()) pixmap.setDevicePixelRatio(static_cast<qreal>(pixmap.width()) / logical);
    return pixmap;
}

}  // namespace

std::string KomIconName(TKomRodzajOkna kind, bool win10Look) {
    std::string name(KindIconResourceName(kind));  // "NBBHELP_ICON_PNG"
    if (!win10Look) name.resize(name.size() - kPngSuffix.size());
    return name;
}

std::string KomGlyphName(std::string_view resource, bool win10Look) {
    return win10Look ? std::string(resource) + std::string(kPngSuffix) : std::string(resource);
}

bool TKomLook::Win10Look() const { return TkvStyle::Instance().Win10Look(); }

QPixmap TKomLook::MessageIcon(TKomRodzajOkna kind) const {
    return AtLogicalSize(KomIconName(kind, Win10Look()), 32, TRepoImageSize::is32pix, TRepoImageSize::is48pix);
}

QPixmap TKomLook::Glyph(std::string_view resource) const {
    if (resource.empty()) return QPixmap();
    return AtLogicalSize(KomGlyphName(resource, Win10Look()), 16, TRepoImageSize::is24pix, TRepoImageSize::is32pix);
}

void TKomLook::StyleButton(QPushButton& button) const {
    if (!Win10Look()) {
        button.setStyleSheet(QString());
        return;
    }
    const IKvTheme& theme = CurrentTheme();
    button.setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid %3; "
                                        "padding: 2px 6px; }"
                                        "QPushButton:hover { background-color: %4; }"
                                        "QPushButton:pressed { background-color: %5; }"
                                        "QPushButton:focus { border: 1px solid %6; }")
                             .arg(Css(theme.GetButtonColor()), Css(theme.GetLabelColor()),
                                  Css(theme.GetButtonFrameColor()), Css(theme.GetButtonColorHot()),
                                  Css(theme.GetButtonColorPushed()), Css(theme.GetEdgeFocusedColor())));
}

const IKomLook& KomLook() {
    auto& look = InstalledLook();
    if (!look) look = std::make_shared<TKomLook>();
    return *look;
}

void SetKomLook(std::shared_ptr<IKomLook> look) { InstalledLook() = std::move(look); }

}  // namespace kv
