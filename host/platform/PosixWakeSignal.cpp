#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <system_error>

#include "host/platform/WakeSignal.hpp"

namespace velmor::host {

WakeSignal::WakeSignal() : event_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (event_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
}

WakeSignal::~WakeSignal() {
    ::close(event_);
}

void WakeSignal::give() {
    const std::uint64_t one = 1;
    // Fails only when the count is full, which is a wake all the same.
    [[maybe_unused]] const auto written = ::write(event_, &one, sizeof one);
}

WaitEnd WakeSignal::waitUntil(std::chrono::steady_clock::time_point deadline, int alsoReadable) {
    // A negative descriptor is skipped by poll.
    pollfd watched[2] = {{event_, POLLIN, 0}, {alsoReadable, POLLIN, 0}};
    for (;;) {
        const auto left = std::max(deadline - std::chrono::steady_clock::now(),
                                   std::chrono::steady_clock::duration::zero());
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
        const timespec timeout{static_cast<std::time_t>(seconds.count()),
                               static_cast<long>(std::chrono::nanoseconds(left - seconds).count())};
        const int ready = ::ppoll(watched, 2, &timeout, nullptr);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return WaitEnd::Deadline;
        break;
    }
    if (watched[0].revents == 0) return WaitEnd::Readable;
    // Wakes given before this one are answered by the same look.
    std::uint64_t given = 0;
    [[maybe_unused]] const auto read = ::read(event_, &given, sizeof given);
    return WaitEnd::Woken;
}

}  // namespace velmor::host
