#pragma once
// The suite's splitter on the control tree: theme colours, a three-pixel splitter made three
// times as thick with its band drawn in the middle third, the hot colour under the mouse.

#include "platform/core/Color.h"
#include "ui/controls/Control.h"

namespace kv {

class TkvSplitter : public TControl {
public:
    PLATFORM_COMPONENT_CLASS(TkvSplitter, TControl)
    using TControl::TControl;

    platform::TColor Color = platform::clBtnFace;
    // The former thickness of a tripled splitter, 0 when it was not tripled.
    int FormerThickness() const { return former_; }
    // After loading: the theme's splitter colour; a thickness of exactly 3 becomes 9.
    void Loaded();
    void MouseEnter();
    void MouseLeave();
    // Thickness across the split: height for top and bottom alignment, width otherwise.
    int Thickness() const;

    struct TBands {
        TRect Whole;  // in the panel colour
        TRect Band;   // in the splitter's colour
        platform::TColor PanelColor = 0;
        platform::TColor BandColor = 0;
    };
    [[nodiscard]] TBands PaintBands() const;

private:
    bool Horizontal() const { return Align() == TAlign::alTop || Align() == TAlign::alBottom; }
    int former_ = 0;
};

}  // namespace kv
