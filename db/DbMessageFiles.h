#pragma once
// The data files of db/res/, compiled into the program (see cmake/KvEmbed.cmake): the constraint
// catalogues (FOREIGNKEY1, FOREIGNKEY2, UNIQUEKEY, DBEXCEPTION: "NAME=message" a line, UTF-8)
// and the error-code table (DBERRORTEXTS: code, kind, Polish text and English template,
// separated by tabs, "\r" and "\n" written as escapes).

#include <span>

#include "catalogue/EmbeddedFile.h"

namespace kv::embedded {

// Sorted by the upper-cased file name.
std::span<const EmbeddedFile> DbMessageFiles();

}  // namespace kv::embedded
