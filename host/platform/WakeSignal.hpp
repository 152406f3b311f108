#pragma once

#include <chrono>

#ifndef _WIN32
#include <semaphore.h>
#endif

namespace velmor::host {

// Wakes one waiting thread from any thread. A wake given while nobody waits ends the next wait at once;
// several such wakes may end as many waits, so a waiter looks again at what it waits for. Unlike a
// condition variable it needs no lock, and a wait that ends at its deadline costs one call to the system.
class WakeSignal {
public:
    WakeSignal();
    ~WakeSignal();
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;

    void give();
    // True when woken, false at the deadline. One thread at a time.
    bool waitUntil(std::chrono::steady_clock::time_point deadline);

private:
#ifdef _WIN32
    void* event_;  // an event's HANDLE
#else
    sem_t semaphore_;
#endif
};

}  // namespace velmor::host
