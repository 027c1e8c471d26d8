#include "ui/controls/ButtonPainter.h"

#include <algorithm>

#include "common/Global.h"
#include "ui/look/Themes.h"

namespace kv {
namespace {

// How much lighter a disabled button's caption is drawn.
constexpr int kDisabledTextLightening = 100;

TRect Inset(TRect r, int by) { return {r.Left + by, r.Top + by, r.Right - by, r.Bottom - by}; }

}  // namespace

TButtonLook CreationButtonLook(const IKvTheme& theme, const std::string& defaultFontName, bool win10Look) {
    TButtonLook look;
    look.Color = theme.GetButtonColor();
    look.ColorPushed = theme.GetButtonColorPushed();
    look.ColorHot = theme.GetButtonColorHot();
    look.ColorFrame = theme.GetButtonFrameColor();
    look.ColorFrameHot = theme.GetEdgeHotColor();
    look.ColorFrameFocused = theme.GetEdgeFocusedColor();
    look.ColorImage = look.ColorHotImage = look.ColorPushedImage = platform::clDefault;
    look.Font.Def.Name = defaultFontName;
    look.Font.Color = theme.GetLabelColor();
    look.IntersectMargin = 5;
    look.FrameSize = look.FrameSizeHot = look.FrameSizeFocused = 1;
    look.Win10Look = win10Look;
    return look;
}

void ButtonLookLoaded(TButtonLook& look, const IKvTheme& theme) { look.Font.Color = theme.GetLabelColor(); }

std::vector<std::string>& ButtonPainterExclusions() {
    static std::vector<std::string> exclusions;
    return exclusions;
}

bool PaintedBySharedPainter(const TControl& button, bool hasRepoName, bool win10Look) {
    if (!hasRepoName && !win10Look) return false;
    const auto& exclusions = ButtonPainterExclusions();
    for (const platform::TypeInfo* t = &button.ClassType(); t; t = t->parent)
        if (std::find(exclusions.begin(), exclusions.end(), t->name) != exclusions.end()) return false;
    return true;
}

TButtonPaintPlan PlanButtonPaint(const TButtonLook& look, const TButtonPaintInput& input) {
    TButtonPaintPlan plan;
    plan.Pushed = input.State.Down;
    plan.Hot = input.State.MouseInside && input.State.Enabled;
    plan.Focused = input.State.HasFocus && input.Class != TButtonClass::bcSpeedButton;

    if (input.Transparent && input.PanelColor) {
        plan.Background = *input.PanelColor;
        plan.ClearBrush = true;
    } else {
        plan.Background = plan.Pushed ? look.ColorPushed : plan.Hot ? look.ColorHot : look.Color;
    }

    if (!input.Flat) {
        platform::TColor color = look.ColorFrame;
        int size = look.FrameSize;
        bool dotted = false;
        if (plan.Hot && input.SuiteWin10Look) {
            color = look.ColorFrameHot;
            size = look.FrameSizeHot;
        } else if (plan.Focused) {
            color = look.ColorFrameFocused;
            size = look.FrameSizeFocused;
            dotted = look.DottedFrameFocused;
        } else if (plan.Hot) {
            color = look.ColorFrameHot;
            size = look.FrameSizeHot;
        }
        const TRect whole{0, 0, input.Width, input.Height};
        for (int ring = 0; ring < size; ++ring) {
            const TRect r = Inset(whole, ring);
            if (r.Width() <= 0 || r.Height() <= 0) break;
            plan.Frame.push_back({r, color, false});
        }
        if (dotted && !plan.Frame.empty()) {
            plan.Frame.back().Dotted = true;
            plan.Frame.back().Color = look.DottedFrameColor;
        }
    }

    plan.PictureGrayed = !input.State.Enabled;
    if (!plan.PictureGrayed && look.ColorizeImage) {
        const platform::TColor tint =
            plan.Pushed ? look.ColorPushedImage : plan.Hot ? look.ColorHotImage : look.ColorImage;
        if (tint != platform::clDefault) plan.PictureTint = tint;
    }
    plan.QuarterTurns = ((look.RotateImg % 4) + 4) % 4;

    if (plan.Hot && input.SuiteWin10Look && look.HotFont) {
        plan.FontChoice = TButtonFontChoice::fcHot;
        plan.Font = *look.HotFont;
    } else if (plan.Focused && look.FocusedFont) {
        plan.FontChoice = TButtonFontChoice::fcFocused;
        plan.Font = *look.FocusedFont;
    } else {
        plan.Font = look.Font;
    }
    if (!input.State.Enabled) plan.Font.Color = LightenColor(plan.Font.Color, kDisabledTextLightening);
    return plan;
}

std::string DefaultPictureForKind(TBitBtnKind kind) {
    switch (kind) {
        case bkOK:
        case bkYes:
            return "Checkmark w10";
        case bkCancel:
        case bkNo:
        case bkClose:
        case bkAbort:
            return "Delete_2 w10";
        case bkHelp:
            return "Help w10";
        case bkRetry:
            return "Replace w10";
        case bkIgnore:
            return "Minus w10";
        case bkCustom:
        case bkAll:
            break;
    }
    return {};
}

std::vector<TButtonPictureSource> ButtonPictureCandidates(const TButtonPictureRequest& request) {
    std::vector<TButtonPictureSource> sources;
    if (!request.RepoName.empty()) {
        TButtonPictureSource repo{TButtonPictureKind::pkRepository, request.RepoName};
        switch (request.RepoSize) {
            case 0: repo.Size = TRepoImageSize::isAuto; break;
            case 24: repo.Size = TRepoImageSize::is24pix; break;
            case 32: repo.Size = TRepoImageSize::is32pix; break;
            case 48: repo.Size = TRepoImageSize::is48pix; break;
            default:
                // No standard size: the automatic picture scaled to that many pixels.
                repo.Size = TRepoImageSize::isAuto;
                repo.ScaleTo = request.RepoSize;
        }
        sources.push_back(repo);
    }
    if (request.HasOwnPicture) sources.push_back({TButtonPictureKind::pkOwn});
    TButtonPictureSource identity{TButtonPictureKind::pkIdentity};
    identity.FirstSquareOnly = true;
    sources.push_back(identity);
    if (request.Class == TButtonClass::bcBitBtn) {
        if (std::string name = DefaultPictureForKind(request.Kind); !name.empty())
            sources.push_back({TButtonPictureKind::pkDefaultByKind, std::move(name)});
    }
    return sources;
}

TButtonContent PlaceButtonContent(int width, int height, int pictureWidth, int pictureHeight, int textWidth,
                                  int textHeight, TButtonLayout layout, TTextAlignment alignment, int margin,
                                  int spacing) {
    const bool hasPicture = pictureWidth > 0 && pictureHeight > 0;
    const bool hasText = textWidth > 0 && textHeight > 0;
    if (!hasPicture) pictureWidth = pictureHeight = 0;
    if (!hasText) textWidth = textHeight = 0;
    const int gap = hasPicture && hasText ? spacing : 0;
    const bool horizontal = layout == TButtonLayout::blGlyphLeft || layout == TButtonLayout::blGlyphRight;
    const int groupWidth = horizontal ? pictureWidth + gap + textWidth : std::max(pictureWidth, textWidth);
    const int groupHeight = horizontal ? std::max(pictureHeight, textHeight) : pictureHeight + gap + textHeight;

    int left = (width - groupWidth) / 2;
    if (alignment == TTextAlignment::taLeftJustify)
        left = margin;
    else if (alignment == TTextAlignment::taRightJustify)
        left = width - margin - groupWidth;
    const int top = (height - groupHeight) / 2;

    TButtonContent content;
    auto rect = [](int l, int t, int w, int h) { return TRect{l, t, l + w, t + h}; };
    if (horizontal) {
        const int pictureTop = (height - pictureHeight) / 2;
        const int textTop = (height - textHeight) / 2;
        if (layout == TButtonLayout::blGlyphLeft) {
            content.Picture = rect(left, pictureTop, pictureWidth, pictureHeight);
            content.Text = rect(left + pictureWidth + gap, textTop, textWidth, textHeight);
        } else {
            content.Text = rect(left, textTop, textWidth, textHeight);
            content.Picture = rect(left + textWidth + gap, pictureTop, pictureWidth, pictureHeight);
        }
    } else {
        auto across = [&](int w) {
            if (alignment == TTextAlignment::taLeftJustify) return left;
            if (alignment == TTextAlignment::taRightJustify) return left + groupWidth - w;
            return (width - w) / 2;
        };
        if (layout == TButtonLayout::blGlyphTop) {
            content.Picture = rect(across(pictureWidth), top, pictureWidth, pictureHeight);
            content.Text = rect(across(textWidth), top + pictureHeight + gap, textWidth, textHeight);
        } else {
            content.Text = rect(across(textWidth), top, textWidth, textHeight);
            content.Picture = rect(across(pictureWidth), top + textHeight + gap, pictureWidth, pictureHeight);
        }
    }
    if (!hasPicture) content.Picture = {};
    return content;
}

}  // namespace kv
