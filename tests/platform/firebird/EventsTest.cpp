// Database events on the private server: names posted by POST_EVENT in another attachment's
// transaction arrive once per commit (none for a rollback), in blocks of at most 15 names, the
// counts from before the subscription are not reported, and nothing arrives after Stop.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/firebird/Events.h"
#include "platform/firebird/FbError.h"
#include "tests/platform/firebird/FbTestHelpers.h"

namespace platform::fb {
namespace {

using namespace std::chrono_literals;
using test::Connect;

// Counts the wake calls of a subscription (they come on the client library's thread).
class Waker {
public:
    EventSubscription::Wake Function() {
        return [this] {
            std::lock_guard<std::mutex> lock(lock_);
            ++wakes_;
            cv_.notify_all();
        };
    }
    // Waits until more than `seen` wakes came; false on time-out.
    bool WaitBeyond(int seen, std::chrono::milliseconds timeout) {
        std::unique_lock<std::mutex> lock(lock_);
        return cv_.wait_for(lock, timeout, [&] { return wakes_ > seen; });
    }
    int Wakes() {
        std::lock_guard<std::mutex> lock(lock_);
        return wakes_;
    }

private:
    std::mutex lock_;
    std::condition_variable cv_;
    int wakes_ = 0;
};

// Posts the names in one EXECUTE BLOCK of its own transaction, committed or rolled back.
void Post(Attachment& att, const std::vector<std::string>& names, bool commit = true) {
    std::string sql = "EXECUTE BLOCK AS BEGIN ";
    for (const std::string& name : names) sql += "POST_EVENT '" + name + "'; ";
    sql += "END";
    Transaction tra = Transaction::Start(att);
    att.ExecuteImmediate(tra, sql);
    if (commit)
        tra.Commit();
    else
        tra.Rollback();
}

// Collects alerts (name -> summed count) until `until` holds or the time is up.
std::map<std::string, std::uint32_t> Gather(EventSubscription& sub, Waker& waker,
                                            const std::function<bool(const std::map<std::string, std::uint32_t>&)>& until,
                                            std::chrono::milliseconds timeout = 5000ms) {
    std::map<std::string, std::uint32_t> got;
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!until(got) && std::chrono::steady_clock::now() < end) {
        waker.WaitBeyond(waker.Wakes() - 1, 50ms);
        for (const EventAlert& a : sub.Collect()) got[a.name] += a.count;
        if (!until(got)) std::this_thread::sleep_for(5ms);
    }
    return got;
}

// Waits for the first delivery (the counts from before) and collects it.
std::vector<EventAlert> TakeInitial(EventSubscription& sub, Waker& waker) {
    std::vector<EventAlert> all;
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (waker.Wakes() < 1 && std::chrono::steady_clock::now() < end) waker.WaitBeyond(0, 100ms);
    std::this_thread::sleep_for(100ms);  // every block's first delivery
    for (const EventAlert& a : sub.Collect()) all.push_back(a);
    return all;
}

class FbEvents : public kv::test::DatabaseSuite {};

TEST_F(FbEvents, CommittedPostsArriveOncePerNameRolledBackOnesNever) {
    Attachment listener = Connect(Database());
    Attachment poster = Connect(Database());
    Waker waker;
    EventSubscription sub = EventSubscription::Start(listener, {"EV_A", "EV_B", "ev_a"}, waker.Function());
    ASSERT_EQ(sub.BlockCount(), 1u);
    EXPECT_TRUE(TakeInitial(sub, waker).empty());

    Post(poster, {"EV_B"}, false);
    Post(poster, {"EV_A", "EV_A"});
    auto got = Gather(sub, waker, [](const auto& g) { return g.count("EV_A") > 0; });
    // Names are case-sensitive; the rolled-back post left no trace.
    EXPECT_EQ(got, (std::map<std::string, std::uint32_t>{{"EV_A", 2}}));
    // Nothing more trickles in.
    got = Gather(sub, waker, [](const auto&) { return false; }, 300ms);
    EXPECT_TRUE(got.empty());
}

TEST_F(FbEvents, CountsFromBeforeTheSubscriptionAreNotReported) {
    Attachment first = Connect(Database());
    Attachment second = Connect(Database());
    Attachment poster = Connect(Database());
    Waker firstWaker, secondWaker;
    // The server counts an event while someone listens: the first listener makes EV_OLD count.
    EventSubscription keeper = EventSubscription::Start(first, {"EV_OLD"}, firstWaker.Function());
    TakeInitial(keeper, firstWaker);
    Post(poster, {"EV_OLD", "EV_OLD", "EV_OLD"});
    ASSERT_EQ(Gather(keeper, firstWaker, [](const auto& g) { return g.count("EV_OLD") > 0; })["EV_OLD"], 3u);

    EventSubscription late = EventSubscription::Start(second, {"EV_OLD"}, secondWaker.Function());
    EXPECT_TRUE(TakeInitial(late, secondWaker).empty());
    Post(poster, {"EV_OLD"});
    auto got = Gather(late, secondWaker, [](const auto& g) { return g.count("EV_OLD") > 0; });
    EXPECT_EQ(got["EV_OLD"], 1u);
}

TEST_F(FbEvents, MoreThanFifteenNamesTakeSeveralBlocks) {
    Attachment listener = Connect(Database());
    Attachment poster = Connect(Database());
    std::vector<std::string> names;
    for (int i = 1; i <= 33; ++i) names.push_back("EV_" + std::to_string(i));
    Waker waker;
    EventSubscription sub = EventSubscription::Start(listener, names, waker.Function());
    EXPECT_EQ(sub.BlockCount(), 3u);
    TakeInitial(sub, waker);

    // One name of each block, twice, so every block is delivered and queued again.
    for (int round = 0; round < 2; ++round) {
        Post(poster, {"EV_1", "EV_16", "EV_33"});
        auto got = Gather(sub, waker, [](const auto& g) { return g.size() == 3; });
        EXPECT_EQ(got, (std::map<std::string, std::uint32_t>{{"EV_1", 1}, {"EV_16", 1}, {"EV_33", 1}}))
            << "round " << round;
    }
}

TEST_F(FbEvents, NamesAnEventBlockCannotCarryAreRefused) {
    Attachment listener = Connect(Database());
    struct Case {
        std::string name;
        bool accepted;
    };
    const Case cases[] = {
        {"", false},
        {std::string("A\0B", 3), false},
        {std::string(255, 'E'), true},
        {std::string(256, 'E'), false},
        {"ZAŻÓŁĆ", true},               // two bytes each in UTF-8, one on the wire
        {std::string(128, 'E') + std::string(127, 'E') + "Ż", false},  // 256 bytes on the wire
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        if (c.accepted) {
            EXPECT_NO_THROW(EventSubscription::Start(listener, {c.name}, {}));
        } else {
            EXPECT_THROW(EventSubscription::Start(listener, {"OK", c.name}, {}), FbClientError);
        }
    }
}

TEST_F(FbEvents, NothingArrivesAfterStop) {
    Attachment listener = Connect(Database());
    Attachment poster = Connect(Database());
    Waker waker;
    EventSubscription sub = EventSubscription::Start(listener, {"EV_STOP"}, waker.Function());
    TakeInitial(sub, waker);
    sub.Stop();
    EXPECT_FALSE(sub.Active());
    const int wakes = waker.Wakes();
    Post(poster, {"EV_STOP"});
    EXPECT_FALSE(waker.WaitBeyond(wakes, 500ms));
    EXPECT_TRUE(sub.Collect().empty());
    // The attachment itself goes on.
    Post(listener, {"EV_STOP"});
}

TEST_F(FbEvents, DetachingUnderASubscriptionEndsItQuietly) {
    auto listener = std::make_unique<Attachment>(Connect(Database()));
    Attachment poster = Connect(Database());
    Waker waker;
    EventSubscription sub = EventSubscription::Start(*listener, {"EV_GONE"}, waker.Function());
    TakeInitial(sub, waker);
    listener->Detach();
    listener.reset();
    Post(poster, {"EV_GONE"});
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(sub.Collect().empty());
    sub.Stop();  // cancels on a handle that is gone: no error, no crash
    EXPECT_FALSE(sub.Active());
}

}  // namespace
}  // namespace platform::fb
