// The per-window drawing locks: nesting, and a destroyed window's counter gone with it.
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/QtWindows.h"
#include "ui/menupanel/qt/WindowDrawLocks.h"

namespace kv::test {
namespace {

TEST(WindowDrawLocks, NestedLocksResumeDrawingOnlyAtTheLastUnlock) {
    App();
    QWidget window;
    TWindowDrawLocks::LockDraw(window, true);
    TWindowDrawLocks::LockDraw(window, true);
    EXPECT_FALSE(window.updatesEnabled());
    TWindowDrawLocks::LockDraw(window, false);
    EXPECT_FALSE(window.updatesEnabled());
    EXPECT_EQ(TWindowDrawLocks::Count(&window), 1);
    TWindowDrawLocks::LockDraw(window, false, true);
    EXPECT_TRUE(window.updatesEnabled());
    EXPECT_EQ(TWindowDrawLocks::Count(&window), 0);
    TWindowDrawLocks::LockDraw(window, false);  // an unlock too many changes nothing
    EXPECT_TRUE(window.updatesEnabled());
}

TEST(WindowDrawLocks, ADestroyedWindowsCounterGoesWithIt) {
    App();
    auto window = std::make_unique<QWidget>();
    const QWidget* address = window.get();
    TWindowDrawLocks::LockDraw(*window, true);
    TWindowDrawLocks::LockDraw(*window, true);
    window.reset();  // destroyed while locked
    EXPECT_EQ(TWindowDrawLocks::Count(address), 0);
    // Whatever window comes next, at that address or not, locks from 0: one unlock resumes it.
    auto next = std::make_unique<QWidget>();
    TWindowDrawLocks::LockDraw(*next, true);
    TWindowDrawLocks::LockDraw(*next, false);
    EXPECT_TRUE(next->updatesEnabled());
}

}  // namespace
}  // namespace kv::test
