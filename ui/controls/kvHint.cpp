/*
 * Builds and splits hint HTML, sizes an automatic HTML hint, places the hint inside its monitor
 * and decides from the mouse whether it stays. Each function takes its measurements and rectangles
 * from the caller.
 */
#include "ui/controls/kvHint.h"

#include <algorithm>

#include <cctype>

namespace kv {
namespace {

// An ASCII tag at `at`, in any letter case.
bool TagAt(std::string_view text, std::size_t at, std::string_view tag) {
    // The tags are passed in lower case, so lowering each text character matches any letter case.
    if (text.size() - at < tag.size()) return false;
    for (std::size_t i = 0; i < tag.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != tag[i]) return false;
    return true;
}

// Right and Bottom are exclusive.
bool Inside(TPoint p, const TRect& r) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; }

}  // namespace

std::string WrapHintHtml(std::string_view html, std::string_view fontName) {
    std::string text = "<font face=\"";
    text.append(fontName).append("\" color=\"").append(THintConstants::kTextColor).append("\">");
    text.append(html).append("</font>");
    return text;
}

std::vector<std::string> HintHtmlLines(std::string_view html) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < html.size();) {
        // The tag itself is dropped: "a<BR>b<li>c" gives "a", "b", "c".
        if (TagAt(html, i, "<br>") || TagAt(html, i, "<li>")) {
            lines.emplace_back(html.substr(start, i - start));
            i += 4;
            start = i;
        } else {
            ++i;
        }
    }
    // The rest after the last tag always becomes a line, so text without tags gives one line and a
    // trailing tag an empty last one.
    lines.emplace_back(html.substr(start));
    return lines;
}

THintSize HtmlHintSize(int widestLine, int textHeight, int lines, int givenWidth, int givenHeight, int screenHeight) {
    THintSize size;
    // widestLine 500 gives 550; 800 gives 880, capped to 700.
    size.Width = givenWidth >= 0 ? givenWidth
                                 : std::min(static_cast<int>(widestLine * 11 / 10), THintConstants::kHtmlMaxWidth);
    // textHeight 13 with 3 lines gives 52, unless half the screen is less.
    size.Height = givenHeight >= 0 ? givenHeight : std::min(textHeight * (lines + 1), screenHeight / 2);
    return size;
}

TPoint PlaceHint(TPoint mouse, int cursorHeight, THintSize hint, const TRect& monitor) {
    TPoint at{mouse.X, mouse.Y + cursorHeight / 2};
    // Mouse x 1900, hint width 300, monitor Right 1920: 2200 passes the edge, so x becomes 1620.
    if (at.X + hint.Width > monitor.Right) at.X = monitor.Right - hint.Width;
    if (at.Y + hint.Height > monitor.Bottom) at.Y = monitor.Bottom - hint.Height;
    // The left and top clamps come last, so a hint larger than the monitor is pinned to its
    // top-left corner.
    at.X = std::max(at.X, monitor.Left);
    at.Y = std::max(at.Y, monitor.Top);
    return at;
}

THintWatch WatchHint(TPoint mouse, const TRect& active, const TRect& hint) {
    THintWatch watch;
    watch.MouseInHint = Inside(mouse, hint);
    watch.Keep = watch.MouseInHint || Inside(mouse, active);
    return watch;
}

}  // namespace kv
