/*
 * Draws and sizes the suite's string grid. One renderer is held process-wide in a shared pointer.
 * The themed delegate asks it to draw each cell, then hands the painter to the grid's OnDrawCell.
 * Column widths go to and from text through shared helpers, and ResizeMe fits the rows and columns
 * to the viewport.
 */
#include "ui/controls/qt/kvStringGrid.h"

#include <vector>

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include "ui/controls/GridColWidths.h"
#include "ui/controls/kvStringGrid.h"
#include "ui/look/InterfaceProperties.h"
#include "ui/look/Themes.h"
#include "ui/look/qt/LookQt.h"
#include "ui/report/qt/RichEditQt.h"

namespace kv {
namespace {

// Returns the holder itself, so SetGridRenderer can swap what GridRenderer returns; the default
// renderer is made on first use.
std::shared_ptr<const TkvRenderer>& Installed() {
    static std::shared_ptr<const TkvRenderer> renderer = std::make_shared<TkvRenderer>();
    return renderer;
}

QFont GridFont() {
    if (const ITInterfaceProperties* properties = InterfaceProperties()) return ToQFont(properties->GridFont());
    return QFont();
}

QColor Theme(platform::TColor color) { return ToQColor(color, QColor(Qt::white)); }

// Cells drawn by the renderer, then by the grid's own handler.
class TRendererDelegate : public QStyledItemDelegate {
public:
    explicit TRendererDelegate(TkvXStringGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        TCellState state = TCellState::csNormal;
        // Row 0 and column 0 count as fixed whatever their state. Focus is checked before
        // selection, so a focused, selected cell is csFocused.
        if (index.row() == 0 || index.column() == 0)
            state = TCellState::csFixed;
        else if (option.state & QStyle::State_HasFocus)
            state = TCellState::csFocused;
        else if (option.state & QStyle::State_Selected)
            state = TCellState::csSelected;
        // Save and restore keep the renderer's pen and font changes away from the grid's handler
        // and from later cells.
        painter->save();
        GridRenderer().DrawCell(*painter, option.rect, state, index.data().toString());
        painter->restore();
        if (grid_.OnDrawCell) grid_.OnDrawCell(*painter, index.row(), index.column(), option.rect, state);
    }

private:
    TkvXStringGrid& grid_;
};

}  // namespace

void TkvRenderer::DrawRect(QPainter& painter, const QRect& rect, unsigned edges) const {
    painter.setPen(Theme(CurrentTheme().GetGridLinesColor()));
    // edges is a bit set: ceRight | ceBottom, which is 12, draws only the right and bottom lines.
    if (edges & ceLeft) painter.drawLine(rect.topLeft(), rect.bottomLeft());
    if (edges & ceTop) painter.drawLine(rect.topLeft(), rect.topRight());
    if (edges & ceRight) painter.drawLine(rect.topRight(), rect.bottomRight());
    if (edges & ceBottom) painter.drawLine(rect.bottomLeft(), rect.bottomRight());
}

void TkvRenderer::DrawCell(QPainter& painter, const QRect& rect, TCellState state, const QString& text) const {
    const IKvTheme& theme = CurrentTheme();
    platform::TColor background = theme.GetGridBackground();
    if (state == TCellState::csFixed)
        background = theme.GetGridTitleBackground();
    else if (state == TCellState::csSelected || state == TCellState::csFocused)
        background = theme.GetRowColorSelectedBackground();
    painter.fillRect(rect, Theme(background));
    // Each cell draws only its right and bottom lines, so neighbouring cells don't draw a shared
    // edge twice.
    DrawRect(painter, rect, ceRight | ceBottom);
    painter.setPen(Theme(theme.GetLabelColor()));
    painter.drawText(rect.adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
}

int TkvRenderer::GridColumnHeight(const QWidget* control) const {
    return kv::GridColumnHeight(QFontMetrics(GridFont()).height(), control);
}

const TkvRenderer& GridRenderer() { return *Installed(); }

std::shared_ptr<const TkvRenderer> SetGridRenderer(std::shared_ptr<const TkvRenderer> renderer) {
    // The previous renderer is returned so the caller can restore it; a reference from
    // GridRenderer stays valid only while some shared pointer still holds that renderer.
    auto previous = Installed();
    Installed() = renderer ? std::move(renderer) : std::make_shared<TkvRenderer>();
    return previous;
}

TkvXStringGrid::TkvXStringGrid(QWidget* parent) : QTableWidget(parent) {
    // Row 0 and column 0 act as the titles, so Qt's own headers are hidden.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Any size the fitting or a stored width gives, not the header's own minimum.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    // setColumnWidth also emits sectionResized, so ResizeMe and SetColWidthsStr report changes
    // just as user drags do.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { emit ColWidthsChanged(); });
}

std::string TkvXStringGrid::ColWidthsStr() const {
    std::vector<int> widths;
    for (int c = 0; c < columnCount(); ++c) widths.push_back(columnWidth(c));
    return ColWidthsToText(widths);
}

void TkvXStringGrid::SetColWidthsStr(const std::string& text) {
    std::vector<int> widths;
    for (int c = 0; c < columnCount(); ++c) widths.push_back(columnWidth(c));
    ApplyColWidthsText(widths, text);
    for (int c = 0; c < columnCount(); ++c) setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
}

void TkvXStringGrid::ResizeMe() {
    // Each grid line takes one pixel when lines are shown, and the fitted sizes leave room for it.
    const int line = showGrid() ? 1 : 0;
    const std::vector<int> heights = FitGridLines(viewport()->height(), rowCount(), kFitFirstRowHeight, line);
    const std::vector<int> widths = FitGridLines(viewport()->width(), columnCount(), kFitFirstColWidth, line);
    for (int r = 0; r < rowCount(); ++r) setRowHeight(r, heights[static_cast<std::size_t>(r)]);
    for (int c = 0; c < columnCount(); ++c) setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
}

void TkvXStringGrid::SetStreamTheme(bool on) {
    if (streamTheme_ == on) return;
    streamTheme_ = on;
    if (on) {
        setFont(GridFont());
        // Turning the theme on also sets the font and default row height from the grid font;
        // turning it off keeps both and only switches back to a plain delegate.
        verticalHeader()->setDefaultSectionSize(GridRenderer().GridColumnHeight(this));
        setItemDelegate(new TRendererDelegate(*this));
    } else {
        setItemDelegate(new QStyledItemDelegate(this));
    }
    viewport()->update();
}

}  // namespace kv
