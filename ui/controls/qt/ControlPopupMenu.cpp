/*
 * Turns the shared control pop-up into a QMenu and opens it just below an anchor widget.
 * CreateControlPopupMenu gives the menu a proxy style whose icon size equals the pop-up's picture
 * size, so the picture column fits its pictures.
 */
#include "ui/controls/qt/ControlPopupMenu.h"

#include <QProxyStyle>

#include "ui/controls/qt/kvMenus.h"
#include "ui/images/qt/MasterRepos.h"

namespace kv {
namespace {

// The menu's picture column as wide as its largest picture.
class TMenuPictureStyle : public QProxyStyle {
public:
    explicit TMenuPictureStyle(int size) : size_(size) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        // PM_SmallIconSize sets the icon column's size; every other metric comes from the base
        // style.
        if (metric == PM_SmallIconSize) return size_;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int size_;
};

}  // namespace

std::unique_ptr<QMenu> CreateControlPopupMenu(const TControlPopup& popup) {
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("kv_ControlPopup"));
    if (popup.ImagesSize() > 0) {
        auto* style = new TMenuPictureStyle(popup.ImagesSize());
        // Parented to the menu, the style is deleted together with it.
        style->setParent(menu.get());
        menu->setStyle(style);
    }
    AddMenuItems(*menu, popup.Menu().Items);
    return menu;
}

std::unique_ptr<QMenu> PopupControls(const std::vector<TControl*>& controls, const TControl* anchor,
                                     QWidget* anchorWidget) {
    TControlPopup& popup = TControlPopup::Instance();
    if (!anchorWidget) anchor = nullptr;
    // Without a widget, the anchor is dropped as well and the picture size falls back to
    // automatic.
    const TRepoImageSize size = anchorWidget ? TMasterRepos::ImageSizeFromResolution(anchorWidget) : TRepoImageSize::isAuto;
    if (!popup.Build(controls, anchor, size)) return nullptr;
    std::unique_ptr<QMenu> menu = CreateControlPopupMenu(popup);
    // The menu opens at the widget's bottom-left corner in screen coordinates; the returned
    // pointer owns it, so the menu lasts only as long as the caller keeps it.
    menu->popup(anchorWidget->mapToGlobal(QPoint(0, anchorWidget->height())));
    return menu;
}

}  // namespace kv
