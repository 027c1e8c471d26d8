#include "db/PlanPreProcessor.h"

#include "db/SqlPlanPreProc.h"

namespace kv {
namespace {

TPlanPreProcessorFactory& Factory() {
    static TPlanPreProcessorFactory factory;
    return factory;
}

}  // namespace

void SetPlanPreProcessorFactory(TPlanPreProcessorFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<IPlanPreProcessor> MakePlanPreProcessor(TkvDatabase& database, TFIBTransaction& transaction) {
    if (Factory()) return Factory()(database, transaction);
    return std::make_unique<TSqlPlanPreProc>(&transaction);
}

}  // namespace kv
