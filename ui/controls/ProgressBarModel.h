#pragma once
// The numbers of TkvProgressBar without a window: range, position and step with their clamps,
// the filled length and the percentage text. The widget (qt/kvProgressBar.h) paints them.

#include <cstdint>
#include <string>

#include "platform/core/Color.h"

namespace kv {

enum class TProgressBarOrientation { Horizontal, Vertical };

// $BBGGRR like every colour of the suite.
constexpr platform::TColor RGBColor(int red, int green, int blue) {
    return static_cast<platform::TColor>(red | (green << 8) | (blue << 16));
}

class TkvProgressBarModel {
public:
    static constexpr platform::TColor kProgressColor = RGBColor(66, 180, 255);
    static constexpr platform::TColor kBackColor = RGBColor(230, 235, 240);
    static constexpr platform::TColor kSilver = RGBColor(192, 192, 192);

    std::int32_t Min() const { return fMin; }
    std::int32_t Max() const { return fMax; }
    std::int32_t Position() const { return fPosition; }
    std::int32_t Step() const { return fStep; }

    // Kept below Max: a value >= Max becomes Max - 1.
    void SetMin(std::int32_t value);
    // Kept above Min: a value <= Min becomes Min + 1; the position is clamped into the range.
    void SetMax(std::int32_t value);
    // Clamped to Min..Max.
    void SetPosition(std::int32_t value);
    // Values <= 0 become 1.
    void SetStep(std::int32_t value) { fStep = value > 0 ? value : 1; }

    void StepIt() { StepBy(fStep); }
    void StepBy(std::int32_t delta);

    // Pixels of `length` the filled part covers: (position - min) * length / (max - min), truncated.
    int FillLength(int length) const;
    // trunc((position - min) * 100 / (max - min)) followed by "%".
    std::string PercentText() const;

    platform::TColor ProgressColor = kProgressColor;
    platform::TColor BackColor = kBackColor;
    platform::TColor BorderColor = kSilver;
    bool ShowBorder = true;
    bool ShowText = false;
    TProgressBarOrientation Orientation = TProgressBarOrientation::Horizontal;

private:
    std::int32_t fMin = 0;
    std::int32_t fMax = 100;
    std::int32_t fPosition = 0;
    std::int32_t fStep = 10;
};

}  // namespace kv
