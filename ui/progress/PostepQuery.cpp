/*
 * Adapts the progress manager to the IQueryProgress interface that query passes report through.
 * QueryProgressOf wraps a manager held by reference, and InstallQueryProgress registers an adapter
 * for the global manager.
 */
#include "ui/progress/PostepQuery.h"

#include "ui/progress/Postep.h"

namespace kv {

namespace {

class TQueryProgress : public IQueryProgress {
public:
    explicit TQueryProgress(TZarzadcaPostep& manager) : manager_(manager) {}
    void Begin(const std::string& text, std::int32_t count) override { manager_.DodajOknoPostepu(text, count); }
    void Step() override { manager_.StepIt(); }
    void End() override { manager_.EndStepIt(); }
    // EndStepIt runs whether the pass returns or throws, and the exception is rethrown unchanged.
    void RunBreakable(const std::string& text, std::int32_t count, const std::function<void()>& pass) override {
        try {
            manager_.DodajOknoPostepu(text, count, true, false, pass);
        } catch (...) {
            manager_.EndStepIt();
            throw;
        }
        manager_.EndStepIt();
    }
    bool Broken() const override { return manager_.Przerwano(); }

private:
    TZarzadcaPostep& manager_;
};

}  // namespace

std::shared_ptr<IQueryProgress> QueryProgressOf(TZarzadcaPostep& manager) {
    return std::make_shared<TQueryProgress>(manager);
}

void InstallQueryProgress() { SetQueryProgress(QueryProgressOf(GlobalnyPostep())); }

}  // namespace kv
