#include "ui/report/RaportFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kv {
namespace fs = std::filesystem;

std::string DefaultRaportFolder() {
    if (const char* docs = std::getenv("XDG_DOCUMENTS_DIR"); docs != nullptr && *docs == '/') return docs;
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr && *home != '\0' ? home : "/tmp") + "/Documents";
}

std::optional<std::string> ResolveInFolder(const std::string& folder, const std::string& name) {
    if (name.empty() || folder.empty()) return std::nullopt;
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(fs::absolute(fs::path(folder), ec), ec);
    if (ec) return std::nullopt;
    const fs::path wanted = fs::path(name).is_absolute() ? fs::path(name) : base / name;
    const fs::path lexical = wanted.lexically_normal();
    // Inside the folder by name alone ...
    const fs::path rel = lexical.lexically_relative(base);
    if (rel.empty() || rel == "." || *rel.begin() == "..") return std::nullopt;
    // ... and on disk: every existing part of the way is a real folder, not a link.
    fs::path walk = base;
    for (const fs::path& part : rel) {
        walk /= part;
        const fs::file_status st = fs::symlink_status(walk, ec);
        if (ec && ec != std::errc::no_such_file_or_directory) return std::nullopt;
        if (fs::is_symlink(st)) return std::nullopt;
    }
    return lexical.string();
}

}  // namespace kv
