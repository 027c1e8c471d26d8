#pragma once
// What the dataset tool asks of the suite's query it serves: the key columns and table of the
// row lock, the current row's key, the parameters text for error reports and the retry of an
// open without its ORDER BY. The suite's query implements it; a tool serving any other dataset
// has none of these.

#include <string>

#include "platform/dataset/Variant.h"

namespace kv {

class IkvToolQuery {
public:
    // Key column names joined by ";".
    virtual std::string IdColumns() const = 0;
    // The table the query's statements write to.
    virtual std::string PrimaryTableName() const = 0;
    // The current row's key: one column its value, several an array of their values in list
    // order; -1 (in every element) without a current row or for a NULL key.
    virtual platform::TVariant IdValue() = 0;
    // The OnExepHandlParamsJSON event's JSON text of the statement's parameters; "" when the
    // event is not assigned.
    virtual std::string ExepHandlParamsJSON() = 0;
    // Whether a failed open is tried once more without ORDER BY, and the ORDER BY part.
    virtual bool CheckSortOnOpen() const = 0;
    virtual std::string SqlOrderBy() const = 0;
    // Clears the ORDER BY part and the order type, rebuilding the statement.
    virtual void ClearSqlOrder() = 0;

protected:
    ~IkvToolQuery() = default;
};

}  // namespace kv
