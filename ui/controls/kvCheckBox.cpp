/*
 * Sets the check boxes' starting look from the style and theme, and turns a check box's state and
 * measured sizes into a paint plan. The plan gives rectangles and colours for the box, an optional
 * picture and the caption. TickInBox gives the mark's three points inside that box.
 */
#include "ui/controls/kvCheckBox.h"

#include "ui/look/KvStyle.h"
#include "ui/look/Themes.h"

namespace kv {

TkvCheckBox::TkvCheckBox(platform::TComponent* owner)
    : TControl(owner), Win10Look(TkvStyle::Instance().Win10Look()) {}

TkvImageCheckBox::TkvImageCheckBox(platform::TComponent* owner)
    : TkvCheckBox(owner), ColorImage(CurrentTheme().GetDefaultImageColor()) {}

TCheckPaintPlan PlanCheckBoxPaint(const IKvTheme& theme, const TCheckPaintInput& input) {
    TCheckPaintPlan plan;
    const int size = TCheckPaintPlan::kBoxSize;
    // With the default height 17, the 13-pixel box starts at (17-13)/2 = 2; an odd difference
    // rounds the top down.
    const int boxTop = (input.Height - size) / 2;
    plan.Box = {0, boxTop, size, boxTop + size};
    // The first true test wins, so a disabled box keeps the disabled edge even under the mouse,
    // and hover outranks focus.
    plan.BoxFrame = !input.Enabled       ? theme.GetEdgeDisabledColor()
                    : input.MouseInside ? theme.GetEdgeHotColor()
                    : input.Focused     ? theme.GetEdgeFocusedColor()
                                        : theme.GetEdgeNormalColor();
    plan.BoxFill = theme.GetCheckBackground();
    plan.Tick = input.State == TCheckBoxState::cbChecked;
    plan.Square = input.State == TCheckBoxState::cbGrayed;
    plan.MarkColor = input.Enabled ? theme.GetLabelColor() : theme.GetLabelDisabledColor();
    plan.TextColor = plan.MarkColor;

    // Without a picture the caption starts 4 after the box: Box.Right 13 gives text at 17.
    int textLeft = plan.Box.Right + 4;
    // A zero width or height means no picture, so Picture stays empty and ImageMargin is unused.
    if (input.PictureWidth > 0 && input.PictureHeight > 0) {
        const int left = plan.Box.Right + input.ImageMargin;
        const int top = (input.Height - input.PictureHeight) / 2;
        plan.Picture = {left, top, left + input.PictureWidth, top + input.PictureHeight};
        plan.PictureGrayed = !input.Enabled;
        // A disabled picture is only greyed, never tinted.
        if (input.Enabled && input.ColorizeImage && input.ColorImage != platform::clDefault)
            plan.PictureTint = input.ColorImage;
        textLeft = plan.Picture.Right + input.TextMargin;
    }
    const int textTop = (input.Height - input.TextHeight) / 2;
    plan.Text = {textLeft, textTop, textLeft + input.TextWidth, textTop + input.TextHeight};
    return plan;
}

// The offsets are fixed for the 13-pixel box: (3,6) down to (5,9), then up to (10,3).
TTickPoints TickInBox(const TRect& box) {
    return {{box.Left + 3, box.Top + 6}, {box.Left + 5, box.Top + 9}, {box.Left + 10, box.Top + 3}};
}

}  // namespace kv
