/*
 * Implements the theme colours in two layers and holds the one current theme. TBaseTheme computes
 * each colour from base_, font_ and secondary_, mostly by shading another getter's result through
 * a virtual call, so chains such as button, hot and pushed build on one another. TDefaultTheme
 * replaces most links with fixed colours or interface-property values, and the getters it leaves
 * alone still run TBaseTheme's rules on its overrides. Installed keeps the current theme in a
 * shared pointer that is never empty.
 */
#include "ui/look/Themes.h"

#include "common/Global.h"
#include "ui/look/InterfaceProperties.h"
#include "ui/look/Shading.h"

namespace kv {

using namespace platform;

// --- TBaseTheme: the rules -------------------------------------------------------------

TColor TBaseTheme::ByBase(TColor color, int d) const { return ShadeColor(color, d, base_); }
// Each helper sets the direction by the stored colour it names, not by the colour being shaded: a
// white base is not dark, so ByBase keeps d as given, while a base of 0x202020 (lightness 30,
// below 120) turns it round.
TColor TBaseTheme::BySecondary(TColor color, int d) const { return ShadeColor(color, d, secondary_); }
TColor TBaseTheme::ByFont(TColor color, int d) const { return ShadeColor(color, d, font_); }

// Root of most rules below; the calls to it are virtual, so a subclass override shifts every
// colour derived from it.
TColor TBaseTheme::GetDefaultPanelColor() const { return base_; }
// With a light base, -20 darkens the panel colour; with a dark base the same call lightens it.
TColor TBaseTheme::GetButtonPanelColor() const { return ByBase(GetDefaultPanelColor(), -20); }
// The label is the font colour shaded by the secondary colour's darkness; the disabled label takes
// a step of 160 instead of 15.
TColor TBaseTheme::GetLabelColor() const { return BySecondary(font_, 15); }
TColor TBaseTheme::GetLabelDisabledColor() const { return BySecondary(font_, 160); }
// Goes through the virtual GetEditFontColor, so overriding the edit font also moves the image and
// placeholder colours.
TColor TBaseTheme::GetDefaultImageColor() const { return BySecondary(GetEditFontColor(), -40); }
bool TBaseTheme::GetColorizeImages() const { return true; }
TColor TBaseTheme::GetEditUnfocusedBackground() const { return GetDefaultPanelColor(); }
TColor TBaseTheme::GetEditFocusedBackground() const { return base_; }
TColor TBaseTheme::GetEditFontColor() const { return font_; }
TColor TBaseTheme::GetPlaceholderColor() const { return BySecondary(GetEditFontColor(), 40); }
TColor TBaseTheme::GetEdgeDisabledColor() const { return GetEdgeReadOnlyColor(); }
TColor TBaseTheme::GetEdgeFocusedColor() const { return secondary_; }
// The hot edge is one step of 10 beyond the normal edge, itself 90 from the panel colour.
TColor TBaseTheme::GetEdgeHotColor() const { return ByBase(GetEdgeNormalColor(), -10); }
TColor TBaseTheme::GetEdgeNormalColor() const { return ByBase(GetDefaultPanelColor(), -90); }
TColor TBaseTheme::GetEdgeReadOnlyColor() const { return ByBase(GetDefaultPanelColor(), -15); }
TColor TBaseTheme::GetButtonColor() const { return ByBase(GetDefaultPanelColor(), -50); }
TColor TBaseTheme::GetButtonFrameColor() const { return GetEdgeNormalColor(); }
// Pushed builds on hot and hot on the button colour: with no overrides, pushed ends 20 beyond the
// button and 70 beyond the panel colour.
TColor TBaseTheme::GetButtonColorPushed() const { return ByBase(GetButtonColorHot(), -10); }
TColor TBaseTheme::GetButtonColorHot() const { return ByBase(GetButtonColor(), -10); }
TColor TBaseTheme::GetCheckBackground() const { return GetDefaultPanelColor(); }
TColor TBaseTheme::GetPageControlDefaultColor() const { return ByBase(GetDefaultPanelColor(), -10); }
TColor TBaseTheme::GetPageControlHotColor() const { return ByBase(GetPageControlDefaultColor(), -10); }
TColor TBaseTheme::GetPageControlSelectedColor() const { return GetDefaultPanelColor(); }
// Separators go +20 from the page-control colour, the opposite way to the hot tab's -10.
TColor TBaseTheme::GetPageControlSeparatorsColor() const { return ByBase(GetPageControlDefaultColor(), 20); }
bool TBaseTheme::GetDoLeftShift() const { return true; }
TColor TBaseTheme::GetGridBackground() const { return GetDefaultPanelColor(); }
TColor TBaseTheme::GetGridTitleBackground() const { return ByBase(GetGridBackground(), -15); }
TColor TBaseTheme::GetGridTitleBackgroundHot() const { return ByBase(GetGridTitleBackground(), -10); }
// Title chain, all judged by the base colour: background -15, hot a further -10, clicked a further
// -10.
TColor TBaseTheme::GetGridTitleBackgroundClicked() const { return ByBase(GetGridTitleBackgroundHot(), -10); }
TColor TBaseTheme::GetGridCheckBackground() const { return secondary_; }
TColor TBaseTheme::GetRowColorSelectedBackground() const { return secondary_; }
// Row colours shade by the font colour: a dark font turns +20 into -20, and the unfocused
// selection adds 40 in the same direction on top of the hot colour.
TColor TBaseTheme::GetRowColorHotBackground() const { return ByFont(GetRowColorSelectedBackground(), 20); }
TColor TBaseTheme::GetRowColorUnfocusedSelectedBackground() const { return ByFont(GetRowColorHotBackground(), 40); }
TColor TBaseTheme::GetGridLinesColor() const { return ByBase(GetGridBackground(), -5); }
TColor TBaseTheme::GetGridClearerLinesColor() const { return ByBase(GetGridLinesColor(), -15); }
TColor TBaseTheme::GetTreeViewColor() const { return GetDefaultPanelColor(); }
TColor TBaseTheme::GetTreeViewFocusedItemColor() const { return GetRowColorSelectedBackground(); }
TColor TBaseTheme::GetTreeViewHotItemColor() const { return GetRowColorHotBackground(); }
TColor TBaseTheme::GetTreeViewUnfocusedItemColor() const { return GetRowColorUnfocusedSelectedBackground(); }
TColor TBaseTheme::GetDockTabSetBackgroundColor() const { return GetDefaultPanelColor(); }
TColor TBaseTheme::GetDockTabSetHotColor() const { return ByBase(GetDockTabSetBackgroundColor(), -10); }
TColor TBaseTheme::GetDockTabSetSelectedColor() const { return ByBase(GetDockTabSetHotColor(), -10); }
TColor TBaseTheme::GetDockTabSetDashboardSelectedColor() const { return GetDockTabSetSelectedColor(); }
TColor TBaseTheme::GetIconBarColor(TAlign) const { return GetDefaultPanelColor(); }
TColor TBaseTheme::GetIconBarSystemSectionColor(TAlign align) const { return ByBase(GetIconBarColor(align), -10); }
TColor TBaseTheme::GetIconBarEllipsisColor() const { return ByBase(GetDefaultPanelColor(), -30); }
TColor TBaseTheme::GetIconBarEllipsisPointsColor() const { return ByBase(GetIconBarEllipsisColor(), -10); }
// Always asks GetIconBarColor for alNone, whatever bar the icon sits in.
TColor TBaseTheme::GetIconBarIconHotColor() const { return ByBase(GetIconBarColor(TAlign::alNone), -15); }
TColor TBaseTheme::GetIconBarIconPushedColor() const { return ByBase(GetIconBarIconHotColor(), -15); }
TColor TBaseTheme::GetMenuBackgroundColor() const { return GetDefaultPanelColor(); }
TColor TBaseTheme::GetMenuBackgroundFocusedColor() const { return secondary_; }
TColor TBaseTheme::GetMenuBackgroundHotColor() const { return ByFont(GetMenuBackgroundFocusedColor(), 10); }
TColor TBaseTheme::GetMenuItemBackgroundCheckedColor() const { return ByFont(GetMenuBackgroundHotColor(), 10); }
TColor TBaseTheme::GetMenuItemBackgroundColor() const { return GetDefaultPanelColor(); }
// Judged by the font colour, so with a dark font the -30 becomes +30.
TColor TBaseTheme::GetMenuItemBackgroundDisabledColor() const { return ByFont(GetMenuItemBackgroundColor(), -30); }
TColor TBaseTheme::GetMenuItemBackgroundSelectedColor() const { return GetMenuBackgroundFocusedColor(); }
TColor TBaseTheme::GetMenuItemLabelColor() const { return GetLabelColor(); }
TColor TBaseTheme::GetMenuItemSeparatorColor() const { return font_; }
TColor TBaseTheme::GetSearchEditDefaultBackgroundColor() const { return GetEditUnfocusedBackground(); }
// Constants, independent of the three base colours.
TColor TBaseTheme::GetSearchEditValidBackgroundColor() const { return 0xD8EDD8; }
TColor TBaseTheme::GetSearchEditInvalidBackgroundColor() const { return 0xC8C3FF; }
TColor TBaseTheme::GetSeparatorFontColor() const { return secondary_; }
TColor TBaseTheme::GetSplitterColor() const { return GetDefaultPanelColor(); }
TColor TBaseTheme::GetSplitterHotColor() const { return ByBase(GetSplitterColor(), -15); }

// --- TDefaultTheme: the suite's values --------------------------------------------------

TDefaultTheme::TDefaultTheme() : TBaseTheme(0xFFFFFF, clWindowText, 0xE1C39D) {}

// Fixed to white, the same as the base given to the constructor; every inherited rule that starts
// from the panel colour starts here.
TColor TDefaultTheme::GetDefaultPanelColor() const { return 0xFFFFFF; }
// Returns the system colour reference itself, not a resolved value.
TColor TDefaultTheme::GetButtonPanelColor() const { return clBtnFace; }
TColor TDefaultTheme::GetLabelColor() const { return 0x333333; }
TColor TDefaultTheme::GetDefaultImageColor() const { return 0x5C5C5C; }
bool TDefaultTheme::GetColorizeImages() const { return false; }
// Reads InterfaceProperties on every call, so a change there shows at once; with no properties
// object the fixed fallback is used.
TColor TDefaultTheme::GetEditUnfocusedBackground() const {
    const ITInterfaceProperties* p = InterfaceProperties();
    return p ? p->KolorEditInActiv() : 0xE5E5E5;
}
TColor TDefaultTheme::GetEditFocusedBackground() const {
    const ITInterfaceProperties* p = InterfaceProperties();
    return p ? p->KolorEditActiv() : 0xCCCCCC;
}
TColor TDefaultTheme::GetEditFontColor() const { return clWindowText; }
TColor TDefaultTheme::GetEdgeDisabledColor() const { return 0xD9D9D9; }
TColor TDefaultTheme::GetEdgeFocusedColor() const { return 0xD77800; }
TColor TDefaultTheme::GetEdgeHotColor() const { return 0x4C4C4C; }
TColor TDefaultTheme::GetEdgeNormalColor() const { return 0xC6C6C6; }
TColor TDefaultTheme::GetEdgeReadOnlyColor() const { return 0xD9D9D9; }
TColor TDefaultTheme::GetButtonColor() const { return 0xE1E1E1; }
TColor TDefaultTheme::GetButtonFrameColor() const { return GetEdgeNormalColor(); }
TColor TDefaultTheme::GetButtonColorPushed() const { return 0xCCCCCC; }
TColor TDefaultTheme::GetButtonColorHot() const { return 0xDBDBDB; }
TColor TDefaultTheme::GetCheckBackground() const { return GetDefaultPanelColor(); }
TColor TDefaultTheme::GetPageControlDefaultColor() const { return 0xF0F0F0; }
TColor TDefaultTheme::GetPageControlSelectedColor() const { return GetDefaultPanelColor(); }
TColor TDefaultTheme::GetPageControlSeparatorsColor() const { return 0xCCCCCC; }
bool TDefaultTheme::GetDoLeftShift() const { return false; }
// Feeds the inherited title hot and clicked rules, since GetGridTitleBackground here returns it
// unchanged.
TColor TDefaultTheme::GetGridBackground() const {
    const ITInterfaceProperties* p = InterfaceProperties();
    return p ? p->KolorTabel() : 0xF0F0F0;
}
TColor TDefaultTheme::GetGridTitleBackground() const { return GetGridBackground(); }
TColor TDefaultTheme::GetGridCheckBackground() const { return 0xD67800; }
TColor TDefaultTheme::GetRowColorSelectedBackground() const { return 0xE1C39D; }
TColor TDefaultTheme::GetRowColorHotBackground() const { return 0xFFF3E5; }
TColor TDefaultTheme::GetRowColorUnfocusedSelectedBackground() const { return 0xF3E6D8; }
TColor TDefaultTheme::GetGridLinesColor() const { return 0xF6F6F6; }
TColor TDefaultTheme::GetGridClearerLinesColor() const { return 0xD9D9D9; }
TColor TDefaultTheme::GetTreeViewColor() const { return 0xF8F8F8; }
TColor TDefaultTheme::GetDockTabSetBackgroundColor() const { return 0xF0F0F0; }
TColor TDefaultTheme::GetDockTabSetHotColor() const { return 0xDBDBDB; }
TColor TDefaultTheme::GetDockTabSetSelectedColor() const { return 0xFFFFFF; }
TColor TDefaultTheme::GetDockTabSetDashboardSelectedColor() const { return 0xFFFFFF; }
// Top-aligned bars take the panel colour, white here; every other alignment, alNone included,
// takes 0xF0F0F0.
TColor TDefaultTheme::GetIconBarColor(TAlign align) const {
    return align == TAlign::alTop ? GetDefaultPanelColor() : 0xF0F0F0;
}
TColor TDefaultTheme::GetIconBarSystemSectionColor(TAlign align) const { return GetIconBarColor(align); }
TColor TDefaultTheme::GetIconBarEllipsisColor() const { return 0xD7D7D7; }
// Calls LightenColor directly instead of ByBase, so no judging colour turns the step round.
TColor TDefaultTheme::GetIconBarEllipsisPointsColor() const { return LightenColor(GetIconBarEllipsisColor(), -62); }
// The hot colour comes from the inherited rule: GetIconBarColor(alNone) gives 0xF0F0F0, shaded -15
// by the white base, whose lightness 240 is not dark, so -15 is kept.
TColor TDefaultTheme::GetIconBarIconPushedColor() const { return LightenColor(GetIconBarIconHotColor(), -10); }
TColor TDefaultTheme::GetMenuBackgroundColor() const { return 0xF0F0F0; }
TColor TDefaultTheme::GetMenuBackgroundFocusedColor() const { return 0xCCCCCC; }
TColor TDefaultTheme::GetMenuBackgroundHotColor() const { return 0xDBDBDB; }
TColor TDefaultTheme::GetMenuItemBackgroundCheckedColor() const { return 0xFADCB8; }
TColor TDefaultTheme::GetMenuItemBackgroundColor() const { return 0xF2F2F2; }
TColor TDefaultTheme::GetMenuItemBackgroundDisabledColor() const { return 0xE6E6E6; }
TColor TDefaultTheme::GetMenuItemBackgroundSelectedColor() const { return 0xF7C991; }
TColor TDefaultTheme::GetMenuItemLabelColor() const { return clBlack; }
TColor TDefaultTheme::GetMenuItemSeparatorColor() const { return 0xD7D7D7; }
TColor TDefaultTheme::GetSeparatorFontColor() const { return 0xCB832D; }

// --- the current theme ----------------------------------------------------------------

namespace {

// Function-local static built on first use; returned by reference so SetCurrentTheme can swap the
// pointer in place.
std::shared_ptr<const IKvTheme>& Installed() {
    static std::shared_ptr<const IKvTheme> theme = std::make_shared<TDefaultTheme>();
    return theme;
}

}  // namespace

// Installed never holds an empty pointer, so the dereference always has an object; the reference
// stays valid only while some shared_ptr still owns that theme.
const IKvTheme& CurrentTheme() { return *Installed(); }

std::shared_ptr<const IKvTheme> SetCurrentTheme(std::shared_ptr<const IKvTheme> theme) {
    // An empty argument is replaced by a fresh TDefaultTheme instead of being stored.
    if (!theme) theme = std::make_shared<TDefaultTheme>();
    // Hands back the old owner; a caller that keeps it keeps references taken earlier from
    // CurrentTheme valid.
    return std::exchange(Installed(), std::move(theme));
}

}  // namespace kv
