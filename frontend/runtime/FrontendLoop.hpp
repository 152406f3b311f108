#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "common/Clock.hpp"
#include "frontend/runtime/Task.hpp"

namespace velmor {

// The front end's executor. Work posted from any thread (bridge completions, host events) and due
// wall-clock timers run here, one at a time and in order, when the main loop calls runReady() on the
// front-end thread.
class FrontendLoop {
public:
    using Job = std::function<void()>;
    using TimerId = std::uint64_t;

    explicit FrontendLoop(const Clock& clock) : clock_(clock) { spareTimers_.reserve(SPARE_TIMERS); }

    // Thread-safe. Jobs run in the order they were posted.
    void post(Job job);

    // Front-end thread only. A timer fires once, on the first runReady() at or after its due time.
    TimerId setTimeout(Millis delay, Job job);
    // Fires every `period` from now on; each firing is scheduled from the previous due time.
    TimerId setInterval(Millis period, Job job);
    // Cancelling a timer that has fired or was never set does nothing.
    void cancel(TimerId id);

    // Awaits `delay` of wall-clock time.
    CallbackAwaiter<bool> sleep(Millis delay);

    // Runs every posted job, then every timer that is due; returns how many ran.
    std::size_t runReady();

    std::optional<TimePoint> nextDue() const;
    const Clock& clock() const { return clock_; }

private:
    struct Timer {
        TimerId id;
        Millis period;  // zero for a one-shot timer
        Job job;
    };

    using Timers = std::multimap<TimePoint, Timer>;
    // A timer that fired or was cancelled leaves its list node here, job dropped, for the next timer set:
    // the game sets a timer on many frames (an animation's next step, a strike), and none needs a new node.
    static constexpr std::size_t SPARE_TIMERS = 16;

    TimerId schedule(TimePoint due, Millis period, Job job);
    void keepSpare(Timers::node_type timer);
    std::size_t runPosted();

    const Clock& clock_;
    std::mutex postedMutex_;
    std::vector<Job> posted_;
    std::vector<Job> running_;
    Timers timers_;
    std::vector<Timers::node_type> spareTimers_;
    std::vector<TimerId> due_;  // reused by every turn, so a turn with due timers allocates nothing here
    TimerId nextId_ = 1;
    TimerId firing_ = 0;  // the timer whose job runs now, out of the list
    bool firingCancelled_ = false;
};

}  // namespace velmor
