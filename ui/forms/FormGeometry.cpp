/*
 * Plain arithmetic for the base window on values only: CorrectWidths returns the adjusted minimum
 * width and control geometry, and NeedsRescale compares two screen shapes.
 */
#include "ui/forms/FormGeometry.h"

namespace kv {

TWidthCorrection CorrectWidths(int windowWidth, int clientWidth, int minWidth, std::vector<TAnchoredControl> controls) {
    TWidthCorrection result{minWidth, false, std::move(controls)};
    // For example, window 420 and client 404 give d = 420 - 404 - 8 = 8. A control anchored only
    // right at Left 300 then moves to 292.
    const int d = windowWidth - clientWidth - kDesignedFrame;
    if (d <= 0) return result;
    if (minWidth > 0) {
        result.ConstraintsCorrected = windowWidth < minWidth + d;
        result.MinWidth = minWidth + d;
    }
    if (result.ConstraintsCorrected) return result;
    for (TAnchoredControl& control : result.Controls) {
        if ((control.Anchors & akRight) == 0) continue;
        if ((control.Anchors & akLeft) != 0)
            control.Width -= d;
        else
            control.Left -= d;
    }
    return result;
}

bool NeedsRescale(int screenCount, const TScreenShape& from, const TScreenShape& to) {
    return screenCount > 1 && !(from == to);
}

}  // namespace kv
