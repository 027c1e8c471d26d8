#pragma once
// TBenchmarker (unit uBenchmarker): the measuring agent built into every program. A measuring
// tool (outside the system) talks to it through the agent's socket (BenchmarkAgent.h): it
// switches instrumentation points on and off, starts and suspends the sampling of its own
// process and receives a timing line for every measured call. While a stopwatch runs, message
// boxes close at once with their default answer (CloseNewModals) so that questions do not hold
// up a measurement.
//
// Any thread may run an instrumentation point: the stopwatch stack, the received lines and the
// sampling state sit under one lock. Commands (the socket's tags) arrive on the agent's thread.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kv {

// The tags of the agent's frames.
enum TBenchmarkTag : std::uint32_t {
    kBmLine = 542,          // both: a line; sent: a timing report
    kBmInstall = 543,       // points to switch on, ";"-separated
    kBmRemove = 544,        // points to switch off, ";"-separated; empty: all
    kBmClassList = 545,     // a path for the class list inside the output folder
    kBmToolSocket = 546,    // the tool's own socket path
    kBmStart = 548,         // received: sample; sent: the outermost stopwatch started
    kBmSuspend = 549,       // received: suspend sampling; sent: the outermost stopwatch stopped
    kBmVersionAsk = 550,    // answered with 551
    kBmVersion = 551,       // both: a version
};

inline constexpr const char* kBenchmarkerVersion = "0.1.2.0";

// What the sampling thread gathered about the tool's process, one entry per 10 ms pass.
struct TBenchmarkSamples {
    std::vector<float> Cpu;                // processor percent (all processors = 100)
    std::vector<std::uint32_t> Memory;     // resident memory, bytes (saturated)
    std::vector<std::uint32_t> Gdi;        // graphics objects: no counterpart here, stays empty
    std::vector<std::uint32_t> Handles;    // open file descriptors
};

class TBenchmarker {
public:
    using TSender = std::function<void(std::uint32_t tag, const std::string& text)>;

    TBenchmarker();
    ~TBenchmarker();  // stops and joins the sampling thread
    TBenchmarker(const TBenchmarker&) = delete;
    TBenchmarker& operator=(const TBenchmarker&) = delete;

    // The one agent of the process.
    static TBenchmarker& Instance();

    bool Enabled() const;
    // Off: stopwatch operations do nothing and every received command is ignored.
    void SetEnabled(bool value);
    void SetCloseNewModals(bool value);
    // At least one stopwatch on the stack.
    bool Running() const;
    // The close-new-modals switch while a stopwatch runs: asked by the message box.
    bool CloseNewModals() const;

    // --- the stopwatch stack ---
    void Push(const std::string& name);
    void PushAndStart(const std::string& name);
    // Starts the top stopwatch; the outermost one sends 548. An empty stack is an assertion failure.
    void Start();
    // Stops the top stopwatch; the outermost one sends 549. An empty stack is an assertion failure.
    void Stop();
    // Stop, send the report line (542), pop.
    void StopReportPop();
    void Pop();
    std::string Name() const;
    void SetName(const std::string& value);
    std::string Exception() const;
    void SetException(const std::string& value);

    // Where frames go (the agent's connection to the tool); empty: nowhere.
    void SetSender(TSender sender);

    // --- received commands (the agent's thread) ---
    // 550 and 546 are the agent's own; everything else lands here.
    void Command(std::uint32_t tag, const std::string& text);
    // The process the tool runs in (the peer of its socket): what sampling reads.
    void SetOtherPid(pid_t pid);
    std::vector<std::string> Data() const;
    std::string LastOtherVersion() const;
    TBenchmarkSamples Samples() const;
    bool Sampling() const;

    // Class lists of tag 545 are written inside this folder only. Default: the user's cache
    // folder ($XDG_CACHE_HOME, else ~/.cache) + "/orvana/benchmark".
    void SetOutputFolder(const std::string& folder);
    std::string OutputFolder() const;
    static std::string DefaultOutputFolder();

private:
    struct TBStopWatch {
        std::string fName;
        std::chrono::steady_clock::time_point fStarted{};
        std::chrono::nanoseconds fElapsed{0};
        bool fRunning = false;
        std::string fException;
    };

    void Send(std::uint32_t tag, const std::string& text) const;
    std::string ReportLine() const;  // under the lock
    void StartSampling();
    void SampleLoop();
    void PrepareClassList(const std::string& path);

    mutable std::mutex lock_;
    std::vector<TBStopWatch> fStopWatches;
    bool fEnabled = true;
    bool fCloseNewModals = true;
    std::vector<std::string> fData;
    std::string fLastOtherVersion;
    std::string fOutputFolder;
    TSender sender_;

    // Sampling state, under the same lock.
    pid_t fPID = 0;
    bool fSuspend = true;
    bool fThreadDone = false;
    TBenchmarkSamples fSamples;
    std::thread fBenchmarkCPU;
};

}  // namespace kv
