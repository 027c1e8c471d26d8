#pragma once
// TkvXStringGrid: a text grid whose first row and column are its fixed title cells, with the
// column widths as text (ColWidthsStr), fitting into the control (ResizeMe) and the suite's cell
// drawing by the grid renderer (StreamTheme). TkvRenderer is that renderer; one process-wide
// instance is installed unless the host installs its own.

#include <functional>
#include <memory>
#include <string>

#include <QTableWidget>

class QPainter;

namespace kv {

enum TCellEdge : unsigned { ceLeft = 1, ceTop = 2, ceRight = 4, ceBottom = 8 };

enum class TCellState { csNormal, csFixed, csSelected, csFocused };

class TkvRenderer {
public:
    virtual ~TkvRenderer() = default;
    // The given edges of the rectangle as grid lines.
    virtual void DrawRect(QPainter& painter, const QRect& rect, unsigned edges) const;
    // The cell's background by state and its text, left and vertically centred.
    virtual void DrawCell(QPainter& painter, const QRect& rect, TCellState state, const QString& text) const;
    // The title row's height in the grid font (see GridColumnHeight of kvStringGrid.h).
    virtual int GridColumnHeight(const QWidget* control = nullptr) const;
};

// The installed renderer (a TkvRenderer unless replaced); an empty one restores that.
const TkvRenderer& GridRenderer();
std::shared_ptr<const TkvRenderer> SetGridRenderer(std::shared_ptr<const TkvRenderer> renderer);

class TkvXStringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TkvXStringGrid(QWidget* parent = nullptr);

    // All column widths joined by ";"; writing checks the whole text first (EConvertError
    // naming the bad number, no width changed) and ignores numbers beyond the last column.
    std::string ColWidthsStr() const;
    void SetColWidthsStr(const std::string& text);

    // Rows and columns fitted exactly into the control.
    void ResizeMe();

    bool StreamTheme() const { return streamTheme_; }
    void SetStreamTheme(bool on);
    // Suppresses the grid's own timer handling (the automatic scrolling while dragging).
    bool DisableStdEvents() const { return !hasAutoScroll(); }
    void SetDisableStdEvents(bool on) { setAutoScroll(!on); }

    // Called after the renderer drew a cell (StreamTheme on).
    std::function<void(QPainter&, int row, int col, const QRect&, TCellState)> OnDrawCell;

signals:
    void ColWidthsChanged();

private:
    bool streamTheme_ = false;
};

}  // namespace kv
