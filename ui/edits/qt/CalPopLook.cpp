/*
 * Supplies what the calendar pop-ups share on screen: metrics from the interface properties' grid
 * font (or the widget's own font when there are no properties), square glyph buttons, the frame,
 * and a clamp that keeps a rectangle on screen. CalPopMetrics runs once per window; the painters
 * save and restore the painter state, so callers keep their own pen and brush.
 */
#include "ui/edits/qt/CalPopLook.h"

#include <cmath>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWidget>

#include "common/Global.h"
#include "ui/look/InterfaceProperties.h"
#include "ui/look/Themes.h"
#include "ui/look/qt/LookQt.h"
#include "ui/report/qt/RichEditQt.h"

namespace kv {
namespace {

constexpr platform::TColor kButtonFace = 0xE1E1E1;
constexpr platform::TColor kMediumGrey = 0x808080;

// Builds a triangle around the box centre, sized a = width/5. Example: for width 20, a is 4 and
// the Left glyph has its tip 4 pixels left of centre and an 8-pixel base 2.4 pixels right of
// centre. The default branch draws the downward triangle.
QPolygonF Arrow(const QRectF& box, TCalGlyph glyph) {
    const QPointF c = box.center();
    const double a = box.width() / 5.0;
    switch (glyph) {
        case TCalGlyph::Left: return QPolygonF() << QPointF(c.x() - a, c.y()) << QPointF(c.x() + a * 0.6, c.y() - a) << QPointF(c.x() + a * 0.6, c.y() + a);
        case TCalGlyph::Right: return QPolygonF() << QPointF(c.x() + a, c.y()) << QPointF(c.x() - a * 0.6, c.y() - a) << QPointF(c.x() - a * 0.6, c.y() + a);
        case TCalGlyph::Up: return QPolygonF() << QPointF(c.x(), c.y() - a * 0.8) << QPointF(c.x() - a, c.y() + a * 0.6) << QPointF(c.x() + a, c.y() + a * 0.6);
        default: return QPolygonF() << QPointF(c.x(), c.y() + a * 0.8) << QPointF(c.x() - a, c.y() - a * 0.6) << QPointF(c.x() + a, c.y() - a * 0.6);
    }
}

}  // namespace

TCalPopMetrics CalPopMetrics(int fontSize, const QWidget& widget) {
    TCalPopMetrics m;
    m.Font = widget.font();
    m.FontColor = Qt::black;
    m.Background = Qt::white;
    if (const ITInterfaceProperties* properties = InterfaceProperties()) {
        const TkvFont grid = properties->GridFont();
        m.Font = ToQFont(grid);
        m.FontColor = ToQColor(grid.Color, Qt::black);
        m.Background = ToQColor(properties->KolorTabel(), Qt::white);
    }
    const QFontMetrics metrics(m.Font);
    // Example: an average character width of 7 gives round(11.2) = 11, and a height of 15 gives a
    // FontHeight of 20.
    m.FontWidth = static_cast<int>(std::lround(1.6 * metrics.averageCharWidth()));
    m.FontHeight = static_cast<int>(std::lround(metrics.height() * 4.0 / 3.0));
    m.WeekSpace = 3 * m.FontWidth;
    // Example: font size 6 gives 28-pixel buttons, but the calendar caps the header buttons at
    // FontHeight.
    m.ButtonSize = fontSize + 22;
    return m;
}

void PaintCalButton(QPainter& painter, const QRect& box, TCalGlyph glyph) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor grey = ToQColor(kMediumGrey, Qt::gray);
    const QColor outline = ToQColor(LightenColor(kMediumGrey, 68), Qt::lightGray);
    painter.setPen(grey);
    painter.setBrush(ToQColor(kButtonFace, Qt::lightGray));
    // Shrinking the box by half a pixel puts the one-pixel antialiased border on pixel centres, so
    // it stays sharp.
    painter.drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
    const QRectF inner(box);
    if (glyph == TCalGlyph::Close) {
        const double a = inner.width() / 4.5;
        const QPointF c = inner.center();
        painter.setPen(QPen(grey, 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(c + QPointF(-a, -a), c + QPointF(a, a));
        painter.drawLine(c + QPointF(a, -a), c + QPointF(-a, a));
    } else {
        painter.setPen(outline);
        painter.setBrush(grey);
        if (glyph == TCalGlyph::UpDown) {
            // UpDown stacks two small arrows, shifted a quarter of the box height up and down from
            // the centre.
            const double h = inner.height() / 4.0;
            painter.drawPolygon(Arrow(inner.translated(0, -h), TCalGlyph::Up));
            painter.drawPolygon(Arrow(inner.translated(0, h), TCalGlyph::Down));
        } else {
            painter.drawPolygon(Arrow(inner, glyph));
        }
    }
    painter.restore();
}

void PaintCalFrame(QPainter& painter, const QRect& box, bool themed) {
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(ToQColor(CurrentTheme().GetEdgeNormalColor(), Qt::gray));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    // When themed is true only the outer edge is drawn; the calendar always passes true.
    if (!themed) {
        painter.setPen(Qt::white);
        painter.drawLine(box.left() + 1, box.top() + 1, box.right() - 1, box.top() + 1);
        painter.drawLine(box.left() + 1, box.top() + 1, box.left() + 1, box.bottom() - 1);
        painter.setPen(Qt::gray);
        painter.drawLine(box.left() + 1, box.bottom() - 1, box.right() - 1, box.bottom() - 1);
        painter.drawLine(box.right() - 1, box.top() + 1, box.right() - 1, box.bottom() - 1);
    }
    painter.restore();
}

QRect InsideScreen(QRect box, const QWidget& near) {
    const QScreen* screen = near.screen() != nullptr ? near.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return box;
    const QRect area = screen->geometry();
    // The right edge is clamped one pixel inside the screen and the other edges exactly. Left is
    // checked after right, so a box wider than the screen ends up at the left edge.
    if (box.right() > area.right()) box.moveRight(area.right() - 1);
    if (box.left() < area.left()) box.moveLeft(area.left());
    if (box.bottom() > area.bottom()) box.moveBottom(area.bottom());
    if (box.top() < area.top()) box.moveTop(area.top());
    return box;
}

}  // namespace kv
