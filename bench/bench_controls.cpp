// The menu panel on the control tree without windows: a main panel of 100, 1,000 and 10,000 flat
// buttons (every tenth a spacer, three on the right) at a width where about half fit. Per button
// it times (a) a layout pass with fitting, (b) re-fitting after narrowing to half the width,
// (c) writing and reading UserButtonsVisible.
//
//   build/bin/bench_controls [--runs N] [--only BUTTONS]
//
// --only measures one panel size (for profiling) and prints no ratios.
//
// Prints the per-button median of each case and ends with
// "controls ratios: layout R1 refit R2 visibility R3" (per-button median at 10,000 over that at 100).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ui/menupanel/kvMenuPanel.h"

namespace {

using Clock = std::chrono::steady_clock;
using kv::TkvMenuPanel;

struct Toolbar {
    kv::TCustomForm form;
    TkvMenuPanel* panel = nullptr;
    int width = 0;

    explicit Toolbar(int buttons) {
        form.Active = true;
        form.SetBounds(0, 0, 100, 300);
        panel = new TkvMenuPanel(&form);
        panel->Loading = true;
        panel->SetParent(&form);
        panel->SetAlign(kv::TAlign::alTop);
        int leftWidth = 0;
        for (int i = 1; i <= buttons; ++i) {
            kv::TControl* c = nullptr;
            if (i % 10 == 0) {
                c = new kv::TkvSpaceBar(&form);
                leftWidth += 8;
            } else {
                c = new kv::TkvMenuFlatButton(&form);
                leftWidth += 22;  // squared in a panel 36 high
            }
            c->SetName("b" + std::to_string(i));
            kv::SetMenuOrder(*c, i <= 3 ? -i : i);
            c->SetParent(panel);
        }
        width = leftWidth / 2 + 3 * 22;
        panel->Loading = false;
    }
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct PerButton {
    double layout = 0;
    double refit = 0;
    double visibility = 0;
};

PerButton Measure(int buttons, int runs) {
    std::vector<double> layout, refit, visibility;
    for (int run = 0; run < runs; ++run) {
        Toolbar t(buttons);
        int passes = 0;
        t.panel->OnAfterReorder = [&](TkvMenuPanel&) { ++passes; };
        auto start = Clock::now();
        t.form.SetWidth(t.width);  // every width change lays the main panel out and fits it
        layout.push_back(Seconds(Clock::now() - start) / buttons);
        const std::size_t hiddenWide = t.panel->AutomaticlyHiddenControls().size();
        if (run == 0) std::printf("%6d buttons: %d layout passes, %zu hidden\n", buttons, passes, hiddenWide);

        start = Clock::now();
        t.form.SetWidth(t.width / 2);
        refit.push_back(Seconds(Clock::now() - start) / buttons);
        if (t.panel->AutomaticlyHiddenControls().size() <= hiddenWide || hiddenWide == 0) {
            std::fprintf(stderr, "bench_controls: the panel of %d did not fit (%zu, %zu hidden)\n", buttons,
                         hiddenWide, t.panel->AutomaticlyHiddenControls().size());
            std::exit(1);
        }

        const std::string text = t.panel->UserButtonsVisible();
        start = Clock::now();
        t.panel->SetUserButtonsVisible(text);
        const std::string again = t.panel->UserButtonsVisible();
        visibility.push_back(Seconds(Clock::now() - start) / buttons);
        if (again != text) {
            std::fprintf(stderr, "bench_controls: UserButtonsVisible did not read back the same\n");
            std::exit(1);
        }
    }
    return {Median(layout), Median(refit), Median(visibility)};
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    std::vector<int> sizes{100, 1000, 10000};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            sizes = {std::max(20, std::atoi(argv[++i]))};
        } else {
            std::fprintf(stderr, "usage: bench_controls [--runs N] [--only BUTTONS]\n");
            return 2;
        }
    }
    std::vector<std::pair<int, PerButton>> results;
    for (int buttons : sizes) {
        const PerButton r = Measure(buttons, runs);
        std::printf("%6d buttons: layout %.3f us, refit %.3f us, visibility %.3f us per button\n", buttons,
                    r.layout * 1e6, r.refit * 1e6, r.visibility * 1e6);
        results.emplace_back(buttons, r);
    }
    if (results.size() < 2) return 0;
    const PerButton& small = results.front().second;
    const PerButton& large = results.back().second;
    std::printf("controls ratios: layout %.2f refit %.2f visibility %.2f\n", large.layout / small.layout,
                large.refit / small.refit, large.visibility / small.visibility);
    return 0;
}
