#pragma once
// Fitting a main menu panel's left side in front of its right side: buttons that reach past the
// right side's left edge are hidden (last placed first) and shown again when room returns.

#include "ui/menupanel/kvMenuPanel.h"

namespace kv {

class TMenuFitting {
public:
    // The right side's left screen edge; false when the panel has no visible right-side child.
    static bool Limit(TkvMenuPanel& main, int& limit);
    // The left side's right extent and its right-most control (none when nothing was found).
    static int Extent(TkvMenuPanel& main, TControl*& rightmost);

    // Hides and shows as the step-by-step loop does, recomputing the extent after each change.
    // Returns whether any control was hidden or shown.
    static bool FitStepByStep(TkvMenuPanel& main);
    // The same outcome in one pass: the right edges are sorted once and hidden from the right.
    static bool FitOnePass(TkvMenuPanel& main);

private:
    static bool ShowBack(TkvMenuPanel& main);
};

}  // namespace kv
