/*
 * Picks frame and background colours for themed drawing. With platform themes off, each method
 * returns a fixed colour. Otherwise Scheme matches the system's native inactive-caption colours
 * against three known pairs, recomputed on every call.
 */
#include "ui/look/XpTheme.h"

#include "common/Global.h"

namespace kv {

using namespace platform;

// Uses ColorToNativeRGB so the suite's fixed system-colour table never hides the real values; only
// exact pairs match, and anything else gives 0, the default case.
int Txptheme::Scheme() {
    const TColor caption = ColorToNativeRGB(clInactiveCaption);
    const TColor text = ColorToNativeRGB(clInactiveCaptionText);
    if (caption == 0xDF967A && text == 0xF8E4D8) return 1;
    if (caption == 0xBAD6D4 && text == 0xFFFFFF) return 2;
    if (caption == 0xFFFFFF && text == 0xA1A1A2) return 3;
    return 0;
}

TColor Txptheme::BorderColor() {
    if (!ThemesEnabled()) return clBlack;
    switch (Scheme()) {
        case 2: return 0x7FB9A4;
        case 3: return 0xB2ACA5;
        default: return 0xB99D7F;
    }
}

TColor Txptheme::FrameLightColor() {
    if (!ThemesEnabled()) return clWhite;
    switch (Scheme()) {
        case 2: return DarkenColor(ColorToNativeRGB(clInactiveCaptionText), 10);
        case 3: return DarkenColor(ColorToNativeRGB(clInactiveCaption), 10);
        default: return ColorToNativeRGB(clInactiveCaptionText);
    }
}

TColor Txptheme::FrameDarkColor() {
    if (!ThemesEnabled()) return clGray;
    return ColorToNativeRGB(Scheme() == 3 ? clInactiveCaptionText : clInactiveCaption);
}

TColor Txptheme::BackGroundColor() { return ThemesEnabled() ? clWindow : clBtnFace; }

}  // namespace kv
