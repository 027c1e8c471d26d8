#pragma once
// The shared control pop-up (ui/controls/ControlPopup.h) on Qt: its menu as a QMenu whose
// pictures take the menu's picture size, opened under the anchor's widget.

#include <memory>
#include <vector>

#include <QMenu>

#include "ui/controls/ControlPopup.h"

namespace kv {

// The built menu as a QMenu; its pictures are shown at the pop-up's picture size.
[[nodiscard]] std::unique_ptr<QMenu> CreateControlPopupMenu(const TControlPopup& popup);

// Builds the shared pop-up for the controls, anchored to `anchor` shown by `anchorWidget` (the
// picture size follows that widget's screen), and opens it under the widget. None, and nothing
// shown, without controls or without an anchor.
std::unique_ptr<QMenu> PopupControls(const std::vector<TControl*>& controls, const TControl* anchor,
                                     QWidget* anchorWidget);

}  // namespace kv
