#pragma once

#include <map>
#include <utility>

#include "common/Clock.hpp"
#include "host/Scheduler.hpp"

namespace velmor::test {

// A background pool double that runs nothing until told to, and moves a ManualClock to each job's due
// time before running it, so code reading the clock sees the time its timer fired at.
class ClockedScheduler final : public host::Scheduler {
public:
    explicit ClockedScheduler(ManualClock& clock) : clock_(clock) {}

    void post(Job job) override { after(std::chrono::milliseconds(0), std::move(job)); }

    TimerId after(std::chrono::milliseconds delay, Job job) override {
        const TimerId id = nextId_++;
        jobs_.emplace(Key{clock_.now() + delay, id}, std::move(job));
        return id;
    }

    bool cancel(TimerId id) override {
        return std::erase_if(jobs_, [id](const auto& entry) { return entry.first.second == id; }) > 0;
    }

    // Runs every job due up to `end` in time order (same time: in scheduling order), then sets the clock to
    // it.
    void runUntil(TimePoint end) {
        while (!jobs_.empty() && jobs_.begin()->first.first <= end) {
            auto first = jobs_.begin();
            clock_.advance(first->first.first - clock_.now());
            Job job = std::move(first->second);
            jobs_.erase(first);
            job();
        }
        clock_.advance(end - clock_.now());
    }

    std::size_t pending() const { return jobs_.size(); }

private:
    using Key = std::pair<TimePoint, TimerId>;

    ManualClock& clock_;
    std::map<Key, Job> jobs_;
    TimerId nextId_ = 1;
};

}  // namespace velmor::test
