// The named-parameter parser over any statement text. Each ":NAME" becomes one "?" and nothing
// else changes; the parsed text holds only plain "?" parameters, so parsing it again changes
// nothing; every name is a whole name and is found again by IndexesOf.

#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/FuzzInput.h"
#include "platform/firebird/NamedParams.h"

namespace {

using kv::fuzz::Check;

bool IsNameByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           u >= 0x80;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view sql(reinterpret_cast<const char*>(data), size);
    const platform::fb::ParsedSql parsed = platform::fb::ParseNamedParams(sql);

    std::size_t removed = 0;
    for (std::size_t i = 0; i < parsed.names.size(); ++i) {
        const std::string& name = parsed.names[i];
        removed += name.size();
        if (name.empty()) continue;
        Check(std::all_of(name.begin(), name.end(), IsNameByte), "a name is made of name characters", name);
        Check(!(name.front() >= '0' && name.front() <= '9') && name.front() != '$', "a name starts as a name", name);
        const auto found = parsed.IndexesOf(name);
        Check(std::find(found.begin(), found.end(), i) != found.end(), "IndexesOf finds every name", name);
    }
    Check(parsed.sql.size() + removed == sql.size(), "only the names leave the text", sql);
    const auto marks = static_cast<std::size_t>(std::count(parsed.sql.begin(), parsed.sql.end(), '?'));
    Check(parsed.names.size() <= marks, "every parameter is a '?' of the text", sql);

    const platform::fb::ParsedSql again = platform::fb::ParseNamedParams(parsed.sql);
    Check(again.sql == parsed.sql, "the parsed text parses to itself", sql);
    Check(again.names.size() == parsed.names.size(), "parsing again finds the same parameters", sql);
    Check(std::all_of(again.names.begin(), again.names.end(), [](const std::string& n) { return n.empty(); }),
          "parsing again finds only plain parameters", sql);
    return 0;
}
