/*
 * Subscribes to database events through the client library's legacy event API and turns its
 * asynchronous callbacks into alerts read on the owner's thread. Start checks and de-duplicates
 * the names, splits them into blocks of fifteen and queues each block under a fresh key in a
 * process-wide table. The callback finds the receiver by that key, and the receiver stores the
 * delivery and calls wake. Collect drains the stored deliveries, works out the counts and queues
 * each block again. Stop, the destructor and move-assignment remove the keys and cancel the
 * requests, so a late callback finds no receiver.
 */
#include "platform/firebird/Events.h"

#include <ibase.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/firebird/Attachment.h"
#include "platform/firebird/Client.h"
#include "platform/firebird/FbError.h"

namespace platform::fb {

namespace {

using Receiver = std::function<void(std::string_view updated)>;

// The requests queued with the client library, by a number that is never used twice. The
// client calls back with that number; a call for a request no longer in the table (cancelled,
// or replaced after it fired) reaches nobody, whenever the client makes it.
class Requests {
public:
    // Never destroyed: the client's threads may call back while the process ends.
    static Requests& Instance() {
        static Requests* table = new Requests;
        return *table;
    }
    // Keys start at 1 and only grow, so 0 can mean "no request" and a key removed once is never
    // reused for a new receiver.
    std::uintptr_t Add(Receiver receiver) {
        std::lock_guard<std::mutex> lock(lock_);
        const std::uintptr_t key = ++last_;
        live_.emplace(key, std::move(receiver));
        return key;
    }
    // After it returns no call reaches the request's receiver.
    void Remove(std::uintptr_t key) {
        std::lock_guard<std::mutex> lock(lock_);
        live_.erase(key);
    }
    // The client passes the key back as `arg`. The receiver runs with the table's lock held, which
    // is why Remove, taking that same lock, guarantees that no call is still running or can start
    // afterwards.
    static void Callback(void* arg, ISC_USHORT length, const ISC_UCHAR* updated) {
        Requests& table = Instance();
        std::lock_guard<std::mutex> lock(table.lock_);
        const auto it = table.live_.find(reinterpret_cast<std::uintptr_t>(arg));
        // A null `updated` becomes an empty view, which Collect reads as the channel being lost.
        if (it != table.live_.end())
            it->second({reinterpret_cast<const char*>(updated), updated == nullptr ? 0u : length});
    }

private:
    std::mutex lock_;
    std::uintptr_t last_ = 0;
    std::unordered_map<std::uintptr_t, Receiver> live_;
};

// Owns the two buffers isc_event_block allocates and frees them with isc_free. It is not copyable,
// so no buffer is freed twice.
struct EventBuffers {
    unsigned char* events = nullptr;
    unsigned char* result = nullptr;
    // The byte size of each buffer as isc_event_block reported it; at most this much of a delivery
    // is copied into `result`.
    long length = 0;
    EventBuffers() = default;
    EventBuffers(const EventBuffers&) = delete;
    EventBuffers& operator=(const EventBuffers&) = delete;
    ~EventBuffers() {
        if (events != nullptr) isc_free(reinterpret_cast<ISC_SCHAR*>(events));
        if (result != nullptr) isc_free(reinterpret_cast<ISC_SCHAR*>(result));
    }
};

}  // namespace

struct EventSubscription::State {
    struct Block {
        std::vector<std::string> names;  // as subscribed
        EventBuffers buffers;
        std::uintptr_t request = 0;  // the key of the queued request, 0 when none
        ISC_LONG id = 0;             // the client's id of it
        bool initial = true;         // the first delivery carries the counts from before
        bool stopped = false;
    };
    struct Delivery {
        std::size_t block;
        std::string updated;  // empty: the channel is gone
    };

    Firebird::IAttachment* attachment = nullptr;  // our reference
    isc_db_handle db = 0;                         // the client's legacy name of it
    std::vector<std::unique_ptr<Block>> blocks;
    Wake wake;
    std::mutex lock;  // guards what follows
    std::vector<Delivery> delivered;
    bool wakePending = false;
    std::atomic<bool> lost{false};

    // Runs on the client's thread. Only the first delivery since the last Collect calls wake,
    // because Collect clears wakePending.
    void Receive(std::size_t block, std::string_view updated) {
        bool callWake = false;
        {
            std::lock_guard<std::mutex> guard(lock);
            delivered.push_back({block, std::string(updated)});
            callWake = !wakePending;
            wakePending = true;
        }
        // Called outside the lock, so a wake that calls back into this object cannot deadlock on
        // `lock`.
        if (callWake && wake) wake();
    }

    // Queues the block with its event buffer (the counts known so far).
    void Queue(std::size_t index) {
        Block& b = *blocks[index];
        // Capturing `this` holds because State stays on the heap behind state_: moving the
        // subscription moves the pointer, not the State.
        b.request = Requests::Instance().Add([this, index](std::string_view updated) { Receive(index, updated); });
        ISC_STATUS_ARRAY status{};
        isc_que_events(status, &db, &b.id, static_cast<short>(b.buffers.length), b.buffers.events,
                       &Requests::Callback, reinterpret_cast<void*>(b.request));
        // In the status-vector convention, an error is a leading 1 followed by a nonzero code.
        if (status[0] == 1 && status[1] != 0) {
            // The key is dropped before throwing, so no table entry is left for a request the
            // server never accepted.
            Requests::Instance().Remove(std::exchange(b.request, 0));
            RaiseStatus(status);
        }
    }

    // Cancels the block's request with the server (a fired one cannot be: that error is
    // ignored like that of a connection already gone).
    void StopBlock(Block& b) noexcept {
        // A request of 0 means nothing is queued, so a block stopped twice is cancelled only once.
        if (b.request != 0) {
            Requests::Instance().Remove(std::exchange(b.request, 0));
            ISC_STATUS_ARRAY status{};
            isc_cancel_events(status, &db, &b.id);
        }
        b.stopped = true;
    }

    // Cancels every block before releasing the attachment, because cancelling uses the database
    // handle obtained from it.
    ~State() {
        for (auto& b : blocks) StopBlock(*b);
        detail::Release(attachment);
    }
};

// The length limit applies to the bytes in the connection's coding, so a name short in UTF-8 can
// still be refused after conversion.
void CheckEventName(WireText coding, std::string_view name) {
    if (name.empty()) throw FbClientError("An event name cannot be empty");
    if (name.find('\0') != std::string_view::npos) throw FbClientError("An event name cannot hold a NUL character");
    if (ToWire(coding, name).size() > kMaxEventNameBytes)
        throw FbClientError("The event name is longer than " + std::to_string(kMaxEventNameBytes) + " bytes: " +
                            std::string(name));
}

EventSubscription::EventSubscription() noexcept = default;
EventSubscription::~EventSubscription() { Stop(); }
EventSubscription::EventSubscription(EventSubscription&& other) noexcept = default;
// The current subscription is stopped first, so its callbacks are cut off before another
// subscription's state takes its place.
EventSubscription& EventSubscription::operator=(EventSubscription&& other) noexcept {
    if (this != &other) {
        Stop();
        state_ = std::move(other.state_);
    }
    return *this;
}

EventSubscription EventSubscription::Start(Attachment& attachment, const std::vector<std::string>& names, Wake wake) {
    if (!attachment.Connected()) throw FbClientError("The database is not connected");
    // Keeps first occurrences in order: {"A","B","A"} becomes {"A","B"}. Each name is still
    // checked, duplicates included.
    std::vector<std::string> unique;
    for (const std::string& name : names) {
        CheckEventName(attachment.Coding(), name);
        if (std::find(unique.begin(), unique.end(), name) == unique.end()) unique.push_back(name);
    }
    EventSubscription result;
    result.state_ = std::make_unique<State>();
    State& state = *result.state_;
    state.wake = std::move(wake);
    state.attachment = attachment.Handle();
    state.attachment->addRef();
    ISC_STATUS_ARRAY status{};
    fb_get_database_handle(status, &state.db, state.attachment);
    // A zero handle, rather than the status, is taken as the sign of failure.
    if (state.db == 0) RaiseStatus(status);
    // Twenty names make two blocks: names 0–14 (count 15), then 15–19 (count min(15, 5) = 5).
    for (std::size_t first = 0; first < unique.size(); first += kEventsPerBlock) {
        auto block = std::make_unique<State::Block>();
        const std::size_t count = std::min(kEventsPerBlock, unique.size() - first);
        block->names.assign(unique.begin() + static_cast<std::ptrdiff_t>(first),
                            unique.begin() + static_cast<std::ptrdiff_t>(first + count));
        std::array<std::string, kEventsPerBlock> wire;
        std::array<const char*, kEventsPerBlock> args{};
        for (std::size_t i = 0; i < count; ++i) {
            wire[i] = ToWire(attachment.Coding(), block->names[i]);
            args[i] = wire[i].c_str();
        }
        // The call always passes fifteen name arguments. Slots past `count` get an empty string so
        // every argument is a valid pointer.
        for (std::size_t i = count; i < kEventsPerBlock; ++i) args[i] = "";
        block->buffers.length = isc_event_block(&block->buffers.events, &block->buffers.result,
                                                static_cast<ISC_USHORT>(count), args[0], args[1], args[2], args[3],
                                                args[4], args[5], args[6], args[7], args[8], args[9], args[10],
                                                args[11], args[12], args[13], args[14]);
        if (block->buffers.length <= 0 || block->buffers.events == nullptr)
            throw FbClientError("The client library could not build an event block");
        state.blocks.push_back(std::move(block));
        state.Queue(state.blocks.size() - 1);  // on failure the state's destructor cancels what is queued
    }
    return result;
}

std::size_t EventSubscription::BlockCount() const noexcept { return state_ ? state_->blocks.size() : 0; }

bool EventSubscription::Lost() const noexcept { return state_ && state_->lost.load(); }

// The deliveries are swapped out under the lock and processed outside it, so callbacks arriving
// meanwhile only queue up for the next Collect.
std::vector<EventAlert> EventSubscription::Collect() {
    std::vector<EventAlert> alerts;
    if (!state_) return alerts;
    State& state = *state_;
    std::vector<State::Delivery> delivered;
    {
        std::lock_guard<std::mutex> guard(state.lock);
        delivered.swap(state.delivered);
        state.wakePending = false;
    }
    for (State::Delivery& d : delivered) {
        State::Block& b = *state.blocks[d.block];
        // A block already stopped, lost or cancelled, ignores deliveries that were stored before
        // it stopped.
        if (b.stopped) continue;
        if (d.updated.empty()) {  // the client gave up the channel
            state.lost = true;
            state.StopBlock(b);
            continue;
        }
        // Clamped to the buffer size, so a delivery longer than the block cannot overrun `result`.
        const std::size_t n = std::min<std::size_t>(d.updated.size(), static_cast<std::size_t>(b.buffers.length));
        std::copy_n(reinterpret_cast<const unsigned char*>(d.updated.data()), n, b.buffers.result);
        std::array<ISC_ULONG, kEventsPerBlock> counts{};
        // Gives each name the difference between the delivered counts and those in the event
        // buffer, and carries the new counts into the event buffer, which the next Queue waits
        // from.
        isc_event_counts(counts.data(), static_cast<short>(b.buffers.length), b.buffers.events, b.buffers.result);
        // The first delivery only sets the baseline, so nothing is reported for it. Afterwards
        // only names whose count grew give an alert.
        if (!std::exchange(b.initial, false)) {
            for (std::size_t i = 0; i < b.names.size(); ++i)
                if (counts[i] > 0) alerts.push_back({b.names[i], static_cast<std::uint32_t>(counts[i])});
        }
        Requests::Instance().Remove(std::exchange(b.request, 0));  // fired: done with
        // A block that cannot be queued again marks the subscription lost instead of throwing, so
        // alerts already gathered are still returned.
        try {
            state.Queue(d.block);
        } catch (const FbError&) {
            state.lost = true;
            state.StopBlock(b);
        }
    }
    return alerts;
}

// Destroying the state runs its destructor, which cancels every block and releases the attachment.
// Calling Stop again is harmless once state_ is null.
void EventSubscription::Stop() noexcept { state_.reset(); }

}  // namespace platform::fb
