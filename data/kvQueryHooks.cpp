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

}  // namespace kv
