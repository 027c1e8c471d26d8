#include "ui/menupanel/qt/WindowDrawLocks.h"

#include <unordered_map>

#include <QWidget>

namespace kv {
namespace {

struct TEntry {
    int count = 0;
    QMetaObject::Connection gone;
};

std::unordered_map<const QWidget*, TEntry>& Counters() {
    static std::unordered_map<const QWidget*, TEntry> counters;
    return counters;
}

}  // namespace

void TWindowDrawLocks::LockDraw(QWidget& window, bool lock, bool redraw) {
    auto& counters = Counters();
    const QWidget* key = &window;
    if (lock) {
        auto [it, added] = counters.try_emplace(key);
        if (added)
            it->second.gone = QObject::connect(&window, &QObject::destroyed, [key] { Counters().erase(key); });
        if (++it->second.count == 1) window.setUpdatesEnabled(false);
        return;
    }
    const auto it = counters.find(key);
    if (it == counters.end()) return;
    if (--it->second.count > 0) return;
    QObject::disconnect(it->second.gone);
    counters.erase(it);
    window.setUpdatesEnabled(true);
    if (redraw) window.update();
}

int TWindowDrawLocks::Count(const QWidget* window) {
    const auto it = Counters().find(window);
    return it == Counters().end() ? 0 : it->second.count;
}

}  // namespace kv
