#include "ui/messages/qt/KomLook.h"

#include <string>

#include <QApplication>

#include "ui/controls/qt/kvButtonWidgets.h"
#include "ui/images/qt/MasterRepos.h"
#include "ui/look/KvStyle.h"
#include "ui/look/Themes.h"

namespace kv {
namespace {

constexpr std::string_view kPngSuffix = "_PNG";

std::shared_ptr<IKomLook>& InstalledLook() {
    static std::shared_ptr<IKomLook> look;
    return look;
}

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

void TKomLook::StyleButton(TkvBitBtnWidget& button) const {
    TButtonLook& look = button.Model().Look;
    const TkvFontDef font = look.Font.Def;
    look = CreationButtonLook(CurrentTheme(), TkvStyle::DefaultFontName(), Win10Look());
    look.Font.Def = font;
    button.update();
}

const IKomLook& KomLook() {
    auto& look = InstalledLook();
    if (!look) look = std::make_shared<TKomLook>();
    return *look;
}

void SetKomLook(std::shared_ptr<IKomLook> look) { InstalledLook() = std::move(look); }

}  // namespace kv
