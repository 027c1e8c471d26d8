#pragma once
// Instrumentation points: a named place in the code ("folder.class.method"; the folder part may
// hold dots) that the measuring tool can switch on. An active point times its call with a
// stopwatch of the benchmarker and reports it; an inactive one costs one atomic load.
//
//   static TBenchmarkPoint point("ui.progress.TZarzadcaPostep.EndStepIt");
//   point.Measure([&] { ... });
//
// Points register themselves when they are created (normally at start-up, as statics) and
// leave the registry when they go. The registered names form the class list.

#include <atomic>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace kv {

class TBenchmarkPoint {
public:
    explicit TBenchmarkPoint(std::string name);
    ~TBenchmarkPoint();
    TBenchmarkPoint(const TBenchmarkPoint&) = delete;
    TBenchmarkPoint& operator=(const TBenchmarkPoint&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Unit() const { return unit_; }
    const std::string& Class() const { return class_; }
    bool Active() const { return active_.load(std::memory_order_relaxed); }
    void SetActive(bool value) { active_.store(value, std::memory_order_relaxed); }

    // Whether a pattern (unit, unit.class or unit.class.method, ASCII case ignored) names
    // this point.
    bool Matches(const std::string& pattern) const;

    // Runs `work`; while the point is active, timed by a stopwatch that is pushed, started,
    // stopped, reported and popped. An exception's text is recorded before it passes on.
    template <class F>
    decltype(auto) Measure(F&& work) {
        if (!Active()) return std::forward<F>(work)();
        const Measurement measurement(name_);
        try {
            return std::forward<F>(work)();
        } catch (...) {
            measurement.Failed(std::current_exception());
            throw;
        }
    }

private:
    class Measurement {
    public:
        explicit Measurement(const std::string& name);
        ~Measurement();
        Measurement(const Measurement&) = delete;
        Measurement& operator=(const Measurement&) = delete;
        void Failed(const std::exception_ptr& error) const;
    };

    std::string name_;
    std::string unit_;
    std::string class_;
    std::atomic<bool> active_{false};
};

// Switches the points named by a pattern on or off; the number of points it named.
int SetBenchmarkPoints(const std::string& pattern, bool active);
// Switches every point off.
void ResetBenchmarkPoints();
// "unit.class" of every registered point, each once, ","-joined in registration order.
std::string BenchmarkClassList();

}  // namespace kv
