#pragma once
// What the connection needs of the plan pre-processor (which rewrites PLAN clauses so that
// they name indexes that really exist). The pre-processor is made by an installed factory;
// without one the connection uses a pass-through that returns every plan unchanged.

#include <functional>
#include <memory>
#include <string>

namespace kv {

class TFIBTransaction;
class TkvDatabase;

class IPlanPreProcessor {
public:
    virtual ~IPlanPreProcessor() = default;
    virtual bool IsOpen() const = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual std::string ProcessPlan(const std::string& plan) = 0;
};

// Makes the pre-processor of a connection, working in the given (default) transaction.
using TPlanPreProcessorFactory =
    std::function<std::unique_ptr<IPlanPreProcessor>(TkvDatabase& database, TFIBTransaction& transaction)>;

// Installed at start-up by the unit that provides the pre-processor; an empty function restores
// the pass-through.
void SetPlanPreProcessorFactory(TPlanPreProcessorFactory factory);
[[nodiscard]] std::unique_ptr<IPlanPreProcessor> MakePlanPreProcessor(TkvDatabase& database,
                                                                      TFIBTransaction& transaction);

}  // namespace kv
