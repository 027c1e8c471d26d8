#pragma once
// Passwords out of texts that go to a log, an error window or a dump file: the value of a
// "password=..." line (connection and service parameters) and the literal after the SQL word
// PASSWORD (CREATE/ALTER USER ... PASSWORD '...') become "*****".

#include <string>
#include <string_view>

namespace kv {

inline constexpr std::string_view kHiddenPassword = "*****";

// Case-insensitive; "password = x" and "PASSWORD  'x''y'" are found as well. Everything else
// stays as it is.
[[nodiscard]] std::string HidePasswords(std::string_view text);

}  // namespace kv
