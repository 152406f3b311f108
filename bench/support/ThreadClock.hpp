#pragma once

#include <ctime>

namespace velmor::bench {

// The calling thread's CPU time, in seconds: what a frame costs, without the time it waited.
inline double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace velmor::bench
