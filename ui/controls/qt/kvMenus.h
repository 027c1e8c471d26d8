#pragma once
// The suite's menus on Qt: the main menu bar filled with its custom colour, and menu items as
// QActions with their repository pictures.

#include <QAction>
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

// An action with the item's caption (or its action's) and, when it has one, the repository
// picture in its size (tinted with RepoColor when RepoColorize); a missing picture leaves it
// without one.
[[nodiscard]] QAction* CreateMenuAction(const TkvMenuItem& item, QObject* parent);

}  // namespace kv
