// Catalogue placeholders over any text. Input: a key line, a prefix line (put in front of the
// stored text, so the placeholders it holds are expanded as well), then one argument per line.
// A text expands, or EAssertionFailed names a bad placeholder, nothing else; a placeholder is
// raised on exactly when it is not the index of an argument; with arguments free of braces no
// placeholder is left; a missing key is reported once and gives the key itself.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/OrvanaString.h"
#include "fuzz/FuzzInput.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TextCase.h"

namespace {

using kv::fuzz::Check;

constexpr std::size_t kMaxArgs = 16;

bool HasBrace(std::string_view text) { return text.find_first_of("{}") != std::string_view::npos; }

// Placeholders read left to right: "{" up to the next "}", the text between a decimal index
// below the argument count.
bool ValidPlaceholders(std::string_view text, std::size_t argCount) {
    std::size_t from = 0;
    for (;;) {
        const std::size_t open = text.find('{', from);
        if (open == std::string_view::npos) return true;
        const std::size_t close = text.find('}', open + 1);
        if (close == std::string_view::npos) return true;
        const std::string_view index = text.substr(open + 1, close - open - 1);
        if (index.empty() || index.size() > 9 || index.find_first_not_of("0123456789") != std::string_view::npos)
            return false;
        if (std::stoul(std::string(index)) >= argCount) return false;
        from = close + 1;
    }
}

int& MissingKeyReports() {
    static int count = 0;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool handlerInstalled = [] {
        kv::SetMissingKeyHandler([](const std::string&, const std::string&) { ++MissingKeyReports(); });
        return true;
    }();
    (void)handlerInstalled;

    kv::fuzz::FuzzInput in(data, size);
    kv::ROrvanaStringParams params;
    params.Key = std::string(in.Line());
    params.PrefiksIfPL = std::string(in.Line());
    while (!in.Empty() && params.Args.size() < kMaxArgs) params.Args.emplace_back(in.Line());

    const bool blankKey = platform::Trim(params.Key).empty();
    const bool exists = !blankKey && kv::OrvanaStringExists(params.Key);
    const bool bracesInArgs = std::any_of(params.Args.begin(), params.Args.end(),
                                          [](const std::string& a) { return HasBrace(a); });
    MissingKeyReports() = 0;
    kv::ROrvanaStringResult result;
    try {
        result = kv::LookupOrvanaString(params);
    } catch (const platform::EAssertionFailed&) {
        Check(exists && !params.Args.empty(), "only the expansion of a found text raises", params.Key);
        if (!bracesInArgs) {
            const std::string stored = kv::GetOrvanaString(params.Key);
            Check(!ValidPlaceholders(params.PrefiksIfPL + stored, params.Args.size()),
                  "a text whose placeholders are all valid expands", params.PrefiksIfPL);
        }
        return 0;
    }

    if (blankKey) {
        Check(result.Value.empty() && MissingKeyReports() == 0, "a blank key gives nothing", params.Key);
        return 0;
    }
    if (!exists) {
        Check(result.Value == params.Key && MissingKeyReports() == 1, "a missing key is reported once and given back",
              params.Key);
        return 0;
    }
    Check(MissingKeyReports() == 0, "a found key is not reported", params.Key);
    const std::string full = params.PrefiksIfPL + result.ValueRes;
    if (params.Args.empty()) {
        Check(result.Value == full, "without arguments the text is the prefix and the stored text", params.Key);
        return 0;
    }
    if (!bracesInArgs) {
        Check(ValidPlaceholders(full, params.Args.size()), "a text with a bad placeholder raises", full);
        const std::size_t open = result.Value.find('{');
        Check(open == std::string::npos || result.Value.find('}', open) == std::string::npos,
              "no placeholder is left", result.Value);
    }
    return 0;
}
