// The look without windows: shading and the two themes against the published tables, the
// suite's system colours, the XP frame colours, the interface properties with their presets and
// their registry storage, the style object.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Registry.h"
#include "tests/diagnostics/RecordingLogger.h"
#include "tests/ui/look/LookFixture.h"
#include "ui/look/InterfaceProperties.h"
#include "ui/look/LookCodec.h"
#include "ui/look/Shading.h"
#include "ui/look/Themes.h"
#include "ui/look/XpTheme.h"

namespace kv::test {
namespace {

using platform::TColor;

// --- shading ---------------------------------------------------------------------------

TEST(LookShading, DarknessIsLightnessBelowHalf) {
    // A colour, and whether IsDarkColor should call it dark.
    struct Case {
        TColor color;
        bool dark;
    };
    // Lightness (max + min) / 2 on the 0..240 scale; 120 is the first light value.
    const Case cases[] = {
        {0x000000, true},  {0xFFFFFF, false}, {0x7E7E7E, true},  {0x7F7F7F, false},
        {0x0000F0, true},  {0xFF4020, false}, {platform::clWindowText, true},
        {platform::clBtnFace, false},  // the suite's $F7F7F7
        {platform::SystemColor(25), true},  // no entry in the palette: black
    };
    // 0x7E7E7E scales to 126 × 240 / 255 ≈ 118.6 and is dark, while 0x7F7F7F scales to ≈ 119.5 and
    // is light, so the boundary lies between those two values; 0x0000F0 has max 240 and min 0,
    // giving 120 on 0..255 and ≈ 112.9 scaled, hence dark.
    for (const Case& c : cases) EXPECT_EQ(IsDarkColor(c.color), c.dark) << std::hex << c.color;
}

TEST(LookShading, ADarkBaseTurnsTheShadeRoundAndChannelsStayInRange) {
    struct Case {
        TColor base;
        TColor edgeNormal;  // panel (= base) shaded -90 by the base
    };
    // Red sits in the low byte. White minus 90 gives 0xA5 in each channel. 0x202020 is dark, so
    // 0x20 + 90 = 0x7A. For 0xFF4020, red 0x20 and green 0x40 would fall below 0 and stop there,
    // while blue gives 0xA5. For 0x0000F0, red 0xF0 + 90 stops at 255 and the other two channels
    // become 0x5A.
    const Case cases[] = {
        {0xFFFFFF, 0xA5A5A5},
        {0x202020, 0x7A7A7A},  // dark: lighter edges
        {0x0A0A0A, 0x646464},
        {0xFF4020, 0xA50000},  // light: red and green stop at 0
        {0x0000F0, 0x5A5AFF},  // dark: red stops at 255
    };
    for (const Case& c : cases) {
        // The second argument is the font colour, as the light-base test below shows; the third is
        // the colour the hot row background is shaded from.
        const TBaseTheme theme(c.base, 0xFFFFFF, 0xE1C39D);
        EXPECT_EQ(theme.GetEdgeNormalColor(), c.edgeNormal) << std::hex << c.base;
    }
    const TBaseTheme dark(0x202020, 0xFFFFFF, 0xE1C39D);
    // Takes the channel sum, which is enough to compare the lightness of two colours.
    const auto lightness = [](TColor c) { return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF); };
    // On a dark base, edges and buttons come out lighter than the panel, the opposite of a light
    // base.
    EXPECT_GT(lightness(dark.GetEdgeNormalColor()), lightness(dark.GetDefaultPanelColor()));
    EXPECT_GT(lightness(dark.GetButtonColor()), lightness(dark.GetDefaultPanelColor()));
}

// --- themes ------------------------------------------------------------------------------

struct ThemeCase {
    // The name printed when this entry's check fails.
    const char* name;
    // Reads one colour from the theme under test.
    std::function<TColor(const IKvTheme&)> get;
    TColor expected;
};

// The suite's default look, with and without interface properties; values from the tables of
// the look (a "rule" entry worked out by hand from its base rule).
std::vector<ThemeCase> DefaultThemeCases(bool withProperties) {
    using T = const IKvTheme&;
    // Only six entries depend on withProperties: both edit backgrounds, the grid background, both
    // grid title backgrounds and the search edit default. Each of them turns to a lighter value
    // when properties exist.
    return {
        {"DefaultPanel", [](T t) { return t.GetDefaultPanelColor(); }, 0xFFFFFF},
        {"ButtonPanel", [](T t) { return t.GetButtonPanelColor(); }, platform::clBtnFace},
        {"Label", [](T t) { return t.GetLabelColor(); }, 0x333333},
        {"LabelDisabled", [](T t) { return t.GetLabelDisabledColor(); }, 0xA0A0A0},
        {"DefaultImage", [](T t) { return t.GetDefaultImageColor(); }, 0x5C5C5C},
        {"EditUnfocused", [](T t) { return t.GetEditUnfocusedBackground(); }, withProperties ? 0xFFFFFF : 0xE5E5E5},
        {"EditFocused", [](T t) { return t.GetEditFocusedBackground(); }, withProperties ? 0xFFFFFF : 0xCCCCCC},
        {"EditFont", [](T t) { return t.GetEditFontColor(); }, platform::clWindowText},
        {"Placeholder", [](T t) { return t.GetPlaceholderColor(); }, 0x282828},
        {"EdgeDisabled", [](T t) { return t.GetEdgeDisabledColor(); }, 0xD9D9D9},
        {"EdgeFocused", [](T t) { return t.GetEdgeFocusedColor(); }, 0xD77800},
        {"EdgeHot", [](T t) { return t.GetEdgeHotColor(); }, 0x4C4C4C},
        {"EdgeNormal", [](T t) { return t.GetEdgeNormalColor(); }, 0xC6C6C6},
        {"ButtonFrame", [](T t) { return t.GetButtonFrameColor(); }, 0xC6C6C6},
        {"Button", [](T t) { return t.GetButtonColor(); }, 0xE1E1E1},
        {"ButtonPushed", [](T t) { return t.GetButtonColorPushed(); }, 0xCCCCCC},
        {"ButtonHot", [](T t) { return t.GetButtonColorHot(); }, 0xDBDBDB},
        {"PageDefault", [](T t) { return t.GetPageControlDefaultColor(); }, 0xF0F0F0},
        {"PageHot", [](T t) { return t.GetPageControlHotColor(); }, 0xE6E6E6},
        {"PageSeparators", [](T t) { return t.GetPageControlSeparatorsColor(); }, 0xCCCCCC},
        {"Grid", [](T t) { return t.GetGridBackground(); }, withProperties ? 0xFFFFFF : 0xF0F0F0},
        {"GridTitleHot", [](T t) { return t.GetGridTitleBackgroundHot(); }, withProperties ? 0xF5F5F5 : 0xE6E6E6},
        {"GridTitleClicked", [](T t) { return t.GetGridTitleBackgroundClicked(); },
         withProperties ? 0xEBEBEB : 0xDCDCDC},
        {"GridCheck", [](T t) { return t.GetGridCheckBackground(); }, 0xD67800},
        {"RowSelected", [](T t) { return t.GetRowColorSelectedBackground(); }, 0xE1C39D},
        {"TreeFocused", [](T t) { return t.GetTreeViewFocusedItemColor(); }, 0xE1C39D},
        {"TreeHot", [](T t) { return t.GetTreeViewHotItemColor(); }, 0xFFF3E5},
        {"TreeUnfocused", [](T t) { return t.GetTreeViewUnfocusedItemColor(); }, 0xF3E6D8},
        {"IconBarTop", [](T t) { return t.GetIconBarColor(TAlign::alTop); }, 0xFFFFFF},
        {"IconBarLeft", [](T t) { return t.GetIconBarColor(TAlign::alLeft); }, 0xF0F0F0},
        {"EllipsisPoints", [](T t) { return t.GetIconBarEllipsisPointsColor(); }, 0x999999},
        {"IconHot", [](T t) { return t.GetIconBarIconHotColor(); }, 0xE1E1E1},
        {"IconPushed", [](T t) { return t.GetIconBarIconPushedColor(); }, 0xD7D7D7},
        {"MenuItemLabel", [](T t) { return t.GetMenuItemLabelColor(); }, 0x000000},
        {"SearchDefault", [](T t) { return t.GetSearchEditDefaultBackgroundColor(); },
         withProperties ? 0xFFFFFF : 0xE5E5E5},
        {"SearchValid", [](T t) { return t.GetSearchEditValidBackgroundColor(); }, 0xD8EDD8},
        {"SearchInvalid", [](T t) { return t.GetSearchEditInvalidBackgroundColor(); }, 0xC8C3FF},
        {"Separator", [](T t) { return t.GetSeparatorFontColor(); }, 0xCB832D},
        {"SplitterHot", [](T t) { return t.GetSplitterHotColor(); }, 0xF0F0F0},
    };
}

TEST(LookThemes, DefaultThemeWithoutInterfaceProperties) {
    // The theme reads the live interface properties, so this test requires that no earlier test
    // left an instance alive; otherwise six of the expected colours differ.
    ASSERT_EQ(InterfaceProperties(), nullptr);
    const TDefaultTheme theme;
    for (const ThemeCase& c : DefaultThemeCases(false))
        EXPECT_EQ(c.get(theme), c.expected) << c.name;
    // The default theme neither colourises images nor shifts left, unlike a TBaseTheme on a light
    // base.
    EXPECT_FALSE(theme.GetColorizeImages());
    EXPECT_FALSE(theme.GetDoLeftShift());
}

TEST(LookThemes, DefaultThemeTakesEditAndGridColoursFromTheInterfaceProperties) {
    // Creating the properties is enough: while the object lives, InterfaceProperties() returns it
    // and the theme takes its colours from it.
    const TInterfaceProperties properties("Tahoma");
    const TDefaultTheme theme;
    for (const ThemeCase& c : DefaultThemeCases(true)) EXPECT_EQ(c.get(theme), c.expected) << c.name;
}

TEST(LookThemes, BaseThemeRulesOnALightBase) {
    const TBaseTheme theme(0xFFFFFF, 0x000000, 0xE1C39D);
    // Each rule shades the white base by a fixed step: button panel -20 to 0xEB, read-only and
    // disabled edges -15 to 0xF0, button -50 to 0xCD, hot -60 to 0xC3 and pushed -70 to 0xB9.
    EXPECT_EQ(theme.GetButtonPanelColor(), 0xEBEBEB);
    EXPECT_EQ(theme.GetEdgeReadOnlyColor(), 0xF0F0F0);
    EXPECT_EQ(theme.GetEdgeDisabledColor(), 0xF0F0F0);
    EXPECT_EQ(theme.GetButtonColor(), 0xCDCDCD);
    EXPECT_EQ(theme.GetButtonColorHot(), 0xC3C3C3);
    EXPECT_EQ(theme.GetButtonColorPushed(), 0xB9B9B9);
    // 0xE1C39D minus 20 in each channel gives 0xCDAF89.
    EXPECT_EQ(theme.GetRowColorHotBackground(), 0xCDAF89);  // the font (black) is dark: -20
    EXPECT_EQ(theme.GetLabelColor(), 0x0F0F0F);             // the secondary is light: +15
    EXPECT_TRUE(theme.GetColorizeImages());
    EXPECT_TRUE(theme.GetDoLeftShift());
}

TEST(LookThemes, TheCurrentThemeIsReplacedAndRestored) {
    const auto dark = std::make_shared<TBaseTheme>(0x202020, 0xFFFFFF, 0xE1C39D);
    // SetCurrentTheme returns the theme it replaces, and that theme must be put back so later
    // tests see the default; 0xE1E1E1 is the default button colour from the table above.
    const auto previous = SetCurrentTheme(dark);
    EXPECT_EQ(&CurrentTheme(), dark.get());
    SetCurrentTheme(previous);
    EXPECT_EQ(CurrentTheme().GetButtonColor(), 0xE1E1E1);
}

// --- system colours --------------------------------------------------------------------

TEST(LookSystemColors, TheSuitesTableWhileTheMappingIsOn) {
    // The mapping stays on only for this test and is removed when this object goes out of scope.
    const SystemColorMappingOn mapping;
    struct Case {
        int index;
        TColor expected;
    };
    const Case cases[] = {
        {0, 0xC8C8C8},  {1, 0x000000},  {2, 0xD1B499},  {3, 0xDBCDBF},  {4, 0xF7F7F7},  {5, 0xFFFFFF},
        {6, 0x646464},  {7, 0x000000},  {8, 0x000000},  {9, 0x000000},  {10, 0xB4B4B4}, {11, 0xFCF7F4},
        {12, 0xABABAB}, {13, 0xFF9933}, {14, 0xFFFFFF}, {15, 0xF7F7F7}, {16, 0xA0A0A0}, {17, 0x6D6D6D},
        {18, 0x000000}, {19, 0x000000}, {20, 0xFFFFFF}, {21, 0x696969}, {22, 0xE3E3E3}, {23, 0x000000},
        {24, 0xE1FFFF}, {26, 0xCC6600}, {27, 0xEAD1B9}, {28, 0xF2E4D7}, {29, 0xFF9933}, {30, 0xF7F7F7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::ColorToRGB(platform::SystemColor(c.index)), c.expected) << "index " << c.index;
    // Unchanged: index 25 and the indices past the table keep the system's value.
    for (const int index : {25, 31, 40})
        EXPECT_EQ(platform::ColorToRGB(platform::SystemColor(index)),
                  platform::ColorToNativeRGB(platform::SystemColor(index)));
    EXPECT_EQ(platform::ColorToRGB(0x123456), 0x123456);  // an RGB value passes
}

// DisableHacks nests, so two calls need two EnableHacks before the mapped 0xF7F7F7 returns. The
// ASSERT_NE guard ensures the native button face differs from the mapped one; otherwise every
// check here would pass trivially.
TEST(LookSystemColors, SuspendingNestsByACounter) {
    const SystemColorMappingOn mapping;
    const TColor native = platform::ColorToNativeRGB(platform::clBtnFace);
    ASSERT_NE(native, 0xF7F7F7);
    DisableHacks();
    DisableHacks();
    EXPECT_EQ(platform::ColorToRGB(platform::clBtnFace), native);
    EnableHacks();
    EXPECT_FALSE(HacksActive());
    EXPECT_EQ(platform::ColorToRGB(platform::clBtnFace), native);
    EnableHacks();
    EXPECT_TRUE(HacksActive());
    EXPECT_EQ(platform::ColorToRGB(platform::clBtnFace), 0xF7F7F7);
    {
        // The guard suspends the mapping only for its own scope, on top of the counter.
        const TSystemColorHacksOff off;
        EXPECT_EQ(platform::ColorToRGB(platform::clBtnFace), native);
    }
    EXPECT_EQ(platform::ColorToRGB(platform::clBtnFace), 0xF7F7F7);
}

// --- Txptheme ----------------------------------------------------------------------------

// Puts two system colours of the platform's table in place for one test.
class CaptionColors {
public:
    // Saves the platform's own inactive caption and caption text colours, then writes the given
    // ones at indices 3 and 19; the destructor writes the saved values back, so each case starts
    // from its own pair and later tests see the platform's colours.
    CaptionColors(TColor caption, TColor text)
        : caption_(platform::ColorToNativeRGB(platform::clInactiveCaption)),
          text_(platform::ColorToNativeRGB(platform::clInactiveCaptionText)) {
        platform::SetSystemColor(3, caption);
        platform::SetSystemColor(19, text);
    }
    ~CaptionColors() {
        platform::SetSystemColor(3, caption_);
        platform::SetSystemColor(19, text_);
    }

private:
    TColor caption_;
    TColor text_;
};

TEST(LookXpTheme, SchemeAndFrameColoursFollowTheInactiveCaption) {
    struct Case {
        TColor caption, text;
        int scheme;
        TColor border, frameLight, frameDark;
    };
    // Frame dark always equals the caption. Frame light equals the caption text in schemes 1 and 0
    // but is 0xF5F5F5 in schemes 2 and 3. An unmatched caption gives scheme 0 with scheme 1's
    // border.
    const Case cases[] = {
        {0xDF967A, 0xF8E4D8, 1, 0xB99D7F, 0xF8E4D8, 0xDF967A},
        {0xBAD6D4, 0xFFFFFF, 2, 0x7FB9A4, 0xF5F5F5, 0xBAD6D4},
        {0xFFFFFF, 0xA1A1A2, 3, 0xB2ACA5, 0xF5F5F5, 0xA1A1A2},
        {0x123456, 0x000000, 0, 0xB99D7F, 0x000000, 0x123456},
    };
    for (const Case& c : cases) {
        const CaptionColors colors(c.caption, c.text);
        EXPECT_EQ(Txptheme::Scheme(), c.scheme);
        EXPECT_EQ(Txptheme::BorderColor(), c.border) << c.scheme;
        EXPECT_EQ(Txptheme::FrameLightColor(), c.frameLight) << c.scheme;
        EXPECT_EQ(Txptheme::FrameDarkColor(), c.frameDark) << c.scheme;
    }
    // Themes are reported enabled, the platform is not reported as XP, and the background is the
    // window colour.
    EXPECT_TRUE(Txptheme::ThemesEnabled());
    EXPECT_FALSE(Txptheme::IsWindowsXP());
    EXPECT_EQ(Txptheme::BackGroundColor(), platform::clWindow);
}

// --- interface properties ----------------------------------------------------------------

TEST(LookInterfaceProperties, TheMainStyleIsInForce) {
    // While it lives, the constructed object is what InterfaceProperties() returns, and the face
    // passed in becomes the face of its fonts.
    TInterfaceProperties p("Tahoma");
    EXPECT_EQ(InterfaceProperties(), &p);
    EXPECT_EQ(p.KolorTabel(), 0xFFFFFF);
    EXPECT_EQ(p.FixedKolorTabel(), platform::clBtnFace);
    // The grid font uses the given face at size 10 in 0x333333, matching PredefGridFontSize.
    EXPECT_EQ(p.GridFont(), MakeFont("Tahoma", 10, 0x333333));
    EXPECT_EQ(p.kvCxChart_HeaderFont(), MakeFont("Tahoma", 12, 0x333333));
    EXPECT_EQ(p.TestLinesColor(), 0xD9D9D9);
    EXPECT_EQ(p.kvCxGrid_DataColor2(), 0xF0F0F0);
    EXPECT_EQ(p.kvCxGrid_SelectionColor(), 0xE1C39D);
    EXPECT_TRUE(p.kvCxGridShowRecordHorizontalLines());
    EXPECT_EQ(p.GridDrawingStyle(), TGridDrawingStyle::gdsGradient);
    EXPECT_EQ(p.AlertBalloonHintHideAfter(), platform::Currency::FromInt(5));
    EXPECT_EQ(p.PredefGridFontSize(), 10);
    EXPECT_EQ(p.PredefTitleFontSize(), 8);
    // The main style's own line and dense-grid setters do nothing.
    p.SetVertLines(true);
    p.SetDenseGrid(true);
    EXPECT_FALSE(p.VertLines());
    EXPECT_FALSE(p.DenseGrid());
    // Its own values show with its own style selected.
    p.SetStyleSelector(TStyleSelector::ssOwn);
    // With ssOwn selected, the getters return the own style's values, which differ from the main
    // style's values above.
    EXPECT_EQ(p.KolorTabel(), 0xAAD5AA);
    EXPECT_EQ(p.GridTitleFont(), MakeFont("MS Sans Serif", 8, platform::clNavy));
    EXPECT_EQ(p.kvCxGrid_HeaderColor(), 0xE1E1E1);
    p.SetVertLines(true);
    EXPECT_TRUE(p.VertLines());
}

// The font given to the setter is not bold, yet the getter returns it bold, with its face, size
// and colour kept.
TEST(LookInterfaceProperties, GridTitleFontIsAlwaysBold) {
    TInterfaceProperties p("Tahoma");
    TkvFont plain = MakeFont("Arial", 9, 0x102030);
    p.SetGridTitleFont(plain);
    const TkvFont font = p.GridTitleFont();
    EXPECT_TRUE(font.Def.Bold);
    EXPECT_EQ(font.Def.Name, "Arial");
    EXPECT_EQ(font.Def.Size, 9);
    EXPECT_EQ(font.Color, 0x102030);
}

// A preset number fills six grid colours. Header and footer are data colour 2 minus 15 in each
// channel, group-by is the header minus 30, and selection is group-by minus 40; for example, set 7
// gives 0xF0F0F0, 0xE1E1E1, 0xC3C3C3 and 0x9B9B9B.
TEST(LookInterfaceProperties, ColourPresetsOfTheDataGrid) {
    struct Case {
        int set;
        TColor data1, data2, header, footer, groupBy, selection;
    };
    const Case cases[] = {
        {1, 0xFBF5F0, 0xFFEEDF, 0xF0DFD0, 0xF0DFD0, 0xD2C1B2, 0xAA998A},
        {2, 0xE1FFFF, 0xD2F0F0, 0xC3E1E1, 0xC3E1E1, 0xA5C3C3, 0x7D9B9B},
        {3, 0xF0F7F0, 0xD3EBD3, 0xC4DCC4, 0xC4DCC4, 0xA6BEA6, 0x7E967E},
        {7, 0xFFFFFF, 0xF0F0F0, 0xE1E1E1, 0xE1E1E1, 0xC3C3C3, 0x9B9B9B},
    };
    for (const Case& c : cases) {
        TInterfaceProperties p("Tahoma");
        p.LoadkvCxGridSet(c.set);
        EXPECT_EQ(p.kvCxGrid_DataColor1(), c.data1) << c.set;
        EXPECT_EQ(p.kvCxGrid_DataColor2(), c.data2) << c.set;
        EXPECT_EQ(p.kvCxGrid_HeaderColor(), c.header) << c.set;
        EXPECT_EQ(p.kvCxGrid_FooterColor(), c.footer) << c.set;
        EXPECT_EQ(p.kvCxGrid_GroupByBoxColor(), c.groupBy) << c.set;
        EXPECT_EQ(p.kvCxGrid_SelectionColor(), c.selection) << c.set;
    }
}

TEST(LookInterfaceProperties, SavedValuesComeBackAndAGarbledOneKeepsItsDefault) {
    // The registry lives in the test's own file, so the writes here end with the test.
    const PrivateRegistry registry;
    {
        TInterfaceProperties p("Tahoma");
        p.SetKolorTabel(0x123456);
        p.SetGridFont(MakeFont("Zażółć Sans", 11, platform::clNavy));
        p.SetAutoSaveOnExit(false);
        p.SetGridDrawingStyle(TGridDrawingStyle::gdsThemed);
        p.SetAlertBalloonHintHideAfter(platform::Currency::FromRaw(25000));
        // Save writes into the private registry; the inner scope ends the object before the raw
        // check.
        p.Save();
    }
    {
        platform::TRegistry raw;
        ASSERT_TRUE(raw.OpenKey("\\Software\\Norvik\\Wyglad", false));
        // Colours are stored as "$" followed by six hex digits.
        EXPECT_EQ(raw.ReadString("KolorTabel"), "$123456");
        // Two stored values are garbled: "zielony" is not a colour text and the font text is
        // refused by the codec. Loading must keep their defaults and log each name.
        raw.WriteString("KolorEditActiv", "zielony");
        raw.WriteString("GridTitleFont", "Arial;999;$000000;B");
    }
    RecordingLogger logger;
    TInterfaceProperties p("Tahoma");
    p.Load();
    EXPECT_EQ(p.KolorTabel(), 0x123456);
    EXPECT_EQ(p.GridFont(), MakeFont("Zażółć Sans", 11, platform::clNavy));
    EXPECT_FALSE(p.AutoSaveOnExit());
    EXPECT_EQ(p.GridDrawingStyle(), TGridDrawingStyle::gdsThemed);
    EXPECT_EQ(p.AlertBalloonHintHideAfter(), platform::Currency::FromRaw(25000));
    // The garbled colour keeps its default, 0xFFFFFF.
    EXPECT_EQ(p.KolorEditActiv(), 0xFFFFFF);
    // The garbled font leaves the title font at its default size, 8.
    EXPECT_EQ(p.GridTitleFont().Def.Size, 8);
    EXPECT_TRUE(logger.Contains("KolorEditActiv"));
    EXPECT_TRUE(logger.Contains("GridTitleFont"));
}

TEST(LookCodec, ColoursAndFontsReadBackAndOddTextsAreRefused) {
    // The round trips include the system colour clBtnFace, which comes back unchanged.
    for (const TColor c : {TColor(0), TColor(0xFFFFFF), TColor(0x0A0B0C), platform::clBtnFace})
        EXPECT_EQ(ColorFromText(ColorToText(c)), c);
    // The refused colour texts are: empty, a bare "$", no "$", seven digits, non-hex digits, a
    // space inside, and "$80000100".
    for (const char* odd : {"", "$", "123456", "$1234567", "$GG0000", "$80000100", "$12 34"})
        EXPECT_FALSE(ColorFromText(odd).has_value()) << odd;
    TkvFont font = MakeFont("Segoe UI", 9, 0x333333);
    font.Def.Bold = font.Def.StrikeOut = true;
    EXPECT_EQ(FontFromText(FontToText(font)), font);
    // Font text is four fields separated by ";": name, size, "$" colour and style letters. Refused
    // here are three fields only, an empty name, size 0, and the letter X.
    for (const char* odd : {"Arial;9;$000000", ";9;$000000;", "Arial;0;$000000;", "Arial;9;$000000;X"})
        EXPECT_FALSE(FontFromText(odd).has_value()) << odd;
}

// --- the style object ----------------------------------------------------------------------

class Win10Style : public TkvStyle {
protected:
    // Makes the Win10 look the default, so installing this style is a visible change.
    bool DefaultWin10Look() const override { return true; }
};

// Subscribers are called once per actual change: installing a style and forbidding the Win10 look
// each count once, while repeating the same ban counts nothing.
TEST(LookStyle, OneInstanceAndItsSubscribersAreToldOfChanges) {
    const StyleRestorer restore;
    int told = 0;
    {
        const TStyleSubscription subscription = TkvStyle::Subscribe([&told] { ++told; });
        EXPECT_FALSE(TkvStyle::Instance().Win10Look());
        TkvStyle::Install(std::make_unique<Win10Style>());
        EXPECT_EQ(told, 1);
        EXPECT_TRUE(TkvStyle::Instance().Win10Look());
        TkvStyle::SetWin10LookForbidden(true);
        EXPECT_EQ(told, 2);
        EXPECT_FALSE(TkvStyle::Instance().Win10Look());
        TkvStyle::SetWin10LookForbidden(true);  // no change, nobody told
        EXPECT_EQ(told, 2);
    }
    TkvStyle::Install(nullptr);
    // Destroying the subscription unsubscribes, so installing the plain style afterwards leaves
    // told at 2.
    EXPECT_EQ(told, 2);  // the subscription is gone
}

// The face is chosen by preference: Segoe UI, then Tahoma, otherwise MS Sans Serif, even though
// that face is in no list.
TEST(LookStyle, DefaultFontNameByInstalledFaces) {
    const StyleRestorer restore;
    struct Case {
        std::vector<std::string> installed;
        const char* expected;
    };
    const Case cases[] = {
        {{"Segoe UI", "Tahoma"}, "Segoe UI"},
        {{"Tahoma"}, "Tahoma"},
        {{"DejaVu Sans"}, "MS Sans Serif"},
    };
    for (const Case& c : cases) {
        // The query replaces the real font check and captures the case by reference; StyleRestorer
        // clears it when the test ends.
        TkvStyle::SetInstalledFontQuery([&c](std::string_view face) {
            return std::find(c.installed.begin(), c.installed.end(), face) != c.installed.end();
        });
        EXPECT_EQ(TkvStyle::DefaultFontName(), c.expected);
    }
}

// Counts what the guard asks of it; its handles are what the test says.
class GuardedStyle : public TkvStyle {
public:
    int inUse = 0;
    int inUseAfterClearing = 0;
    int clears = 0;
    int infos = 0;
    int HandlesInUse() const override { return clears > 0 ? inUseAfterClearing : inUse; }

protected:
    void ClearBuffers() override { ++clears; }
    void ShowExceededInfo() override { ++infos; }
};

TEST(LookStyle, HandleGuardWithTheQuotaSetting) {
    const PrivateRegistry registry;
    // Without the registry setting, the quota is 10000 and the acceptable handles are 80 % of it,
    // 8000.
    EXPECT_EQ(TkvStyle::HandleQuota(), 10000);
    EXPECT_EQ(TkvStyle::AcceptableHandles(), 8000);
    {
        platform::TRegistry raw;
        // This is written to the private registry file, so the quota change stays within this
        // test.
        ASSERT_TRUE(raw.OpenKey("\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows", true));
        raw.WriteInteger("GDIProcessHandleQuota", 1001);
    }
    // 1001 × 0.8 = 800.8, truncated to 800.
    EXPECT_EQ(TkvStyle::AcceptableHandles(), 800);  // 80 %, truncated
    struct Case {
        int inUse, afterClearing, clears, infos;
    };
    // 800 in use equals the limit and is accepted without clearing. 801 exceeds it, so the buffers
    // are cleared once, and the info is shown only when the count after clearing is still 801
    // rather than dropping to 700.
    const Case cases[] = {{800, 800, 0, 0}, {801, 700, 1, 0}, {801, 801, 1, 1}};
    for (const Case& c : cases) {
        GuardedStyle style;
        style.inUse = c.inUse;
        style.inUseAfterClearing = c.afterClearing;
        style.CheckGDIObjectsExceeded();
        EXPECT_EQ(style.clears, c.clears) << c.inUse;
        EXPECT_EQ(style.infos, c.infos) << c.inUse;
    }
}

TEST(LookStyle, HandlesInUseAreTheOpenFileDescriptors) {
    // Handles in use are counted as the process's open file descriptors: opening five descriptors
    // on /dev/null raises the count by 5, and closing them restores it.
    const TkvStyle style;
    const int before = style.HandlesInUse();
    std::vector<int> fds;
    for (int i = 0; i < 5; ++i) fds.push_back(::open("/dev/null", O_RDONLY));
    EXPECT_EQ(style.HandlesInUse(), before + 5);
    for (const int fd : fds) ::close(fd);
    EXPECT_EQ(style.HandlesInUse(), before);
}

TEST(LookStyle, TheActiveControlLogLine) {
    RecordingLogger logger;
    // An empty control name leaves just the tag prefix with its trailing space, and the number
    // logged with the line is 200, as in the [LV200] tag.
    TkvStyle::LogActiveControl("");
    const auto lines = logger.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, "[LV200] Aktywowano kontrolkę ");
    EXPECT_EQ(lines[0].second, 200);
}

}  // namespace
}  // namespace kv::test
