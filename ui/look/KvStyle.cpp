/*
 * Keeps the one process-wide TkvStyle and its shared settings in a static TStyleState built on
 * first use, and tells subscribers when the style is replaced or the Win10 switch changes.
 * Instance makes a plain style lazily, and Install swaps in another; both then call
 * InstallSystemColorMapping, but only Install calls Notify. A TStyleSubscription holds an id into
 * the subscriber map and removes it when destroyed or overwritten, so a callback is called only
 * while its subscription object lives. The handle guard compares the count of open file
 * descriptors with 80 % of a registry quota.
 */
#include "ui/look/KvStyle.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include "common/GlobalInterface.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Registry.h"
#include "ui/look/SystemColors.h"

namespace kv {
namespace {

// Used when the quota value is missing, cannot be read, or is not positive.
constexpr int kDefaultQuota = 10000;
constexpr const char* kQuotaKey = "\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";

// Shared by all static members. An empty installedFont makes DefaultFontName find no font
// installed. nextId starts at 1 because id 0 marks an empty or moved-from TStyleSubscription.
struct TStyleState {
    std::unique_ptr<TkvStyle> style;
    bool win10Forbidden = false;
    std::function<bool(std::string_view)> installedFont;
    std::map<int, std::function<void()>> subscribers;
    int nextId = 1;
};

TStyleState& State() {
    static TStyleState state;
    return state;
}

}  // namespace

// A default-constructed or moved-from subscription holds 0 and unsubscribes nothing.
TStyleSubscription::~TStyleSubscription() {
    if (id_ != 0) TkvStyle::Unsubscribe(id_);
}

// Drops the id currently held before taking over other's, then sets other to 0 so its destructor
// does nothing.
TStyleSubscription& TStyleSubscription::operator=(TStyleSubscription&& other) noexcept {
    if (this != &other) {
        if (id_ != 0) TkvStyle::Unsubscribe(id_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

TkvStyle& TkvStyle::Instance() {
    TStyleState& state = State();
    if (!state.style) {
        state.style = std::make_unique<TkvStyle>();
        InstallSystemColorMapping();
    }
    return *state.style;
}

void TkvStyle::Install(std::unique_ptr<TkvStyle> style) {
    if (!style) style = std::make_unique<TkvStyle>();
    State().style = std::move(style);  // the previous one is freed here
    InstallSystemColorMapping();
    Notify();
}

TStyleSubscription TkvStyle::Subscribe(std::function<void()> changed) {
    TStyleState& state = State();
    // Post-increment hands out 1, 2, 3 and so on; ids are not reused while the process runs.
    const int id = state.nextId++;
    state.subscribers.emplace(id, std::move(changed));
    return TStyleSubscription(id);
}

void TkvStyle::Unsubscribe(int id) { State().subscribers.erase(id); }

void TkvStyle::Notify() {
    // A subscriber may subscribe or leave while being told: go over a copy of the ids.
    std::vector<int> ids;
    for (const auto& entry : State().subscribers) ids.push_back(entry.first);
    for (const int id : ids) {
        // Each id is looked up again: a subscriber removed by an earlier callback is skipped, one
        // added during the pass waits for the next Notify, and an empty function is not called.
        const auto it = State().subscribers.find(id);
        if (it != State().subscribers.end() && it->second) it->second();
    }
}

bool TkvStyle::Win10Look() const { return !State().win10Forbidden && DefaultWin10Look(); }

void TkvStyle::SetWin10LookForbidden(bool forbidden) {
    // Notifies only on a real change, so setting the same value twice calls nobody.
    if (State().win10Forbidden == forbidden) return;
    State().win10Forbidden = forbidden;
    Notify();
}

bool TkvStyle::Win10LookForbidden() { return State().win10Forbidden; }

std::string TkvStyle::DefaultFontName() {
    const auto& installed = State().installedFont;
    for (const char* face : {"Segoe UI", "Tahoma"})
        if (installed && installed(face)) return face;
    return "MS Sans Serif";
}

void TkvStyle::SetInstalledFontQuery(std::function<bool(std::string_view face)> query) {
    State().installedFont = std::move(query);
}

int TkvStyle::HandleQuota() {
    platform::TRegistry registry;
    if (!registry.OpenKeyReadOnly(kQuotaKey) || !registry.ValueExists("GDIProcessHandleQuota")) return kDefaultQuota;
    try {
        const int quota = registry.ReadInteger("GDIProcessHandleQuota");
        // Zero or a negative quota falls back to the default.
        return quota > 0 ? quota : kDefaultQuota;
    } catch (const platform::ERegistryException&) {
        return kDefaultQuota;
    }
}

// Multiplies in long long so a large quota cannot overflow int before the division; for example,
// 10000 gives 8000.
int TkvStyle::AcceptableHandles() { return static_cast<int>(static_cast<long long>(HandleQuota()) * 80 / 100); }

int TkvStyle::HandlesInUse() const {
    std::error_code ec;
    int count = 0;
    // If the directory cannot be opened or a step fails, ec ends the loop and the count so far is
    // returned, which is 0 when opening fails.
    for (auto it = std::filesystem::directory_iterator("/proc/self/fd", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        ++count;
    return count;
}

void TkvStyle::CheckGDIObjectsExceeded() {
    const int acceptable = AcceptableHandles();
    if (HandlesInUse() <= acceptable) return;
    ClearBuffers();
    // Counts again after ClearBuffers, so the warning appears only when clearing did not bring the
    // count down to the acceptable number.
    if (HandlesInUse() > acceptable) ShowExceededInfo();
}

void TkvStyle::LogActiveControl(const std::string& description) {
    char line[64];
    std::snprintf(line, sizeof line, "[LV%d] ", 200);
    LogMsg(line + ("Aktywowano kontrolkę " + description), 200);
}

}  // namespace kv
