/*
 * Shares a grid's extent among its lines and works out the title-row height, asking a process-wide
 * dense-layout hook that the host may install.
 */
#include "ui/controls/kvStringGrid.h"

#include <utility>

namespace kv {
namespace {

TDenseLayoutHook& Hook() {
    static TDenseLayoutHook hook;
    return hook;
}

}  // namespace

std::vector<int> FitGridLines(int extent, int count, int first, int gridLineWidth) {
    if (count <= 0) return {};
    std::vector<int> sizes{first};
    const int others = count - 1;
    if (others == 0) return sizes;
    const int remaining = extent - first - 3 * gridLineWidth;
    const int share = remaining / others;
    const int leftover = remaining - share * others;
    for (int i = 0; i < others; ++i) sizes.push_back(share - gridLineWidth + (i >= others - leftover ? 1 : 0));
    return sizes;
}

TDenseLayoutHook SetDenseLayoutHook(TDenseLayoutHook hook) { return std::exchange(Hook(), std::move(hook)); }

// An empty hook counts as not dense and is never called.
bool DenseLayout(const void* control) { return Hook() && Hook()(control); }

int GridColumnHeight(int textHeight, const void* control) { return textHeight + (DenseLayout(control) ? 5 : 8); }

}  // namespace kv
