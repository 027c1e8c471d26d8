#pragma once
// The menu panel's pictures on Qt: a repository picture through the host's service (else the
// image repository), colourised when the host's colour service is installed. Its pop-ups are
// the shared control pop-up's (ui/controls/qt/ControlPopupMenu.h).

#include <string>

#include <QPixmap>

#include "ui/menupanel/kvMenuPanel.h"

namespace kv {

// A picture of the repository name at `size` pixels; null when there is none.
QPixmap MenuPanelPixmap(const std::string& repoName, int size);

}  // namespace kv
