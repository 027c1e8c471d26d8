#pragma once
// The SELECT statement composed from its parts, one line each, as the suite's queries and the
// transaction's one-value operations build it.
//
// The parts are SQL written by the program (column lists, table names, conditions, sort
// orders), never text a user typed: they go into the statement as they stand, unquoted.
// A value that comes from a user belongs in a parameter.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/StringList.h"

namespace kv {

// Turns a plan into the plan to run (the connection's plan pre-processor).
using TPlanFunction = std::function<std::string(const std::string& plan)>;

struct TSelectParts {
    bool distinct = false;
    std::string select;
    std::string from;
    // The WHERE parts in the order they are joined with " and "; empty ones are left out.
    std::vector<std::string> where;
    std::string groupBy;
    std::string plan;
    // Items split at "," (not trimmed), each followed by " " + orderType.
    std::string orderBy;
    std::string orderType;
};

// The statement's lines, in this order, each only when its part is not empty (except the
// first two): "SELECT [DISTINCT ]" + select; "FROM " + from; "WHERE" alone; one line per WHERE
// part, "(" + part + ")", with " and " before every one after the first; "GROUP BY " + group
// by; "PLAN " + the plan after `planFunction` (called only for a plan that is not empty;
// without a function the plan goes in unchanged); "ORDER BY " + the sort items joined ", ".
[[nodiscard]] platform::TStringList ComposeSelectSql(const TSelectParts& parts,
                                                     const TPlanFunction& planFunction = {});

// The nine WHERE parts of the suite's query, each free SQL written by the program.
struct TWhereParts {
    std::string prog, prog2, prog3, mscWystDok, joinMaker, progColActive, filter, search, user;
    // In the order the statement joins them: Prog, Prog2, Prog3, MscWystDok, JoinMaker,
    // ProgColActive, Filter, Search, User.
    [[nodiscard]] std::vector<std::string> InOrder() const;
};

// A value that a part must carry as a literal: in apostrophes, inner apostrophes doubled.
[[nodiscard]] std::string SqlQuoted(std::string_view value);
// How a LIKE pattern matches a value taken as it stands.
enum class TLikeMatch { Exact, Prefix, Contains };
// A LIKE right side matching `value` literally ("%" and "_" and "\" escaped with "\"):
// "'ab\%c%' ESCAPE '\'" for the prefix ab%c.
[[nodiscard]] std::string SqlLikePattern(std::string_view value, TLikeMatch match);

// The nine parts of a one-value operation, with its three WHERE parts in the order program,
// filter, user.
[[nodiscard]] TSelectParts NinePartSelect(const std::string& select, const std::string& from,
                                          const std::string& where, const std::string& whereUser,
                                          const std::string& whereFilter, const std::string& orderBy,
                                          const std::string& orderType, const std::string& groupBy,
                                          const std::string& plan);

}  // namespace kv
