/*
 * Tests the background worker: id numbering and wrap-around, the debugger thread name, and how
 * Run, Wait, Terminate and destruction order themselves against a work that is still running. Each
 * test gives one worker a lambda or the UntilStopped functor as OnWork and checks busy state,
 * timing and results from the calling thread. Wait limits are in milliseconds, and zero means
 * waiting until the work ends. A thrown exception is kept on the worker until the next Run clears
 * it.
 */
#include "diagnostics/BackgroundWorker.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "tests/diagnostics/RecordingLogger.h"

namespace kv {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A work that runs until the worker asks it to stop; it reads the worker after the request,
// so a worker freed under a running work shows up as a use after free.
struct UntilStopped {
    std::atomic<bool> started{false};
    std::atomic<bool> ended{false};
    std::atomic<std::uint64_t> idSeenAtEnd{0};

    // Polls Terminated every millisecond, then spends 20 ms winding up before it reads Id, so a
    // worker that stops waiting once the request is made would be read after it is gone.
    void operator()(TBackgroundWorker& self) {
        started = true;
        while (!self.Terminated()) std::this_thread::sleep_for(1ms);
        std::this_thread::sleep_for(20ms);  // the request came; the work takes a moment to wind up
        idSeenAtEnd = self.Id();
        ended = true;
    }
};

// Ids skip zero and the largest value: with the counter at kMax - 2 the next call returns kMax -
// 1, and the call after that starts again at 1 instead of returning kMax.
TEST(BackgroundWorkerIdTest, CountsFromOneAndStartsAgainAfterTheLargestButOne) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    std::atomic<std::uint64_t> counter{0};
    EXPECT_EQ(NextWorkerId(counter), 1u);
    EXPECT_EQ(NextWorkerId(counter), 2u);
    counter = kMax - 2;
    EXPECT_EQ(NextWorkerId(counter), kMax - 1);
    EXPECT_EQ(NextWorkerId(counter), 1u);

    // Real workers draw from the same numbering, so they get non-zero ids that grow in
    // construction order.
    const TBackgroundWorker first;
    const TBackgroundWorker second;
    EXPECT_NE(first.Id(), 0u);
    EXPECT_GT(second.Id(), first.Id());
}

// Linux caps a thread name at 16 bytes including the terminating NUL, so only 15 characters of the
// name are kept.
TEST(BackgroundWorkerIdTest, ThreadIsNamedForDebuggersWithinFifteenBytes) {
    TBackgroundWorker worker;
    std::string seen;
    worker.OnWork = [&seen](TBackgroundWorker&) {
        char name[64] = {};
        ::pthread_getname_np(::pthread_self(), name, sizeof name);
        seen = name;
    };
    worker.Run();
    ASSERT_TRUE(worker.Wait());
    const std::string full = "BgWorker(" + std::to_string(worker.Id()) + ")";
    EXPECT_EQ(seen, full.substr(0, 15));
    // "BgWorker(1234567)" is 17 characters, and cutting it to 15 drops the last digit and the
    // closing parenthesis.
    EXPECT_EQ(TBackgroundWorker::ThreadName(1234567), "BgWorker(123456");
}

TEST(BackgroundWorkerTest, RunWithoutWorkDoesNothing) {
    TBackgroundWorker worker;
    worker.Run();
    EXPECT_FALSE(worker.IsBusy());
    // With no OnWork, Run starts nothing, so even a 1 ms wait succeeds and no exception is
    // recorded.
    EXPECT_TRUE(worker.Wait(1));
    EXPECT_FALSE(worker.Exception());
}

TEST(BackgroundWorkerTest, WaitWithoutTimeOutWaitsForTheWork) {
    TBackgroundWorker worker;
    std::atomic<bool> done{false};
    worker.OnWork = [&done](TBackgroundWorker&) {
        std::this_thread::sleep_for(150ms);
        done = true;
    };
    worker.TimeOut = 0;
    const auto start = Clock::now();
    worker.Run();
    EXPECT_TRUE(worker.Wait());
    EXPECT_TRUE(done);
    EXPECT_GE(Clock::now() - start, 150ms);
    EXPECT_FALSE(worker.IsBusy());
}

TEST(BackgroundWorkerTest, WaitStopsAfterItsTimeOutWhileTheWorkGoesOn) {
    UntilStopped work;
    {
        TBackgroundWorker worker;
        worker.OnWork = std::ref(work);
        // Wait() gives up after this many milliseconds and returns false while the work keeps
        // running; the 2 s bound catches a wait that ignores the limit.
        worker.TimeOut = 100;
        worker.Run();
        const auto start = Clock::now();
        EXPECT_FALSE(worker.Wait());
        const auto waited = Clock::now() - start;
        EXPECT_GE(waited, 100ms);
        EXPECT_LT(waited, 2s);
        EXPECT_TRUE(worker.IsBusy());
        EXPECT_FALSE(work.ended);
    }
    // The worker went while its work ran: it asked the work to stop and waited for it.
    EXPECT_TRUE(work.ended);
    // A non-zero id read after the stop request shows that the worker still existed when the work
    // read it.
    EXPECT_NE(work.idSeenAtEnd, 0u);
}

TEST(BackgroundWorkerTest, SecondRunWaitsForTheFirst) {
    TBackgroundWorker worker;
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    std::atomic<int> runs{0};
    worker.OnWork = [&](TBackgroundWorker&) {
        const int now = ++running;
        if (now > mostAtOnce) mostAtOnce = now;
        std::this_thread::sleep_for(100ms);
        ++runs;
        --running;
    };
    worker.Run();
    // The first run sleeps for 100 ms, so this call blocks until that run finishes and then starts
    // the second; runs is therefore exactly 1 when it returns.
    worker.Run();  // busy: waits for the first run
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(worker.Wait());
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(mostAtOnce, 1);
}

TEST(BackgroundWorkerTest, RunAfterATimedOutWaitNeverOverlapsTheStillRunningWork) {
    TBackgroundWorker worker;
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    worker.OnWork = [&](TBackgroundWorker&) {
        const int now = ++running;
        if (now > mostAtOnce) mostAtOnce = now;
        std::this_thread::sleep_for(200ms);
        --running;
    };
    worker.Run();
    // The wait times out after 20 ms, but the following Run still has to join the 200 ms work
    // before it starts again.
    EXPECT_FALSE(worker.Wait(20));
    worker.Run();
    // Wait(0) has no limit, so it returns only after the second run ends.
    EXPECT_TRUE(worker.Wait(0));
    EXPECT_EQ(mostAtOnce, 1);
}

TEST(BackgroundWorkerTest, ThrowingWorkIsKeptForTheOwnerAndLogged) {
    const test::RecordingLogger logger;
    TBackgroundWorker worker;
    worker.OnWork = [](TBackgroundWorker&) { throw std::runtime_error("brak pliku"); };
    worker.Run();
    ASSERT_TRUE(worker.Wait());
    ASSERT_TRUE(worker.Exception());
    // ExceptionText gives the message of the kept exception, and the same text goes to the
    // installed logger.
    EXPECT_EQ(worker.ExceptionText(), "brak pliku");
    EXPECT_THROW(std::rethrow_exception(worker.Exception()), std::runtime_error);
    EXPECT_TRUE(logger.Contains("brak pliku"));

    // The next run starts clean.
    worker.OnWork = [](TBackgroundWorker&) {};
    worker.Run();
    ASSERT_TRUE(worker.Wait());
    EXPECT_FALSE(worker.Exception());
}

TEST(BackgroundWorkerTest, TerminateEndsBusyAndTheWorkSeesIt) {
    UntilStopped work;
    TBackgroundWorker worker;
    worker.OnWork = std::ref(work);
    worker.Run();
    while (!work.started) std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(worker.IsBusy());
    worker.Terminate();
    // The work is still in its 20 ms wind-up, yet busy already reads false once the stop is
    // requested.
    EXPECT_FALSE(worker.IsBusy());
    // Run joins the stopped run before starting again, and clears the request.
    worker.OnWork = [](TBackgroundWorker& self) { EXPECT_FALSE(self.Terminated()); };
    worker.Run();
    // Run joined the stopped work before starting again, so the wind-up has finished by now.
    EXPECT_TRUE(work.ended);
    EXPECT_TRUE(worker.Wait(0));
}

}  // namespace
}  // namespace kv
