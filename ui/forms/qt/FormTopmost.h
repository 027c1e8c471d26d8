#pragma once
// SetFormTopmost: moves a window into or out of the topmost windows, leaving it where it is.

class QWidget;

namespace kv {

// On: the form's window becomes a topmost window without being activated, moved or resized.
// Off: it returns to the normal window order, again without moving or resizing. The window is
// neither hidden nor created anew (as a change of its flags through the widget would do), so a
// modal loop it runs goes on undisturbed. A window not yet created takes the order when shown.
void SetFormTopmost(QWidget& form, bool on);

}  // namespace kv
