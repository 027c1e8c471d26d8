#pragma once
// The shared button painter without windows: what a speed button, bit button or plain button
// draws in a given state (background, frame rings, picture source and effects, caption font and
// colour) and where its picture and caption go. The Qt painter (qt/ButtonPaint.h) only carries
// the plan out.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "ui/controls/Control.h"
#include "ui/images/RepoTypes.h"
#include "ui/look/LookFont.h"
#include "ui/messages/KomTypes.h"  // TBitBtnKind

namespace kv {

class IKvTheme;

enum class TButtonClass { bcSpeedButton, bcBitBtn, bcButton };
enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum class TTextAlignment { taLeftJustify, taRightJustify, taCenter };

// The colour, frame and font set the three buttons share.
struct TButtonLook {
    platform::TColor Color = platform::clBtnFace;
    platform::TColor ColorHot = platform::clBtnFace;
    platform::TColor ColorPushed = platform::clBtnFace;
    platform::TColor ColorFrame = platform::clBtnShadow;
    platform::TColor ColorFrameHot = platform::clBtnShadow;
    platform::TColor ColorFrameFocused = platform::clHighlight;
    // clDefault: no tint.
    platform::TColor ColorImage = platform::clDefault;
    platform::TColor ColorHotImage = platform::clDefault;
    platform::TColor ColorPushedImage = platform::clDefault;
    bool ColorizeImage = false;
    int FrameSize = 1;
    int FrameSizeHot = 1;
    int FrameSizeFocused = 1;
    bool DottedFrameFocused = false;
    platform::TColor DottedFrameColor = platform::clBlack;
    int IntersectMargin = 5;
    TkvFont Font;
    std::optional<TkvFont> HotFont;
    std::optional<TkvFont> FocusedFont;
    TButtonLayout Layout = TButtonLayout::blGlyphLeft;
    TTextAlignment TextAlignment = TTextAlignment::taCenter;
    int RotateImg = 0;  // quarter turns, taken modulo 4
    bool Win10Look = false;
};

// What every button gets on creation: the theme's button colours and edges, the application's
// default font in the label colour, margin 5 and one-pixel frames.
[[nodiscard]] TButtonLook CreationButtonLook(const IKvTheme& theme, const std::string& defaultFontName,
                                             bool win10Look);
// After loading the font colour is the label colour again.
void ButtonLookLoaded(TButtonLook& look, const IKvTheme& theme);

// The class names whose descendants the shared painter leaves to the platform; empty unless the
// host fills it. One list for the process.
std::vector<std::string>& ButtonPainterExclusions();
// Painted by the shared painter: a repository picture name or the Win10 look, and no class in
// the control's ancestry on the exclusion list.
[[nodiscard]] bool PaintedBySharedPainter(const TControl& button, bool hasRepoName, bool win10Look);

struct TButtonState {
    bool Down = false;
    bool MouseInside = false;
    bool Enabled = true;
    bool HasFocus = false;
};

struct TButtonPaintInput {
    TButtonClass Class = TButtonClass::bcSpeedButton;
    TButtonState State;
    int Width = 0;
    int Height = 0;
    bool Flat = false;
    // A transparent button standing on a panel shows the panel's colour.
    bool Transparent = false;
    std::optional<platform::TColor> PanelColor;
    // The suite-wide Win10 look of buttons.
    bool SuiteWin10Look = false;
};

struct TFrameRing {
    TRect Rect;  // a one-pixel rectangle's outline, Right and Bottom exclusive
    platform::TColor Color = platform::clBlack;
    bool Dotted = false;
};

enum class TButtonFontChoice { fcNormal, fcHot, fcFocused };

struct TButtonPaintPlan {
    bool Pushed = false;
    bool Hot = false;
    bool Focused = false;
    platform::TColor Background = platform::clBtnFace;
    bool ClearBrush = false;
    std::vector<TFrameRing> Frame;  // from the edge inwards
    bool PictureGrayed = false;
    std::optional<platform::TColor> PictureTint;
    int QuarterTurns = 0;
    TButtonFontChoice FontChoice = TButtonFontChoice::fcNormal;
    TkvFont Font;  // the chosen font, its colour lightened when disabled
};

[[nodiscard]] TButtonPaintPlan PlanButtonPaint(const TButtonLook& look, const TButtonPaintInput& input);

// --- the picture, first available
enum class TButtonPictureKind { pkRepository, pkOwn, pkIdentity, pkDefaultByKind };

struct TButtonPictureSource {
    TButtonPictureKind Kind = TButtonPictureKind::pkRepository;
    std::string Name;                                // repository name (pkRepository, pkDefaultByKind)
    TRepoImageSize Size = TRepoImageSize::isAuto;
    int ScaleTo = 0;                                 // pixels when the size is no standard one
    bool FirstSquareOnly = false;                    // a strip gives its first square frame
};

struct TButtonPictureRequest {
    TButtonClass Class = TButtonClass::bcSpeedButton;
    std::string RepoName;
    int RepoSize = 0;  // 0 automatic; 24, 32, 48 standard; anything else scales
    bool HasOwnPicture = false;
    TBitBtnKind Kind = bkCustom;
};

// The sources to try in order; the painter takes the first that gives a picture.
[[nodiscard]] std::vector<TButtonPictureSource> ButtonPictureCandidates(const TButtonPictureRequest& request);
// "Checkmark w10" for OK and Yes, ...; empty for a kind without one.
[[nodiscard]] std::string DefaultPictureForKind(TBitBtnKind kind);

// --- placement of picture and caption inside the client area
struct TButtonContent {
    TRect Picture;  // empty when there is none
    TRect Text;
};
// `spacing` lies between picture and caption; with left or right text alignment the group keeps
// `margin` from that edge, else it is centred. Picture and caption are centred across the other way.
[[nodiscard]] TButtonContent PlaceButtonContent(int width, int height, int pictureWidth, int pictureHeight,
                                                int textWidth, int textHeight, TButtonLayout layout,
                                                TTextAlignment alignment, int margin, int spacing = 4);

}  // namespace kv
