#pragma once
// Replacing a file's contents so that readers never see half of it: the new contents go to a
// temporary file beside the target, which then takes the target's place by rename. A failure
// leaves the old file whole and no temporary behind.

#include <string>
#include <string_view>

namespace platform {

// Writes `bytes` as the new contents of `path` (created when missing; an existing file keeps
// its mode and, for a privileged process, its owner). False when anything failed.
[[nodiscard]] bool ReplaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace platform
