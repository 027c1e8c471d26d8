#pragma once
// The base window's geometry rules without windows: the correction of designed widths when the
// window frame is thicker than at design time, and whether a move to another screen must re-lay
// the window out.

#include <vector>

namespace kv {

// The designed frame: window width minus client width.
inline constexpr int kDesignedFrame = 8;

enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

struct TAnchoredControl {
    unsigned Anchors = akLeft | akTop;
    int Left = 0;
    int Width = 0;
};

struct TWidthCorrection {
    int MinWidth = 0;                         // 0: none set
    bool ConstraintsCorrected = false;        // the minimum width made the window wider
    std::vector<TAnchoredControl> Controls;   // moved or narrowed
};

// d = window width - client width - 8; nothing changes for d <= 0. With a minimum width it grows
// by d, and the window counts as corrected when it is narrower than the new minimum; unless
// corrected, right-anchored controls move d to the left, or get d narrower when also anchored
// left.
TWidthCorrection CorrectWidths(int windowWidth, int clientWidth, int minWidth, std::vector<TAnchoredControl> controls);

struct TScreenShape {
    int Width = 0;
    int Height = 0;
    double Scale = 1.0;  // device pixels per logical pixel
    bool operator==(const TScreenShape&) const = default;
};

// Moving between two screens re-lays the window out when there is more than one screen and the
// two differ in size or scale.
bool NeedsRescale(int screenCount, const TScreenShape& from, const TScreenShape& to);

}  // namespace kv
