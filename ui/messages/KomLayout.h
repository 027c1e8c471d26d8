#pragma once
// The message box as built by KomNew: every band, control, caption and font with its
// place, so that a window binding only has to create the controls (and tests can read
// the numbers without a window).

#include <string>
#include <vector>

#include "ui/messages/KomTypes.h"
#include "ui/report/TextFormat.h"

namespace kv {

struct TKomRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
};

// One TBitBtnKom of the button row.
struct TKomPrzycisk {
    TKomButtonType Typ = kOK;  // also the button's tag
    std::string Caption;       // "&" marks the accelerator
    TBitBtnKind Kind = bkCustom;
    std::string OwnGlyph;      // resource of a button's own bitmap ("NBARCHIW")
    TKomRect Rect;             // in the button row
    TkvFontDef Font;
    bool HasGlyph() const { return Kind != bkCustom || !OwnGlyph.empty(); }
};

// One line of the link band: a plain label and a TLabelLink right of it.
struct TKomLinia {
    std::string Label;
    TKomRect LabelRect;
    std::string Link;     // what a click opens
    std::string Caption;  // what the link label shows
    TKomRect LinkRect;
};

// Band rectangles are in the form's client area; everything else is relative to the
// band (or row) that holds it.
struct TKomWyglad {
    TKomRodzajOkna Rodzaj = kInformacja;
    std::string Caption;  // including " Ns" of a countdown
    TkvFontDef FormFont;
    int Width = 0;   // client area
    int Height = 0;
    bool AutoSize = true;  // false once a box taller than the screen was clamped to it

    TKomRect HeaderBand;
    std::string Naglowek;
    TkvFontDef HeaderFont;
    TKomRect HeaderLabel;

    TKomRect MessageBand;
    TKomRect TextArea;
    bool TextScrollBar = false;
    bool WordWrap = true;
    TRtfDocument Text;
    platform::TColor TextAreaColor = platform::clBtnFace;
    bool IconInHeader = false;  // else in the message band
    TKomRect Icon;              // top-left corner; the picture sizes it

    TKomRect LinkBand;
    TkvFontDef LinkFont;
    platform::TColor LinkColor = platform::clRed;
    std::vector<TKomLinia> Links;

    TKomRect CheckBand;  // height 0 while the check box is hidden
    bool CheckVisible = false;
    std::string CheckCaption;
    TKomRect CheckBox;

    TKomRect ButtonBand;
    TKomRect ButtonRow;
    std::vector<TKomPrzycisk> Buttons;
    int DefaultButton = -1;  // index in Buttons of the button that gets the focus

    int Czas = 0;  // countdown seconds; 0 = none
};

}  // namespace kv
