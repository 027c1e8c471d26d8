#include "ui/controls/qt/kvMenus.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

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
        if (!(option.state & QStyle::State_Selected)) painter.fillRect(option.rect, colour);
        style()->drawControl(QStyle::CE_MenuBarItem, &option, &painter, this);
    }
}

QAction* CreateMenuAction(const TkvMenuItem& item, QObject* parent) {
    const std::string caption = item.Caption.empty() && item.Action ? item.Action->Caption : item.Caption;
    auto* action = new QAction(QString::fromStdString(caption), parent);
    if (item.HasRepoPicture()) {
        QImage picture = TMasterRepos::GetMasterRepos().GetPngImage(item.RepoName, SizeFromInteger(item.RepoSize));
        if (!picture.isNull() && item.RepoColorize && item.RepoColor != platform::clDefault) {
            // The picture's shape in the given colour.
            const QColor tint = ToQColor(item.RepoColor, QColor());
            picture = picture.convertToFormat(QImage::Format_ARGB32);
            QPainter p(&picture);
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(picture.rect(), tint);
        }
        if (!picture.isNull()) action->setIcon(QIcon(QPixmap::fromImage(picture)));
    }
    return action;
}

}  // namespace kv
