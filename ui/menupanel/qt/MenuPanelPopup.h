#pragma once
// The menu panel's pictures and pop-ups on Qt: a repository picture through the host's service
// (else the image repository), colourised when the host's colour service is installed; the
// pop-up menu of a list of controls (the hidden buttons, the right-side "Menu").

#include <memory>
#include <string>
#include <vector>

#include <QMenu>
#include <QPixmap>

#include "ui/menupanel/kvMenuPanel.h"

namespace kv {

// A picture of the repository name at `size` pixels; null when there is none.
QPixmap MenuPanelPixmap(const std::string& repoName, int size);

// The menu of the items, top to bottom; choosing an item runs its button. Pictures take the
// size the anchor's screen asks for (24 or 32 pixels).
[[nodiscard]] std::unique_ptr<QMenu> BuildMenuPanelPopup(const std::vector<TPopupItem>& items, const QWidget* anchor);

}  // namespace kv
