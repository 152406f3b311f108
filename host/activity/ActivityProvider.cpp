/*
 * Turns the time of the last key into active or idle; each check that sees a recent key restarts
 * the hold.
 */
#include "host/activity/ActivityProvider.hpp"

#include <chrono>

#include "host/activity/KeyboardWatcher.hpp"

namespace velmor::host {
namespace {

double secondsBetween(TimePoint from, TimePoint to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

std::unique_ptr<ActivityProvider> ActivityProvider::create() {
    // Static because the provider keeps only a reference to it.
    static const SteadyClock monotonic;
    KeyboardWatcher::startOnce();
    return std::make_unique<ActivityProvider>(LastKeyTime::process(), monotonic);
}

ActivityProvider::ActivityProvider(const LastKeyTime& keys, const Clock& clock)
    : keys_(keys), clock_(clock) {}

bool ActivityProvider::isActive() {
    const std::optional<TimePoint> lastKey = keys_.get();
    const TimePoint now = clock_.now();
    if (lastKey && secondsBetween(*lastKey, now) < INPUT_RECENT_SECONDS) {
        lastActiveTime_ = now;
        return true;
    }
    // Last key at 10.0 s, checked at 10.4 s: the hold counts from 10.4, so later checks answer
    // true until just before 11.9.
    return lastActiveTime_ && secondsBetween(*lastActiveTime_, now) < ACTIVE_HOLD_SECONDS;
}

}  // namespace velmor::host
