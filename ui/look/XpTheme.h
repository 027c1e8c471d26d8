#pragma once
// Txptheme: frame and border colours that follow the system's visual theme and colour scheme,
// here the platform's system-colour table (visual themes are always on).

#include "platform/core/Color.h"

namespace kv {

class Txptheme {
public:
    static bool ThemesEnabled() { return true; }
    // 1, 2 or 3 by the inactive caption colours of the system; 0 for any other pair.
    static int Scheme();
    static bool IsWindowsXP() { return false; }

    static platform::TColor BorderColor();
    static platform::TColor FrameLightColor();
    static platform::TColor FrameDarkColor();
    static platform::TColor BackGroundColor();

    static void TransformForm() {}
    static void TransformControls() {}
    static void CorectTabsOnPageControls() {}
};

}  // namespace kv
