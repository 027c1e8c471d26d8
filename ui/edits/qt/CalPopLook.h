#pragma once
// What the calendar and its two pickers share on screen: their metrics from the grid font of
// the interface properties, the table colour behind them, their frame and their small square
// buttons (arrows and the close cross on a light grey face).

#include <QColor>
#include <QFont>
#include <QRect>

class QPainter;
class QWidget;

namespace kv {

struct TCalPopMetrics {
    QFont Font;            // the grid font (the widget's own font without interface properties)
    QColor FontColor;
    QColor Background;     // KolorTabel
    int FontWidth = 0;     // round(1.6 x the average character width)
    int FontHeight = 0;    // round(4/3 x the character height)
    int WeekSpace = 0;     // 3 x FontWidth
    int ButtonSize = 0;    // the size parameter + 22
};

[[nodiscard]] TCalPopMetrics CalPopMetrics(int fontSize, const QWidget& widget);

enum class TCalGlyph { Left, Right, UpDown, Up, Down, Close };

// A square button: face $E1E1E1, a medium-grey border, the glyph filled medium grey and
// outlined in that grey lightened by 68 on each channel.
void PaintCalButton(QPainter& painter, const QRect& box, TCalGlyph glyph);
// The pop-up's frame in the theme's edge colour (with the classic inner lines when visual
// themes are off).
void PaintCalFrame(QPainter& painter, const QRect& box, bool themed);

// The rectangle of a pop-up of the given size placed with its bottom-left (or bottom-right)
// corner at a point, moved inside the screen of `near`.
QRect InsideScreen(QRect box, const QWidget& near);

}  // namespace kv
