/*
 * Implements the per-process benchmarker: a stack of stopwatches driven by instrumentation points,
 * handling of commands received by the agent, a class-list writer confined to the output folder,
 * and a thread that samples the tool's process from /proc. Every member field is read and written
 * under lock_, and frames go out through the sender only after the lock is released. Start and
 * Stop announce only changes of the outermost stopwatch. StopReportPop turns the top stopwatch
 * into a report line before popping it.
 */
#include "diagnostics/Benchmarker.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "common/GlobalInterface.h"
#include "diagnostics/BenchmarkPoint.h"
#include "platform/core/Exceptions.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kSource = "uBenchmarker";
constexpr const char* kClassListExt = ".classlist";

// Empty pieces are dropped: "a;;b;" gives {"a", "b"}, and an empty text gives no pieces.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// The whole processor time (user + kernel) of a process in clock ticks; false when unreadable.
bool ReadCpuTicks(pid_t pid, unsigned long long& ticks) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return false;
    // The command name in parentheses may hold blanks: the fields follow its last ")".
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return false;
    // close + 2 skips ") ", so the stream begins at field 3 (state) and the loop counts from 3,
    // making fields 14 and 15 utime and stime; the result is true only when all thirteen fields up
    // to 15 were read.
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    unsigned long long utime = 0;
    unsigned long long stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::strtoull(field.c_str(), nullptr, 10);
        if (i == 15) stime = std::strtoull(field.c_str(), nullptr, 10);
    }
    ticks = utime + stime;
    return static_cast<bool>(fields);
}

// Clamps to the 32-bit sample width: 1,200,000 resident pages of 4096 bytes is 4,915,200,000 bytes
// and becomes 4,294,967,295.
std::uint32_t Saturated(unsigned long long value) {
    return static_cast<std::uint32_t>(std::min<unsigned long long>(value, std::numeric_limits<std::uint32_t>::max()));
}

bool ReadResident(pid_t pid, std::uint32_t& bytes) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/statm");
    unsigned long long size = 0;
    unsigned long long resident = 0;
    if (!(in >> size >> resident)) return false;
    // statm's first two numbers are total and resident size in pages; only the resident count is
    // kept, multiplied by the page size.
    bytes = Saturated(resident * static_cast<unsigned long long>(::sysconf(_SC_PAGESIZE)));
    return true;
}

bool CountDescriptors(pid_t pid, std::uint32_t& count) {
    std::error_code ec;
    // Fails when the process is gone or its descriptor folder cannot be read; the whole sample is
    // then skipped.
    fs::directory_iterator it("/proc/" + std::to_string(pid) + "/fd", ec);
    if (ec) return false;
    unsigned long long n = 0;
    for (const auto& entry : it) {
        (void)entry;
        ++n;
    }
    count = Saturated(n);
    return true;
}

bool Inside(const fs::path& path, const fs::path& root) {
    auto p = path.begin();
    // With root /x/y, both /x/y and /x/y/z are inside; /x/yz and /x are not, since whole
    // components are compared and a shorter path runs out first.
    for (auto r = root.begin(); r != root.end(); ++r, ++p)
        if (p == path.end() || *p != *r) return false;
    return true;
}

}  // namespace

TBenchmarker::TBenchmarker() : fOutputFolder(DefaultOutputFolder()) {}

TBenchmarker::~TBenchmarker() {
    {
        // fThreadDone is set under the same lock the loop reads it with, so the loop returns at
        // the top of its next pass and the join can finish.
        const std::lock_guard guard(lock_);
        fThreadDone = true;
    }
    if (fBenchmarkCPU.joinable()) fBenchmarkCPU.join();
}

TBenchmarker& TBenchmarker::Instance() {
    static TBenchmarker benchmarker;
    return benchmarker;
}

std::string TBenchmarker::DefaultOutputFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    fs::path base;
    // XDG_CACHE_HOME counts only when it is an absolute path; otherwise $HOME/.cache is used, or
    // /tmp/.cache when HOME is unset or empty.
    if (cache != nullptr && *cache == '/') {
        base = cache;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home != nullptr && *home != '\0' ? home : "/tmp") / ".cache";
    }
    return (base / "orvana" / "benchmark").string();
}

bool TBenchmarker::Enabled() const {
    const std::lock_guard guard(lock_);
    return fEnabled;
}

void TBenchmarker::SetEnabled(bool value) {
    const std::lock_guard guard(lock_);
    fEnabled = value;
}

void TBenchmarker::SetCloseNewModals(bool value) {
    const std::lock_guard guard(lock_);
    fCloseNewModals = value;
}

bool TBenchmarker::Running() const {
    const std::lock_guard guard(lock_);
    return !fStopWatches.empty();
}

bool TBenchmarker::CloseNewModals() const {
    const std::lock_guard guard(lock_);
    return fCloseNewModals && !fStopWatches.empty();
}

void TBenchmarker::SetSender(TSender sender) {
    const std::lock_guard guard(lock_);
    sender_ = std::move(sender);
}

void TBenchmarker::Send(std::uint32_t tag, const std::string& text) const {
    // The callback is copied under the lock and called after it is released, so a sender that
    // calls back into this object does not deadlock on the non-recursive mutex, and a slow socket
    // write does not hold up other threads.
    TSender sender;
    {
        const std::lock_guard guard(lock_);
        sender = sender_;
    }
    if (sender) sender(tag, text);
}

void TBenchmarker::Push(const std::string& name) {
    const std::lock_guard guard(lock_);
    // When disabled nothing is pushed, and Start, Stop and StopReportPop also return early, so a
    // Measurement made while disabled does nothing from start to end.
    if (!fEnabled) return;
    fStopWatches.emplace_back().fName = name;
}

void TBenchmarker::PushAndStart(const std::string& name) {
    Push(name);
    Start();
}

void TBenchmarker::Start() {
    bool outermost = false;
    {
        const std::lock_guard guard(lock_);
        if (!fEnabled) return;
        if (fStopWatches.empty())
            platform::AssertFailed("Próbujesz wywołać \"Start\" bez inicjalizacji.", kSource, 832);
        TBStopWatch& top = fStopWatches.back();
        top.fStarted = std::chrono::steady_clock::now();
        top.fRunning = true;
        // Only the outermost stopwatch (stack size 1) tells the tool that a measurement began;
        // nested ones are timed silently.
        outermost = fStopWatches.size() == 1;
    }
    if (outermost) Send(kBmStart, {});
}

void TBenchmarker::Stop() {
    bool outermost = false;
    {
        const std::lock_guard guard(lock_);
        if (!fEnabled) return;
        if (fStopWatches.empty())
            platform::AssertFailed("Próbujesz wywołać \"Stop\" bez inicjalizacji.", kSource, 842);
        TBStopWatch& top = fStopWatches.back();
        // Elapsed time accumulates across Start/Stop pairs; stopping a stopwatch that is not
        // running adds nothing.
        if (top.fRunning) top.fElapsed += std::chrono::steady_clock::now() - top.fStarted;
        top.fRunning = false;
        outermost = fStopWatches.size() == 1;
    }
    if (outermost) Send(kBmSuspend, {});
}

std::string TBenchmarker::ReportLine() const {
    std::string line = "[BENCHMARKER] - ";
    // One " - " per running stopwatch on the stack indents the line by nesting depth.
    for (const TBStopWatch& watch : fStopWatches)
        if (watch.fRunning) line += " - ";
    const TBStopWatch& top = fStopWatches.back();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(top.fElapsed).count();
    // The line carries the name, whole milliseconds and the raw nanosecond count, e.g. "Load : 12
    // : 12345678".
    line += top.fName + " : " + std::to_string(ms) + " : " + std::to_string(top.fElapsed.count());
    if (!top.fException.empty()) line += " Exception: " + top.fException;
    return line;
}

void TBenchmarker::StopReportPop() {
    Stop();
    std::string line;
    {
        const std::lock_guard guard(lock_);
        if (!fEnabled || fStopWatches.empty()) return;
        line = ReportLine();
        fStopWatches.pop_back();
    }
    Send(kBmLine, line);
}

void TBenchmarker::Pop() {
    const std::lock_guard guard(lock_);
    if (fEnabled && !fStopWatches.empty()) fStopWatches.pop_back();
}

std::string TBenchmarker::Name() const {
    const std::lock_guard guard(lock_);
    return fStopWatches.empty() ? std::string() : fStopWatches.back().fName;
}

void TBenchmarker::SetName(const std::string& value) {
    const std::lock_guard guard(lock_);
    if (fEnabled && !fStopWatches.empty()) fStopWatches.back().fName = value;
}

std::string TBenchmarker::Exception() const {
    const std::lock_guard guard(lock_);
    return fStopWatches.empty() ? std::string() : fStopWatches.back().fException;
}

void TBenchmarker::SetException(const std::string& value) {
    const std::lock_guard guard(lock_);
    if (fEnabled && !fStopWatches.empty()) fStopWatches.back().fException = value;
}

void TBenchmarker::Command(std::uint32_t tag, const std::string& text) {
    if (!Enabled()) return;
    switch (tag) {
        case kBmLine: {
            const std::lock_guard guard(lock_);
            fData.push_back(text);
            break;
        }
        case kBmInstall:
            // Each pattern is applied on its own; one that names no registered point is only
            // logged, and the others still take effect.
            for (const std::string& pattern : Split(text, ';'))
                if (SetBenchmarkPoints(pattern, true) == 0)
                    LogMsg("[BENCHMARKER] Nieznany punkt pomiaru: \"" + pattern + "\"", 100);
            break;
        case kBmRemove:
            // An empty text switches every point off; Split then yields nothing, so the loop below
            // does no more.
            if (text.empty()) ResetBenchmarkPoints();
            for (const std::string& pattern : Split(text, ';')) SetBenchmarkPoints(pattern, false);
            break;
        case kBmClassList: PrepareClassList(text); break;
        // A start command clears the suspend flag and creates the sampling thread only the first
        // time.
        case kBmStart: StartSampling(); break;
        case kBmSuspend: {
            const std::lock_guard guard(lock_);
            // Suspending only sets the flag; the thread keeps running, idles, and takes a new base
            // on the next start.
            fSuspend = true;
            break;
        }
        case kBmVersion: {
            const std::lock_guard guard(lock_);
            fLastOtherVersion = text;
            break;
        }
        default: LogMsg("[BENCHMARKER] Nieznane polecenie " + std::to_string(tag), 100);
    }
}

std::vector<std::string> TBenchmarker::Data() const {
    const std::lock_guard guard(lock_);
    return fData;
}

std::string TBenchmarker::LastOtherVersion() const {
    const std::lock_guard guard(lock_);
    return fLastOtherVersion;
}

void TBenchmarker::SetOutputFolder(const std::string& folder) {
    const std::lock_guard guard(lock_);
    fOutputFolder = folder;
}

std::string TBenchmarker::OutputFolder() const {
    const std::lock_guard guard(lock_);
    return fOutputFolder;
}

// ---- class list (545) ----

void TBenchmarker::PrepareClassList(const std::string& path) {
    const auto refuse = [&path](const std::string& why) {
        LogMsg("[BENCHMARKER] Odrzucona ścieżka listy klas \"" + path + "\": " + why, 200);
    };
    const fs::path given(path);
    // A path without a file name, such as "lists/", or one holding any ".." part is refused before
    // the file system is touched.
    if (path.empty() || !given.has_filename()) return refuse("brak nazwy pliku");
    for (const fs::path& part : given)
        if (part == "..") return refuse("\"..\" w ścieżce");
    std::error_code ec;
    const fs::path folder = OutputFolder();
    fs::create_directories(folder, ec);
    const fs::path root = fs::canonical(folder, ec);
    if (ec) return refuse("brak folderu wyników " + folder.string());
    // Relative paths are taken from the canonical root; an absolute path is accepted only if its
    // folder also resolves inside the root.
    const fs::path target = given.is_absolute() ? given : root / given;
    // Links are followed as far as they exist: the folder must still lie inside the root.
    const fs::path dir = fs::weakly_canonical(target.parent_path(), ec);
    if (ec || !Inside(dir, root)) return refuse("poza folderem wyników");
    std::string name = target.filename().string();
    // The extension is added when missing: "run" becomes "run.classlist", while "run.classlist"
    // stays as it is.
    if (!name.ends_with(kClassListExt)) name += kClassListExt;

    if (fs::exists(dir, ec)) {
        if (!fs::is_directory(dir, ec)) return refuse("to nie folder");
        // Only our own lists go (a link among them is removed, never its target).
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            // Every other .classlist file in that folder is removed first, so after a successful
            // write the new list is the only one there; other files and subfolders stay.
            const fs::file_status status = entry.symlink_status(ec);
            const bool ours = fs::is_regular_file(status) || fs::is_symlink(status);
            if (ours && entry.path().extension() == kClassListExt) fs::remove(entry.path(), ec);
        }
    } else {
        fs::create_directories(dir, ec);
        if (ec) return refuse(ec.message());
    }
    std::ofstream out(dir / name, std::ios::trunc);
    out << BenchmarkClassList() << '\n';
    if (!out) return refuse("nie można zapisać");
    LogMsg("[BENCHMARKER] Lista klas zapisana: " + (dir / name).string(), 100);
}

// ---- sampling ----

void TBenchmarker::SetOtherPid(pid_t pid) {
    const std::lock_guard guard(lock_);
    fPID = pid;
}

bool TBenchmarker::Sampling() const {
    const std::lock_guard guard(lock_);
    // A suspended thread is still joinable, so the flag decides whether sampling counts as
    // running.
    return fBenchmarkCPU.joinable() && !fSuspend;
}

TBenchmarkSamples TBenchmarker::Samples() const {
    const std::lock_guard guard(lock_);
    return fSamples;
}

void TBenchmarker::StartSampling() {
    const std::lock_guard guard(lock_);
    fSuspend = false;
    // Creating the thread under lock_ is harmless: its first pass blocks on the same lock until
    // this returns.
    if (!fBenchmarkCPU.joinable()) fBenchmarkCPU = std::thread(&TBenchmarker::SampleLoop, this);
}

void TBenchmarker::SampleLoop() {
    // Ticks per second and the online processor count turn a tick difference into a percentage of
    // all processors; the count is at least 1 so the division is never by zero.
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    const long processors = std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN));
    pid_t sampled = 0;
    unsigned long long lastTicks = 0;
    auto lastTime = std::chrono::steady_clock::now();
    float lastCpu = 0;
    for (;;) {
        pid_t pid = 0;
        {
            const std::lock_guard guard(lock_);
            if (fThreadDone) return;
            if (fSuspend) pid = -1;
            else pid = fPID;
        }
        if (pid <= 0) {  // suspended, or no tool yet
            std::this_thread::sleep_for(5ms);
            // Resetting sampled makes the first reading after a pause, or after a new pid, a fresh
            // base instead of a delta across the pause.
            sampled = 0;
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        unsigned long long ticks = 0;
        std::uint32_t memory = 0;
        std::uint32_t handles = 0;
        // A sample is appended only when all three /proc readings succeed; if the process is gone,
        // the pass just sleeps.
        if (ReadCpuTicks(pid, ticks) && ReadResident(pid, memory) && CountDescriptors(pid, handles)) {
            if (sampled != pid) {
                sampled = pid;  // a new process (or after a pause): its first measurement is the base
                lastTicks = ticks;
                lastTime = now;
                lastCpu = 0;
            } else if (now - lastTime >= 10ms) {
                const double cpuSeconds = static_cast<double>(ticks - lastTicks) / static_cast<double>(ticksPerSecond);
                const double wall = std::chrono::duration<double>(now - lastTime).count();
                // Example: 50 ticks at 100 ticks per second is 0.5 s of processor time; over 0.5 s
                // of wall time on 4 processors that is 0.5 / 0.5 / 4 × 100 = 25%.
                lastCpu = static_cast<float>(cpuSeconds / wall / static_cast<double>(processors) * 100.0);
                lastTicks = ticks;
                lastTime = now;
            }
            const std::lock_guard guard(lock_);
            fSamples.Cpu.push_back(lastCpu);
            fSamples.Memory.push_back(memory);
            fSamples.Handles.push_back(handles);
        }
        // The sleep comes after the reading, so a pass takes 10 ms plus the time spent reading
        // /proc.
        std::this_thread::sleep_for(10ms);
    }
}

}  // namespace kv
