#pragma once
// Nested suspension of a window's drawing: one counter per window, kept process-wide. Drawing
// stops when a lock raises the counter to 1 and resumes when an unlock brings it back to 0; with
// `redraw` the window and all its children are repainted then. A window's counter goes with the
// window, so a new one at the same address starts at 0.

class QWidget;

namespace kv {

class TWindowDrawLocks {
public:
    static void LockDraw(QWidget& window, bool lock, bool redraw = false);
    // The window's counter (0 for one never locked or gone).
    static int Count(const QWidget* window);
};

// Holds a window's drawing suspended for a scope and resumes it on every way out.
class TWindowDrawLock {
public:
    explicit TWindowDrawLock(QWidget& window) : window_(window) { TWindowDrawLocks::LockDraw(window_, true); }
    ~TWindowDrawLock() { TWindowDrawLocks::LockDraw(window_, false, true); }
    TWindowDrawLock(const TWindowDrawLock&) = delete;
    TWindowDrawLock& operator=(const TWindowDrawLock&) = delete;

private:
    QWidget& window_;
};

}  // namespace kv
