#pragma once
// Database events (POST_EVENT) through the client library's event API. A subscription listens
// to a set of names on one attachment: the names go in blocks of at most 15 (one event block
// each, built by isc_event_block), each block queued with the server on its own.
//
// Threads: the client library calls back on a thread of its own. The callback only stores the
// block's new counts and calls `wake` (once until the next Collect); the owner's thread then
// calls Collect, which turns the stored counts into alerts and queues each delivered block
// again. The first delivery of a block carries the counts the names had before the
// subscription and is not reported. After Stop (or the destructor) no callback reaches the
// subscription and `wake` is not called any more.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/firebird/Text.h"

namespace platform::fb {

class Attachment;

// The most names one event block carries.
inline constexpr std::size_t kEventsPerBlock = 15;
// The longest name (in the connection's coding) an event block carries: its length is one byte.
inline constexpr std::size_t kMaxEventNameBytes = 255;

// Throws FbClientError for an empty name, a name with a NUL character or one longer than
// kMaxEventNameBytes in `coding`.
void CheckEventName(WireText coding, std::string_view name);

struct EventAlert {
    std::string name;       // as subscribed
    std::uint32_t count{};  // how many posts since the last delivery of its block
};

class EventSubscription {
public:
    // Called on the client library's thread when a delivery waits for Collect; must be quick
    // and safe to call from any thread.
    using Wake = std::function<void()>;

    EventSubscription() noexcept;
    ~EventSubscription();
    EventSubscription(EventSubscription&& other) noexcept;
    EventSubscription& operator=(EventSubscription&& other) noexcept;

    // Queues every name (checked as CheckEventName does) on the attachment. Duplicate names
    // are listened to once. FbError when the server refuses (a lost connection, say).
    [[nodiscard]] static EventSubscription Start(Attachment& attachment, const std::vector<std::string>& names,
                                                 Wake wake);

    bool Active() const noexcept { return state_ != nullptr; }
    // The number of event blocks queued.
    std::size_t BlockCount() const noexcept;

    // On the owner's thread: one alert per name whose count grew, for every delivery since
    // the last call, in the order of delivery; every delivered block is queued again. A block
    // that could not be queued again (the connection is gone) stops, and Lost() tells.
    [[nodiscard]] std::vector<EventAlert> Collect();

    // True once the client reported the event channel gone or a block could not be queued
    // again: no more alerts come until a new subscription.
    bool Lost() const noexcept;

    // Cancels every block with the server (errors of a connection already gone are ignored).
    void Stop() noexcept;

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace platform::fb
