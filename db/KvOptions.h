#pragma once
// Option letters of the kv operations ("-a", "-e", "-c", "+b", ...): short texts searched
// anywhere in an options text, case-sensitive, so several combine in one text ("-a-e").

#include <string_view>

namespace kv {

// True when `option` occurs in `options`; an empty option is never held.
[[nodiscard]] bool HasKvOption(std::string_view options, std::string_view option);

}  // namespace kv
