#pragma once
// TkvXStringGrid's rules without the grid: ResizeMe's fitting of rows and columns into the
// control, and the renderer's title-row height with the interface layout hook.

#include <functional>
#include <vector>

namespace kv {

// ResizeMe along one direction: the first (fixed) line gets `first` pixels, the others share
// the extent less three grid-line widths equally, less one grid line each; the leftover pixels
// go one each to the last lines. Sizes of 0 lines: empty.
[[nodiscard]] std::vector<int> FitGridLines(int extent, int count, int first, int gridLineWidth);
inline constexpr int kFitFirstRowHeight = 20;
inline constexpr int kFitFirstColWidth = 17;

// The interface layout hook: whether the dense layout applies to a control (null: in general).
// Installed by the host; absent means not dense.
using TDenseLayoutHook = std::function<bool(const void* control)>;
// Returns the previous hook; an empty one uninstalls.
TDenseLayoutHook SetDenseLayoutHook(TDenseLayoutHook hook);
[[nodiscard]] bool DenseLayout(const void* control);

// TkvRenderer.GridColumnHeight: the height of "Wg" in the grid font plus 8, or plus 5 in the
// dense layout.
[[nodiscard]] int GridColumnHeight(int textHeight, const void* control);

}  // namespace kv
