#pragma once
// The captioned separator line in its five styles: height, font and what is drawn where. The
// widget (qt/kvPaintedControls.h) carries the plan out.

#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "ui/controls/Control.h"
#include "ui/controls/kvControls.h"
#include "ui/look/LookFont.h"

namespace kv {

enum class TkvSeparatorStyle { ssStandard, ssWin10, ssWin10Big, ssWin10Medium, ssPCB };

class TkvSeparator : public TkvPanel {
public:
    PLATFORM_COMPONENT_CLASS(TkvSeparator, TkvPanel)
    explicit TkvSeparator(platform::TComponent* owner = nullptr);

    // The style new separators start with; one for the suite.
    static TkvSeparatorStyle& DefaultStyle();

    TkvSeparatorStyle Style() const { return style_; }
    // Fixes the height by constraints: 20 for ssWin10Big, 18 for ssPCB, 15 otherwise.
    void SetStyle(TkvSeparatorStyle style);
    // The caption's font for the style, in FontColor ("Arial" 8 italic black for ssStandard).
    [[nodiscard]] TkvFont CaptionFont(const std::string& defaultFontName) const;

    platform::TColor FontColor;            // the theme's separator font colour
    platform::TColor LineColor = 0xCCCCCC;

private:
    TkvSeparatorStyle style_;
};

[[nodiscard]] int SeparatorHeight(TkvSeparatorStyle style);

struct TSeparatorLine {
    int X1 = 0, Y = 0, X2 = 0;  // X2 exclusive
    platform::TColor Color = 0;
};

struct TSeparatorPlan {
    TPoint CaptionAt;                  // top-left of the caption text
    bool Caption = false;
    std::vector<TSeparatorLine> Lines;
    std::optional<TRect> Fill;         // ssStandard's block under a caption
    platform::TColor FillColor = 0;
};

// `captionWidth` is the caption's width in the style's font (0 without a caption).
[[nodiscard]] TSeparatorPlan PlanSeparatorPaint(TkvSeparatorStyle style, int width, int height, int captionWidth,
                                                platform::TColor fontColor, platform::TColor lineColor);

}  // namespace kv
