/*
 * Declares the theme interface, its shading-rule implementation and the fixed default, plus access
 * to the one current theme. IKvTheme lists every colour query as a const pure virtual. TBaseTheme
 * answers all of them from three colours fixed at construction, mostly by shading the result of
 * another virtual getter. TDefaultTheme overrides most getters with fixed values and inherits the
 * rest, which then shade from its overrides. Controls read colours through CurrentTheme, and
 * SetCurrentTheme swaps the shared theme object.
 */
#pragma once
// The current theme: colours of panels, edges, buttons, grids, trees, menus and the icon bar,
// derived from three base colours by fixed shading rules (TBaseTheme), with the suite's default
// look fixing most of them (TDefaultTheme).

#include <memory>
#include <utility>

#include "platform/core/Color.h"

namespace kv {

using platform::TColor;

// Where a control is aligned on its parent.
enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// Every query is const, so an installed theme is shared as a pointer to const and is never changed
// through it.
class IKvTheme {
public:
    virtual ~IKvTheme() = default;

    // In TBaseTheme most other colours are derived from this one, directly or through another
    // getter.
    virtual TColor GetDefaultPanelColor() const = 0;
    virtual TColor GetButtonPanelColor() const = 0;
    virtual TColor GetLabelColor() const = 0;
    virtual TColor GetLabelDisabledColor() const = 0;
    virtual TColor GetDefaultImageColor() const = 0;
    // A fixed flag: true in TBaseTheme, false in TDefaultTheme.
    virtual bool GetColorizeImages() const = 0;
    // TDefaultTheme reads both edit backgrounds from the interface properties when they exist.
    virtual TColor GetEditUnfocusedBackground() const = 0;
    virtual TColor GetEditFocusedBackground() const = 0;
    virtual TColor GetEditFontColor() const = 0;
    virtual TColor GetPlaceholderColor() const = 0;
    virtual TColor GetEdgeDisabledColor() const = 0;
    virtual TColor GetEdgeFocusedColor() const = 0;
    virtual TColor GetEdgeHotColor() const = 0;
    virtual TColor GetEdgeNormalColor() const = 0;
    virtual TColor GetEdgeReadOnlyColor() const = 0;
    virtual TColor GetButtonColor() const = 0;
    virtual TColor GetButtonFrameColor() const = 0;
    // Chained in TBaseTheme: pushed is derived from hot, and hot from the button colour.
    virtual TColor GetButtonColorPushed() const = 0;
    virtual TColor GetButtonColorHot() const = 0;
    virtual TColor GetCheckBackground() const = 0;
    virtual TColor GetPageControlDefaultColor() const = 0;
    virtual TColor GetPageControlHotColor() const = 0;
    virtual TColor GetPageControlSelectedColor() const = 0;
    virtual TColor GetPageControlSeparatorsColor() const = 0;
    // A fixed flag: true in TBaseTheme, false in TDefaultTheme.
    virtual bool GetDoLeftShift() const = 0;
    virtual TColor GetGridBackground() const = 0;
    virtual TColor GetGridTitleBackground() const = 0;
    virtual TColor GetGridTitleBackgroundHot() const = 0;
    virtual TColor GetGridTitleBackgroundClicked() const = 0;
    virtual TColor GetGridCheckBackground() const = 0;
    virtual TColor GetRowColorSelectedBackground() const = 0;
    // In TBaseTheme the hot and unfocused-selected rows are derived from the selected row colour,
    // shaded by the font colour's darkness.
    virtual TColor GetRowColorHotBackground() const = 0;
    virtual TColor GetRowColorUnfocusedSelectedBackground() const = 0;
    virtual TColor GetGridLinesColor() const = 0;
    virtual TColor GetGridClearerLinesColor() const = 0;
    virtual TColor GetTreeViewColor() const = 0;
    // In TBaseTheme the tree item colours are the matching row colours.
    virtual TColor GetTreeViewFocusedItemColor() const = 0;
    virtual TColor GetTreeViewHotItemColor() const = 0;
    virtual TColor GetTreeViewUnfocusedItemColor() const = 0;
    virtual TColor GetDockTabSetBackgroundColor() const = 0;
    virtual TColor GetDockTabSetHotColor() const = 0;
    virtual TColor GetDockTabSetSelectedColor() const = 0;
    virtual TColor GetDockTabSetDashboardSelectedColor() const = 0;
    // The only queries that take an argument; TDefaultTheme gives alTop the panel colour and any
    // other alignment a fixed colour.
    virtual TColor GetIconBarColor(TAlign align) const = 0;
    virtual TColor GetIconBarSystemSectionColor(TAlign align) const = 0;
    virtual TColor GetIconBarEllipsisColor() const = 0;
    virtual TColor GetIconBarEllipsisPointsColor() const = 0;
    // TBaseTheme derives the icon colours from the alNone bar colour, whatever the bar's real
    // alignment.
    virtual TColor GetIconBarIconHotColor() const = 0;
    virtual TColor GetIconBarIconPushedColor() const = 0;
    virtual TColor GetMenuBackgroundColor() const = 0;
    virtual TColor GetMenuBackgroundFocusedColor() const = 0;
    virtual TColor GetMenuBackgroundHotColor() const = 0;
    virtual TColor GetMenuItemBackgroundCheckedColor() const = 0;
    virtual TColor GetMenuItemBackgroundColor() const = 0;
    virtual TColor GetMenuItemBackgroundDisabledColor() const = 0;
    virtual TColor GetMenuItemBackgroundSelectedColor() const = 0;
    virtual TColor GetMenuItemLabelColor() const = 0;
    virtual TColor GetMenuItemSeparatorColor() const = 0;
    // In TBaseTheme the valid and invalid colours are constants, not derived from the base
    // colours.
    virtual TColor GetSearchEditDefaultBackgroundColor() const = 0;
    virtual TColor GetSearchEditValidBackgroundColor() const = 0;
    virtual TColor GetSearchEditInvalidBackgroundColor() const = 0;
    virtual TColor GetSeparatorFontColor() const = 0;
    virtual TColor GetSplitterColor() const = 0;
    virtual TColor GetSplitterHotColor() const = 0;
};

// Every colour from the base, secondary and font colours. "Shade d (base)" adds d to each
// channel, turned round when the base colour is dark; likewise by the secondary and font colours.
class TBaseTheme : public IKvTheme {
public:
    // Parameters come as base, font, secondary, stored in members declared in that same order.
    TBaseTheme(TColor baseColor, TColor fontColor, TColor secondaryColor)
        : base_(baseColor), font_(fontColor), secondary_(secondaryColor) {}

    // Return the constructor's colours as stored; a subclass overriding GetDefaultPanelColor does
    // not change BaseColor.
    TColor BaseColor() const { return base_; }
    TColor FontColor() const { return font_; }
    TColor SecondaryColor() const { return secondary_; }

    // Each override is a rule in Themes.cpp; the rules call one another through virtual calls, so
    // overriding one getter changes every rule that reads it, as GetButtonColorPushed follows an
    // overridden GetButtonColorHot.
    TColor GetDefaultPanelColor() const override;
    TColor GetButtonPanelColor() const override;
    TColor GetLabelColor() const override;
    TColor GetLabelDisabledColor() const override;
    TColor GetDefaultImageColor() const override;
    bool GetColorizeImages() const override;
    TColor GetEditUnfocusedBackground() const override;
    TColor GetEditFocusedBackground() const override;
    TColor GetEditFontColor() const override;
    TColor GetPlaceholderColor() const override;
    TColor GetEdgeDisabledColor() const override;
    TColor GetEdgeFocusedColor() const override;
    TColor GetEdgeHotColor() const override;
    TColor GetEdgeNormalColor() const override;
    TColor GetEdgeReadOnlyColor() const override;
    TColor GetButtonColor() const override;
    TColor GetButtonFrameColor() const override;
    TColor GetButtonColorPushed() const override;
    TColor GetButtonColorHot() const override;
    TColor GetCheckBackground() const override;
    TColor GetPageControlDefaultColor() const override;
    TColor GetPageControlHotColor() const override;
    TColor GetPageControlSelectedColor() const override;
    TColor GetPageControlSeparatorsColor() const override;
    bool GetDoLeftShift() const override;
    TColor GetGridBackground() const override;
    TColor GetGridTitleBackground() const override;
    TColor GetGridTitleBackgroundHot() const override;
    TColor GetGridTitleBackgroundClicked() const override;
    TColor GetGridCheckBackground() const override;
    TColor GetRowColorSelectedBackground() const override;
    TColor GetRowColorHotBackground() const override;
    TColor GetRowColorUnfocusedSelectedBackground() const override;
    TColor GetGridLinesColor() const override;
    TColor GetGridClearerLinesColor() const override;
    TColor GetTreeViewColor() const override;
    TColor GetTreeViewFocusedItemColor() const override;
    TColor GetTreeViewHotItemColor() const override;
    TColor GetTreeViewUnfocusedItemColor() const override;
    TColor GetDockTabSetBackgroundColor() const override;
    TColor GetDockTabSetHotColor() const override;
    TColor GetDockTabSetSelectedColor() const override;
    TColor GetDockTabSetDashboardSelectedColor() const override;
    TColor GetIconBarColor(TAlign align) const override;
    TColor GetIconBarSystemSectionColor(TAlign align) const override;
    TColor GetIconBarEllipsisColor() const override;
    TColor GetIconBarEllipsisPointsColor() const override;
    TColor GetIconBarIconHotColor() const override;
    TColor GetIconBarIconPushedColor() const override;
    TColor GetMenuBackgroundColor() const override;
    TColor GetMenuBackgroundFocusedColor() const override;
    TColor GetMenuBackgroundHotColor() const override;
    TColor GetMenuItemBackgroundCheckedColor() const override;
    TColor GetMenuItemBackgroundColor() const override;
    TColor GetMenuItemBackgroundDisabledColor() const override;
    TColor GetMenuItemBackgroundSelectedColor() const override;
    TColor GetMenuItemLabelColor() const override;
    TColor GetMenuItemSeparatorColor() const override;
    TColor GetSearchEditDefaultBackgroundColor() const override;
    TColor GetSearchEditValidBackgroundColor() const override;
    TColor GetSearchEditInvalidBackgroundColor() const override;
    TColor GetSeparatorFontColor() const override;
    TColor GetSplitterColor() const override;
    TColor GetSplitterHotColor() const override;

protected:
    // Shade by d, the direction set by the darkness of base_, secondary_ or font_ respectively.
    // Example: the secondary 0xE1C39D has channels 157, 195 and 225, lightness (382 * 240 + 255) /
    // 510 = 180, not dark, so BySecondary(c, 40) keeps +40.
    TColor ByBase(TColor color, int d) const;
    TColor BySecondary(TColor color, int d) const;
    TColor ByFont(TColor color, int d) const;

private:
    // Fixed at construction with no setters, so the derived colours change only with what the
    // getters read, such as the interface properties in TDefaultTheme.
    TColor base_;
    TColor font_;
    TColor secondary_;
};

// The suite's own look: white base, window-text font, secondary $E1C39D. Edit and grid
// backgrounds come from the interface properties when they exist.
class TDefaultTheme : public TBaseTheme {
public:
    // Base 0xFFFFFF, font clWindowText, secondary 0xE1C39D; these feed only the TBaseTheme rules
    // this class does not override.
    TDefaultTheme();

    // Getters not listed here, such as GetLabelDisabledColor, GetPlaceholderColor,
    // GetPageControlHotColor, the grid title hot and clicked colours, the tree item colours,
    // GetIconBarIconHotColor and the search-edit and splitter colours, still run TBaseTheme's
    // rules on these values.
    TColor GetDefaultPanelColor() const override;
    TColor GetButtonPanelColor() const override;
    TColor GetLabelColor() const override;
    TColor GetDefaultImageColor() const override;
    bool GetColorizeImages() const override;
    // Read from InterfaceProperties on each call, with fixed fallbacks when it returns null.
    TColor GetEditUnfocusedBackground() const override;
    TColor GetEditFocusedBackground() const override;
    TColor GetEditFontColor() const override;
    TColor GetEdgeDisabledColor() const override;
    TColor GetEdgeFocusedColor() const override;
    TColor GetEdgeHotColor() const override;
    TColor GetEdgeNormalColor() const override;
    TColor GetEdgeReadOnlyColor() const override;
    TColor GetButtonColor() const override;
    TColor GetButtonFrameColor() const override;
    TColor GetButtonColorPushed() const override;
    TColor GetButtonColorHot() const override;
    TColor GetCheckBackground() const override;
    TColor GetPageControlDefaultColor() const override;
    TColor GetPageControlSelectedColor() const override;
    TColor GetPageControlSeparatorsColor() const override;
    bool GetDoLeftShift() const override;
    // Also read from InterfaceProperties; the inherited hot and clicked title colours shade it by
    // -10 and -20, judged by the white base, which keeps the sign.
    TColor GetGridBackground() const override;
    TColor GetGridTitleBackground() const override;
    TColor GetGridCheckBackground() const override;
    TColor GetRowColorSelectedBackground() const override;
    TColor GetRowColorHotBackground() const override;
    TColor GetRowColorUnfocusedSelectedBackground() const override;
    TColor GetGridLinesColor() const override;
    TColor GetGridClearerLinesColor() const override;
    TColor GetTreeViewColor() const override;
    TColor GetDockTabSetBackgroundColor() const override;
    TColor GetDockTabSetHotColor() const override;
    TColor GetDockTabSetSelectedColor() const override;
    TColor GetDockTabSetDashboardSelectedColor() const override;
    // alTop gives the panel colour and every other value gives 0xF0F0F0;
    // GetIconBarSystemSectionColor returns the same.
    TColor GetIconBarColor(TAlign align) const override;
    TColor GetIconBarSystemSectionColor(TAlign align) const override;
    TColor GetIconBarEllipsisColor() const override;
    // Both use LightenColor directly, so no judging colour turns the step round.
    TColor GetIconBarEllipsisPointsColor() const override;
    TColor GetIconBarIconPushedColor() const override;
    TColor GetMenuBackgroundColor() const override;
    TColor GetMenuBackgroundFocusedColor() const override;
    TColor GetMenuBackgroundHotColor() const override;
    TColor GetMenuItemBackgroundCheckedColor() const override;
    TColor GetMenuItemBackgroundColor() const override;
    TColor GetMenuItemBackgroundDisabledColor() const override;
    TColor GetMenuItemBackgroundSelectedColor() const override;
    TColor GetMenuItemLabelColor() const override;
    TColor GetMenuItemSeparatorColor() const override;
    TColor GetSeparatorFontColor() const override;
};

// The theme every control asks; a TDefaultTheme until another is installed.
const IKvTheme& CurrentTheme();
// Installs a theme (empty restores the default) and returns the one it replaces.
std::shared_ptr<const IKvTheme> SetCurrentTheme(std::shared_ptr<const IKvTheme> theme);

}  // namespace kv
