#include "ui/messages/KomLink.h"

#include <algorithm>
#include <array>

#include "platform/core/TextCase.h"

namespace kv {
namespace {

constexpr std::string_view kMailto = "mailto:";

bool StartsWithScheme(const std::string& target, std::string_view scheme) {
    return target.size() > scheme.size() &&
           platform::LowerCaseAscii(std::string_view(target).substr(0, scheme.size())) == scheme;
}

}  // namespace

std::string KomLinkDoOtwarcia(std::string_view link) {
    std::string target = platform::Trim(link);
    if (StartsWithScheme(target, kMailto)) {
        target.erase(std::min(target.find('?'), target.size()));
        return target.size() > kMailto.size() ? target : std::string();
    }
    static constexpr std::array<std::string_view, 2> kWeb{"http://", "https://"};
    for (std::string_view scheme : kWeb)
        if (StartsWithScheme(target, scheme)) return target;
    return {};
}

}  // namespace kv
