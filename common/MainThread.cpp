#include "common/MainThread.h"

#include <deque>
#include <exception>
#include <mutex>
#include <utility>

namespace kv {
namespace {

struct Queue {
    std::mutex lock;
    std::deque<TMainThreadWork> works;
    std::function<void()> waker;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void PostToMainThread(TMainThreadWork work) {
    Queue& q = TheQueue();
    std::function<void()> waker;
    {
        std::lock_guard<std::mutex> guard(q.lock);
        q.works.push_back(std::move(work));
        waker = q.waker;
    }
    if (waker) waker();
}

std::size_t DrainMainThreadQueue() {
    Queue& q = TheQueue();
    std::size_t ran = 0;
    std::exception_ptr first;
    for (;;) {
        TMainThreadWork work;
        {
            std::lock_guard<std::mutex> guard(q.lock);
            if (q.works.empty()) break;
            work = std::move(q.works.front());
            q.works.pop_front();
        }
        ++ran;
        try {
            if (work) work();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
    return ran;
}

void SetMainThreadWaker(std::function<void()> waker) {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> guard(q.lock);
    q.waker = std::move(waker);
}

}  // namespace kv
