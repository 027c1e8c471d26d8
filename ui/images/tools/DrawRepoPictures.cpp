// Draws the repository's own pictures into a folder: for every name of the list one PNG per
// size (24, 32, 48 pixels) and the list itself (PICTURES.txt, "FILE|Picture name" lines).
//   kv_draw_repo_pictures ui/images/res
// The files are kept in the source tree and embedded at build time; run this again after a
// change of a drawing.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// Every drawing works on a 48 x 48 canvas; smaller sizes are the same drawing scaled.
constexpr double kCanvas = 48.0;

using Draw = std::function<void(QPainter&)>;

// File names the PNGs (stem plus _24, _32 or _48) and, with Name, forms one line of the list; an
// empty Name keeps the entry out of the list, as main does for the placeholder.
struct Picture {
    std::string File;  // file stem, upper case
    std::string Name;  // the picture's name in the repository
    Draw Paint;
};

// Shared palette in RGB for the flat shapes and several button drawings; kDark is also the only
// colour of the calendar sheet.
const QColor kGreen(0x10, 0x7C, 0x10);
const QColor kRed(0xC4, 0x2B, 0x1C);
const QColor kBlue(0x00, 0x67, 0xC0);
const QColor kDark(0x33, 0x33, 0x33);
const QColor kAmber(0xF2, 0xB1, 0x00);
const QColor kBrown(0x8A, 0x5A, 0x2B);

// Every stroked outline of the flat shapes goes through this pen, so line ends and polyline
// corners come out rounded rather than square.
QPen Line(const QColor& color, double width) { return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// --- flat (Win10) shapes ---------------------------------------------------------------

void FlatCheck(QPainter& p, const QColor& c, double dx = 0, double dy = 0, double scale = 1.0) {
    // The pen width is scaled with the shape, so a shrunk tick keeps its proportions.
    p.setPen(Line(c, 5 * scale));
    QPolygonF poly;
    poly << QPointF(10, 25) << QPointF(20, 35) << QPointF(38, 14);
    // Each point is scaled about the canvas centre (24, 24) and then shifted. With scale 0.75 and
    // dx = dy = -5, the point (10, 25) becomes (24 - 14·0.75 - 5, 24 + 1·0.75 - 5) = (8.5, 19.75).
    for (QPointF& pt : poly) pt = QPointF(24 + (pt.x() - 24) * scale + dx, 24 + (pt.y() - 24) * scale + dy);
    p.drawPolyline(poly);
}

// Two diagonals inset by the same margin from every corner. The default 12 spans 12 to 36;
// FlatClose passes 16, so the cross fits inside its frame of 6 to 42.
void FlatCross(QPainter& p, const QColor& c, double inset = 12) {
    p.setPen(Line(c, 5));
    p.drawLine(QPointF(inset, inset), QPointF(kCanvas - inset, kCanvas - inset));
    p.drawLine(QPointF(kCanvas - inset, inset), QPointF(inset, kCanvas - inset));
}

// The text is centred in the box, and its size is in pixels of the 48 canvas, so the painter's
// scale shrinks it with the rest of the drawing. The face is asked for by family name, and Qt
// substitutes another if it is not installed.
void Text(QPainter& p, const QRectF& box, const QString& text, const QColor& c, double pixel, bool bold = true) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(static_cast<int>(pixel));
    font.setBold(bold);
    p.setFont(font);
    p.setPen(c);
    p.drawText(box, Qt::AlignCenter, text);
}

void FlatHelp(QPainter& p) {
    p.setPen(Line(kBlue, 3.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(6, 6, 36, 36));
    // The text box starts one unit lower than the ring, which nudges the glyph down within it.
    Text(p, QRectF(6, 7, 36, 36), QStringLiteral("?"), kBlue, 26);
}

void FlatRetry(QPainter& p, const QColor& c) {
    p.setPen(Line(c, 4.5));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are sixteenths of a degree, counted counter-clockwise from three o'clock. This
    // arc starts at 70° and sweeps 290° to 360°, leaving the upper-right gap open; the head drawn
    // next sits on the arc's starting end near the top.
    p.drawArc(QRectF(9, 9, 30, 30), 70 * 16, 290 * 16);
    // With the pen off and the brush on, the head is a filled triangle with no outline.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPolygonF head;
    head << QPointF(24, 2) << QPointF(34, 9.5) << QPointF(23, 16);
    p.drawPolygon(head);
}

void FlatMinus(QPainter& p, const QColor& c) {
    p.setPen(Line(c, 5));
    p.drawLine(QPointF(11, 24), QPointF(37, 24));
}

void FlatNo(QPainter& p) {
    p.setPen(Line(kRed, 4.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(8, 8, 32, 32));
    p.drawLine(QPointF(13.5, 34.5), QPointF(34.5, 13.5));
}

void FlatClose(QPainter& p) {
    p.setPen(Line(kDark, 3));
    p.setBrush(Qt::NoBrush);
    // A frame of 6 to 42, then a cross inset 16, so the cross stays well inside the frame.
    p.drawRoundedRect(QRectF(6, 6, 36, 36), 4, 4);
    FlatCross(p, kDark, 16);
}

void FlatAbort(QPainter& p) {
    p.setPen(Line(kRed, 3.5));
    p.setBrush(Qt::NoBrush);
    QPolygonF octagon;
    // Eight vertices 45° apart on a radius of 18 about the centre. Starting at 22.5° puts edges,
    // not corners, at the top, bottom and sides.
    for (int i = 0; i < 8; ++i) {
        const double a = (22.5 + 45.0 * i) * M_PI / 180.0;
        octagon << QPointF(24 + 18 * std::cos(a), 24 + 18 * std::sin(a));
    }
    p.drawPolygon(octagon);
    p.setPen(Line(kRed, 5));
    p.drawLine(QPointF(15, 24), QPointF(33, 24));
}

void Box(QPainter& p, const QColor& c, bool flat) {
    // flat draws only outlines in the given colour. Otherwise the body is filled with a darker
    // edge, the lid is lighter and the slot line is white.
    p.setPen(flat ? Line(c, 3) : QPen(c.darker(160), 2));
    p.setBrush(flat ? QBrush(Qt::NoBrush) : QBrush(c));
    p.drawRect(QRectF(9, 19, 30, 22));
    p.setBrush(flat ? QBrush(Qt::NoBrush) : QBrush(c.lighter(130)));
    // The lid is wider than the body (6 to 42 against 9 to 39) and sits directly on top of it.
    p.drawRect(QRectF(6, 11, 36, 8));
    p.setPen(flat ? Line(c, 3) : Line(Qt::white, 3));
    p.drawLine(QPointF(19, 27), QPointF(29, 27));
}

// --- classic (bevelled) shapes ---------------------------------------------------------

// A classic glyph: the flat shape drawn thick in a dark outline, then in its colour, then a
// light edge, as the old bitmap buttons had.
void Classic(QPainter& p, const std::function<void(QPainter&, const QColor&)>& shape, const QColor& c) {
    // The shadow pass is offset 1.2 canvas units down and right, in translucent black; save and
    // restore keep that offset off the later passes.
    p.save();
    p.translate(1.2, 1.2);
    shape(p, QColor(0, 0, 0, 70));  // shadow
    p.restore();
    // The darkened pass is drawn at the same place. The shape functions pick a thicker pen for a
    // dark colour (value under 100), so where the darkened colour crosses that line this pass
    // shows as a rim: green 0x2EA02E has value 160, darker(170) gives about 94, and ClassicCheck
    // then draws it at 9 under the final 6.
    shape(p, c.darker(170));
    p.save();
    p.scale(1.0, 1.0);
    shape(p, c);
    p.restore();
}

void ClassicCheck(QPainter& p, const QColor& c) {
    // The width is 8 for the translucent shadow, 9 for a dark colour and 6 otherwise, so the
    // shadow and outline passes show around the final stroke.
    p.setPen(Line(c, c.alpha() < 255 ? 8 : (c.value() < 100 ? 9 : 6)));
    QPolygonF poly;
    poly << QPointF(9, 25) << QPointF(19, 36) << QPointF(39, 12);
    p.drawPolyline(poly);
}

void ClassicCross(QPainter& p, const QColor& c) {
    p.setPen(Line(c, c.value() < 100 ? 10 : 7));
    p.drawLine(QPointF(12, 12), QPointF(36, 36));
    p.drawLine(QPointF(36, 12), QPointF(12, 36));
}

void Disc(QPainter& p, const QRectF& box, const QColor& c, bool gradient) {
    if (gradient) {
        // The gradient centre is moved a fifth of the box up and left, with a radius of three
        // quarters of the width, which puts the highlight at the upper left. The flat branch has
        // no outline.
        QRadialGradient g(box.center() - QPointF(box.width() / 5, box.height() / 5), box.width() * 0.75);
        g.setColorAt(0, c.lighter(160));
        g.setColorAt(1, c.darker(120));
        p.setBrush(g);
        p.setPen(QPen(c.darker(180), 1.5));
    } else {
        p.setBrush(c);
        p.setPen(Qt::NoPen);
    }
    p.drawEllipse(box);
}

// The apex is at (24, 3) and the base at y 42. The vertical gradient spans exactly that height,
// lighter at the top.
void Triangle(QPainter& p, const QColor& c, bool gradient) {
    QPainterPath path;
    path.moveTo(24, 3);
    path.lineTo(45, 42);
    path.lineTo(3, 42);
    path.closeSubpath();
    if (gradient) {
        QLinearGradient g(0, 3, 0, 42);
        g.setColorAt(0, c.lighter(140));
        g.setColorAt(1, c.darker(115));
        p.setBrush(g);
        p.setPen(QPen(c.darker(170), 1.5));
    } else {
        p.setBrush(c);
        p.setPen(Qt::NoPen);
    }
    p.drawPath(path);
}

void Icon(QPainter& p, const QString& mark, const QColor& c, bool classic) {
    // The classic look adds a translucent shadow disc offset 2 right and 3 down under the coloured
    // one; the mark's box is one unit lower than the disc.
    if (classic) {
        p.setBrush(QColor(0, 0, 0, 60));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(5, 6, 41, 41));
    }
    Disc(p, QRectF(3, 3, 41, 41), c, classic);
    Text(p, QRectF(3, 4, 41, 41), mark, Qt::white, 30);
}

void CrossIcon(QPainter& p, bool classic) {
    if (classic) {
        p.setBrush(QColor(0, 0, 0, 60));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(5, 6, 41, 41));
    }
    Disc(p, QRectF(3, 3, 41, 41), kRed, classic);
    p.setPen(Line(Qt::white, 5));
    p.drawLine(QPointF(16, 16), QPointF(31, 31));
    p.drawLine(QPointF(31, 16), QPointF(16, 31));
}

void WarningIcon(QPainter& p, bool classic) {
    Triangle(p, kAmber, classic);
    // The box covers only the lower part of the triangle (y 12 to 42), so the mark sits below the
    // narrow apex.
    Text(p, QRectF(3, 12, 42, 30), QStringLiteral("!"), classic ? Qt::black : QColor(0x20, 0x20, 0x20), 26);
}

// A long flat arrow pointing right, turned by `degrees` about the centre.
void LongArrow(QPainter& p, double degrees) {
    // The painter is moved to the centre and turned, so the shaft and head are drawn about the
    // origin. 0 points right and 180 points left; restore undoes both transforms for the next
    // drawing.
    p.save();
    p.translate(24, 24);
    p.rotate(degrees);
    p.setPen(Line(kDark, 4));
    p.drawLine(QPointF(-17, 0), QPointF(16, 0));
    p.drawLine(QPointF(5, -11), QPointF(16, 0));
    p.drawLine(QPointF(5, 11), QPointF(16, 0));
    p.restore();
}

// A flat chevron pointing down, or up.
void Chevron(QPainter& p, bool up) {
    p.setPen(Line(kDark, 4));
    // Down puts the tip at y 33 with the ends at 17; up swaps them to 15 and 31.
    const double tip = up ? 15 : 33, ends = up ? 31 : 17;
    p.drawPolyline(QPolygonF{QPointF(9, ends), QPointF(24, tip), QPointF(39, ends)});
}

// --- pictures of the suite's buttons --------------------------------------------------

void Gear(QPainter& p, QPointF centre, double r, int teeth, const QColor& c) {
    // 2·teeth segments alternate between the full radius (teeth) and 0.78 of it (gaps). Each
    // segment spans π/teeth around its angle, and straight joins between them make square teeth:
    // with 8 teeth, each tooth and each gap covers 22.5°.
    QPainterPath path;
    for (int i = 0; i < teeth * 2; ++i) {
        const double a = i * M_PI / teeth;
        const double radius = i % 2 == 0 ? r : r * 0.78;
        const double a1 = a - M_PI / teeth / 2, a2 = a + M_PI / teeth / 2;
        const QPointF p1 = centre + QPointF(radius * std::cos(a1), radius * std::sin(a1));
        const QPointF p2 = centre + QPointF(radius * std::cos(a2), radius * std::sin(a2));
        if (i == 0)
            path.moveTo(p1);
        else
            path.lineTo(p1);
        path.lineTo(p2);
    }
    path.closeSubpath();
    // The hub circle of 0.32·r is part of the same path, and the odd-even fill leaves it as a
    // hole.
    path.addEllipse(centre, r * 0.32, r * 0.32);
    path.setFillRule(Qt::OddEvenFill);
    p.setPen(QPen(c.darker(150), 1));
    p.setBrush(c);
    p.drawPath(path);
}

void Gears(QPainter& p) {
    // The smaller, lighter gear is drawn second, so it overlaps the first at the lower right.
    Gear(p, QPointF(18, 19), 15, 8, QColor(0x6B, 0x7B, 0x8C));
    Gear(p, QPointF(34, 33), 11, 7, QColor(0x9A, 0xA8, 0xB6));
}

// The menu panel's settings button: one flat gear.
void SettingsGear(QPainter& p) { Gear(p, QPointF(24, 24), 19, 8, QColor(0x50, 0x5A, 0x66)); }

// The menu panel's "Menu" button: three bars.
void MenuBars(QPainter& p) {
    p.setPen(Line(kDark, 5));
    // Three bars 11 units apart, centred on y 24.
    for (const double y : {13.0, 24.0, 35.0}) p.drawLine(QPointF(9, y), QPointF(39, y));
}

// The hidden-buttons button: list lines over a downward chevron.
void DragListDown(QPainter& p) {
    p.setPen(Line(QColor(0x6B, 0x7B, 0x8C), 3.5));
    // Three thinner grey list lines in the upper half, then a thicker blue chevron below them.
    for (const double y : {8.0, 16.0, 24.0}) p.drawLine(QPointF(10, y), QPointF(38, y));
    p.setPen(Line(kBlue, 5));
    p.drawPolyline(QPolygonF() << QPointF(13, 30) << QPointF(24, 40) << QPointF(35, 30));
}

void Diskette(QPainter& p) {
    p.setPen(QPen(QColor(0x1F, 0x3A, 0x5F), 2));
    p.setBrush(QColor(0x2F, 0x5D, 0x94));
    // The body's top-right corner is cut off at 45°, from (36, 6) to (42, 12).
    QPainterPath body;
    body.moveTo(6, 6);
    body.lineTo(36, 6);
    body.lineTo(42, 12);
    body.lineTo(42, 42);
    body.lineTo(6, 42);
    body.closeSubpath();
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xDD, 0xE3, 0xEA));
    p.drawRect(QRectF(13, 8, 20, 12));
    p.setBrush(QColor(0x2F, 0x5D, 0x94));
    p.drawRect(QRectF(27, 10, 4, 8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(11, 26, 26, 14));
    p.setPen(QPen(QColor(0x99, 0x99, 0x99), 1.2));
    // Draws lines at 30, 33.5 and 37; the next step, 40.5, fails the test, so there are three.
    for (double y = 30; y < 39; y += 3.5) p.drawLine(QPointF(14, y), QPointF(34, y));
}

// The paper behind, the body, and then the paper coming out, drawn after the body so that it
// covers it; the small green dot is drawn last, on the body.
void Printer(QPainter& p) {
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(13, 5, 22, 14));
    p.setBrush(QColor(0x70, 0x78, 0x80));
    p.drawRoundedRect(QRectF(4, 17, 40, 18), 3, 3);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(13, 29, 22, 14));
    p.setPen(QPen(QColor(0x88, 0x88, 0x88), 1.2));
    p.drawLine(QPointF(16, 34), QPointF(32, 34));
    p.drawLine(QPointF(16, 38), QPointF(28, 38));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3C, 0xC8, 0x3C));
    p.drawEllipse(QRectF(36, 21, 4, 4));
}

void MailOut(QPainter& p) {
    p.setPen(QPen(QColor(0x8A, 0x6D, 0x3B), 1.5));
    p.setBrush(QColor(0xFF, 0xF4, 0xD6));
    p.drawRect(QRectF(3, 14, 32, 24));
    // The flap's V is drawn with the same pen as the envelope, from the two top corners down to
    // (19, 28).
    p.drawPolyline(QPolygonF() << QPointF(3, 14) << QPointF(19, 28) << QPointF(35, 14));
    p.setPen(Line(kGreen, 4));
    // The green arrow's shaft ends at 43 and its filled head reaches 46, so it points right, out
    // of the picture.
    p.drawLine(QPointF(28, 10), QPointF(43, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawPolygon(QPolygonF() << QPointF(46, 10) << QPointF(38, 3) << QPointF(38, 17));
}

void Door(QPainter& p) {
    p.setPen(QPen(QColor(0x4A, 0x32, 0x1A), 1.5));
    p.setBrush(QColor(0xA0, 0x6A, 0x35));
    p.drawRect(QRectF(8, 4, 24, 40));
    p.setBrush(QColor(0xC8, 0x8A, 0x4A));
    // The lighter polygon is the opened door leaf, taller at the hinge side than the frame, giving
    // a perspective look; the knob sits on the leaf.
    p.drawPolygon(QPolygonF() << QPointF(8, 4) << QPointF(22, 9) << QPointF(22, 46) << QPointF(8, 44));
    p.setBrush(QColor(0xF0, 0xC0, 0x30));
    p.drawEllipse(QRectF(17.5, 25, 3, 3));
    // The red arrow points right, in the same form as the mail picture's arrow.
    p.setPen(Line(kRed, 4));
    p.drawLine(QPointF(28, 24), QPointF(42, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawPolygon(QPolygonF() << QPointF(46, 24) << QPointF(38, 17) << QPointF(38, 31));
}

// The date edit's button: a one-colour calendar sheet (the button tints it with the theme's
// image colour, keeping only the alpha): two rings on top, a header bar and a 3 x 3 grid of days.
void CalendarSheet(QPainter& p) {
    p.setPen(Line(kDark, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(7, 10, 34, 32), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(kDark);
    p.drawRect(QRectF(7, 10, 34, 8));
    p.setPen(Line(kDark, 4));
    p.drawLine(QPointF(16, 5), QPointF(16, 13));
    p.drawLine(QPointF(32, 5), QPointF(32, 13));
    p.setPen(Qt::NoPen);
    // Columns start at 12.5, 21.5 and 30.5 and rows at 21.5, 28 and 34.5, with cells of 5 by 4, so
    // the last row ends at 38.5, inside the frame's bottom at 42.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) p.drawRect(QRectF(12.5 + column * 9, 21.5 + row * 6.5, 5, 4));
}

void Placeholder(QPainter& p) {
    // A dashed frame, a grey hill and sun, then a red slash corner to corner.
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 2, Qt::DashLine));
    p.setBrush(QColor(0xF4, 0xF4, 0xF4));
    p.drawRect(QRectF(4, 4, 40, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xB0, 0xB0, 0xB0));
    p.drawPolygon(QPolygonF() << QPointF(9, 38) << QPointF(19, 24) << QPointF(26, 32) << QPointF(31, 27)
                              << QPointF(39, 38));
    p.drawEllipse(QRectF(30, 10, 8, 8));
    p.setPen(Line(kRed, 3));
    p.drawLine(QPointF(8, 8), QPointF(40, 40));
}

std::vector<Picture> Pictures() {
    // flat only returns its argument as a Draw; entries also pass a function or a lambda directly.
    // The vector order is the order of the list file's lines.
    const auto flat = [](Draw d) { return d; };
    return {
        {"CHECKMARK_W10", "Checkmark w10", [](QPainter& p) { FlatCheck(p, kGreen); }},
        {"DELETE_2_W10", "Delete_2 w10", [](QPainter& p) { FlatCross(p, kRed); }},
        {"HELP_W10", "Help w10", flat(FlatHelp)},
        {"REPLACE_W10", "Replace w10", [](QPainter& p) { FlatRetry(p, kGreen); }},
        {"MINUS_W10", "Minus w10", [](QPainter& p) { FlatMinus(p, kDark); }},
        {"GEARS", "Gears", Gears},
        {"DISKETTE_24", "diskette_24", Diskette},
        {"PRINTER_24", "printer_24", Printer},
        {"MAIL_OUT_24", "mail_out_24", MailOut},
        {"DOOR3_24", "door3_24", Door},
        {"DATEBUTTON_PNG", "DATEBUTTON_PNG", CalendarSheet},
        // The message box, Win10 look.
        {"NBBOK_N_PNG", "NBBOK_N_PNG", [](QPainter& p) { FlatCheck(p, kGreen); }},
        {"NBBYES_N_PNG", "NBBYES_N_PNG", [](QPainter& p) { FlatCheck(p, kGreen); }},
        {"NBBALL_N_PNG", "NBBALL_N_PNG",
         [](QPainter& p) {
             // Two copies of the tick at 0.75 scale, one moved up and left, the other down and
             // right.
             FlatCheck(p, kGreen, -5, -5, 0.75);
             FlatCheck(p, kGreen, 5, 6, 0.75);
         }},
        {"NBBCANCEL_N_PNG", "NBBCANCEL_N_PNG", [](QPainter& p) { FlatCross(p, kRed); }},
        {"NBBNO_N_PNG", "NBBNO_N_PNG", FlatNo},
        {"NBBCLOSE_N_PNG", "NBBCLOSE_N_PNG", FlatClose},
        {"NBBABORT_N_PNG", "NBBABORT_N_PNG", FlatAbort},
        {"NBBHELP_N_PNG", "NBBHELP_N_PNG", FlatHelp},
        {"NBBRETRY_N_PNG", "NBBRETRY_N_PNG", [](QPainter& p) { FlatRetry(p, kGreen); }},
        {"NBBIGNORE_N_PNG", "NBBIGNORE_N_PNG", [](QPainter& p) { FlatMinus(p, kDark); }},
        {"NBARCHIW_PNG", "NBARCHIW_PNG", [](QPainter& p) { Box(p, kBrown, true); }},
        {"NBBHELP_ICON_PNG", "NBBHELP_ICON_PNG", [](QPainter& p) { Icon(p, QStringLiteral("?"), kBlue, false); }},
        {"NBBCANCEL_ICON_PNG", "NBBCANCEL_ICON_PNG", [](QPainter& p) { CrossIcon(p, false); }},
        {"NBBATTENTION_ICON_PNG", "NBBATTENTION_ICON_PNG", [](QPainter& p) { WarningIcon(p, false); }},
        {"NBBINFO_ICON_PNG", "NBBINFO_ICON_PNG", [](QPainter& p) { Icon(p, QStringLiteral("i"), kBlue, false); }},
        // The message box, classic look.
        {"NBBOK_N", "NBBOK_N", [](QPainter& p) { Classic(p, ClassicCheck, QColor(0x2E, 0xA0, 0x2E)); }},
        {"NBBYES_N", "NBBYES_N", [](QPainter& p) { Classic(p, ClassicCheck, QColor(0x2E, 0xA0, 0x2E)); }},
        {"NBBALL_N", "NBBALL_N",
         [](QPainter& p) {
             p.save();
             // Translate, then scale, maps a canvas point (x, y) to (-6 + 0.85x, -6 + 0.85y): the
             // tick corner (19, 36) lands at (10.15, 24.6). restore returns to the size scale set
             // in Save.
             p.translate(-6, -6);
             p.scale(0.85, 0.85);
             Classic(p, ClassicCheck, QColor(0x2E, 0xA0, 0x2E));
             p.restore();
             // The second copy's transform is not undone, since nothing is drawn after it on this
             // painter.
             p.translate(8, 9);
             p.scale(0.85, 0.85);
             Classic(p, ClassicCheck, QColor(0x2E, 0xA0, 0x2E));
         }},
        {"NBBCANCEL_N", "NBBCANCEL_N", [](QPainter& p) { Classic(p, ClassicCross, QColor(0xE0, 0x30, 0x20)); }},
        {"NBBNO_N", "NBBNO_N",
         [](QPainter& p) {
             // The same ring and bar are drawn twice: dark red at 8 wide, then bright red at 5 on
             // top, which leaves a dark rim.
             p.setPen(QPen(QColor(0x90, 0x10, 0x10), 8));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(8, 8, 32, 32));
             p.drawLine(QPointF(13.5, 34.5), QPointF(34.5, 13.5));
             p.setPen(QPen(QColor(0xE0, 0x30, 0x20), 5));
             p.drawEllipse(QRectF(8, 8, 32, 32));
             p.drawLine(QPointF(13.5, 34.5), QPointF(34.5, 13.5));
         }},
        {"NBBCLOSE_N", "NBBCLOSE_N",
         [](QPainter& p) {
             QLinearGradient g(0, 6, 0, 42);
             g.setColorAt(0, QColor(0xFA, 0xFA, 0xFA));
             g.setColorAt(1, QColor(0xC8, 0xC8, 0xC8));
             p.setBrush(g);
             p.setPen(QPen(QColor(0x60, 0x60, 0x60), 2));
             p.drawRect(QRectF(6, 6, 36, 36));
             Classic(p, [](QPainter& q, const QColor& c) {
                 q.setPen(Line(c, c.value() < 100 ? 8 : 5));
                 q.drawLine(QPointF(16, 16), QPointF(32, 32));
                 q.drawLine(QPointF(32, 16), QPointF(16, 32));
             }, QColor(0x50, 0x50, 0x50).lighter(150));
         }},
        {"NBBABORT_N", "NBBABORT_N",
         [](QPainter& p) {
             // A gradient disc with a flat white bar across it.
             Disc(p, QRectF(5, 5, 38, 38), QColor(0xE0, 0x30, 0x20), true);
             p.setPen(Line(Qt::white, 6));
             p.drawLine(QPointF(14, 24), QPointF(34, 24));
         }},
        {"NBBHELP_N", "NBBHELP_N",
         [](QPainter& p) {
             Disc(p, QRectF(5, 5, 38, 38), QColor(0x30, 0x70, 0xD0), true);
             Text(p, QRectF(5, 6, 38, 38), QStringLiteral("?"), Qt::white, 28);
         }},
        {"NBBRETRY_N", "NBBRETRY_N",
         [](QPainter& p) { Classic(p, [](QPainter& q, const QColor& c) { FlatRetry(q, c); }, QColor(0x2E, 0xA0, 0x2E)); }},
        {"NBBIGNORE_N", "NBBIGNORE_N",
         [](QPainter& p) {
             Classic(p, [](QPainter& q, const QColor& c) {
                 q.setPen(Line(c, c.value() < 100 ? 8 : 5));
                 // The shaft and two short strokes meeting at (38, 24) form an arrow pointing
                 // right.
                 q.drawLine(QPointF(8, 24), QPointF(38, 24));
                 q.drawLine(QPointF(28, 14), QPointF(38, 24));
                 q.drawLine(QPointF(28, 34), QPointF(38, 24));
             }, QColor(0x40, 0x60, 0xB0));
         }},
        {"NBARCHIW", "NBARCHIW", [](QPainter& p) { Box(p, QColor(0xB0, 0x78, 0x38), false); }},
        {"NBBHELP_ICON", "NBBHELP_ICON", [](QPainter& p) { Icon(p, QStringLiteral("?"), QColor(0x20, 0x60, 0xD0), true); }},
        {"NBBCANCEL_ICON", "NBBCANCEL_ICON", [](QPainter& p) { CrossIcon(p, true); }},
        {"NBBATTENTION_ICON", "NBBATTENTION_ICON", [](QPainter& p) { WarningIcon(p, true); }},
        {"NBBINFO_ICON", "NBBINFO_ICON", [](QPainter& p) { Icon(p, QStringLiteral("i"), QColor(0x20, 0x60, 0xD0), true); }},
        // the menu panel's own buttons
        {"DRAG_LIST_DOWN", "Drag List Down", DragListDown},
        {"MENU", "Menu", MenuBars},
        {"GEAR_24", "gear_24", SettingsGear},
        // the two-list chooser's buttons
        {"LONG_ARROW_LEFT_W10", "Long Arrow Left w10", [](QPainter& p) { LongArrow(p, 180); }},
        {"LONG_ARROW_RIGHT_W10", "Long Arrow Right w10", [](QPainter& p) { LongArrow(p, 0); }},
        {"EXPAND_ARROW_W10", "Expand Arrow w10", [](QPainter& p) { Chevron(p, false); }},
        {"COLLAPSE_ARROW_W10", "Collapse Arrow w10", [](QPainter& p) { Chevron(p, true); }},
    };
}

bool Save(const Draw& paint, int size, const QString& file) {
    // ARGB32 memory starts undefined, so it is filled with transparent first; pixels left
    // untouched stay clear in the PNG.
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Scaling by size/48 maps the 48 canvas onto the picture: 24 gives 0.5, and 32 gives about
    // 0.667.
    p.scale(size / kCanvas, size / kCanvas);
    paint(p);
    // The painter is ended before saving, so every drawing is finished before the pixels are
    // written.
    p.end();
    return image.save(file, "PNG", 9);
}

}  // namespace

int main(int argc, char** argv) {
    // Set before QGuiApplication is built, so the tool runs without a display; the application
    // object is still needed for font and text rendering.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kv_draw_repo_pictures FOLDER\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    // Creates the folder and any missing parents; an existing folder is accepted.
    QDir().mkpath(dir.path());
    QFile list(dir.filePath(QStringLiteral("PICTURES.txt")));
    // The list is rewritten from scratch on each run.
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    std::vector<Picture> pictures = Pictures();
    // The placeholder comes last, and its empty name keeps it out of the list while its three
    // files are still written.
    pictures.push_back({"NOREPODATA", "", Placeholder});
    for (const Picture& picture : pictures) {
        for (const int size : {24, 32, 48}) {
            // The stem gets the size added, for example CHECKMARK_W10_24.png.
            const QString file = dir.filePath(QString::fromStdString(picture.File) + "_" + QString::number(size) + ".png");
            // The first failed save ends the run with 1. Files already written and list lines
            // already added stay.
            if (!Save(picture.Paint, size, file)) return 1;
        }
        // Each line is "FILE|Name", for example CHECKMARK_W10|Checkmark w10.
        if (!picture.Name.empty()) list.write((picture.File + "|" + picture.Name + "\n").c_str());
    }
    return 0;
}
