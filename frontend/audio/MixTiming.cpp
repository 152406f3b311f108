/*
 * Converts elapsed time to a frame, capped at the last: of 2048 frames at 8000 a second, 250 ms
 * gives 2000 and 300 ms gives 2047.
 */
#include "frontend/audio/MixTiming.hpp"

#include <algorithm>

namespace velmor {

std::size_t frameOfRequest(TimePoint previousMix, TimePoint asked, std::size_t frames, int framesPerSecond) {
    if (frames == 0 || asked <= previousMix) return 0;
    const double frame = std::chrono::duration<double>(asked - previousMix).count() * framesPerSecond;
    return std::min(static_cast<std::size_t>(frame), frames - 1);
}

}  // namespace velmor
