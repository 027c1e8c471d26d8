/*
 * Timing helpers: Seconds times one call of a callable on the steady clock, and Median sorts a
 * copy of the samples and takes the middle.
 */
#pragma once
// Timing one run and the median of several.

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace bench {

inline double Seconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    if (n == 0) return 0;
    // Even counts average the two middle values, so {1, 2, 3, 4} gives 2.5; an empty list gives 0.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace bench
