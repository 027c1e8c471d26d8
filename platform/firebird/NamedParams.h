#pragma once
// ":NAME" placeholders of the suite's SQL turned into the server's positional "?".

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::fb {

struct ParsedSql {
    std::string sql;                 // the text with "?" for every parameter
    std::vector<std::string> names;  // one entry per "?", in order, as written; "" for a plain "?"
    std::vector<std::size_t> positions;  // where each of those "?" stands in `sql`

    // Positions of a name among `names`, compared case-insensitively.
    std::vector<std::size_t> IndexesOf(std::string_view name) const;
};

// Nothing inside '...' (with '' escapes), q'{...}' literals, "..." identifiers, -- and /* */
// comments is a parameter, nor "::" or ":" not followed by a name. A name repeated is listed
// each time it occurs. PSQL bodies are not parameters: in EXECUTE BLOCK only the header before
// its AS takes parameters, and CREATE / ALTER / RECREATE statements take none.
[[nodiscard]] ParsedSql ParseNamedParams(std::string_view sql);

}  // namespace platform::fb
