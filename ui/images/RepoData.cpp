/*
 * Fills the repository tables from the package file when it exists, otherwise from the pictures
 * compiled into the program. Also supplies the placeholder picture and the tools folder.
 * Compiled-in files are found by binary search on their names.
 */
#include "ui/images/RepoData.h"

#include <algorithm>
#include <cstdlib>

#include "common/GlobalInterface.h"
#include "platform/core/Application.h"
#include "platform/core/Registry.h"
#include "ui/images/EmbeddedPictures.h"

namespace kv {
namespace {

// lower_bound with Name < n requires embedded::RepoPictures to be sorted by Name. An empty view
// means not found, so an empty embedded file reads as missing.
std::string_view Find(std::string_view upperName) {
    const auto files = embedded::RepoPictures();
    const auto it = std::lower_bound(files.begin(), files.end(), upperName,
                                     [](const embedded::EmbeddedFile& f, std::string_view n) { return f.Name < n; });
    return it != files.end() && it->Name == upperName ? it->Bytes : std::string_view();
}

}  // namespace

std::string RepoPackagePath() { return platform::ExeDir() + "/" + std::string(kRepoPackageFile); }

bool LoadEmbeddedPictures(TRepoTables& tables) {
    std::string_view list = Find("PICTURES");
    if (list.empty()) return false;
    TSqliteDb& db = tables.Db();
    db.Exec("SAVEPOINT embedded");
    // Each "FILE|Name" line adds one REPO row whose IDENT is the text after the bar. Lines without
    // a bar are skipped. A size whose file is absent is stored as NULL. The savepoint groups all
    // the inserts.
    while (!list.empty()) {
        const std::size_t end = list.find('\n');
        std::string_view line = list.substr(0, end);
        list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
        const std::size_t bar = line.find('|');
        if (bar == std::string_view::npos) continue;
        const std::string file(line.substr(0, bar));
        const std::string_view name = line.substr(bar + 1);
        auto insert = db.Prepare(
            "INSERT INTO REPO (IDENT, \"SCHEMA\", FORMAT, DATA24, DATA32, DATA48) VALUES (?, 'KV', 'PNG', ?, ?, ?)");
        insert.Bind(1, name);
        int column = 2;
        for (const char* size : {"_24", "_32", "_48"}) {
            const std::string_view png = Find(file + size);
            if (png.empty())
                insert.BindNull(column++);
            else
                insert.BindBlob(column++, png);
        }
        insert.Run();
    }
    db.Exec("RELEASE embedded");
    return true;
}

bool LoadRepoData(TRepoTables& tables, const std::string& packageFile) {
    tables.Clear();
    // A missing package file falls back to the compiled-in pictures. A package that fails to load
    // is logged at level 200, and the tables are emptied again rather than left partly filled.
    if (!platform::FileExists(packageFile)) return LoadEmbeddedPictures(tables);
    try {
        tables.LoadPackage(packageFile);
        return true;
    } catch (const ESqliteError& e) {
        LogMsg("[LV200] Repozytorium obrazów: nie można odczytać " + packageFile + ": " + e.Message(), 200);
        tables.Clear();
        return false;
    }
}

std::string_view PlaceholderPng(TRepoImageSize size) {
    // For example, is32pix asks for the embedded file NOREPODATA_32.
    return Find("NOREPODATA_" + std::to_string(PixelSize(size)));
}

std::string RepoToolsFolder() {
    platform::TRegistry registry;
    // A registry value that is present but empty counts as absent.
    if (registry.OpenKeyReadOnly("\\Software\\Norvik\\Wyglad")) {
        const std::string folder = registry.ReadString("RepoToolsFolder");
        if (!folder.empty()) return folder;
    }
    // When HOME is unset, the path starts at the filesystem root.
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/wspolne/ICOREPOS/BIN";
}

}  // namespace kv
