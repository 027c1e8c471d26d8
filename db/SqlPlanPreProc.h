#pragma once
// TSqlPlanPreProc: rewrites the suite's query plans, written with constraint names (PK_...,
// FK_...), to the names of the indexes behind those constraints. The constraint-to-index map
// of the database is loaded once (Open) and kept until Close.
//
// Rewriting is one pass from left to right: blanks after "(" and around "," and before ")"
// go, and every name that follows "(" or "," and begins with "PK_" or "FK_" (up to the next
// ")" or "," or the end of the text) is replaced once by its index name, written as an SQL
// identifier (quoted when it is not a regular upper-case one); a name that is not in the map
// becomes empty. The output is never searched again.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "db/PlanPreProcessor.h"

namespace kv {

class TFIBQuery;
class TFIBTransaction;

class TSqlPlanPreProc : public IPlanPreProcessor {
public:
    // An assertion failure "Transaction not assigned." without a transaction.
    explicit TSqlPlanPreProc(TFIBTransaction* ATransaction);
    ~TSqlPlanPreProc() override;

    // Reads the whole map (the query stays open).
    void Open() override;
    void Close() override;
    bool GetActive() const;
    bool IsOpen() const override { return GetActive(); }

    std::string ProcessPlan(const std::string& Plan) override;
    // The index name of one constraint (written as an SQL identifier); a name beginning with
    // neither "PK_" nor "FK_" comes back unchanged, one not in the map empty.
    std::string ConstraintToKey(const std::string& ConstraintName) override;

private:
    std::string IndexOfConstraint(std::string_view name) const;

    std::unique_ptr<TFIBQuery> FQuery;
    std::unordered_map<std::string, std::string> FIndexOf;  // constraint -> index, both trimmed
};

}  // namespace kv
