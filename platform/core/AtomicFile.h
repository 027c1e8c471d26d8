#pragma once
// Files replaced in one step: the new contents go to a temporary file in the target's folder,
// which then takes the target's place by rename. Readers never see half a file, and a failed
// write leaves the old file whole.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// `write` fills the temporary file named to it and returns whether it succeeded. False when
// the temporary file could not be made, `write` failed or the rename failed; the temporary
// file is gone either way.
bool ReplaceFileAtomically(const std::string& target, const std::function<bool(const std::string& tmp)>& write);

bool WriteFileAtomically(const std::string& target, std::string_view bytes);

}  // namespace platform
