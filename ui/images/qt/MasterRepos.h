#pragma once
// TMasterRepos: the process-wide image repository. Pictures are found by name, by a control's
// identity or by a control instance (up its window's class chain), decoded from the compact
// store and handed out as values. Without repository data every request gets the placeholder.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QPixmap>

#include "ui/images/DfmScan.h"
#include "ui/images/ReposLookup.h"
#include "ui/images/qt/PngBuff.h"

class QWidget;
class QObject;

namespace kv {

class TMasterRepos {
public:
    // The single instance, created with its data on the first call. A tools folder other than
    // the current one makes it anew.
    static TMasterRepos& GetMasterRepos();
    static TMasterRepos& GetMasterRepos(const std::string& toolsFolder);
    static void ClearMasterRepos();

    // Loads the data from `packageFile` (normally the package file beside the program).
    explicit TMasterRepos(const std::string& packageFile, const std::string& toolsFolder);

    // --- pictures (null when none)
    QImage GetPngImage(const std::string& imageName, TRepoImageSize size = TRepoImageSize::isAuto,
                       bool direct = false);
    QImage GetPngImage(const std::string& formClassName, const std::string& controlClassName,
                       const std::string& controlName, const std::string& imageName, TRepoImageSize size);
    // For a control instance: its window's class, then that class's ancestors up to the first Qt
    // class, each tried as the form class; index -1 for the control itself, else an entry of it.
    QImage GetPngImage(const QObject* control, int index = -1);
    QImage GetNoRepoDataImage(TRepoImageSize size);
    // `numGlyphs` square cells side by side, each the picture stretched; false when not found.
    bool AssignBmp(QPixmap& bmp, const std::string& imageName, TRepoImageSize size, int numGlyphs = 1);

    static TRepoImageSize SizeFromInteger(int value) { return kv::SizeFromInteger(value); }
    // is24pix up to 1200 device pixels of screen height, else is32pix: the screen of the
    // control's visible window, else of the visible main window, else the primary screen.
    static TRepoImageSize ImageSizeFromResolution(const QWidget* control);
    static void ToGrayscale(QImage& png);

    TRepoImageSize CurrentDefImageSize() const { return lookup_.Tables().DefaultSize(); }
    void SetCurrentDefImageSize(TRepoImageSize size) { lookup_.Tables().SetDefaultSize(size); }
    bool Ready() const { return true; }
    bool NoRepoData() const { return lookup_.NoRepoData(); }
    void ClearBuffor();
    std::string GetAllErrors() const { return lookup_.GetAllErrors(); }
    TRepoTables& GetREPO() { return lookup_.Tables(); }
    TRepoTables& GetREPORELOC() { return lookup_.Tables(); }
    std::unique_ptr<platform::TMemDataSet> GetFromLSQL(const std::string& sql) { return lookup_.Tables().Query(sql); }
    platform::TVariant ExecuteSQL(const std::string& sql) { return lookup_.Tables().ExecuteSQL(sql); }
    TkvPNGBuff& Buffer() { return buffer_; }
    const TReposLookup& Lookup() const { return lookup_; }

    // --- the current REPO row
    TRepoImageType GetCurrentImageType() { return lookup_.Tables().CurrentImageType(); }
    bool GetCurrentImageToStream(std::string& stream, TRepoImageSize size);
    int GetCurrentImageAsIdx(TRepoImageSize size, bool direct);
    QImage GetCurrentImageAsPNG(TRepoImageSize size, bool direct);
    bool GetPNGStream(std::string& stream, TRepoImageSize size, const std::string& imageName = {});
    void SetPNGStream(const std::string& stream, const std::string& imageName, TRepoImageSize size);
    void SetPNGImage(const QImage& png, const std::string& imageName, TRepoImageSize size);

    // --- data management: SQLite files, written in one step
    void LoadDataBase(const std::string& repoFile = {}, const std::string& relocFile = {});
    void CreateDataBase(const std::string& repoFile, const std::string& relocFile);
    void SaveDataBase(const std::string& repoFile = {}, const std::string& relocFile = {});
    std::string GetLastReposPath(bool reloc) const { return reloc ? lastRelocPath_ : lastRepoPath_; }
    const std::string& ToolsFolder() const { return toolsFolder_; }

    // --- building tools
    int ScanDFM(const std::string& file);
    int ScanDirAllDFM(const std::vector<std::string>& dirs, const TRepoProgress& progress = {});
    std::int64_t AddOrFindToREPO(const QImage& image, const std::string& ident, const std::string& format,
                                 TRepoImageSize size);
    int ReplaceImageFromFiles(const std::string& ident, const std::string& newIdent, const std::string& file24,
                              const std::string& file32, const std::string& file48);
    void Optymalize(const TRepoProgress& progress = {});

private:
    QImage Picture(std::optional<int> index);

    std::string packageFile_;
    std::string toolsFolder_;
    std::string lastRepoPath_;
    std::string lastRelocPath_;
    TReposLookup lookup_;
    TkvPNGBuff buffer_;
    QImage placeholder_;
    std::optional<TRepoImageSize> placeholderSize_;
};

// A form file's picture property as a PNG: a PNG as it stands, a bitmap converted; the
// property's class-name prefix (Picture.Data) and size prefix (Glyph.Data) are passed over.
std::optional<std::string> DfmPictureToPng(std::string_view bytes);

}  // namespace kv
