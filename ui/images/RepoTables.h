#pragma once
// The two tables of the image repository in a private in-memory SQLite database: REPO, one row
// per picture identity with its PNG in three sizes, and REPORELOC, which control of which form
// uses which picture. Names are compared without regard to case and always bound as
// parameters. The tables are kept in SQLite files: the package file beside the program holds
// both, the tool files one each.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dataset/MemDataSet.h"
#include "platform/dataset/Variant.h"
#include "ui/images/RepoTypes.h"
#include "ui/images/Sqlite.h"

namespace kv {

struct TRelocRow {
    std::int64_t IdRepo = 0;
    std::string FormClassName;
    std::string ObjectName;
    std::string ObjectClassName;
    std::string Ident;
};

// Progress of the building tools: a title and a text.
using TRepoProgress = std::function<void(const std::string& title, const std::string& text)>;

class TRepoTables {
public:
    TRepoTables();  // both tables, empty

    // --- lookups (the default size fills in for isAuto)
    std::optional<std::int64_t> FindRepo(std::string_view ident);
    // The ID_REPO of the REPORELOC row with this IDENT.
    std::optional<std::int64_t> FindRelocRepo(std::string_view ident);
    std::vector<TRelocRow> RelocRowsOfForm(std::string_view formClass);
    std::string IdentOf(std::int64_t idRepo);

    // The picture of a row at `size`; unless direct, an empty size falls back to the next
    // smaller one (48 -> 32 -> 24). With the PNG check a row whose FORMAT is not "PNG" gives none.
    std::optional<std::string> ReadPicture(std::int64_t idRepo, TRepoImageSize size, bool direct,
                                           bool pngCheck = true);
    TRepoImageSize DefaultSize() const { return defaultSize_; }
    void SetDefaultSize(TRepoImageSize size) { defaultSize_ = size; }

    // --- the current REPO row
    bool Locate(std::string_view ident);
    std::optional<std::int64_t> CurrentRow() const { return current_; }
    void SetCurrentRow(std::optional<std::int64_t> idRepo) { current_ = idRepo; }
    TRepoImageType CurrentImageType();
    // Writes the picture into the row with this IDENT (inserted with FORMAT "PNG" when missing).
    std::int64_t WritePicture(std::string_view ident, TRepoImageSize size, std::string_view png);

    // --- rows
    std::int64_t InsertRepo(std::string_view ident, std::string_view format, TRepoImageSize size,
                            std::string_view png, std::string_view schema = {});
    void InsertReloc(const TRelocRow& row);
    // The REPO row whose picture at `size` equals the bytes, else a new one.
    std::int64_t AddOrFindToREPO(std::string_view png, std::string_view ident, std::string_view format,
                                 TRepoImageSize size);
    // Every row named `ident` or `newIdent` takes the three pictures (an empty one is left as
    // it was); rows named by a control identity take `newIdent` when that is a plain name.
    int ReplaceImages(std::string_view ident, std::string_view newIdent, const std::string& png24,
                      const std::string& png32, const std::string& png48);
    // Rows with the same IDENT become one: REPORELOC rows move to the first, the others go.
    void Optymalize(const TRepoProgress& progress);

    // --- SQL over the tables
    std::unique_ptr<platform::TMemDataSet> Query(const std::string& sql);
    platform::TVariant ExecuteSQL(const std::string& sql);
    int RowCount(std::string_view table);

    // --- files. Each raises ESqliteError when the file cannot be read or written; a write goes
    // to a temporary file renamed into place, so a failure keeps the old file.
    void LoadPackage(const std::string& file);  // both tables
    void SavePackage(const std::string& file);
    void LoadTable(std::string_view table, const std::string& file);
    void SaveTable(std::string_view table, const std::string& file);
    void Clear();

    TSqliteDb& Db() { return db_; }

private:
    void CreateSchema(std::string_view schema);
    // The lookups run thousands of times: their statements are prepared once, reset for each use.
    TSqliteStatement& Cached(const char* sql);
    void CopyTable(std::string_view table, std::string_view from, std::string_view to);

    TSqliteDb db_;
    std::map<const char*, TSqliteStatement> statements_;
    std::optional<std::int64_t> current_;
    TRepoImageSize defaultSize_ = TRepoImageSize::is24pix;
};

}  // namespace kv
