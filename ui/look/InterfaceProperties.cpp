/*
 * Builds the starting records of the style objects and the grid colour presets, and implements the
 * members of the styles and of TInterfaceProperties that do more than forward. The value functions
 * fill a TInterfaceValues, and the properties object picks among its three style objects by
 * selector. It publishes itself through one global pointer.
 */
#include "ui/look/InterfaceProperties.h"

#include <utility>

#include "common/Global.h"

namespace kv {
namespace {

using platform::clBlack;
using platform::clNavy;

// The text colour of the main style's fonts, the same value TMainStyle returns as LabelColor.
constexpr TColor kText = 0x333333;
// The text colour of the alert fonts in the own values.
constexpr TColor kAlertText = 0x585858;

// Set by each TInterfaceProperties constructor and cleared by its destructor only while it still
// names that object.
ITInterfaceProperties* g_properties = nullptr;

// DataColor1 decides the other grid colours (the plain rule of the own values and of the
// presets 2 and "any other").
void DeriveGridColors(TInterfaceValues& v) {
    // Each colour depends on DataColor1 alone, with amounts 15, 30, 30, 60 and 100. The header and
    // footer therefore always come out equal here.
    v.kvCxGrid_DataColor2 = DarkenColor(v.kvCxGrid_DataColor1, 15);
    v.kvCxGrid_HeaderColor = DarkenColor(v.kvCxGrid_DataColor1, 30);
    v.kvCxGrid_FooterColor = DarkenColor(v.kvCxGrid_DataColor1, 30);
    v.kvCxGrid_GroupByBoxColor = DarkenColor(v.kvCxGrid_DataColor1, 60);
    v.kvCxGrid_SelectionColor = DarkenColor(v.kvCxGrid_DataColor1, 100);
}

// Takes the font by value and changes only the size of that copy.
TkvFont WithSize(TkvFont font, int size) {
    font.Def.Size = size;
    return font;
}

}  // namespace

// The other TkvFont fields keep their defaults; TMainStyle::GridTitleFont adds Bold when the font
// is read.
TkvFont MakeFont(std::string name, int size, TColor color) {
    TkvFont font;
    font.Def.Name = std::move(name);
    font.Def.Size = size;
    font.Color = color;
    return font;
}

TInterfaceValues MainStyleValues(const std::string& defaultFontName) {
    TInterfaceValues v;
    // Fields not set here keep the TInterfaceValues defaults, for example HorizLines true and
    // DenseGrid false.
    v.KolorTabel = 0xFFFFFF;
    v.KolorParzystyTabel = 0xFFFFFF;
    v.GridTitleFont = MakeFont(defaultFontName, 8, kText);
    v.GridFont = MakeFont(defaultFontName, 10, kText);
    v.TestLinesColor = 0xD9D9D9;
    v.kvCxGrid_DataColor1 = 0xFFFFFF;
    // Only DataColor2 is derived as in DeriveGridColors. The header, footer, group box and
    // selection colours are fixed values.
    v.kvCxGrid_DataColor2 = DarkenColor(v.kvCxGrid_DataColor1, 15);
    v.kvCxGrid_HeaderColor = 0xE5E5E5;
    v.kvCxGrid_FooterColor = 0xF0F0F0;
    v.kvCxGrid_GroupByBoxColor = 0xC0C0C0;
    v.kvCxGrid_SelectionColor = 0xE1C39D;
    v.kvCxGrid_DataFont = MakeFont(defaultFontName, 10, kText);
    v.kvCxGrid_HeaderFont = MakeFont(defaultFontName, 8, kText);
    v.kvCxChart_DataFont = MakeFont(defaultFontName, 10, kText);
    // The chart header font is named "Tahoma" whatever default font name is passed in.
    v.kvCxChart_HeaderFont = MakeFont("Tahoma", 12, kText);
    v.kvCxGridShowRecordHorizontalLines = true;
    v.AlertWindowTitleFont = MakeFont(defaultFontName, 14, kText);
    v.AlertTitleFont = MakeFont(defaultFontName, 13, kText);
    v.AlertTextFont = MakeFont(defaultFontName, 10, kText);
    return v;
}

TInterfaceValues OwnStartValues() {
    TInterfaceValues v;
    // The own values use fixed font names, never the application's default font.
    v.KolorTabel = 0xAAD5AA;
    v.KolorParzystyTabel = 0xAAD5AA;
    v.GridTitleFont = MakeFont("MS Sans Serif", 8, clNavy);
    v.GridFont = MakeFont("MS Sans Serif", 10, clBlack);
    v.TestLinesColor = 0;
    v.kvCxGrid_DataColor1 = 0xFFFFFF;
    // All five grid colours are derived from DataColor1 0xFFFFFF.
    DeriveGridColors(v);
    v.kvCxGrid_DataFont = MakeFont("MS Sans Serif", 10, clBlack);
    v.kvCxGrid_HeaderFont = MakeFont("MS Sans Serif", 8, clNavy);
    v.kvCxChart_DataFont = MakeFont("MS Sans Serif", 10, clBlack);
    v.kvCxChart_HeaderFont = MakeFont("Tahoma", 12, clNavy);
    v.kvCxGridShowRecordHorizontalLines = false;
    v.AlertWindowTitleFont = MakeFont("Calibri", 14, kAlertText);
    v.AlertTitleFont = MakeFont("Arial", 13, kAlertText);
    v.AlertTextFont = MakeFont("Arial", 10, kAlertText);
    return v;
}

TMainStyle::TMainStyle(const std::string& defaultFontName) : TStyleValues(MainStyleValues(defaultFontName)) {}

TkvFont TMainStyle::GridTitleFont() const {
    // Reads the stored font through the base class, then sets Bold on the copy only.
    TkvFont font = TStyleValues::GridTitleFont();
    font.Def.Bold = true;
    return font;
}

// TMainStyle does not override GridFont, so the stored font is taken and only its size replaced;
// the title font is bold and resized.
TkvFont TPredefStyle::GridFont() const { return WithSize(TMainStyle::GridFont(), v_.PredefGridFontSize); }
TkvFont TPredefStyle::GridTitleFont() const {
    return WithSize(TMainStyle::GridTitleFont(), v_.PredefTitleFontSize);
}

// Members are built in declaration order: own_, main_, predef_. The main and predefined styles
// start from the same MainStyleValues.
TInterfaceProperties::TInterfaceProperties(const std::string& defaultFontName)
    : own_(OwnStartValues()), main_(defaultFontName), predef_(defaultFontName) {
    // Set only after every member exists, so the global pointer never names an object that is half
    // built.
    g_properties = this;
}

TInterfaceProperties::~TInterfaceProperties() {
    // A newer instance may have replaced the pointer; it is cleared only while it still names this
    // object, so the newer one stays reachable.
    if (g_properties == this) g_properties = nullptr;
}

ITInterfaceProperties& TInterfaceProperties::Selected() {
    // Reuses the const overload. The objects returned are non-const members, so removing the const
    // from the result is allowed.
    return const_cast<ITInterfaceProperties&>(std::as_const(*this).Selected());
}

const ITInterfaceProperties& TInterfaceProperties::Selected() const {
    // ssOwn and ssPredef pick their own objects; ssMain and any value outside the enumerators fall
    // through to main_.
    switch (selector_) {
        case TStyleSelector::ssOwn: return own_;
        case TStyleSelector::ssPredef: return predef_;
        case TStyleSelector::ssMain: break;
    }
    return main_;
}

void TInterfaceProperties::LoadkvCxGridSet(int setIndex) {
    // Starts from the TInterfaceValues defaults; only its six grid colours are filled and used.
    TInterfaceValues v;
    switch (setIndex) {
        case 1: v.kvCxGrid_DataColor1 = 0xFBF5F0; break;
        case 2: v.kvCxGrid_DataColor1 = 0xE1FFFF; break;
        case 3: v.kvCxGrid_DataColor1 = 0xF0F7F0; break;
        default: v.kvCxGrid_DataColor1 = 0xFFFFFF; break;
    }
    // Presets 1 and 3 build from a fixed header colour. Preset 3 gives header and footer 0xC4DCC4,
    // DataColor2 LightenColor(0xC4DCC4, 15), and the group box and selection DarkenColor of it by
    // 30 and 70. Preset 2 and every other number, such as 0, negatives and 4 or more, use
    // DeriveGridColors instead.
    if (setIndex == 1 || setIndex == 3) {
        const TColor header = setIndex == 1 ? 0xF0DFD0 : 0xC4DCC4;
        v.kvCxGrid_HeaderColor = header;
        v.kvCxGrid_DataColor2 = LightenColor(header, 15);
        v.kvCxGrid_FooterColor = header;
        v.kvCxGrid_GroupByBoxColor = DarkenColor(header, 30);
        v.kvCxGrid_SelectionColor = DarkenColor(header, 70);
    } else {
        DeriveGridColors(v);
    }
    // Written through this object's setters, so the preset reaches only the selected style object.
    // DataColor1 goes first, and no style drops any of the six.
    SetkvCxGrid_DataColor1(v.kvCxGrid_DataColor1);
    SetkvCxGrid_DataColor2(v.kvCxGrid_DataColor2);
    SetkvCxGrid_HeaderColor(v.kvCxGrid_HeaderColor);
    SetkvCxGrid_FooterColor(v.kvCxGrid_FooterColor);
    SetkvCxGrid_GroupByBoxColor(v.kvCxGrid_GroupByBoxColor);
    SetkvCxGrid_SelectionColor(v.kvCxGrid_SelectionColor);
}

// Null while no TInterfaceProperties exists.
ITInterfaceProperties* InterfaceProperties() { return g_properties; }

}  // namespace kv
