#include "data/kvDbActivity.h"

#include <atomic>

namespace kv {
namespace {

// Read by other threads (a monitor), written by the user-interface thread.
std::atomic<std::uint8_t> g_activity{daNone};

}  // namespace

TDbActivity DbActivity() noexcept { return static_cast<TDbActivity>(g_activity.load(std::memory_order_relaxed)); }

TDbActivityScope::TDbActivityScope(TDbActivity activity) noexcept {
    g_activity.store(activity, std::memory_order_relaxed);
}

TDbActivityScope::~TDbActivityScope() { g_activity.store(daNone, std::memory_order_relaxed); }

}  // namespace kv
