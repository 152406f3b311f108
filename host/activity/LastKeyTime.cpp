#include "host/activity/LastKeyTime.hpp"

namespace velmor::host {

LastKeyTime& LastKeyTime::process() {
    static LastKeyTime lastKeyTime;
    return lastKeyTime;
}

void LastKeyTime::record(TimePoint at) {
    std::lock_guard lock(mutex_);
    time_ = at;
}

std::optional<TimePoint> LastKeyTime::get() const {
    std::lock_guard lock(mutex_);
    return time_;
}

}  // namespace velmor::host
