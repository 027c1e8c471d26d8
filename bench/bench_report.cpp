// The report window with a large report: building 1 MB (then 4 MB) of entries in several
// sections with titles, error rows, Polish letters and characters to escape, showing it with
// ShowRaport (the modal loop ended by a timer once the viewer holds the page) and saving it as
// HTML, against a plain QTextDocument::setHtml of the same final page (the one the viewer shows);
// the same with the layout at the window's width is printed beside it.
//
//   build/bin/bench_report [--runs N]
//
// Prints the median times and ends with "report ratios: show/plain R1 growth4M/1M R2": R1 the
// worse of the two sizes' ratios report/plain, R2 the report's time at 4 MB over 1 MB.

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/report/RaportHtml.h"
#include "ui/report/qt/ShowRaportRtf.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Fill(kv::TkvRaport& report, std::size_t bytes) {
    std::size_t written = 0;
    for (int i = 0; written < bytes; ++i) {
        if (i % 500 == 0 && i > 0) report.NextSection("Sekcja " + std::to_string(i / 500), "Część <" + std::to_string(i / 500) + ">");
        std::string entry = "Indeks IX_" + std::to_string(i) + " tabeli <KONTRAHENCI> & \"ZAŻÓŁĆ\" gęślą jaźń: 'włączony'";
        written += entry.size();
        report.AddPoz(entry, i % 100 == 0, i % 97 == 5);
    }
}

struct Times {
    double report;
    double plain;   // setHtml alone
    double layout;  // setHtml and the layout at the window's width
};

Times Once(std::size_t bytes, const std::string& folder) {
    Times t{};
    std::string page;
    {
        kv::TfShowRaportRtf window;
        window.SetRaportFolder(folder);
        QTimer closer;
        closer.setInterval(1);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() == &window && window.Viewer() != nullptr) window.close();
        });
        const auto start = Clock::now();
        Fill(window, bytes);
        closer.start();
        window.ShowRaport("Pomiar");
        closer.stop();
        static_cast<void>(window.GetAsHtml(true, "pomiar.html"));
        t.report = Seconds(Clock::now() - start);
        page = kv::ViewerHtml(window.BuffHtml().Items(), window.TableOpen(), {});  // what the viewer shows
    }
    const QString html = QString::fromStdString(page);
    {
        const auto start = Clock::now();
        QTextDocument doc;
        doc.setHtml(html);
        t.plain = Seconds(Clock::now() - start);
    }
    const auto start = Clock::now();
    QTextDocument doc;
    doc.setHtml(html);
    doc.setTextWidth(777);
    volatile double height = doc.documentLayout()->documentSize().height();
    static_cast<void>(height);
    t.layout = Seconds(Clock::now() - start);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int runs = 3;
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    QApplication app(argc, argv);
    const std::string folder = (std::filesystem::temp_directory_path() / "kv_bench_report").string();
    std::filesystem::create_directories(folder);

    double reportAt[2] = {};
    double plainAt[2] = {};
    double layoutAt[2] = {};
    const std::size_t sizes[2] = {std::size_t{1} << 20, std::size_t{4} << 20};
    for (int s = 0; s < 2; ++s) {
        std::vector<double> report;
        std::vector<double> plain;
        std::vector<double> layout;
        for (int r = 0; r < runs; ++r) {
            const Times t = Once(sizes[s], folder);
            report.push_back(t.report);
            plain.push_back(t.plain);
            layout.push_back(t.layout);
        }
        reportAt[s] = Median(report);
        plainAt[s] = Median(plain);
        layoutAt[s] = Median(layout);
        std::printf("%zu MB  report (build, show, save) %.3f s  plain setHtml %.3f s  ratio %.3f"
                    "  (setHtml with layout %.3f s)\n",
                    sizes[s] >> 20, reportAt[s], plainAt[s], reportAt[s] / plainAt[s], layoutAt[s]);
    }
    std::printf("plain growth 4M/1M: setHtml %.3f  with layout %.3f\n", plainAt[1] / plainAt[0],
                layoutAt[1] / layoutAt[0]);
    std::filesystem::remove_all(folder);
    const double r1 = std::max(reportAt[0] / plainAt[0], reportAt[1] / plainAt[1]);
    std::printf("report ratios: show/plain %.3f growth4M/1M %.3f\n", r1, reportAt[1] / reportAt[0]);
    return 0;
}
