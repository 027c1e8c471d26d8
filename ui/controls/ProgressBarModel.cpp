/*
 * Keeps Min below Max and Position between them. Each setter clamps through 64-bit arithmetic, so
 * adjustments near the int32 limits cannot overflow before the clamp.
 */
#include "ui/controls/ProgressBarModel.h"

#include <algorithm>
#include <limits>

namespace kv {
namespace {

constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

std::int32_t Clamp(std::int64_t value, std::int64_t low, std::int64_t high) {
    return static_cast<std::int32_t>(std::clamp(value, low, high));
}

}  // namespace

void TkvProgressBarModel::SetMin(std::int32_t value) {
    // Example: with Max 100, SetMin(150) gives Min 99, and a position of 20 is then clamped up to
    // 99.
    fMin = value >= fMax ? Clamp(std::int64_t{fMax} - 1, kIntMin, kIntMax) : value;
    fPosition = Clamp(fPosition, fMin, fMax);
}

void TkvProgressBarModel::SetMax(std::int32_t value) {
    fMax = value <= fMin ? Clamp(std::int64_t{fMin} + 1, kIntMin, kIntMax) : value;
    fPosition = Clamp(fPosition, fMin, fMax);
}

void TkvProgressBarModel::SetPosition(std::int32_t value) { fPosition = Clamp(value, fMin, fMax); }

// The sum is taken in 64 bits, so a large delta stops at Max or Min instead of wrapping around.
void TkvProgressBarModel::StepBy(std::int32_t delta) { fPosition = Clamp(std::int64_t{fPosition} + delta, fMin, fMax); }

int TkvProgressBarModel::FillLength(int length) const {
    const std::int64_t range = std::int64_t{fMax} - fMin;
    if (range <= 0 || length <= 0) return 0;
    // Example: Min 0, Max 200, Position 50 and length 120 give 50*120/200 = 30 pixels.
    return static_cast<int>((std::int64_t{fPosition} - fMin) * length / range);
}

std::string TkvProgressBarModel::PercentText() const {
    const std::int64_t range = std::int64_t{fMax} - fMin;
    // Example: Min 10, Max 40 and Position 20 give 10*100/30, truncated to "33%".
    const std::int64_t percent = range <= 0 ? 0 : (std::int64_t{fPosition} - fMin) * 100 / range;
    return std::to_string(percent) + "%";
}

}  // namespace kv
