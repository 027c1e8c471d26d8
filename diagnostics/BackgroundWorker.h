#pragma once
// TBackgroundWorker (unit uBackgroundWorker): runs one piece of work on a thread of its own
// and lets its owner wait for it with a time-out.
//
//   TBackgroundWorker worker;
//   worker.OnWork = [](TBackgroundWorker& self) {
//       while (!self.Terminated()) { ... }          // the work tests its stop request
//   };
//   worker.Run();
//   if (!worker.Wait()) ...                          // still running after TimeOut
//
// The owner (one thread) calls Run, Wait, IsBusy, Terminate and the destructor; OnWork runs on
// the worker thread and must not touch windows. A run's thread is always joined before the
// next run starts and before the worker goes: a timed-out Wait leaves the work running, and the
// work never outlives the worker it was handed.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <thread>

namespace kv {

class TBackgroundWorker {
public:
    using TWork = std::function<void(TBackgroundWorker&)>;

    TBackgroundWorker();  // takes the next id
    // Asks a running work to stop (Terminated) and waits for it without a limit.
    ~TBackgroundWorker();
    TBackgroundWorker(const TBackgroundWorker&) = delete;
    TBackgroundWorker& operator=(const TBackgroundWorker&) = delete;

    // The work; Run takes a copy, so changing it later never touches a running work.
    TWork OnWork;
    // Milliseconds Wait waits at most; 0 waits without limit.
    std::uint64_t TimeOut = 60000;

    // Without OnWork nothing happens. Otherwise waits (without limit) for the previous run to end,
    // joins its thread and starts the work on a new one.
    void Run();
    // Polls every 5 ms while IsBusy, at most TimeOut milliseconds of a monotonic clock. True when
    // the work has finished (its thread is then joined and a kept exception is readable).
    bool Wait();
    bool Wait(std::uint64_t timeOutMs);
    // A run was started, has not finished and was not asked to stop.
    bool IsBusy() const;

    // The stop request the work tests; cleared by Run.
    void Terminate() { terminated_.store(true, std::memory_order_release); }
    bool Terminated() const { return terminated_.load(std::memory_order_acquire); }

    std::uint64_t Id() const { return id_; }
    // The exception the last finished run's work raised (empty when none); it is logged once when
    // the owner collects the run.
    std::exception_ptr Exception() const { return exception_; }
    std::string ExceptionText() const;

    // The debugger name of the worker thread, cut to Linux's 15 bytes.
    static std::string ThreadName(std::uint64_t id);

private:
    void Body(TWork work) noexcept;
    // Joins a finished run's thread and logs its exception.
    void Collect();

    std::uint64_t id_;
    std::thread thread_;
    std::atomic<bool> finished_{true};
    std::atomic<bool> terminated_{false};
    std::exception_ptr exception_;  // written by the worker thread before finished_
};

// The next id of a process-wide counter: 1, 2, ... up to the largest value but one, then 1 again.
std::uint64_t NextWorkerId(std::atomic<std::uint64_t>& counter);

}  // namespace kv
