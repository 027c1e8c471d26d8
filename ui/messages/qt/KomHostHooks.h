#pragma once
// The Qt side of the host hooks of the layers below: work posted to the main thread (database
// event alerts) is drained in Qt's event loop, and the information box with its time-out, the
// main window and the count of open modal suite windows answer for this program. Installed
// for the lifetime of the object; the hooks before it come back when it goes.

#include <functional>

#include "common/HostHooks.h"

namespace kv {

class TQtHostHooks {
public:
    // mainWindowExists: whether the program's main window exists; by default whether a
    // visible top-level QMainWindow does.
    explicit TQtHostHooks(std::function<bool()> mainWindowExists = {});
    ~TQtHostHooks();
    TQtHostHooks(const TQtHostHooks&) = delete;
    TQtHostHooks& operator=(const TQtHostHooks&) = delete;

private:
    THostHooks old_;
};

}  // namespace kv
