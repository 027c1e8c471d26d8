// The painted controls as real widgets, offscreen: the check box's box and mark, the separator's
// lines, the splitter's band and the progress bar's fill in pixels, the attached label's place.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "tests/support/QtWindows.h"
#include "ui/controls/qt/kvCheckBoxWidget.h"
#include "ui/controls/qt/kvPaintedControls.h"
#include "ui/controls/qt/kvProgressBar.h"
#include "ui/look/Themes.h"

namespace kv {
namespace {

using test::App;

// Fixture: a 300×200 parent window for the widgets; App runs once per suite.
struct PaintedQt : ::testing::Test {
    static void SetUpTestSuite() { App(); }
    QWidget window;
    PaintedQt() { window.resize(300, 200); }
};

// Counts exact colour matches, with inclusive bounds; a null area means the whole image.
int CountColor(const QImage& image, const QColor& color, QRect area = {}) {
    if (area.isNull()) area = image.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) count += image.pixelColor(x, y) == color;
    return count;
}

TEST_F(PaintedQt, CheckBoxDrawsItsMarkOnlyWhenChecked) {
    TkvCheckBoxWidget box(&window);
    box.Model().Win10Look = true;
    box.setText("Aktywny");
    box.setGeometry(0, 0, 120, 17);
    const QColor mark = ToQColor(CurrentTheme().GetLabelColor());
    const QColor frame = ToQColor(CurrentTheme().GetEdgeNormalColor());
    const QRect inside(3, 5, 7, 7);  // the box (0, 2)..(13, 15) less its frame and a margin
    QImage shot = box.grab().toImage();
    // Opposite corners of the box carry the edge colour.
    EXPECT_EQ(shot.pixelColor(0, 2), frame);
    EXPECT_EQ(shot.pixelColor(12, 14), frame);
    EXPECT_EQ(CountColor(shot, mark, inside), 0);
    // (5, 8) lies inside the box.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(box.Model().State, TCheckBoxState::cbChecked);
    shot = box.grab().toImage();
    EXPECT_GT(CountColor(shot, mark, inside), 5);
    box.setTristate(true);
    box.setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(box.Model().State, TCheckBoxState::cbGrayed);
    // 7 × 7 = 49: the grayed state fills the whole inner square.
    EXPECT_EQ(CountColor(box.grab().toImage(), mark, inside), 49);  // the full square
}

TEST_F(PaintedQt, SeparatorStylesInPixels) {
    TkvSeparatorWidget big(&window);
    big.SetStyle(TkvSeparatorStyle::ssWin10Big);
    big.SetCaption("Dane");
    // The ssWin10Big style sets the height to 20.
    EXPECT_EQ(big.height(), 20);
    EXPECT_EQ(big.Model().CaptionFont("x").Def.Size, 11);

    TkvSeparatorWidget pcb(&window);
    pcb.SetStyle(TkvSeparatorStyle::ssPCB);
    pcb.SetCaption("Dane");
    pcb.resize(300, pcb.height());
    pcb.Model().LineColor = platform::clRed;
    const QImage shot = pcb.grab().toImage();
    const int y = 18 / 2 + 1;
    // Row y is red at the right end and the row above is not, which places the line on that row.
    EXPECT_EQ(shot.pixelColor(299, y), QColor(Qt::red));
    EXPECT_NE(shot.pixelColor(299, y - 1), QColor(Qt::red));
    EXPECT_NE(shot.pixelColor(2, y), QColor(Qt::red));  // the caption's place stays clear
}

TEST_F(PaintedQt, ThreePixelSplitterDrawsItsBandInTheMiddleThird) {
    TkvSplitterWidget three(TAlign::alLeft, 3, &window);
    three.resize(three.width(), 50);
    // A 3-pixel splitter is 9 wide: columns 3..5 carry the band and 0..2 and 6..8 show the panel
    // colour.
    EXPECT_EQ(three.width(), 9);
    const QColor panel = ToQColor(CurrentTheme().GetDefaultPanelColor());
    three.Model().Color = platform::clRed;  // tell the band from the panel
    QImage shot = three.grab().toImage();
    EXPECT_EQ(shot.pixelColor(2, 25), panel);
    EXPECT_EQ(shot.pixelColor(3, 25), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(5, 25), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(6, 25), panel);

    TkvSplitterWidget four(TAlign::alTop, 4, &window);
    four.resize(50, four.height());
    four.Model().Color = platform::clRed;
    shot = four.grab().toImage();
    EXPECT_EQ(four.height(), 4);
    // A 4-pixel splitter is red over its full 50 × 4 area, with no panel margins.
    EXPECT_EQ(CountColor(shot, Qt::red), 50 * 4);
}

TEST_F(PaintedQt, ProgressBarFillCountsFromItsMinimum) {
    TkvProgressBar bar(&window);
    bar.resize(200, 16);
    const QColor fill = ToQColor(TkvProgressBarModel::kProgressColor);
    const struct {
        std::int32_t min, max, position;
        int filledColumns;
    } cases[] = {{0, 200, 50, 50}, {50, 100, 50, 0}, {-10, 0, -5, 100}};
    for (const auto& c : cases) {
        TkvProgressBarModel model;
        model.SetMin(c.min);
        model.SetMax(c.max);
        model.SetPosition(c.position);
        // With no border, only the fill colours the middle row that is counted.
        model.ShowBorder = false;
        bar.SetModel(model);
        const QImage shot = bar.grab().toImage();
        EXPECT_EQ(CountColor(shot, fill, QRect(0, 8, 200, 1)), c.filledColumns) << c.min << ".." << c.max;
    }
}

TEST_F(PaintedQt, AttachedLabelStandsLeftOfItsEdit) {
    QLineEdit edit(&window);
    edit.setGeometry(150, 40, 100, 21);
    TkvLabelWidget label(&window);
    label.setText("Nazwa:");
    label.AttachTo(&edit, 0);
    // Side placement: the right edge is 5 pixels short of the edit (145), y 45, height 13, text
    // aligned right.
    EXPECT_EQ(label.geometry().right() + 1, 150 - 5);
    EXPECT_EQ(label.y(), 45);
    EXPECT_EQ(label.height(), 13);
    EXPECT_TRUE(label.alignment() & Qt::AlignRight);
    label.AttachTo(&edit, 1);
    EXPECT_EQ(label.x(), 150);
    // Position 1 puts the label above: x 150, y = 40 − 13 − 3 = 24.
    EXPECT_EQ(label.y(), 40 - 13 - 3);
}

// OwnerDraw alone keeps the platform's drawing; only a set OnOwnerDraw handler replaces it.
TEST_F(PaintedQt, ShapeOwnerDrawReplacesThePlatformOnlyWithAHandler) {
    TkvShapeWidget shape(&window);
    shape.resize(20, 20);
    shape.BrushColor = platform::clBlue;
    shape.OwnerDraw = true;  // no handler yet: the shape itself
    EXPECT_EQ(shape.grab().toImage().pixelColor(10, 10), QColor(Qt::blue));
    shape.OnOwnerDraw = [](QPainter& p, const QRect& r) { p.fillRect(r, Qt::green); };
    EXPECT_EQ(shape.grab().toImage().pixelColor(10, 10), QColor(Qt::green));
}

}  // namespace
}  // namespace kv
