#pragma once
// The repository's own pictures, compiled into the program from ui/images/res: for every name
// of PICTURES (lines "FILE|Picture name") the files FILE_24, FILE_32 and FILE_48, and the
// placeholder NOREPODATA_24/32/48.

#include <span>

#include "catalogue/EmbeddedFile.h"

namespace kv::embedded {

std::span<const EmbeddedFile> RepoPictures();

}  // namespace kv::embedded
