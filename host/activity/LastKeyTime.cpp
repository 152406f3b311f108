#include "host/activity/LastKeyTime.hpp"

namespace velmor::host {

LastKeyTime& LastKeyTime::process() {
    // Never destroyed: the watcher thread is never joined and may still record while the process exits.
    union Forever {
        LastKeyTime value;
        Forever() : value() {}
        ~Forever() {}
    };
    static Forever lastKeyTime;
    return lastKeyTime.value;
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
