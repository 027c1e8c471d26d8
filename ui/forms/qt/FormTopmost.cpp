#include "ui/forms/qt/FormTopmost.h"

#include <QWidget>
#include <QWindow>

namespace kv {

void SetFormTopmost(QWidget& form, bool on) {
    QWidget& window = *form.window();
    Qt::WindowFlags flags = window.windowFlags();
    if (flags.testFlag(Qt::WindowStaysOnTopHint) == on) return;
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    // The widget records the flags without touching its native window; the native window then
    // changes its stacking in place.
    window.overrideWindowFlags(flags);
    if (QWindow* handle = window.windowHandle()) handle->setFlags(flags);
}

}  // namespace kv
