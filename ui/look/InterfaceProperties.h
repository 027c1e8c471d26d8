/*
 * Three layers hold the interface properties. TInterfaceValues is the plain record, TStyleValues
 * puts one record behind the ITInterfaceProperties getters and setters, and TMainStyle and
 * TPredefStyle override a few of those. TInterfaceProperties owns one TStyleValues with its own
 * values, one main style and one predefined style. It forwards each property either to its own
 * values, to the predefined style, or to whichever object StyleSelector names. A write lands only
 * in the object it reaches, and changing the selector later shows another object's value; nothing
 * is copied between the three.
 */
#pragma once
// The interface properties: the user-adjustable grid, edit, alert and chart colours and fonts.
// One TInterfaceProperties exists for the program; the properties marked as style-dependent
// are read from the selected style object (the main style unless changed), the others from
// the properties' own values.

#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Currency.h"
#include "ui/look/LookFont.h"

namespace kv {

using platform::TColor;

// The grid drawing styles. gdsGradient is the value every TInterfaceValues starts with, and
// neither MainStyleValues nor OwnStartValues changes it.
enum class TGridDrawingStyle { gdsClassic, gdsThemed, gdsGradient };
// ptLight is the starting theme. TInterfaceProperties reads and writes the theme only in its own
// values, so the selected style never affects it.
enum class TOrvanaTheme { ptLight, ptDark };

// Every value one style object holds.
struct TInterfaceValues {
    // Both table colours start at 0 here. MainStyleValues sets them to 0xFFFFFF and OwnStartValues
    // to 0xAAD5AA, so a style object built by either never shows this 0.
    TColor KolorTabel = 0;
    TColor KolorParzystyTabel = 0;
    // Taken from the platform's button-face colour. Neither value function sets it, so the own,
    // main and predefined objects all start with the same fixed colour.
    TColor FixedKolorTabel = platform::clBtnFace;
    TColor KolorEditActiv = 0xFFFFFF;
    TColor KolorEditInActiv = 0xFFFFFF;
    // Default-constructed here. Both value functions replace the grid title font and the grid font
    // with fonts made by MakeFont, which sets name, size and colour.
    TkvFont GridTitleFont;
    TkvFont GridFont;
    // No setter exists for this property anywhere in the interface, so every style object keeps
    // 0x333333. TMainStyle answers the same value without reading this field, and
    // TInterfaceProperties reads it from its own values.
    TColor LabelColor = 0x333333;
    // This field and MultiLinesInPageControl, DockSets, HardHighlightDownIcons,
    // StartDashboardDisabled and OrvanaTheme are read and written by TInterfaceProperties in its
    // own values only. In the main and predefined style objects they stay at these defaults.
    bool AutoSaveOnExit = true;
    bool MultiLinesInPageControl = true;
    bool KolorowanieWierszyParzystych = false;
    TGridDrawingStyle GridDrawingStyle = TGridDrawingStyle::gdsGradient;
    bool MarkBitmapDarkStyle = false;
    bool DockSets = false;
    // The three line switches and TestLinesColor can be changed in the own values only. The
    // setters of TMainStyle, which TPredefStyle inherits, drop the value, so both styles keep
    // HorizLines true, VertLines false and DarkLines false.
    bool HorizLines = true;
    bool VertLines = false;
    bool DarkLines = false;
    // Left at 0 by OwnStartValues; MainStyleValues sets 0xD9D9D9, which the main style can never
    // change afterwards.
    TColor TestLinesColor = 0;
    bool HardHighlightDownIcons = false;
    bool StartDashboardDisabled = false;
    TOrvanaTheme OrvanaTheme = TOrvanaTheme::ptLight;
    // The main style always answers false here, because its setter drops the value. The predefined
    // style ignores this field and answers PredefDenseGrid instead.
    bool DenseGrid = false;
    // DataColor1 is the base of the five grid colours below. DeriveGridColors computes all five
    // from it, and LoadkvCxGridSet computes them from it or from a preset header colour. The five
    // start at 0 until a value function fills them, and both value functions do.
    TColor kvCxGrid_DataColor1 = 0xFFFFFF;
    TColor kvCxGrid_DataColor2 = 0;
    TColor kvCxGrid_HeaderColor = 0;
    TColor kvCxGrid_FooterColor = 0;
    TColor kvCxGrid_GroupByBoxColor = 0;
    TColor kvCxGrid_SelectionColor = 0;
    TkvFont kvCxGrid_DataFont;
    TkvFont kvCxGrid_HeaderFont;
    TColor kvCxChart_BackgroundColor = 0xFFFFFF;
    TkvFont kvCxChart_DataFont;
    TkvFont kvCxChart_HeaderFont;
    bool kvCxGridShowRecordHorizontalLines = false;
    TkvFont AlertWindowTitleFont;
    TColor AlertWindowTitleBackground = 0xFFFFFF;
    TkvFont AlertTitleFont;
    TkvFont AlertTextFont;
    TColor AlertBackground = 0xFFFFFF;
    TColor AlertWindowBackground = 0xFFFFFF;
    // Starts as the Currency made from the whole number 5. Every style object has this same
    // default, because neither value function sets it.
    platform::Currency AlertBalloonHintHideAfter = platform::Currency::FromInt(5);
    bool AlertGlyphFlashing = true;
    // The three predefined settings are changed only in a TPredefStyle; the main style drops them
    // and TInterfaceProperties always sends them to its predefined style. The two sizes equal the
    // sizes MainStyleValues gives GridFont (10) and GridTitleFont (8), so a fresh predefined style
    // shows the main style's sizes.
    bool PredefDenseGrid = false;
    int PredefGridFontSize = 10;
    int PredefTitleFontSize = 8;
};

// The values the main style gives: white grids and edits, the application's default font.
TInterfaceValues MainStyleValues(const std::string& defaultFontName);
// The values a TInterfaceProperties starts with for itself.
TInterfaceValues OwnStartValues();

// Each property has a getter and, except LabelColor, a setter. TStyleValues, TMainStyle,
// TPredefStyle and TInterfaceProperties all implement this interface. A caller holding it cannot
// tell whether it reaches one style object directly or the forwarding TInterfaceProperties.
class ITInterfaceProperties {
public:
    // Virtual, so a style object deleted through this interface runs its own destructor.
    virtual ~ITInterfaceProperties() = default;

    virtual TColor KolorTabel() const = 0;
    virtual void SetKolorTabel(TColor value) = 0;
    virtual TColor KolorParzystyTabel() const = 0;
    virtual void SetKolorParzystyTabel(TColor value) = 0;
    virtual TColor FixedKolorTabel() const = 0;
    virtual void SetFixedKolorTabel(TColor value) = 0;
    virtual TColor KolorEditActiv() const = 0;
    virtual void SetKolorEditActiv(TColor value) = 0;
    virtual TColor KolorEditInActiv() const = 0;
    virtual void SetKolorEditInActiv(TColor value) = 0;
    // Fonts are returned by value, so changing a returned font leaves the style unchanged until it
    // is passed back through the matching setter.
    virtual TkvFont GridTitleFont() const = 0;
    virtual void SetGridTitleFont(const TkvFont& value) = 0;
    virtual TkvFont GridFont() const = 0;
    virtual void SetGridFont(const TkvFont& value) = 0;
    // The only getter without a matching setter.
    virtual TColor LabelColor() const = 0;
    virtual bool AutoSaveOnExit() const = 0;
    virtual void SetAutoSaveOnExit(bool value) = 0;
    virtual bool MultiLinesInPageControl() const = 0;
    virtual void SetMultiLinesInPageControl(bool value) = 0;
    virtual bool KolorowanieWierszyParzystych() const = 0;
    virtual void SetKolorowanieWierszyParzystych(bool value) = 0;
    virtual TGridDrawingStyle GridDrawingStyle() const = 0;
    virtual void SetGridDrawingStyle(TGridDrawingStyle value) = 0;
    virtual bool MarkBitmapDarkStyle() const = 0;
    virtual void SetMarkBitmapDarkStyle(bool value) = 0;
    virtual bool DockSets() const = 0;
    virtual void SetDockSets(bool value) = 0;
    virtual bool HorizLines() const = 0;
    virtual void SetHorizLines(bool value) = 0;
    virtual bool VertLines() const = 0;
    virtual void SetVertLines(bool value) = 0;
    virtual bool DarkLines() const = 0;
    virtual void SetDarkLines(bool value) = 0;
    virtual TColor TestLinesColor() const = 0;
    virtual void SetTestLinesColor(TColor value) = 0;
    virtual bool HardHighlightDownIcons() const = 0;
    virtual void SetHardHighlightDownIcons(bool value) = 0;
    virtual bool StartDashboardDisabled() const = 0;
    virtual void SetStartDashboardDisabled(bool value) = 0;
    virtual TOrvanaTheme OrvanaTheme() const = 0;
    virtual void SetOrvanaTheme(TOrvanaTheme value) = 0;
    virtual bool DenseGrid() const = 0;
    virtual void SetDenseGrid(bool value) = 0;
    virtual TColor kvCxGrid_DataColor1() const = 0;
    virtual void SetkvCxGrid_DataColor1(TColor value) = 0;
    virtual TColor kvCxGrid_DataColor2() const = 0;
    virtual void SetkvCxGrid_DataColor2(TColor value) = 0;
    virtual TColor kvCxGrid_HeaderColor() const = 0;
    virtual void SetkvCxGrid_HeaderColor(TColor value) = 0;
    virtual TColor kvCxGrid_FooterColor() const = 0;
    virtual void SetkvCxGrid_FooterColor(TColor value) = 0;
    virtual TColor kvCxGrid_GroupByBoxColor() const = 0;
    virtual void SetkvCxGrid_GroupByBoxColor(TColor value) = 0;
    virtual TColor kvCxGrid_SelectionColor() const = 0;
    virtual void SetkvCxGrid_SelectionColor(TColor value) = 0;
    virtual TkvFont kvCxGrid_DataFont() const = 0;
    virtual void SetkvCxGrid_DataFont(const TkvFont& value) = 0;
    virtual TkvFont kvCxGrid_HeaderFont() const = 0;
    virtual void SetkvCxGrid_HeaderFont(const TkvFont& value) = 0;
    virtual TColor kvCxChart_BackgroundColor() const = 0;
    virtual void SetkvCxChart_BackgroundColor(TColor value) = 0;
    virtual TkvFont kvCxChart_DataFont() const = 0;
    virtual void SetkvCxChart_DataFont(const TkvFont& value) = 0;
    virtual TkvFont kvCxChart_HeaderFont() const = 0;
    virtual void SetkvCxChart_HeaderFont(const TkvFont& value) = 0;
    virtual bool kvCxGridShowRecordHorizontalLines() const = 0;
    virtual void SetkvCxGridShowRecordHorizontalLines(bool value) = 0;
    virtual TkvFont AlertWindowTitleFont() const = 0;
    virtual void SetAlertWindowTitleFont(const TkvFont& value) = 0;
    virtual TColor AlertWindowTitleBackground() const = 0;
    virtual void SetAlertWindowTitleBackground(TColor value) = 0;
    virtual TkvFont AlertTitleFont() const = 0;
    virtual void SetAlertTitleFont(const TkvFont& value) = 0;
    virtual TkvFont AlertTextFont() const = 0;
    virtual void SetAlertTextFont(const TkvFont& value) = 0;
    virtual TColor AlertBackground() const = 0;
    virtual void SetAlertBackground(TColor value) = 0;
    virtual TColor AlertWindowBackground() const = 0;
    virtual void SetAlertWindowBackground(TColor value) = 0;
    // Passed and returned by value like the colours.
    virtual platform::Currency AlertBalloonHintHideAfter() const = 0;
    virtual void SetAlertBalloonHintHideAfter(platform::Currency value) = 0;
    virtual bool AlertGlyphFlashing() const = 0;
    virtual void SetAlertGlyphFlashing(bool value) = 0;
    virtual bool PredefDenseGrid() const = 0;
    virtual void SetPredefDenseGrid(bool value) = 0;
    virtual int PredefGridFontSize() const = 0;
    virtual void SetPredefGridFontSize(int value) = 0;
    virtual int PredefTitleFontSize() const = 0;
    virtual void SetPredefTitleFontSize(int value) = 0;
};

// A style object over one set of values: every getter reads its field, every setter writes it.
class TStyleValues : public ITInterfaceProperties {
public:
    // The record is taken by value and moved into v_. TMainStyle passes the result of
    // MainStyleValues straight in.
    explicit TStyleValues(TInterfaceValues values) : v_(std::move(values)) {}
    // Returns the stored record as is, without the subclasses' overrides. For TMainStyle, for
    // example, the stored title font need not be bold and the stored DenseGrid is returned even
    // for TPredefStyle.
    const TInterfaceValues& Values() const { return v_; }

    // Each getter below returns one field of v_ and each setter stores into it with no check of
    // range or value. Subclasses change behaviour by overriding single members.
    TColor KolorTabel() const override { return v_.KolorTabel; }
    void SetKolorTabel(TColor value) override { v_.KolorTabel = value; }
    TColor KolorParzystyTabel() const override { return v_.KolorParzystyTabel; }
    void SetKolorParzystyTabel(TColor value) override { v_.KolorParzystyTabel = value; }
    TColor FixedKolorTabel() const override { return v_.FixedKolorTabel; }
    void SetFixedKolorTabel(TColor value) override { v_.FixedKolorTabel = value; }
    TColor KolorEditActiv() const override { return v_.KolorEditActiv; }
    void SetKolorEditActiv(TColor value) override { v_.KolorEditActiv = value; }
    TColor KolorEditInActiv() const override { return v_.KolorEditInActiv; }
    void SetKolorEditInActiv(TColor value) override { v_.KolorEditInActiv = value; }
    TkvFont GridTitleFont() const override { return v_.GridTitleFont; }
    void SetGridTitleFont(const TkvFont& value) override { v_.GridTitleFont = value; }
    TkvFont GridFont() const override { return v_.GridFont; }
    void SetGridFont(const TkvFont& value) override { v_.GridFont = value; }
    // Reads a field that no setter of this class writes, so it always returns the record's
    // 0x333333.
    TColor LabelColor() const override { return v_.LabelColor; }
    bool AutoSaveOnExit() const override { return v_.AutoSaveOnExit; }
    void SetAutoSaveOnExit(bool value) override { v_.AutoSaveOnExit = value; }
    bool MultiLinesInPageControl() const override { return v_.MultiLinesInPageControl; }
    void SetMultiLinesInPageControl(bool value) override { v_.MultiLinesInPageControl = value; }
    bool KolorowanieWierszyParzystych() const override { return v_.KolorowanieWierszyParzystych; }
    void SetKolorowanieWierszyParzystych(bool value) override { v_.KolorowanieWierszyParzystych = value; }
    TGridDrawingStyle GridDrawingStyle() const override { return v_.GridDrawingStyle; }
    void SetGridDrawingStyle(TGridDrawingStyle value) override { v_.GridDrawingStyle = value; }
    bool MarkBitmapDarkStyle() const override { return v_.MarkBitmapDarkStyle; }
    void SetMarkBitmapDarkStyle(bool value) override { v_.MarkBitmapDarkStyle = value; }
    bool DockSets() const override { return v_.DockSets; }
    void SetDockSets(bool value) override { v_.DockSets = value; }
    bool HorizLines() const override { return v_.HorizLines; }
    void SetHorizLines(bool value) override { v_.HorizLines = value; }
    bool VertLines() const override { return v_.VertLines; }
    void SetVertLines(bool value) override { v_.VertLines = value; }
    bool DarkLines() const override { return v_.DarkLines; }
    void SetDarkLines(bool value) override { v_.DarkLines = value; }
    TColor TestLinesColor() const override { return v_.TestLinesColor; }
    void SetTestLinesColor(TColor value) override { v_.TestLinesColor = value; }
    bool HardHighlightDownIcons() const override { return v_.HardHighlightDownIcons; }
    void SetHardHighlightDownIcons(bool value) override { v_.HardHighlightDownIcons = value; }
    bool StartDashboardDisabled() const override { return v_.StartDashboardDisabled; }
    void SetStartDashboardDisabled(bool value) override { v_.StartDashboardDisabled = value; }
    TOrvanaTheme OrvanaTheme() const override { return v_.OrvanaTheme; }
    void SetOrvanaTheme(TOrvanaTheme value) override { v_.OrvanaTheme = value; }
    bool DenseGrid() const override { return v_.DenseGrid; }
    void SetDenseGrid(bool value) override { v_.DenseGrid = value; }
    TColor kvCxGrid_DataColor1() const override { return v_.kvCxGrid_DataColor1; }
    void SetkvCxGrid_DataColor1(TColor value) override { v_.kvCxGrid_DataColor1 = value; }
    TColor kvCxGrid_DataColor2() const override { return v_.kvCxGrid_DataColor2; }
    void SetkvCxGrid_DataColor2(TColor value) override { v_.kvCxGrid_DataColor2 = value; }
    TColor kvCxGrid_HeaderColor() const override { return v_.kvCxGrid_HeaderColor; }
    void SetkvCxGrid_HeaderColor(TColor value) override { v_.kvCxGrid_HeaderColor = value; }
    TColor kvCxGrid_FooterColor() const override { return v_.kvCxGrid_FooterColor; }
    void SetkvCxGrid_FooterColor(TColor value) override { v_.kvCxGrid_FooterColor = value; }
    TColor kvCxGrid_GroupByBoxColor() const override { return v_.kvCxGrid_GroupByBoxColor; }
    void SetkvCxGrid_GroupByBoxColor(TColor value) override { v_.kvCxGrid_GroupByBoxColor = value; }
    TColor kvCxGrid_SelectionColor() const override { return v_.kvCxGrid_SelectionColor; }
    void SetkvCxGrid_SelectionColor(TColor value) override { v_.kvCxGrid_SelectionColor = value; }
    TkvFont kvCxGrid_DataFont() const override { return v_.kvCxGrid_DataFont; }
    void SetkvCxGrid_DataFont(const TkvFont& value) override { v_.kvCxGrid_DataFont = value; }
    TkvFont kvCxGrid_HeaderFont() const override { return v_.kvCxGrid_HeaderFont; }
    void SetkvCxGrid_HeaderFont(const TkvFont& value) override { v_.kvCxGrid_HeaderFont = value; }
    TColor kvCxChart_BackgroundColor() const override { return v_.kvCxChart_BackgroundColor; }
    void SetkvCxChart_BackgroundColor(TColor value) override { v_.kvCxChart_BackgroundColor = value; }
    TkvFont kvCxChart_DataFont() const override { return v_.kvCxChart_DataFont; }
    void SetkvCxChart_DataFont(const TkvFont& value) override { v_.kvCxChart_DataFont = value; }
    TkvFont kvCxChart_HeaderFont() const override { return v_.kvCxChart_HeaderFont; }
    void SetkvCxChart_HeaderFont(const TkvFont& value) override { v_.kvCxChart_HeaderFont = value; }
    bool kvCxGridShowRecordHorizontalLines() const override { return v_.kvCxGridShowRecordHorizontalLines; }
    void SetkvCxGridShowRecordHorizontalLines(bool value) override { v_.kvCxGridShowRecordHorizontalLines = value; }
    TkvFont AlertWindowTitleFont() const override { return v_.AlertWindowTitleFont; }
    void SetAlertWindowTitleFont(const TkvFont& value) override { v_.AlertWindowTitleFont = value; }
    TColor AlertWindowTitleBackground() const override { return v_.AlertWindowTitleBackground; }
    void SetAlertWindowTitleBackground(TColor value) override { v_.AlertWindowTitleBackground = value; }
    TkvFont AlertTitleFont() const override { return v_.AlertTitleFont; }
    void SetAlertTitleFont(const TkvFont& value) override { v_.AlertTitleFont = value; }
    TkvFont AlertTextFont() const override { return v_.AlertTextFont; }
    void SetAlertTextFont(const TkvFont& value) override { v_.AlertTextFont = value; }
    TColor AlertBackground() const override { return v_.AlertBackground; }
    void SetAlertBackground(TColor value) override { v_.AlertBackground = value; }
    TColor AlertWindowBackground() const override { return v_.AlertWindowBackground; }
    void SetAlertWindowBackground(TColor value) override { v_.AlertWindowBackground = value; }
    platform::Currency AlertBalloonHintHideAfter() const override { return v_.AlertBalloonHintHideAfter; }
    void SetAlertBalloonHintHideAfter(platform::Currency value) override { v_.AlertBalloonHintHideAfter = value; }
    bool AlertGlyphFlashing() const override { return v_.AlertGlyphFlashing; }
    void SetAlertGlyphFlashing(bool value) override { v_.AlertGlyphFlashing = value; }
    bool PredefDenseGrid() const override { return v_.PredefDenseGrid; }
    void SetPredefDenseGrid(bool value) override { v_.PredefDenseGrid = value; }
    int PredefGridFontSize() const override { return v_.PredefGridFontSize; }
    void SetPredefGridFontSize(int value) override { v_.PredefGridFontSize = value; }
    int PredefTitleFontSize() const override { return v_.PredefTitleFontSize; }
    void SetPredefTitleFontSize(int value) override { v_.PredefTitleFontSize = value; }

protected:
    // Protected, so that TPredefStyle can map DenseGrid onto the PredefDenseGrid field.
    TInterfaceValues v_;
};

// The style in force: the grid title font is always returned bold, the label colour is always
// $333333, and its own setters for the lines, dense grid, test colour and predefined settings
// do nothing.
class TMainStyle : public TStyleValues {
public:
    // Starts from MainStyleValues with the given font name, so every font but the chart header
    // uses that name.
    explicit TMainStyle(const std::string& defaultFontName);

    // Sets Bold on the returned copy only; the stored font keeps its own Bold flag, as Values()
    // shows.
    TkvFont GridTitleFont() const override;
    // Returns the constant, whatever v_.LabelColor holds.
    TColor LabelColor() const override { return 0x333333; }
    // The line setters below drop their value, so the getters keep what MainStyleValues left:
    // HorizLines true, VertLines false, DarkLines false.
    void SetHorizLines(bool) override {}
    void SetVertLines(bool) override {}
    void SetDarkLines(bool) override {}
    // TestLinesColor therefore stays 0xD9D9D9 in the main style.
    void SetTestLinesColor(TColor) override {}
    // DenseGrid therefore always reads false in the main style.
    void SetDenseGrid(bool) override {}
    // The predefined settings are dropped too; TPredefStyle overrides these three setters to store
    // again.
    void SetPredefDenseGrid(bool) override {}
    void SetPredefGridFontSize(int) override {}
    void SetPredefTitleFontSize(int) override {}
};

// The predefined style: the main style whose dense-grid and predefined font sizes can be set;
// its grid and title fonts take those sizes.
class TPredefStyle : public TMainStyle {
public:
    using TMainStyle::TMainStyle;

    // GridFont with its size replaced by PredefGridFontSize: after SetPredefGridFontSize(12) it is
    // the main grid font at size 12, with name and colour unchanged.
    TkvFont GridFont() const override;
    // Bold from TMainStyle, then the size set to PredefTitleFontSize, 8 unless changed.
    TkvFont GridTitleFont() const override;
    // DenseGrid and PredefDenseGrid are one field in this style, so SetDenseGrid(true) also makes
    // PredefDenseGrid() true; v_.DenseGrid is never read here.
    bool DenseGrid() const override { return v_.PredefDenseGrid; }
    void SetDenseGrid(bool value) override { v_.PredefDenseGrid = value; }
    void SetPredefDenseGrid(bool value) override { v_.PredefDenseGrid = value; }
    void SetPredefGridFontSize(int value) override { v_.PredefGridFontSize = value; }
    void SetPredefTitleFontSize(int value) override { v_.PredefTitleFontSize = value; }
};

// Which object the style-dependent properties come from.
enum class TStyleSelector { ssMain = 0, ssOwn = 1, ssPredef = 3 };

// Holds only the three style objects and the selector. Every property is forwarded to one of them.
// Changing the selector redirects later reads and writes but copies no values between the objects.
class TInterfaceProperties : public ITInterfaceProperties {
public:
    // Sets the global reference to itself; the destructor clears it.
    explicit TInterfaceProperties(const std::string& defaultFontName);
    // Clears the global pointer only when it still points to this object.
    ~TInterfaceProperties() override;
    // Copying is deleted, so there is exactly one object of each construction for the global
    // pointer to name.
    TInterfaceProperties(const TInterfaceProperties&) = delete;
    TInterfaceProperties& operator=(const TInterfaceProperties&) = delete;

    TStyleSelector StyleSelector() const { return selector_; }
    // Any value is stored. One outside the three enumerators reads and writes the main style,
    // because Selected() falls back to main_.
    void SetStyleSelector(TStyleSelector selector) { selector_ = selector; }
    // These accessors bypass the selector, so a style object can be changed while another one is
    // in force.
    TMainStyle& MainStyle() { return main_; }
    TPredefStyle& PredefStyle() { return predef_; }

    // Colour presets of the data grid: 1, 2, 3, any other number the white one.
    void LoadkvCxGridSet(int setIndex);

    // The values in the registry (Software\Norvik\Wyglad), one value per property. A value that
    // cannot be read keeps its default and is logged.
    void Load();
    void Save() const;

    // Style-dependent properties go to the selected object through Selected(), which is looked up
    // again on every call.
    TColor KolorTabel() const override { return Selected().KolorTabel(); }
    void SetKolorTabel(TColor value) override { Selected().SetKolorTabel(value); }
    TColor KolorParzystyTabel() const override { return Selected().KolorParzystyTabel(); }
    void SetKolorParzystyTabel(TColor value) override { Selected().SetKolorParzystyTabel(value); }
    TColor FixedKolorTabel() const override { return Selected().FixedKolorTabel(); }
    void SetFixedKolorTabel(TColor value) override { Selected().SetFixedKolorTabel(value); }
    TColor KolorEditActiv() const override { return Selected().KolorEditActiv(); }
    void SetKolorEditActiv(TColor value) override { Selected().SetKolorEditActiv(value); }
    TColor KolorEditInActiv() const override { return Selected().KolorEditInActiv(); }
    void SetKolorEditInActiv(TColor value) override { Selected().SetKolorEditInActiv(value); }
    // With ssMain or ssPredef the title font comes back bold, even when it was stored without
    // bold.
    TkvFont GridTitleFont() const override { return Selected().GridTitleFont(); }
    void SetGridTitleFont(const TkvFont& value) override { Selected().SetGridTitleFont(value); }
    TkvFont GridFont() const override { return Selected().GridFont(); }
    void SetGridFont(const TkvFont& value) override { Selected().SetGridFont(value); }
    // Read from own_, a plain TStyleValues, so this is the record's 0x333333; TMainStyle's
    // override is not consulted.
    TColor LabelColor() const override { return own_.LabelColor(); }
    // The next six properties live only in own_, so they give the same value whichever style is
    // selected.
    bool AutoSaveOnExit() const override { return own_.AutoSaveOnExit(); }
    void SetAutoSaveOnExit(bool value) override { own_.SetAutoSaveOnExit(value); }
    bool MultiLinesInPageControl() const override { return own_.MultiLinesInPageControl(); }
    void SetMultiLinesInPageControl(bool value) override { own_.SetMultiLinesInPageControl(value); }
    bool DockSets() const override { return own_.DockSets(); }
    void SetDockSets(bool value) override { own_.SetDockSets(value); }
    bool HardHighlightDownIcons() const override { return own_.HardHighlightDownIcons(); }
    void SetHardHighlightDownIcons(bool value) override { own_.SetHardHighlightDownIcons(value); }
    bool StartDashboardDisabled() const override { return own_.StartDashboardDisabled(); }
    void SetStartDashboardDisabled(bool value) override { own_.SetStartDashboardDisabled(value); }
    TOrvanaTheme OrvanaTheme() const override { return own_.OrvanaTheme(); }
    void SetOrvanaTheme(TOrvanaTheme value) override { own_.SetOrvanaTheme(value); }
    // From here to the alert properties, every property follows the selector again.
    bool KolorowanieWierszyParzystych() const override { return Selected().KolorowanieWierszyParzystych(); }
    void SetKolorowanieWierszyParzystych(bool value) override { Selected().SetKolorowanieWierszyParzystych(value); }
    TGridDrawingStyle GridDrawingStyle() const override { return Selected().GridDrawingStyle(); }
    void SetGridDrawingStyle(TGridDrawingStyle value) override { Selected().SetGridDrawingStyle(value); }
    bool MarkBitmapDarkStyle() const override { return Selected().MarkBitmapDarkStyle(); }
    void SetMarkBitmapDarkStyle(bool value) override { Selected().SetMarkBitmapDarkStyle(value); }
    // With ssMain or ssPredef the setters of HorizLines, VertLines, DarkLines and TestLinesColor
    // have no effect, because both styles drop those values. Only with ssOwn does a new setting
    // stick.
    bool HorizLines() const override { return Selected().HorizLines(); }
    void SetHorizLines(bool value) override { Selected().SetHorizLines(value); }
    bool VertLines() const override { return Selected().VertLines(); }
    void SetVertLines(bool value) override { Selected().SetVertLines(value); }
    bool DarkLines() const override { return Selected().DarkLines(); }
    void SetDarkLines(bool value) override { Selected().SetDarkLines(value); }
    TColor TestLinesColor() const override { return Selected().TestLinesColor(); }
    void SetTestLinesColor(TColor value) override { Selected().SetTestLinesColor(value); }
    // With ssPredef this is PredefDenseGrid, the value PredefDenseGrid() returns. With ssMain it
    // is always false.
    bool DenseGrid() const override { return Selected().DenseGrid(); }
    void SetDenseGrid(bool value) override { Selected().SetDenseGrid(value); }
    // LoadkvCxGridSet writes these six colours through the setters below, so a preset changes only
    // the selected object.
    TColor kvCxGrid_DataColor1() const override { return Selected().kvCxGrid_DataColor1(); }
    void SetkvCxGrid_DataColor1(TColor value) override { Selected().SetkvCxGrid_DataColor1(value); }
    TColor kvCxGrid_DataColor2() const override { return Selected().kvCxGrid_DataColor2(); }
    void SetkvCxGrid_DataColor2(TColor value) override { Selected().SetkvCxGrid_DataColor2(value); }
    TColor kvCxGrid_HeaderColor() const override { return Selected().kvCxGrid_HeaderColor(); }
    void SetkvCxGrid_HeaderColor(TColor value) override { Selected().SetkvCxGrid_HeaderColor(value); }
    TColor kvCxGrid_FooterColor() const override { return Selected().kvCxGrid_FooterColor(); }
    void SetkvCxGrid_FooterColor(TColor value) override { Selected().SetkvCxGrid_FooterColor(value); }
    TColor kvCxGrid_GroupByBoxColor() const override { return Selected().kvCxGrid_GroupByBoxColor(); }
    void SetkvCxGrid_GroupByBoxColor(TColor value) override { Selected().SetkvCxGrid_GroupByBoxColor(value); }
    TColor kvCxGrid_SelectionColor() const override { return Selected().kvCxGrid_SelectionColor(); }
    void SetkvCxGrid_SelectionColor(TColor value) override { Selected().SetkvCxGrid_SelectionColor(value); }
    TkvFont kvCxGrid_DataFont() const override { return Selected().kvCxGrid_DataFont(); }
    void SetkvCxGrid_DataFont(const TkvFont& value) override { Selected().SetkvCxGrid_DataFont(value); }
    TkvFont kvCxGrid_HeaderFont() const override { return Selected().kvCxGrid_HeaderFont(); }
    void SetkvCxGrid_HeaderFont(const TkvFont& value) override { Selected().SetkvCxGrid_HeaderFont(value); }
    TColor kvCxChart_BackgroundColor() const override { return Selected().kvCxChart_BackgroundColor(); }
    void SetkvCxChart_BackgroundColor(TColor value) override { Selected().SetkvCxChart_BackgroundColor(value); }
    TkvFont kvCxChart_DataFont() const override { return Selected().kvCxChart_DataFont(); }
    void SetkvCxChart_DataFont(const TkvFont& value) override { Selected().SetkvCxChart_DataFont(value); }
    TkvFont kvCxChart_HeaderFont() const override { return Selected().kvCxChart_HeaderFont(); }
    void SetkvCxChart_HeaderFont(const TkvFont& value) override { Selected().SetkvCxChart_HeaderFont(value); }
    bool kvCxGridShowRecordHorizontalLines() const override { return Selected().kvCxGridShowRecordHorizontalLines(); }
    void SetkvCxGridShowRecordHorizontalLines(bool value) override {
        Selected().SetkvCxGridShowRecordHorizontalLines(value);
    }
    TkvFont AlertWindowTitleFont() const override { return Selected().AlertWindowTitleFont(); }
    void SetAlertWindowTitleFont(const TkvFont& value) override { Selected().SetAlertWindowTitleFont(value); }
    TColor AlertWindowTitleBackground() const override { return Selected().AlertWindowTitleBackground(); }
    void SetAlertWindowTitleBackground(TColor value) override { Selected().SetAlertWindowTitleBackground(value); }
    TkvFont AlertTitleFont() const override { return Selected().AlertTitleFont(); }
    void SetAlertTitleFont(const TkvFont& value) override { Selected().SetAlertTitleFont(value); }
    TkvFont AlertTextFont() const override { return Selected().AlertTextFont(); }
    void SetAlertTextFont(const TkvFont& value) override { Selected().SetAlertTextFont(value); }
    TColor AlertBackground() const override { return Selected().AlertBackground(); }
    void SetAlertBackground(TColor value) override { Selected().SetAlertBackground(value); }
    TColor AlertWindowBackground() const override { return Selected().AlertWindowBackground(); }
    void SetAlertWindowBackground(TColor value) override { Selected().SetAlertWindowBackground(value); }
    platform::Currency AlertBalloonHintHideAfter() const override { return Selected().AlertBalloonHintHideAfter(); }
    void SetAlertBalloonHintHideAfter(platform::Currency value) override {
        Selected().SetAlertBalloonHintHideAfter(value);
    }
    bool AlertGlyphFlashing() const override { return Selected().AlertGlyphFlashing(); }
    void SetAlertGlyphFlashing(bool value) override { Selected().SetAlertGlyphFlashing(value); }
    // The predefined settings live in the predefined style.
    bool PredefDenseGrid() const override { return predef_.PredefDenseGrid(); }
    // Always written to the predefined style, even while ssMain is selected. The main style's own
    // setter would drop the value.
    void SetPredefDenseGrid(bool value) override { predef_.SetPredefDenseGrid(value); }
    int PredefGridFontSize() const override { return predef_.PredefGridFontSize(); }
    void SetPredefGridFontSize(int value) override { predef_.SetPredefGridFontSize(value); }
    int PredefTitleFontSize() const override { return predef_.PredefTitleFontSize(); }
    void SetPredefTitleFontSize(int value) override { predef_.SetPredefTitleFontSize(value); }

private:
    // Chooses the object from selector_ on every call; no reference to a chosen object is kept.
    ITInterfaceProperties& Selected();
    const ITInterfaceProperties& Selected() const;

    TStyleValues own_;  // the values of the properties themselves (selector ssOwn)
    // Declared after own_ and before predef_; the constructor's initialiser list follows the same
    // order.
    TMainStyle main_;
    TPredefStyle predef_;
    // ssMain at start; only SetStyleSelector changes it.
    TStyleSelector selector_ = TStyleSelector::ssMain;
};

// The program's interface properties; null before they are created (and after).
ITInterfaceProperties* InterfaceProperties();

}  // namespace kv
