/*
 * Paints the main menu bar in a custom colour when asked, and builds Qt menus from the suite's
 * menu items. AddMenuItems walks the item tree, turning lines into separators, items into actions
 * from CreateMenuAction and child lists into submenus owned by their parent menu. Each action runs
 * its item's action or handler when triggered, and takes its icon from HostRepoPicture, optionally
 * tinted.
 */
#include "ui/controls/qt/kvMenus.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

#include "ui/controls/RepoImageHooks.h"
#include "ui/controls/kvContainers.h"
#include "ui/images/qt/MasterRepos.h"
#include "ui/report/qt/RichEditQt.h"

namespace kv {

void TkvMainMenuBar::paintEvent(QPaintEvent* event) {
    if (!DrawCustomColor) {
        QMenuBar::paintEvent(event);
        return;
    }
    const QColor colour = ToQColor(CustomColor, palette().color(QPalette::Window));
    QPainter painter(this);
    painter.fillRect(rect(), colour);
    for (QAction* action : actions()) {
        if (!action->isVisible()) continue;
        QStyleOptionMenuItem option;
        initStyleOption(&option, action);
        option.rect = actionGeometry(action);
        option.palette.setColor(QPalette::Window, colour);
        option.palette.setColor(QPalette::Button, colour);
        // A selected item keeps the style's own highlight; the other items get the custom
        // background first.
        if (!(option.state & QStyle::State_Selected)) painter.fillRect(option.rect, colour);
        style()->drawControl(QStyle::CE_MenuBarItem, &option, &painter, this);
    }
}

QImage HostRepoPicture(const std::string& repoName, int size) {
    QImage picture;
    // An empty name gives a null image.
    if (repoName.empty()) return picture;
    const std::string bytes = TMenuPanelHooks::Image(repoName, size);
    if (!bytes.empty())
        picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    // The host hook is tried first, and the master repository is used when the hook returns no
    // bytes or bytes that do not decode.
    if (picture.isNull()) picture = TMasterRepos::GetMasterRepos().GetPngImage(repoName, SizeFromInteger(size));
    // Scaling into a size×size box with the aspect ratio kept happens only on a width mismatch. A
    // size of 0 or less keeps the picture as loaded.
    if (!picture.isNull() && size > 0 && picture.width() != size)
        picture = picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return picture;
}

void AddMenuItems(QMenu& menu, const std::vector<TkvMenuItem*>& items) {
    for (const TkvMenuItem* item : items) {
        if (item->IsLine()) {
            menu.addSeparator();
            continue;
        }
        QAction* action = CreateMenuAction(*item, &menu);
        if (!item->Items.empty()) {
            auto* sub = new QMenu(&menu);
            AddMenuItems(*sub, item->Items);
            action->setMenu(sub);
        }
        menu.addAction(action);
    }
}

QAction* CreateMenuAction(const TkvMenuItem& item, QObject* parent) {
    // An item with no caption takes its action's caption.
    const std::string caption = item.Caption.empty() && item.Action ? item.Action->Caption : item.Caption;
    auto* action = new QAction(QString::fromStdString(caption), parent);
    action->setEnabled(item.Enabled);
    // The action itself is the context object, so the connection ends with it. The lambda holds
    // its own copies of the action and the handler.
    QObject::connect(action, &QAction::triggered, action,
                     [run = item.Action, click = item.OnClick] { RunActionOrHandler(run, click); });
    if (item.HasRepoPicture()) {
        QImage picture = HostRepoPicture(item.RepoName, item.RepoSize);
        if (!picture.isNull() && item.RepoColorize && item.RepoColor != platform::clDefault) {
            // The picture's shape in the given colour.
            const QColor tint = ToQColor(item.RepoColor, QColor());
            picture = picture.convertToFormat(QImage::Format_ARGB32);
            QPainter p(&picture);
            // SourceIn keeps each pixel's alpha and replaces its colour, turning the shape into
            // one colour. Converting to ARGB32 first ensures there is an alpha channel to keep.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(picture.rect(), tint);
        }
        if (!picture.isNull()) action->setIcon(QIcon(QPixmap::fromImage(picture)));
    }
    return action;
}

}  // namespace kv
