#pragma once

#include <chrono>

namespace velmor::host {

// A file descriptor that a wait also ends for once it turns readable, such as the window system's
// connection. Windows has none such: a wait there ignores it.
constexpr int NO_DESCRIPTOR = -1;

// Why a wait ended; a wake given wins over a readable descriptor at the same time.
enum class WaitEnd { Woken, Readable, Deadline };

// Wakes one waiting thread from any thread. A wake given while nobody waits ends the next wait at once;
// several such wakes may end as many waits, so a waiter looks again at what it waits for. Unlike a
// condition variable it needs no lock, and a wait that ends at its deadline costs one call to the system,
// also while it watches a descriptor.
class WakeSignal {
public:
    WakeSignal();
    ~WakeSignal();
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;

    void give();
    // One thread at a time.
    WaitEnd waitUntil(std::chrono::steady_clock::time_point deadline, int alsoReadable = NO_DESCRIPTOR);

private:
#ifdef _WIN32
    void* event_;  // an event's HANDLE
#else
    int event_;  // an eventfd
#endif
};

}  // namespace velmor::host
