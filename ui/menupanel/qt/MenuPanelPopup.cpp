#include "ui/menupanel/qt/MenuPanelPopup.h"

#include "ui/controls/qt/ButtonPaint.h"
#include "ui/controls/qt/kvMenus.h"

namespace kv {
namespace {

QColor FromBgr(std::uint32_t color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

}  // namespace

QPixmap MenuPanelPixmap(const std::string& repoName, int size) {
    QImage picture = HostRepoPicture(repoName, size);
    if (picture.isNull()) return {};
    if (TMenuPanelHooks::RepoImageColorService) TintImage(picture, FromBgr(TMenuPanelHooks::ImageColor(repoName)));
    return QPixmap::fromImage(picture);
}

}  // namespace kv
