/*
 * Gives the splitter its theme colours and, when it loads exactly three pixels thick, makes it
 * three times as thick while remembering the old thickness. PaintBands later uses that remembered
 * value to draw the coloured band in the middle third only.
 */
#include "ui/controls/kvSplitter.h"

#include "ui/look/Themes.h"

namespace kv {

int TkvSplitter::Thickness() const { return Horizontal() ? Height() : Width(); }

void TkvSplitter::Loaded() {
    Color = CurrentTheme().GetSplitterColor();
    // Any other thickness is left as it is and former_ stays 0, so the band then covers the whole
    // face.
    if (Thickness() != 3) return;
    former_ = 3;
    if (Horizontal())
        SetHeight(9);
    else
        SetWidth(9);
}

void TkvSplitter::MouseEnter() { Color = CurrentTheme().GetSplitterHotColor(); }
void TkvSplitter::MouseLeave() { Color = CurrentTheme().GetSplitterColor(); }

TkvSplitter::TBands TkvSplitter::PaintBands() const {
    TBands bands;
    bands.Whole = {0, 0, Width(), Height()};
    bands.PanelColor = CurrentTheme().GetDefaultPanelColor();
    bands.BandColor = Color;
    bands.Band = bands.Whole;
    if (former_ > 0) {
        // Example: 3 tripled to 9 gives offset 3, so the band runs from 3 to 6 across the split.
        const int offset = Thickness() / 3;
        if (Horizontal())
            bands.Band = {0, offset, Width(), offset + former_};
        else
            bands.Band = {offset, 0, offset + former_, Height()};
    }
    return bands;
}

}  // namespace kv
