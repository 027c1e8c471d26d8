#pragma once
// Which link targets a TLabelLink may hand to the desktop: web pages and e-mail only,
// never a program, a file or another protocol handler.

#include <string>
#include <string_view>

namespace kv {

// The target to open for a link, trimmed: http:// and https:// links as they are; mailto:
// links (scheme case-insensitive) without their query part, since some mail clients attach
// the files a query names. Empty when the link may not be opened.
std::string KomLinkDoOtwarcia(std::string_view link);

}  // namespace kv
