#include "ui/messages/qt/KomLook.h"

#include <string>

#include <QPushButton>

#include "ui/images/qt/MasterRepos.h"
#include "ui/look/KvStyle.h"
#include "ui/look/Themes.h"
#include "ui/look/qt/LookQt.h"

namespace kv {
namespace {

constexpr std::string_view kPngSuffix = "_PNG";

std::shared_ptr<IKomLook>& InstalledLook() {
    static std::shared_ptr<IKomLook> look;
    return look;
}

QString Css(platform::TColor color) { return ToQColor(color).name(); }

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
    const QImage icon =
        TMasterRepos::GetMasterRepos().GetPngImage(KomIconName(kind, Win10Look()), TRepoImageSize::is32pix, true);
    return QPixmap::fromImage(icon);
}

QPixmap TKomLook::Glyph(std::string_view resource) const {
    if (resource.empty()) return QPixmap();
    const QImage glyph =
        TMasterRepos::GetMasterRepos().GetPngImage(KomGlyphName(resource, Win10Look()), TRepoImageSize::is24pix, true);
    return QPixmap::fromImage(glyph);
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
