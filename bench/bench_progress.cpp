// The cost of the progress manager per step: 1,000,000 steps of a fixed small computation (about a
// microsecond) with GlobalnyPostep active and its window shown (offscreen), against the same loop
// alone; with maximum 1,000,000 and 150 (the bar moves on every step), breakable and not.
//
//   build/bin/bench_progress [--runs N] [--steps N]
//
// Prints the median time of each case and ends with "progress ratios: withprogress/plain R1",
// R1 being the worst case's ratio of medians.

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ui/progress/Postep.h"
#include "ui/progress/qt/PostepOkno.h"

namespace {

using Clock = std::chrono::steady_clock;

// The same work on every step of every run: a chain of multiplications the compiler cannot fold.
volatile std::uint64_t g_sink = 0;

inline void Work(std::uint64_t step) {
    std::uint64_t x = step + 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 700; ++i) x = x * 6364136223846793005ull + 1442695040888963407ull;
    g_sink = g_sink + x;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Plain(int steps) {
    const auto start = Clock::now();
    for (int i = 0; i < steps; ++i) Work(static_cast<std::uint64_t>(i));
    return Seconds(Clock::now() - start);
}

double WithProgress(int steps, std::int32_t max, bool breakable) {
    kv::TZarzadcaPostep& postep = kv::GlobalnyPostep();
    const auto loop = [&] {
        for (int i = 0; i < steps; ++i) {
            Work(static_cast<std::uint64_t>(i));
            postep.StepIt();
        }
    };
    const auto start = Clock::now();
    if (breakable) {
        postep.DodajOknoPostepu("Pomiar", max, true, false, loop);
    } else {
        postep.DodajOknoPostepu("Pomiar", max);
        loop();
    }
    const double seconds = Seconds(Clock::now() - start);
    postep.EndStepIt();
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int runs = 5;
    int steps = 1000000;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--steps") == 0) steps = std::max(1000, std::atoi(argv[i + 1]));
    }
    QApplication app(argc, argv);
    kv::InstallQtPostep();

    struct Case {
        const char* name;
        std::int32_t max;
        bool breakable;
    };
    const Case cases[] = {{"max 1000000", 1000000, false},
                          {"max 150", 150, false},
                          {"max 1000000, breakable", 1000000, true},
                          {"max 150, breakable", 150, true}};
    double worst = 0;
    for (const Case& c : cases) {
        std::vector<double> plain;
        std::vector<double> with;
        // Interleaved, so that a slower moment of the machine hits both sides alike.
        for (int r = 0; r < runs; ++r) {
            plain.push_back(Plain(steps));
            with.push_back(WithProgress(steps, c.max, c.breakable));
        }
        const double ratio = Median(with) / Median(plain);
        worst = std::max(worst, ratio);
        std::printf("%-26s plain %.3f s  with progress %.3f s  ratio %.3f\n", c.name, Median(plain), Median(with),
                    ratio);
    }
    std::printf("progress ratios: withprogress/plain %.3f\n", worst);
    kv::GlobalnyPostep().SetPresenter(nullptr);  // the window goes before the application
    return 0;
}
