#pragma once
// The folder a report reads and writes its named files in. Programs pass file names that may
// come from outside input, so a name is resolved inside the folder and refused when it leads
// out of it: "..", an absolute path elsewhere, a symbolic link on the way.

#include <optional>
#include <string>

namespace kv {

// Default: the user's documents folder ($XDG_DOCUMENTS_DIR, else $HOME/Documents).
std::string DefaultRaportFolder();

// The full path of `name` inside `folder`; nothing when the name leads out of it or through a
// symbolic link, or names the folder itself.
[[nodiscard]] std::optional<std::string> ResolveInFolder(const std::string& folder, const std::string& name);

}  // namespace kv
