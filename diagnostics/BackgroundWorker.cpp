/*
 * Runs one piece of work per Run on a new std::thread and lets the owning thread wait for it, poll
 * it or ask it to stop. Run copies OnWork into Body. Body names the thread, runs the work, keeps
 * any exception and then sets finished_ with release ordering, so a reader that sees finished_
 * true through an acquire load also sees exception_. Collect joins the thread and logs the kept
 * exception. Run, a successful Wait and the destructor all go through Collect, so a run's thread
 * is joined before the next run starts or the worker is destroyed.
 */
#include "diagnostics/BackgroundWorker.h"

#include <pthread.h>

#include <chrono>
#include <limits>

#include "common/GlobalInterface.h"

namespace kv {
namespace {

std::atomic<std::uint64_t> g_lastWorkerId{0};

constexpr std::chrono::milliseconds kPoll{5};

std::string TextOf(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "nieznany wyjątek";
    }
}

}  // namespace

// The compare-exchange loop reloads `previous` when another caller won, so concurrent callers get
// distinct ids. A fresh counter (0) gives 1, and 5 gives 6. After kLast the id wraps to 1, so 0
// and the largest value are never handed out.
std::uint64_t NextWorkerId(std::atomic<std::uint64_t>& counter) {
    constexpr std::uint64_t kLast = std::numeric_limits<std::uint64_t>::max() - 1;
    std::uint64_t previous = counter.load(std::memory_order_relaxed);
    std::uint64_t next = 0;
    do {
        next = (previous == 0 || previous >= kLast) ? 1 : previous + 1;
    } while (!counter.compare_exchange_weak(previous, next, std::memory_order_relaxed));
    return next;
}

TBackgroundWorker::TBackgroundWorker() : id_(NextWorkerId(g_lastWorkerId)) {}

TBackgroundWorker::~TBackgroundWorker() {
    Terminate();
    Collect();
}

// Id 12345678 gives "BgWorker(12345678)", 18 characters, cut to "BgWorker(123456".
std::string TBackgroundWorker::ThreadName(std::uint64_t id) {
    std::string name = "BgWorker(" + std::to_string(id) + ")";
    if (name.size() > 15) name.resize(15);
    return name;
}

void TBackgroundWorker::Run() {
    if (!OnWork) return;
    // Waits without limit for a previous run; state is reset only after that, because the old
    // thread writes exception_ and finished_.
    Collect();
    exception_ = nullptr;
    terminated_.store(false, std::memory_order_relaxed);
    finished_.store(false, std::memory_order_relaxed);
    thread_ = std::thread(&TBackgroundWorker::Body, this, OnWork);
}

void TBackgroundWorker::Body(TWork work) noexcept {
    ::pthread_setname_np(::pthread_self(), ThreadName(id_).c_str());
    try {
        work(*this);
    } catch (...) {
        exception_ = std::current_exception();
    }
    finished_.store(true, std::memory_order_release);
}

void TBackgroundWorker::Collect() {
    if (!thread_.joinable()) return;
    thread_.join();
    if (exception_) LogMsg("[LV200] Wyjątek w wątku " + ThreadName(id_) + ": " + ExceptionText(), 200);
}

bool TBackgroundWorker::IsBusy() const {
    // Joinable alone is not enough, because a finished thread stays joinable until Collect.
    return thread_.joinable() && !finished_.load(std::memory_order_acquire) && !Terminated();
}

bool TBackgroundWorker::Wait() { return Wait(TimeOut); }

bool TBackgroundWorker::Wait(std::uint64_t timeOutMs) {
    const auto start = std::chrono::steady_clock::now();
    const std::chrono::milliseconds limit(timeOutMs);
    while (IsBusy()) {
        if (timeOutMs != 0 && std::chrono::steady_clock::now() - start >= limit) break;
        std::this_thread::sleep_for(kPoll);
    }
    // Reached after a time-out or a stop request with the work still running; the thread stays
    // joinable for a later Collect.
    if (!finished_.load(std::memory_order_acquire)) return false;
    Collect();
    return true;
}

std::string TBackgroundWorker::ExceptionText() const { return TextOf(exception_); }

}  // namespace kv
