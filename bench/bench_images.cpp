// The image repository against plain file loads: 10,000 generated pictures of 24 pixels, looked
// up by name cold (after ClearBuffor, each name once: the table query, the store and the
// decoding) and warm (the same names again: the remembered key and the cache of decoded
// pictures), side by side with a QPixmap loaded from a file of the same PNG. Also the memory of
// the compact store and of the cache. Goal: warm at most a tenth of a file load.
//   build/bin/bench_images [--count N]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "ui/images/RepoTables.h"
#include "ui/images/qt/MasterRepos.h"

namespace {

using Clock = std::chrono::steady_clock;

double MicrosPer(Clock::duration d, int n) {
    return std::chrono::duration<double, std::micro>(d).count() / n;
}

QImage Picture(int i) {
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor::fromHsv(i * 37 % 360, 160 + i % 90, 200));
    p.setPen(QColor::fromHsv(i * 53 % 360, 200, 90));
    p.drawEllipse(QRectF(2 + i % 5, 2 + i % 7, 18 - i % 5, 18 - i % 7));
    p.drawLine(0, i % 24, 23, (i * 7) % 24);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    int count = 10000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--count") == 0) count = std::atoi(argv[i + 1]);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kv_bench_images." + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<std::string> names;
    {
        kv::TRepoTables tables;
        tables.Db().Exec("BEGIN");
        for (int i = 0; i < count; ++i) {
            const std::string name = "Obraz_" + std::to_string(i) + " w10";
            const std::string png = kv::EncodePng(Picture(i));
            tables.InsertRepo(name, "PNG", kv::TRepoImageSize::is24pix, png);
            FILE* f = std::fopen((dir / ("obraz" + std::to_string(i) + ".png")).c_str(), "wb");
            std::fwrite(png.data(), 1, png.size(), f);
            std::fclose(f);
            names.push_back(name);
        }
        tables.Db().Exec("COMMIT");
        tables.SavePackage((dir / "kvorvana.repo").string());
    }
    kv::TMasterRepos repos((dir / "kvorvana.repo").string(), dir.string());

    // File loads first, so that the files are in the system's cache for both sides.
    std::size_t sink = 0;
    auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        QPixmap pixmap;
        pixmap.load(QString::fromStdString((dir / ("obraz" + std::to_string(i) + ".png")).string()));
        sink += static_cast<std::size_t>(pixmap.width());
    }
    const double fileLoad = MicrosPer(Clock::now() - start, count);

    repos.ClearBuffor();
    start = Clock::now();
    for (const std::string& name : names) sink += static_cast<std::size_t>(repos.GetPngImage(name, kv::TRepoImageSize::is24pix).width());
    const double cold = MicrosPer(Clock::now() - start, count);

    start = Clock::now();
    for (const std::string& name : names) sink += static_cast<std::size_t>(repos.GetPngImage(name, kv::TRepoImageSize::is24pix).width());
    const double warm = MicrosPer(Clock::now() - start, count);

    if (sink != static_cast<std::size_t>(count) * 24 * 3) std::printf("warning: %zu pictures of 24 pixels expected\n", sink);
    std::printf("pictures: %d of 24 x 24 pixels\n", count);
    std::printf("file load (QPixmap::load): %8.2f us per picture\n", fileLoad);
    std::printf("lookup cold:               %8.2f us per picture\n", cold);
    std::printf("lookup warm:               %8.2f us per picture\n", warm);
    std::printf("store: %.1f KB of PNG bytes, cache: %.1f KB of decoded pictures\n",
                repos.Buffer().StoreBytes() / 1024.0, repos.Buffer().CacheBytes() / 1024.0);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::printf("image ratios: warm/fileload %.3f\n", warm / fileLoad);
    return 0;
}
