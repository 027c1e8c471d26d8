/*
 * Gives a tab sheet's background, the theme's default panel colour.
 */
#include "platform/core/Color.h"
#include "ui/look/Themes.h"

namespace kv {

platform::TColor TabSheetBackground(const IKvTheme& theme) { return theme.GetDefaultPanelColor(); }

}  // namespace kv
