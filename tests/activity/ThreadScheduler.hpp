#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "host/Scheduler.hpp"

namespace velmor::test {

// A real-time scheduler on one thread of its own, for programs that need a background pool.
class ThreadScheduler final : public host::Scheduler {
public:
    ThreadScheduler();
    ThreadScheduler(const ThreadScheduler&) = delete;
    ThreadScheduler& operator=(const ThreadScheduler&) = delete;
    ~ThreadScheduler() override;

    void post(Job job) override;
    TimerId after(std::chrono::milliseconds delay, Job job) override;
    bool cancel(TimerId id) override;

private:
    using Key = std::pair<std::chrono::steady_clock::time_point, TimerId>;

    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<Key, Job> jobs_;
    TimerId nextId_ = 1;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace velmor::test
