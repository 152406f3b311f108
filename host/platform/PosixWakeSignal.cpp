#include <cerrno>
#include <ctime>
#include <system_error>

#include "host/platform/WakeSignal.hpp"

namespace velmor::host {

WakeSignal::WakeSignal() {
    if (::sem_init(&semaphore_, 0, 0) != 0)
        throw std::system_error(errno, std::generic_category(), "sem_init");
}

WakeSignal::~WakeSignal() {
    ::sem_destroy(&semaphore_);
}

void WakeSignal::give() {
    ::sem_post(&semaphore_);
}

bool WakeSignal::waitUntil(std::chrono::steady_clock::time_point deadline) {
    // steady_clock is CLOCK_MONOTONIC here.
    const auto sinceEpoch = deadline.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
    const timespec until{static_cast<std::time_t>(seconds.count()),
                         static_cast<long>(std::chrono::nanoseconds(sinceEpoch - seconds).count())};
    while (::sem_clockwait(&semaphore_, CLOCK_MONOTONIC, &until) != 0) {
        if (errno != EINTR) return false;
    }
    // Wakes given before this one are answered by the same look.
    while (::sem_trywait(&semaphore_) == 0) {
    }
    return true;
}

}  // namespace velmor::host
