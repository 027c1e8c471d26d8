#pragma once
// The suite's menus on Qt: the main menu bar filled with its custom colour, and menu items as
// QActions with their repository pictures.

#include <string>
#include <vector>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>

#include "platform/core/Color.h"

namespace kv {

class TkvMenuItem;

class TkvMainMenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit TkvMainMenuBar(QWidget* parent = nullptr) : QMenuBar(parent) {}
    platform::TColor CustomColor = platform::clDefault;
    bool DrawCustomColor = false;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The picture of a repository name at `size` pixels: the host's picture service first, then the
// image repository, scaled to the size; null when neither has it.
[[nodiscard]] QImage HostRepoPicture(const std::string& repoName, int size);

// An action with the item's caption (or its action's) and, when it has one, the repository
// picture in its size (the host's picture service first, then the image repository; tinted with
// RepoColor when RepoColorize); a missing picture leaves it without one. Enabled as the item;
// choosing it runs the item's action, else the click handler the item had when it was made.
[[nodiscard]] QAction* CreateMenuAction(const TkvMenuItem& item, QObject* parent);

// The items added to the menu in order: "-" as a separator, an item with items below it as a
// sub-menu.
void AddMenuItems(QMenu& menu, const std::vector<TkvMenuItem*>& items);

}  // namespace kv
