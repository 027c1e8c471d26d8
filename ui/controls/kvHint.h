#pragma once
// The rules of the suite's hint without windows: the HTML wrapping and automatic size, where the
// hint window goes on its monitor, and the mouse watch that keeps or hides it.

#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/Control.h"

namespace kv {

struct THintConstants {
    static constexpr int kWatchMs = 300;
    static constexpr int kTextPadding = 10;     // around a text hint's text, each way
    static constexpr int kContentMargin = 2;    // around any content panel
    static constexpr int kHtmlMaxWidth = 700;
    static constexpr int kPreviewBorder = 4;
    static constexpr const char* kTextColor = "#333333";
    static constexpr platform::TColor kWindowColor = 0xF0F0F0;
    static constexpr platform::TColor kPreviewBorderColor = 0x7E7E7E;
};

// "<font face="%s" color="%s">%s</font>" with the font name and $333333.
[[nodiscard]] std::string WrapHintHtml(std::string_view html, std::string_view fontName);
// The lines of an HTML text: split at "<br>" and "<li>" (any letter case).
[[nodiscard]] std::vector<std::string> HintHtmlLines(std::string_view html);

struct THintSize {
    int Width = 0;
    int Height = 0;
};

// Width: the given one, else the widest line × 1.1 (truncated), at most 700. Height: the given
// one, else text height × (lines + 1), at most half the screen height. −1 means automatic.
[[nodiscard]] THintSize HtmlHintSize(int widestLine, int textHeight, int lines, int givenWidth, int givenHeight,
                                 int screenHeight);

// Below the mouse pointer by half a cursor height, moved left or up to stay inside the monitor.
[[nodiscard]] TPoint PlaceHint(TPoint mouse, int cursorHeight, THintSize hint, const TRect& monitor);

struct THintWatch {
    bool Keep = false;
    bool MouseInHint = false;
};
// Inside the active rectangle or the hint the hint stays; anywhere else it goes.
[[nodiscard]] THintWatch WatchHint(TPoint mouse, const TRect& active, const TRect& hint);

}  // namespace kv
