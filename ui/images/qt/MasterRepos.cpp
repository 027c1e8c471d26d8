/*
 * Process-wide front of the image repository. It holds the lookup (the tables plus the picture
 * store) and a buffer of decoded images over that store. It loads the tables from the package file
 * or from the building tools' REPO and REPORELOC files, and turns names, controls and the current
 * row into QImages. A request goes through TReposLookup for a store index, and buffer_ decodes
 * that index. When no repository data could be loaded, every named request gets the placeholder
 * picture instead. Methods that change table contents clear both caches afterwards.
 */
#include "ui/images/qt/MasterRepos.h"

#include <cmath>

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "platform/core/Application.h"
#include "ui/images/RepoData.h"

namespace kv {
namespace {

// A function-local static, so the instance is created on first use and destroyed at program exit.
std::unique_ptr<TMasterRepos>& Instance() {
    static std::unique_ptr<TMasterRepos> instance;
    return instance;
}

QImage Decode(std::string_view bytes) {
    // The "PNG" format hint makes Qt decode the bytes only as PNG; anything else gives a null
    // image.
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "PNG");
}

// A class name as the suite writes it: without its namespace.
std::string PlainClassName(const char* name) {
    const std::string_view text(name);
    // Example: "kv::TMainForm" gives "TMainForm"; a name without "::" is returned whole.
    const std::size_t colon = text.rfind("::");
    return std::string(colon == std::string_view::npos ? text : text.substr(colon + 2));
}

// Qt's own classes end the climb up a window's classes.
bool IsQtClass(const QMetaObject* meta) {
    const char* name = meta->className();
    // An uppercase Q followed by another uppercase letter, as in QWidget or QDialog, ends the
    // walk.
    return name[0] == 'Q' && name[1] >= 'A' && name[1] <= 'Z';
}

std::string ReadFile(const std::string& file) {
    QFile f(QString::fromStdString(file));
    // An empty path or an unreadable file gives an empty string, which ReplaceImages treats as
    // leaving that size unchanged.
    if (file.empty() || !f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

}  // namespace

TMasterRepos& TMasterRepos::GetMasterRepos() {
    if (!Instance()) Instance() = std::make_unique<TMasterRepos>(RepoPackagePath(), RepoToolsFolder());
    return *Instance();
}

TMasterRepos& TMasterRepos::GetMasterRepos(const std::string& toolsFolder) {
    // Asking for a different tools folder discards the current instance and its caches, and builds
    // a new one for that folder.
    if (Instance() && Instance()->toolsFolder_ != toolsFolder) Instance().reset();
    if (!Instance()) Instance() = std::make_unique<TMasterRepos>(RepoPackagePath(), toolsFolder);
    return *Instance();
}

void TMasterRepos::ClearMasterRepos() { Instance().reset(); }

TMasterRepos::TMasterRepos(const std::string& packageFile, const std::string& toolsFolder)
    : packageFile_(packageFile), toolsFolder_(toolsFolder), buffer_(lookup_.Store()) {
    // Called with no files, LoadDataBase reads the package file.
    LoadDataBase();
}

QImage TMasterRepos::Picture(std::optional<int> index) {
    if (!index) return QImage();
    QImage image = buffer_.GetPng(*index);
    return image;
}

QImage TMasterRepos::GetPngImage(const std::string& imageName, TRepoImageSize size, bool direct) {
    if (lookup_.NoRepoData()) return GetNoRepoDataImage(size);
    return Picture(lookup_.ByName(imageName, size, direct));
}

QImage TMasterRepos::GetPngImage(const std::string& formClassName, const std::string& controlClassName,
                                 const std::string& controlName, const std::string& imageName, TRepoImageSize size) {
    if (lookup_.NoRepoData()) return GetNoRepoDataImage(size);
    return Picture(lookup_.ByControl(formClassName, controlClassName, controlName, imageName, size));
}

QImage TMasterRepos::GetPngImage(const QObject* control, int index) {
    // An unnamed object cannot form an identity, so it gets no picture.
    if (control == nullptr || control->objectName().isEmpty()) return QImage();
    const std::string controlName = control->objectName().toStdString();
    const std::string controlClass = PlainClassName(control->metaObject()->className());
    const QObject* form = control;
    if (control->isWidgetType()) {
        form = static_cast<const QWidget*>(control)->window();
    } else {
        // An owned object (an image list): the window of its owner.
        for (const QObject* owner = control->parent(); owner != nullptr; owner = owner->parent())
            if (owner->isWidgetType()) {
                form = static_cast<const QWidget*>(owner)->window();
                break;
            }
    }
    // Climbs from the window's most derived class toward its bases until reaching a Qt class. This
    // lets an inherited form use pictures registered under its base form. Example: TOrderForm
    // derived from TBaseForm tries "@TOrderForm.btnOk(TButton)" first, then
    // "@TBaseForm.btnOk(TButton)".
    for (const QMetaObject* meta = form->metaObject(); meta != nullptr && !IsQtClass(meta);
         meta = meta->superClass()) {
        const std::string formClass = PlainClassName(meta->className());
        const std::string identity = ControlIdentity(formClass, controlName, controlClass, index);
        // The identity is passed as the image name, so ByControl first tries it as a plain name.
        QImage image = GetPngImage(formClass, controlClass, controlName, identity, CurrentDefImageSize());
        if (!image.isNull()) return image;
    }
    return QImage();
}

QImage TMasterRepos::GetNoRepoDataImage(TRepoImageSize size) {
    if (size == TRepoImageSize::isAuto) size = TRepoImageSize::is24pix;
    if (placeholderSize_ != size) {
        // The placeholder is decoded once per size and reused until a different size is asked for.
        placeholder_ = Decode(PlaceholderPng(size));
        placeholderSize_ = size;
    }
    return placeholder_;
}

bool TMasterRepos::AssignBmp(QPixmap& bmp, const std::string& imageName, TRepoImageSize size, int numGlyphs) {
    const QImage picture = GetPngImage(imageName, size);
    if (picture.isNull()) return false;
    // With isAuto, the picture's own height becomes the cell size; otherwise the cell is 24, 32 or
    // 48.
    const int cell = size == TRepoImageSize::isAuto ? picture.height() : PixelSize(size);
    const int cells = std::max(1, numGlyphs);
    // Example: size 24 with numGlyphs 2 gives a 48x24 pixmap with the picture in both cells;
    // numGlyphs of 0 or less counts as 1.
    QPixmap result(cell * cells, cell);
    result.fill(Qt::transparent);
    QPainter p(&result);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < cells; ++i) p.drawImage(QRect(i * cell, 0, cell, cell), picture);
    p.end();
    bmp = result;
    return true;
}

TRepoImageSize TMasterRepos::ImageSizeFromResolution(const QWidget* control) {
    const QScreen* screen = nullptr;
    // Prefers the screen of the control's visible window, then that of the first visible top-level
    // widget, then the primary screen.
    if (control != nullptr && control->window()->isVisible()) screen = control->window()->screen();
    if (screen == nullptr) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->parentWidget() == nullptr) {
                screen = top->screen();
                break;
            }
    }
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return TRepoImageSize::is24pix;
    const double height = screen->geometry().height() * screen->devicePixelRatio();
    // The height is counted in device pixels. Example: 1080 at ratio 1.0 stays 24, while 1080 at
    // ratio 1.5 (1620) gives 32; exactly 1200 still gives 24.
    return std::lround(height) <= 1200 ? TRepoImageSize::is24pix : TRepoImageSize::is32pix;
}

void TMasterRepos::ToGrayscale(QImage& png) {
    png = png.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < png.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(png.scanLine(y));
        for (int x = 0; x < png.width(); ++x) {
            const QRgb c = line[x];
            // Weights red, green and blue by 0.3, 0.59 and 0.11 and keeps alpha. Example: pure red
            // 255 gives 76.5, rounded to 77.
            const int g = static_cast<int>(std::lround(0.3 * qRed(c) + 0.59 * qGreen(c) + 0.11 * qBlue(c)));
            line[x] = qRgba(g, g, g, qAlpha(c));
        }
    }
}

void TMasterRepos::ClearBuffor() {
    lookup_.ClearBuffor();
    // buffer_ caches decoded images by store index, and lookup_.ClearBuffor empties the store, so
    // both must be cleared together.
    buffer_.ClearCache();
}

bool TMasterRepos::GetCurrentImageToStream(std::string& stream, TRepoImageSize size) {
    const auto row = lookup_.Tables().CurrentRow();
    if (!row) return false;
    // Reads the bytes straight from the tables without touching the store; not direct, so an empty
    // size falls back to the smaller ones.
    const std::optional<std::string> png = lookup_.Tables().ReadPicture(*row, size, false);
    if (!png) return false;
    stream = *png;
    return true;
}

int TMasterRepos::GetCurrentImageAsIdx(TRepoImageSize size, bool direct) {
    return lookup_.CurrentAsIndex(size, direct).value_or(-1);
}

QImage TMasterRepos::GetCurrentImageAsPNG(TRepoImageSize size, bool direct) {
    return Picture(lookup_.CurrentAsIndex(size, direct));
}

bool TMasterRepos::GetPNGStream(std::string& stream, TRepoImageSize size, const std::string& imageName) {
    // Given a name, Locate first makes that row current; with no name, the row already current is
    // used.
    if (!imageName.empty() && !lookup_.Tables().Locate(imageName)) return false;
    const auto row = lookup_.Tables().CurrentRow();
    if (!row) return false;
    const std::optional<std::string> png =
        lookup_.Tables().ReadPicture(*row, size, size != TRepoImageSize::isAuto);
    if (!png) return false;
    stream = *png;
    return true;
}

void TMasterRepos::SetPNGStream(const std::string& stream, const std::string& imageName, TRepoImageSize size) {
    lookup_.Tables().WritePicture(imageName, size, stream);
}

void TMasterRepos::SetPNGImage(const QImage& png, const std::string& imageName, TRepoImageSize size) {
    SetPNGStream(EncodePng(png), imageName, size);
}

void TMasterRepos::LoadDataBase(const std::string& repoFile, const std::string& relocFile) {
    ClearBuffor();
    if (!repoFile.empty()) toolsFolder_ = platform::ExtractFileDir(repoFile);
    // For each path, an explicit file wins, then the previous path, then a default name in the
    // tools folder.
    lastRepoPath_ = !repoFile.empty() ? repoFile : lastRepoPath_.empty() ? toolsFolder_ + "/REPO.BIN" : lastRepoPath_;
    lastRelocPath_ =
        !relocFile.empty() ? relocFile : lastRelocPath_.empty() ? toolsFolder_ + "/REPORELOC.BIN" : lastRelocPath_;
    TRepoTables& tables = lookup_.Tables();
    // With explicit files, the tables come only from those files and the package file is not read.
    if (!repoFile.empty() || !relocFile.empty()) {
        // The building tools' own files.
        tables.Clear();
        try {
            if (!repoFile.empty()) tables.LoadTable("REPO", repoFile);
            if (!relocFile.empty()) tables.LoadTable("REPORELOC", relocFile);
            lookup_.SetNoRepoData(false);
        } catch (const ESqliteError& e) {
            lookup_.AddError(e.Message());
            tables.Clear();
            lookup_.SetNoRepoData(true);
        }
        return;
    }
    // Without files, the package file supplies both tables; if it cannot be loaded, the no-data
    // state is set.
    lookup_.SetNoRepoData(!LoadRepoData(tables, packageFile_));
}

void TMasterRepos::CreateDataBase(const std::string& repoFile, const std::string& relocFile) {
    // A fresh TRepoTables starts with both tables empty, so this writes two empty files.
    TRepoTables empty;
    empty.SaveTable("REPO", repoFile);
    empty.SaveTable("REPORELOC", relocFile);
    lastRepoPath_ = repoFile;
    lastRelocPath_ = relocFile;
}

void TMasterRepos::SaveDataBase(const std::string& repoFile, const std::string& relocFile) {
    // An empty argument reuses the path last loaded, created or saved.
    const std::string repo = repoFile.empty() ? lastRepoPath_ : repoFile;
    const std::string reloc = relocFile.empty() ? lastRelocPath_ : relocFile;
    lookup_.Tables().SaveTable("REPO", repo);
    lookup_.Tables().SaveTable("REPORELOC", reloc);
    lastRepoPath_ = repo;
    lastRelocPath_ = reloc;
}

int TMasterRepos::ScanDFM(const std::string& file) { return kv::ScanDFM(lookup_, file, &DfmPictureToPng); }

int TMasterRepos::ScanDirAllDFM(const std::vector<std::string>& dirs, const TRepoProgress& progress) {
    return kv::ScanDirAllDFM(lookup_, dirs, &DfmPictureToPng, progress);
}

std::int64_t TMasterRepos::AddOrFindToREPO(const QImage& image, const std::string& ident, const std::string& format,
                                           TRepoImageSize size) {
    return lookup_.Tables().AddOrFindToREPO(EncodePng(image), ident, format, size);
}

int TMasterRepos::ReplaceImageFromFiles(const std::string& ident, const std::string& newIdent,
                                        const std::string& file24, const std::string& file32,
                                        const std::string& file48) {
    const int rows = lookup_.Tables().ReplaceImages(ident, newIdent, ReadFile(file24), ReadFile(file32), ReadFile(file48));
    // Clearing after the replacement keeps remembered store indices from serving the old pictures.
    ClearBuffor();
    return rows;
}

void TMasterRepos::Optymalize(const TRepoProgress& progress) {
    lookup_.Tables().Optymalize(progress);
    ClearBuffor();
}

std::optional<std::string> DfmPictureToPng(std::string_view bytes) {
    static constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
    // Picture.Data starts with the picture's class name as a short string.
    if (!bytes.empty() && bytes.find(kPngSignature) != 0 && bytes.find("BM") != 0 && bytes.find("BM") != 4) {
        const auto length = static_cast<unsigned char>(bytes.front());
        if (length > 0 && length < bytes.size() && bytes[1] == 'T') bytes.remove_prefix(1 + length);
    }
    const std::size_t png = bytes.find(kPngSignature);
    // A PNG is accepted only when its signature starts within the first 9 bytes.
    if (png != std::string_view::npos && png <= 8) return std::string(bytes.substr(png));
    // Glyph.Data: a 32-bit size, then the bitmap file.
    if (bytes.size() > 6 && bytes.substr(4, 2) == "BM") bytes.remove_prefix(4);
    if (bytes.substr(0, 2) != "BM") return std::nullopt;
    const QImage bitmap =
        QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "BMP");
    if (bitmap.isNull()) return std::nullopt;
    return EncodePng(bitmap);
}

}  // namespace kv
