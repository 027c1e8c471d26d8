/*
 * Keeps a process-wide registry of instrumentation points and lets commands switch them on or off
 * by name pattern. Each point adds itself on construction and erases itself on destruction under
 * the registry mutex, so the bulk operations below never walk a point that is being destroyed. A
 * measurement brackets the call with the benchmarker's PushAndStart and StopReportPop, and records
 * an exception's text on the top stopwatch first.
 */
#include "diagnostics/BenchmarkPoint.h"

#include <algorithm>
#include <mutex>

#include "diagnostics/Benchmarker.h"

namespace kv {
namespace {

struct Registry {
    std::mutex lock;
    std::vector<TBenchmarkPoint*> points;
};

// A function-local static is built on first use, so points defined as statics in other translation
// units can register whatever their initialisation order.
Registry& Points() {
    static Registry registry;
    return registry;
}

bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // Only A to Z are folded, so the non-ASCII bytes of UTF-8 names must match exactly.
               const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

std::string ExceptionText(const std::exception_ptr& error) {
    try {
        // Rethrowing is the only way to reach what() from an exception_ptr; anything not derived
        // from std::exception gets a fixed text.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "nieznany wyjątek";
    }
}

}  // namespace

TBenchmarkPoint::TBenchmarkPoint(std::string name) : name_(std::move(name)) {
    // folder.class.method: the method and class are the last two parts, the rest is the unit.
    const std::size_t method = name_.rfind('.');
    // Example: "ui.progress.TZarzadcaPostep.EndStepIt" gives unit "ui.progress" and class
    // "TZarzadcaPostep"; with fewer than two dots both stay empty. The method == 0 test keeps
    // method - 1 from wrapping around.
    const std::size_t cls = method == std::string::npos || method == 0 ? std::string::npos : name_.rfind('.', method - 1);
    if (cls != std::string::npos) {
        unit_ = name_.substr(0, cls);
        class_ = name_.substr(cls + 1, method - cls - 1);
    }
    Registry& registry = Points();
    const std::lock_guard guard(registry.lock);
    registry.points.push_back(this);
}

TBenchmarkPoint::~TBenchmarkPoint() {
    Registry& registry = Points();
    const std::lock_guard guard(registry.lock);
    std::erase(registry.points, this);
}

bool TBenchmarkPoint::Matches(const std::string& pattern) const {
    // Without this, an empty pattern would equal the empty unit of a name with fewer than two
    // dots.
    if (pattern.empty()) return false;
    return EqualIgnoringAsciiCase(pattern, name_) || EqualIgnoringAsciiCase(pattern, unit_) ||
           EqualIgnoringAsciiCase(pattern, unit_ + "." + class_);
}

TBenchmarkPoint::Measurement::Measurement(const std::string& name) { TBenchmarker::Instance().PushAndStart(name); }

TBenchmarkPoint::Measurement::~Measurement() { TBenchmarker::Instance().StopReportPop(); }

void TBenchmarkPoint::Measurement::Failed(const std::exception_ptr& error) const {
    TBenchmarker::Instance().SetException(ExceptionText(error));
}

int SetBenchmarkPoints(const std::string& pattern, bool active) {
    Registry& registry = Points();
    const std::lock_guard guard(registry.lock);
    int named = 0;
    for (TBenchmarkPoint* point : registry.points) {
        if (!point->Matches(pattern)) continue;
        point->SetActive(active);
        ++named;
    }
    return named;
}

void ResetBenchmarkPoints() {
    Registry& registry = Points();
    const std::lock_guard guard(registry.lock);
    for (TBenchmarkPoint* point : registry.points) point->SetActive(false);
}

std::string BenchmarkClassList() {
    Registry& registry = Points();
    const std::lock_guard guard(registry.lock);
    std::vector<std::string> classes;
    for (const TBenchmarkPoint* point : registry.points) {
        const std::string name = point->Unit() + "." + point->Class();
        // The linear search keeps first-registration order; a point without unit and class
        // contributes ".".
        if (std::find(classes.begin(), classes.end(), name) == classes.end()) classes.push_back(name);
    }
    std::string list;
    for (const std::string& name : classes) list += (list.empty() ? "" : ",") + name;
    return list;
}

}  // namespace kv
