// The string grid as a real widget (offscreen): column widths as text, fitting, the renderer.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

#include <QHeaderView>
#include <QSignalSpy>

#include "platform/core/Exceptions.h"
#include "tests/support/QtWindows.h"
#include "ui/controls/kvStringGrid.h"
#include "ui/controls/qt/kvStringGrid.h"
#include "ui/look/Themes.h"

namespace kv {
namespace {

using test::App;

// A theme with known grid colours, so the grabbed pixels can be compared.
class GridTheme : public TBaseTheme {
public:
    GridTheme() : TBaseTheme(0xF0F0F0, 0x000000, 0x0000FF) {}
    TColor GetGridBackground() const override { return 0xFFFFFF; }
    TColor GetGridTitleBackground() const override { return 0x30A0E0; }
};

// Installs a theme for one test and puts back the one it replaced, even when an expectation fails.
class ThemeScope {
public:
    explicit ThemeScope(std::shared_ptr<const IKvTheme> theme) : previous_(SetCurrentTheme(std::move(theme))) {}
    ~ThemeScope() { SetCurrentTheme(previous_); }

private:
    std::shared_ptr<const IKvTheme> previous_;
};

class HookScope {
public:
    explicit HookScope(TDenseLayoutHook hook) : previous_(SetDenseLayoutHook(std::move(hook))) {}
    ~HookScope() { SetDenseLayoutHook(std::move(previous_)); }

private:
    TDenseLayoutHook previous_;
};

// The application object is created once per suite. Each test gets a 5 by 3 grid with column
// widths 30, 31 and 32 in a 300 by 200 widget.
class GridQt : public ::testing::Test {
protected:
    static void SetUpTestSuite() { App(); }
    GridQt() {
        grid.setRowCount(5);
        grid.setColumnCount(3);
        for (int c = 0; c < 3; ++c) grid.setColumnWidth(c, 30 + c);
        grid.resize(300, 200);
    }
    std::vector<int> Widths() const {
        return {grid.columnWidth(0), grid.columnWidth(1), grid.columnWidth(2)};
    }
    TkvXStringGrid grid;
};

// Widths are written and read as semicolon-separated text. Text that fails to parse throws before
// any width changes and emits no signal, and numbers beyond the column count are dropped.
TEST_F(GridQt, ColumnWidthsAsTextBadTextChangesNothingExtraNumbersAreIgnored) {
    EXPECT_EQ(grid.ColWidthsStr(), "30;31;32");
    QSignalSpy changed(&grid, &TkvXStringGrid::ColWidthsChanged);
    EXPECT_THROW(grid.SetColWidthsStr("40;x"), platform::EConvertError);
    EXPECT_EQ(Widths(), (std::vector<int>{30, 31, 32}));
    EXPECT_EQ(changed.count(), 0);
    grid.SetColWidthsStr("40;50;60;70");
    EXPECT_EQ(Widths(), (std::vector<int>{40, 50, 60}));
    EXPECT_GT(changed.count(), 0);
}

// Showing the grid and processing events first gives the viewport its real size. ResizeMe shares
// that size out: 20 for the title row, 17 for the first column, and the rest spread evenly with
// the leftovers on the last lines.
TEST_F(GridQt, ResizeMeFillsTheControlExactly) {
    grid.show();
    QApplication::processEvents();
    grid.ResizeMe();
    const QSize area = grid.viewport()->size();
    EXPECT_EQ(grid.rowHeight(0), 20);
    EXPECT_EQ(grid.columnWidth(0), 17);
    int height = 0, width = 0;
    for (int r = 0; r < grid.rowCount(); ++r) height += grid.rowHeight(r);
    for (int c = 0; c < grid.columnCount(); ++c) width += grid.columnWidth(c);
    // every line after the first with its grid line, three grid lines aside
    EXPECT_EQ(height + (grid.rowCount() - 1) + 3, area.height());
    EXPECT_EQ(width + (grid.columnCount() - 1) + 3, area.width());
    EXPECT_LE(grid.rowHeight(1), grid.rowHeight(4));
}

TEST_F(GridQt, StreamThemeDrawsCellsByTheRendererThenTheGridsHandler) {
    const ThemeScope theme(std::make_shared<GridTheme>());
    int drawn = 0;
    grid.OnDrawCell = [&drawn](QPainter&, int, int, const QRect&, TCellState) { ++drawn; };
    grid.setItem(1, 1, new QTableWidgetItem("x"));
    grid.SetStreamTheme(true);
    // The stream theme sets the row height to the font height plus 8.
    EXPECT_EQ(grid.verticalHeader()->defaultSectionSize(), QFontMetrics(grid.font()).height() + 8);
    grid.show();
    const QImage picture = grid.viewport()->grab().toImage();
    const QRect title = grid.visualRect(grid.model()->index(0, 1));
    const QRect cell = grid.visualRect(grid.model()->index(2, 2));
    // TColor is $BBGGRR, so $30A0E0 reads back as red E0, green A0, blue 30 in the title row.
    EXPECT_EQ(picture.pixelColor(title.center()), QColor(0xE0, 0xA0, 0x30));  // $30A0E0
    // Ordinary cells show the theme's white grid background.
    EXPECT_EQ(picture.pixelColor(cell.center()), QColor(Qt::white));
    EXPECT_GT(drawn, 0);
}

// With a dense-layout hook that answers yes for every control, the row height is the font height
// plus 5.
TEST_F(GridQt, TheDenseLayoutMakesTheTitleRowThreePixelsLower) {
    const HookScope dense([](const void*) { return true; });
    grid.SetStreamTheme(true);
    EXPECT_EQ(grid.verticalHeader()->defaultSectionSize(), QFontMetrics(grid.font()).height() + 5);
}

}  // namespace
}  // namespace kv
