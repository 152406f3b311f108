#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

#include "host/platform/WakeSignal.hpp"

namespace velmor::host {

// Host work that must run on the UI thread (window operations), posted from any thread and run by the
// main loop, in the order posted. Between frames the loop waits on it, so that a post, or a wake for
// work handed to the front end, is taken up at once.
class UiThreadQueue {
public:
    using Job = std::function<void()>;

    void post(Job job);
    // Ends the UI thread's wait without a job (the front end was handed work). Any thread.
    void wake();
    // UI thread only. Jobs posted while these run wait for the next call.
    void runAll();
    // UI thread only. Waits until there are jobs or a wake (`Woken`), `alsoReadable` turns readable, or
    // the deadline.
    WaitEnd waitUntil(std::chrono::steady_clock::time_point deadline, int alsoReadable = NO_DESCRIPTOR);

private:
    WakeSignal changed_;
    bool woken_ = false;
    std::mutex mutex_;
    std::vector<Job> pending_;
    std::vector<Job> running_;
};

}  // namespace velmor::host
