/*
 * Gives a separator its fixed height and caption font by style and plans its lines and caption
 * block. DefaultStyle is one shared value read by each new separator, so changing it affects only
 * separators created afterwards.
 */
#include "ui/controls/kvSeparator.h"

#include "ui/look/Themes.h"

namespace kv {

TkvSeparatorStyle& TkvSeparator::DefaultStyle() {
    static TkvSeparatorStyle style = TkvSeparatorStyle::ssWin10;
    return style;
}

int SeparatorHeight(TkvSeparatorStyle style) {
    switch (style) {
        case TkvSeparatorStyle::ssWin10Big: return 20;
        case TkvSeparatorStyle::ssPCB: return 18;
        default: return 15;
    }
}

TkvSeparator::TkvSeparator(platform::TComponent* owner)
    : TkvPanel(owner), FontColor(CurrentTheme().GetSeparatorFontColor()), style_(DefaultStyle()) {
    // Running SetStyle here applies the height constraints from the start.
    SetStyle(style_);
}

void TkvSeparator::SetStyle(TkvSeparatorStyle style) {
    style_ = style;
    const int height = SeparatorHeight(style);
    // Equal minimum and maximum fix the height: ssPCB gives 18.
    Constraints.MinHeight = Constraints.MaxHeight = height;
    SetHeight(height);
}

TkvFont TkvSeparator::CaptionFont(const std::string& defaultFontName) const {
    if (style_ == TkvSeparatorStyle::ssStandard) {
        TkvFont font = MakeFont("Arial", 8, platform::clBlack);
        font.Def.Italic = true;
        return font;
    }
    // ssWin10 stays 8; ssWin10Big gives 11, ssWin10Medium 9, ssPCB 10.
    int size = 8;
    if (style_ == TkvSeparatorStyle::ssWin10Big) size += 3;
    if (style_ == TkvSeparatorStyle::ssWin10Medium) size += 1;
    if (style_ == TkvSeparatorStyle::ssPCB) size += 2;
    return MakeFont(defaultFontName, size, FontColor);
}

TSeparatorPlan PlanSeparatorPaint(TkvSeparatorStyle style, int width, int height, int captionWidth,
                                  platform::TColor fontColor, platform::TColor lineColor) {
    TSeparatorPlan plan;
    // A caption counts only with a positive measured width.
    plan.Caption = captionWidth > 0;
    switch (style) {
        case TkvSeparatorStyle::ssWin10:
        case TkvSeparatorStyle::ssWin10Big:
        case TkvSeparatorStyle::ssWin10Medium:
            // The Win10 styles plan no line and no fill.
            break;
        case TkvSeparatorStyle::ssPCB:
            // The line starts 10 after the caption, just below the middle: height 18 gives y 10.
            plan.Lines.push_back({captionWidth + 10, height / 2 + 1, width, lineColor});
            break;
        case TkvSeparatorStyle::ssStandard:
            // Rows 11 and 12 are fixed whatever the height; a caption's fill covers them from 0 to
            // 2 past its width.
            plan.Lines.push_back({0, 11, width, platform::clBtnShadow});
            plan.Lines.push_back({0, 12, width, platform::clBtnHighlight});
            if (plan.Caption) {
                plan.Fill = TRect{0, 11, captionWidth + 2, 13};
                plan.FillColor = fontColor;
                plan.CaptionAt = {0, 2};
            }
            break;
    }
    return plan;
}

}  // namespace kv
