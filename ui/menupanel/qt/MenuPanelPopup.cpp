#include "ui/menupanel/qt/MenuPanelPopup.h"

#include <QPainter>

#include "ui/images/qt/MasterRepos.h"

namespace kv {
namespace {

QColor FromBgr(std::uint32_t color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

// Every pixel takes the colour and keeps its own transparency.
QImage Colourised(const QImage& picture, const QColor& color) {
    QImage out = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(out.rect(), color);
    return out;
}

}  // namespace

QPixmap MenuPanelPixmap(const std::string& repoName, int size) {
    if (repoName.empty()) return {};
    QImage picture;
    const std::string bytes = TMenuPanelHooks::Image(repoName, size);
    if (!bytes.empty())
        picture = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    else
        picture = TMasterRepos::GetMasterRepos().GetPngImage(repoName, SizeFromInteger(size));
    if (picture.isNull()) return {};
    if (picture.width() != size)
        picture = picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (TMenuPanelHooks::RepoImageColorService)
        picture = Colourised(picture, FromBgr(TMenuPanelHooks::ImageColor(repoName)));
    return QPixmap::fromImage(picture);
}

}  // namespace kv
