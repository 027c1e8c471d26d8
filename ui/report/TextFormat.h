#pragma once
// The format-neutral result of the mark-up converter: paragraphs of formatted runs.
// The message box measures it without a window and the Qt binding turns it into a
// document, so both see exactly the same text.

#include <string>
#include <vector>

#include "platform/core/Color.h"

namespace kv {

// The sizes a text may ask for, in points: the range of the platform's font dialog.
inline constexpr int kMinFontSize = 1;
inline constexpr int kMaxFontSize = 72;

// A font as the suite names it: face, size in points and the style switches.
struct TkvFontDef {
    std::string Name = "MS Sans Serif";
    int Size = 8;  // points, kMinFontSize..kMaxFontSize
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    // Character height in pixels at the 96 pixels per inch the suite's windows use
    // (8 pt is 11 pixels, like a font height of -11).
    int PixelSize() const;
    bool operator==(const TkvFontDef&) const = default;
};

enum class TRtfAlignment { Left, Center, Right };

struct TRtfRun {
    std::string Text;  // UTF-8, never holds a line break
    TkvFontDef Font;
    platform::TColor Color = platform::clWindowText;  // $BBGGRR or a system colour
};

struct TRtfParagraph {
    TRtfAlignment Alignment = TRtfAlignment::Left;
    std::vector<TRtfRun> Runs;

    std::string Text() const;  // the runs' texts joined
};

struct TRtfDocument {
    TkvFontDef DefaultFont;  // the rich edit's font and default attributes
    std::vector<TRtfParagraph> Paragraphs;  // at least one

    // The text without formatting, paragraphs separated by "\n".
    std::string PlainText() const;
};

// The suite's size map for a size percentage: s = trunc(8 * percent / 100), at least 8;
// 8..12 stay, odd sizes up to 27 go one up, 29 and above become 36.
int ScaledFontSize(int percent);

}  // namespace kv
