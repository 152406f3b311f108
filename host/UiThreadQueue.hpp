#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace velmor::host {

// Host work that must run on the UI thread (window operations), posted from any thread and run by the
// main loop once per turn, in the order posted.
class UiThreadQueue {
public:
    using Job = std::function<void()>;

    void post(Job job);
    // UI thread only. Jobs posted while these run wait for the next call.
    void runAll();

private:
    std::mutex mutex_;
    std::vector<Job> pending_;
    std::vector<Job> running_;
};

}  // namespace velmor::host
