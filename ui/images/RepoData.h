#pragma once
// Where the repository's data comes from: the package file beside the program when there is
// one (both tables in one SQLite file), else the pictures compiled into the program.

#include <string>
#include <string_view>

#include "ui/images/RepoTables.h"

namespace kv {

// The package file's name beside the executable.
inline constexpr std::string_view kRepoPackageFile = "kvorvana.repo";
std::string RepoPackagePath();

// Fills the (emptied) tables; false when the data cannot be read (the caller then hands out
// the placeholder).
bool LoadRepoData(TRepoTables& tables, const std::string& packageFile);
// The compiled-in pictures alone.
bool LoadEmbeddedPictures(TRepoTables& tables);

// The placeholder PNG at 24, 32 or 48 pixels (isAuto: 24).
std::string_view PlaceholderPng(TRepoImageSize size);

// The folder of the building tools' files (REPO.BIN, REPORELOC.BIN): the registry value
// RepoToolsFolder under Software\Norvik\Wyglad, else ~/wspolne/ICOREPOS/BIN.
std::string RepoToolsFolder();

}  // namespace kv
