#include "common/HostHooks.h"

#include <utility>

namespace kv {
namespace {

THostHooks& Hooks() {
    static THostHooks hooks;
    return hooks;
}

}  // namespace

const THostHooks& HostHooks() { return Hooks(); }
void SetHostHooks(THostHooks hooks) { Hooks() = std::move(hooks); }

void HostKomInfCzas(const std::string& text, std::int32_t seconds) {
    if (Hooks().KomInfCzas) Hooks().KomInfCzas(text, seconds);
}

bool HostMainWindowExists() { return Hooks().MainWindowExists && Hooks().MainWindowExists(); }

int HostOpenModalCount() { return Hooks().OpenModalCount ? Hooks().OpenModalCount() : 0; }

}  // namespace kv
