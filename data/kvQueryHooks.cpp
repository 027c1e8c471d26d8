/*
 * Keeps two process-wide hooks, the field error window and the progress manager, each in a
 * function-local static reached through an accessor. The window can be set for good, or swapped
 * for a scope that restores the previous one on exit. The progress manager is held by shared_ptr,
 * and each pass takes a raw pointer to it when it starts. TQueryProgressPass pairs Begin and End
 * through its constructor and destructor, and RunQueryPassBreakable turns the breakable form into
 * a goOn callback.
 */
#include "data/kvQueryHooks.h"

#include <utility>

namespace kv {

namespace {

TFieldErrorWindow& Window() {
    static TFieldErrorWindow window;
    return window;
}

}  // namespace

void SetFieldErrorWindow(TFieldErrorWindow window) { Window() = std::move(window); }

const TFieldErrorWindow& FieldErrorWindow() { return Window(); }

TFieldErrorWindowScope::TFieldErrorWindowScope(TFieldErrorWindow window) : previous_(std::move(Window())) {
    Window() = std::move(window);
}

TFieldErrorWindowScope::~TFieldErrorWindowScope() { Window() = std::move(previous_); }

namespace {

std::shared_ptr<IQueryProgress>& Progress() {
    static std::shared_ptr<IQueryProgress> progress;
    return progress;
}

}  // namespace

void SetQueryProgress(std::shared_ptr<IQueryProgress> progress) { Progress() = std::move(progress); }

IQueryProgress* QueryProgress() { return Progress().get(); }

// The pointer is taken once, so a manager installed or removed during the pass does not change
// which one receives Step and End.
TQueryProgressPass::TQueryProgressPass(const std::string& text, std::int32_t count) : progress_(QueryProgress()) {
    if (progress_ != nullptr) progress_->Begin(text, count);
}

TQueryProgressPass::~TQueryProgressPass() {
    if (progress_ != nullptr) progress_->End();
}

void TQueryProgressPass::Step() {
    if (progress_ != nullptr) progress_->Step();
}

void RunQueryPassBreakable(const std::string& text, std::int32_t count,
                           const std::function<void(const std::function<bool()>& goOn)>& pass) {
    IQueryProgress* progress = QueryProgress();
    if (progress == nullptr) {
        pass([] { return true; });
        return;
    }
    // Each goOn call checks Broken before stepping, so no step is counted after a break.
    progress->RunBreakable(text, count, [&] {
        pass([progress] {
            if (progress->Broken()) return false;
            progress->Step();
            return true;
        });
    });
}

}  // namespace kv
