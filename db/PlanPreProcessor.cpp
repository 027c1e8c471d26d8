#include "db/PlanPreProcessor.h"

namespace kv {
namespace {

class PassThrough : public IPlanPreProcessor {
public:
    bool IsOpen() const override { return open_; }
    void Open() override { open_ = true; }
    void Close() override { open_ = false; }
    std::string ProcessPlan(const std::string& plan) override { return plan; }

private:
    bool open_ = false;
};

TPlanPreProcessorFactory& Factory() {
    static TPlanPreProcessorFactory factory;
    return factory;
}

}  // namespace

void SetPlanPreProcessorFactory(TPlanPreProcessorFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<IPlanPreProcessor> MakePlanPreProcessor(TkvDatabase& database, TFIBTransaction& transaction) {
    if (Factory()) return Factory()(database, transaction);
    return std::make_unique<PassThrough>();
}

}  // namespace kv
