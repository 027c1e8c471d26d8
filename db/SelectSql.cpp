#include "db/SelectSql.h"

namespace kv {

platform::TStringList ComposeSelectSql(const TSelectParts& parts, const TPlanFunction& planFunction) {
    platform::TStringList lines;
    lines.Add((parts.distinct ? "SELECT DISTINCT " : "SELECT ") + parts.select);
    lines.Add("FROM " + parts.from);
    bool first = true;
    for (const std::string& part : parts.where) {
        if (part.empty()) continue;
        if (first) lines.Add("WHERE");
        lines.Add((first ? "(" : " and (") + part + ")");
        first = false;
    }
    if (!parts.groupBy.empty()) lines.Add("GROUP BY " + parts.groupBy);
    if (!parts.plan.empty()) lines.Add("PLAN " + (planFunction ? planFunction(parts.plan) : parts.plan));
    if (!parts.orderBy.empty()) {
        std::string line = "ORDER BY ";
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = parts.orderBy.find(',', start);
            line += parts.orderBy.substr(start, comma - start) + " " + parts.orderType;
            if (comma == std::string::npos) break;
            line += ", ";
            start = comma + 1;
        }
        lines.Add(line);
    }
    return lines;
}

std::vector<std::string> TWhereParts::InOrder() const {
    return {prog, prog2, prog3, mscWystDok, joinMaker, progColActive, filter, search, user};
}

std::string SqlQuoted(std::string_view value) {
    std::string out = "'";
    for (const char c : value) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

std::string SqlLikePattern(std::string_view value, TLikeMatch match) {
    std::string pattern = match == TLikeMatch::Contains ? "%" : "";
    for (const char c : value) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    if (match != TLikeMatch::Exact) pattern += '%';
    return SqlQuoted(pattern) + " ESCAPE '\\'";
}

TSelectParts NinePartSelect(const std::string& select, const std::string& from, const std::string& where,
                            const std::string& whereUser, const std::string& whereFilter,
                            const std::string& orderBy, const std::string& orderType,
                            const std::string& groupBy, const std::string& plan) {
    TSelectParts parts;
    parts.select = select;
    parts.from = from;
    parts.where = {where, whereFilter, whereUser};
    parts.groupBy = groupBy;
    parts.plan = plan;
    parts.orderBy = orderBy;
    parts.orderType = orderType;
    return parts;
}

}  // namespace kv
