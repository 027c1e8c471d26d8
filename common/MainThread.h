#pragma once
// Work handed to the main thread by other threads (the client library delivers database
// events on a thread of its own). Posting queues the work and wakes the main thread through
// the waker a host installs: the Qt binding posts a drain into its event loop. Without a
// waker the work waits until the main thread drains the queue itself (programs without Qt,
// tests).

#include <cstddef>
#include <functional>

namespace kv {

using TMainThreadWork = std::function<void()>;

// Any thread: queues the work and calls the waker (if any). The work runs on the main thread
// at the next drain, in the order posted.
void PostToMainThread(TMainThreadWork work);

// Main thread: runs every work queued so far (and what they queue meanwhile); returns how
// many ran. A work that throws does not stop the others: the first error goes on afterwards.
std::size_t DrainMainThreadQueue();

// Called after each post, on the posting thread; must be quick and thread-safe. An empty
// function removes it. The host keeps what the waker refers to alive while it is installed.
void SetMainThreadWaker(std::function<void()> waker);

}  // namespace kv
