#pragma once
// The suite's check box and image check box on the control tree, and the check painter's plan:
// the box with its frame and mark, an image check box's picture after it and the caption. The
// widgets (qt/kvCheckBoxWidget.h) carry the plan out.

#include <optional>
#include <string>

#include "platform/core/Color.h"
#include "ui/controls/Control.h"

namespace kv {

class IKvTheme;

enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TkvCheckBox : public TControl {
public:
    PLATFORM_COMPONENT_CLASS(TkvCheckBox, TControl)
    explicit TkvCheckBox(platform::TComponent* owner = nullptr);

    TCheckBoxState State = TCheckBoxState::cbUnchecked;
    bool Checked() const { return State == TCheckBoxState::cbChecked; }
    // Starts from the style's look; off leaves the box to the platform.
    bool Win10Look = false;
};

class TkvImageCheckBox : public TkvCheckBox {
public:
    PLATFORM_COMPONENT_CLASS(TkvImageCheckBox, TkvCheckBox)
    explicit TkvImageCheckBox(platform::TComponent* owner = nullptr);

    std::string RepoName;
    int RepoSize = 24;
    bool ColorizeImage = false;
    platform::TColor ColorImage;  // the theme's default image colour
    int ImageMargin = 5;
    int TextMargin = 5;
};

struct TCheckPaintInput {
    TCheckBoxState State = TCheckBoxState::cbUnchecked;
    bool Enabled = true;
    bool MouseInside = false;
    bool Focused = false;
    int Height = 17;
    // An image check box's picture (0 when none) and margins.
    int PictureWidth = 0;
    int PictureHeight = 0;
    int ImageMargin = 5;
    int TextMargin = 5;
    bool ColorizeImage = false;
    platform::TColor ColorImage = platform::clDefault;
    int TextWidth = 0;
    int TextHeight = 0;
};

struct TCheckPaintPlan {
    static constexpr int kBoxSize = 13;
    TRect Box;                       // the square, Right and Bottom exclusive
    platform::TColor BoxFrame = 0;   // one-pixel frame
    platform::TColor BoxFill = 0;    // inside the frame
    bool Tick = false;               // the check mark
    bool Square = false;             // the grey state's filled square
    platform::TColor MarkColor = 0;
    TRect Picture;                   // empty without one
    bool PictureGrayed = false;
    std::optional<platform::TColor> PictureTint;  // when colourised and enabled
    TRect Text;
    platform::TColor TextColor = 0;
};

// Frame: disabled, else mouse inside, else focused, else normal edge colour; the fill is the
// theme's check background; mark and caption in the label colour (disabled: its disabled
// colour). Box at the left, centred vertically; picture ImageMargin after the box; caption
// TextMargin after the picture (4 after the box when there is none).
[[nodiscard]] TCheckPaintPlan PlanCheckBoxPaint(const IKvTheme& theme, const TCheckPaintInput& input);

// The check mark's polyline inside a box: three points.
struct TTickPoints {
    TPoint A, B, C;
};
[[nodiscard]] TTickPoints TickInBox(const TRect& box);

}  // namespace kv
