#pragma once
// Shared by the window tests: one QApplication per test process, pictures of real windows, and
// the operator's part in a modal loop. Each test target defines KV_DEFAULT_PICTURE_DIR;
// KV_PICTURE_DIR overrides it at run time.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace kv::test {

inline QApplication& App() {
    static int argc = 1;
    static char name[] = "kv_window_test";
    static char* argv[] = {name, nullptr};
    static auto* app = new QApplication(argc, argv);  // lives until the process ends
    return *app;
}

inline QString PictureDir() {
    const QByteArray fromEnv = qgetenv("KV_PICTURE_DIR");
    const QString dir =
        fromEnv.isEmpty() ? QStringLiteral(KV_DEFAULT_PICTURE_DIR) : QString::fromLocal8Bit(fromEnv);
    QDir().mkpath(dir);
    return dir;
}

inline constexpr int kTitleHeight = 24;

// The window's content under a plain title bar (the offscreen platform draws none), so that the
// caption and icon show in the picture.
inline QPixmap WithTitleBar(QWidget& window) {
    const QPixmap content = window.grab();
    QPixmap picture(content.width() + 2, content.height() + kTitleHeight + 1);
    picture.fill(QColor(0x70, 0x70, 0x70));
    QPainter p(&picture);
    p.fillRect(1, 1, content.width(), kTitleHeight - 1, QColor(0xFF, 0xFF, 0xFF));
    const bool hasIcon = !window.windowIcon().isNull();
    if (hasIcon) p.drawPixmap(5, 4, window.windowIcon().pixmap(16, 16));
    const int textLeft = hasIcon ? 26 : 8;
    p.setPen(Qt::black);
    p.drawText(QRect(textLeft, 1, content.width() - textLeft - 4, kTitleHeight - 1), Qt::AlignVCenter | Qt::AlignLeft,
               window.windowTitle());
    p.drawPixmap(1, kTitleHeight, content);
    p.end();
    return picture;
}

inline void SavePicture(QWidget& window, const QString& name) {
    ASSERT_TRUE(WithTitleBar(window).save(PictureDir() + "/" + name + ".png"));
}

// Several windows as they lie on the screen, each under its title bar (a stack of boxes).
inline void SaveScreenPicture(std::initializer_list<QWidget*> windows, const QString& name) {
    QRect area;
    for (QWidget* window : windows) area |= window->frameGeometry().adjusted(-1, -kTitleHeight - 1, 1, 1);
    QPixmap picture(area.size());
    picture.fill(QColor(0x3A, 0x6E, 0xA5));
    QPainter p(&picture);
    for (QWidget* window : windows) {
        const QPixmap one = WithTitleBar(*window);
        p.drawPixmap(window->geometry().topLeft() - area.topLeft() - QPoint(1, kTitleHeight), one);
    }
    p.end();
    ASSERT_TRUE(picture.save(PictureDir() + "/" + name + ".png"));
}

// Counts the events of one type that reach a widget while the counter lives.
class EventCounter : public QObject {
public:
    EventCounter(QWidget& widget, QEvent::Type type) : type_(type) { widget.installEventFilter(this); }
    int Count() const { return count_; }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == type_) ++count_;
        return false;
    }

private:
    QEvent::Type type_;
    int count_ = 0;
};

// The operator's part in a modal loop: once a modal window of type Window is up and active (the
// test body is then blocked inside that window's loop), `user` acts on it. A window still open
// ten seconds after the user's part is failed and ended with `close`, so that a test cannot hang.
//
// The poll lives exactly as long as this object: keep it in a local of the test, created before
// the call that shows the window. Its timers stop when the test's scope ends, also when the test
// fails, so that nothing acts on a later test's windows; a window that never appeared fails the
// test then. `besides` is a window to pass over (the outer one, when a second modal window is
// opened on top of it).
template <class Window>
class ModalPoll {
public:
    using Action = std::function<void(Window&)>;

    ModalPoll(Action user, Action close, const QWidget* besides = nullptr)
        : user_(std::move(user)), close_(std::move(close)), besides_(besides) {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] { Poll(); });
        watchdog_.setSingleShot(true);
        watchdog_.setInterval(10000);
        QObject::connect(&watchdog_, &QTimer::timeout, &watchdog_, [this] { EndIfStillOpen(); });
        poll_.start();
    }
    ~ModalPoll() {
        poll_.stop();
        watchdog_.stop();
        if (!acted_) ADD_FAILURE() << "the modal window never appeared";
    }
    ModalPoll(const ModalPoll&) = delete;
    ModalPoll& operator=(const ModalPoll&) = delete;

private:
    void Poll() {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (window == nullptr || window == besides_ || !window->isVisible()) return;
        poll_.stop();
        acted_ = true;
        window_ = window;
        // Activation arrives asynchronously; the operator acts on an active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        user_(*window);
        if (window_ && window_->isVisible()) watchdog_.start();
    }
    void EndIfStillOpen() {
        if (!window_ || !window_->isVisible()) return;
        ADD_FAILURE() << "the modal window is still open";
        close_(*window_);
    }

    Action user_;
    Action close_;
    const QWidget* besides_;
    QTimer poll_;
    QTimer watchdog_;
    QPointer<Window> window_;
    bool acted_ = false;
};

}  // namespace kv::test
