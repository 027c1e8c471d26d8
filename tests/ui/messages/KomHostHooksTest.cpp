// The Qt host hooks: work posted from another thread runs in the event loop on the main
// thread, the main window and modal-window answers, and the hooks before them come back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMainWindow>

#include <thread>

#include "common/HostHooks.h"
#include "common/MainThread.h"
#include "ui/messages/qt/KomHostHooks.h"

namespace kv {
namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

TEST(KomHostHooks, PostedWorkRunsInTheEventLoopOnTheMainThread) {
    App();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    {
        TQtHostHooks hooks;
        std::thread poster([&] { PostToMainThread([&] { ranOn = std::this_thread::get_id(); }); });
        poster.join();
        QElapsedTimer timer;
        timer.start();
        while (ranOn == std::thread::id() && timer.elapsed() < 5000) QCoreApplication::processEvents();
    }
    EXPECT_EQ(ranOn, mainThread);
}

TEST(KomHostHooks, MainWindowAndModalCountAndRestore) {
    App();
    THostHooks before;
    before.MainWindowExists = [] { return true; };
    before.OpenModalCount = [] { return 7; };
    SetHostHooks(before);
    {
        TQtHostHooks hooks;
        EXPECT_FALSE(HostMainWindowExists());
        QMainWindow window;
        window.show();
        EXPECT_TRUE(HostMainWindowExists());
        EXPECT_EQ(HostOpenModalCount(), 0);
    }
    EXPECT_TRUE(HostMainWindowExists());
    EXPECT_EQ(HostOpenModalCount(), 7);
    SetHostHooks({});
    EXPECT_FALSE(HostMainWindowExists());
}

}  // namespace
}  // namespace kv
