#include "frontend/runtime/FrontendLoop.hpp"

#include <algorithm>

namespace velmor {

void FrontendLoop::post(Job job) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(job));
}

FrontendLoop::TimerId FrontendLoop::setTimeout(Millis delay, Job job) {
    return schedule(clock_.now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(delay),
                    Millis::zero(), std::move(job));
}

FrontendLoop::TimerId FrontendLoop::setInterval(Millis period, Job job) {
    return schedule(clock_.now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(period),
                    period, std::move(job));
}

FrontendLoop::TimerId FrontendLoop::schedule(TimePoint due, Millis period, Job job) {
    const TimerId id = nextId_++;
    if (spareTimers_.empty()) {
        timers_.emplace(due, Timer{id, period, std::move(job)});
        return id;
    }
    Timers::node_type timer = std::move(spareTimers_.back());
    spareTimers_.pop_back();
    timer.key() = due;
    timer.mapped().id = id;
    timer.mapped().period = period;
    timer.mapped().job = std::move(job);
    timers_.insert(std::move(timer));
    return id;
}

// The job goes now, with whatever it holds, as it would with its node.
void FrontendLoop::keepSpare(Timers::node_type timer) {
    timer.mapped().job = nullptr;
    if (spareTimers_.size() < SPARE_TIMERS) spareTimers_.push_back(std::move(timer));
}

void FrontendLoop::cancel(TimerId id) {
    if (id == firing_) firingCancelled_ = true;
    auto it = std::find_if(timers_.begin(), timers_.end(),
                           [id](const auto& entry) { return entry.second.id == id; });
    if (it != timers_.end()) keepSpare(timers_.extract(it));
}

CallbackAwaiter<bool> FrontendLoop::sleep(Millis delay) {
    return CallbackAwaiter<bool>([this, delay](CallbackAwaiter<bool>::Complete done) {
        setTimeout(delay, [done = std::move(done)] { done(true); });
    });
}

std::size_t FrontendLoop::runPosted() {
    {
        std::lock_guard lock(postedMutex_);
        running_.swap(posted_);
    }
    const std::size_t count = running_.size();
    for (auto& job : running_) job();
    running_.clear();
    return count;
}

std::size_t FrontendLoop::runReady() {
    std::size_t ran = runPosted();
    // Only timers due now run in this turn; one that a job sets for "now" waits for the next turn.
    const TimePoint now = clock_.now();
    due_.clear();
    for (auto it = timers_.begin(); it != timers_.end() && it->first <= now; ++it)
        due_.push_back(it->second.id);
    for (TimerId id : due_) {
        auto it = std::find_if(timers_.begin(), timers_.end(),
                               [id](const auto& entry) { return entry.second.id == id; });
        if (it == timers_.end()) continue;  // cancelled by an earlier job of this turn
        // Out of the list while it runs, so the job may cancel its own timer; an interval then goes
        // back in the same node, and firing it allocates nothing.
        auto timer = timers_.extract(it);
        firing_ = id;
        firingCancelled_ = false;
        timer.mapped().job();
        firing_ = 0;
        ++ran;
        const Millis period = timer.mapped().period;
        if (period > Millis::zero() && !firingCancelled_) {
            timer.key() += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
            timers_.insert(std::move(timer));
        } else {
            keepSpare(std::move(timer));
        }
    }
    return ran;
}

std::optional<TimePoint> FrontendLoop::nextDue() const {
    if (timers_.empty()) return std::nullopt;
    return timers_.begin()->first;
}

}  // namespace velmor
