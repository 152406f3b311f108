#pragma once

#include <cstddef>

#include "common/Clock.hpp"

namespace velmor {

// Where, in the period being mixed now, a play or stop asked for at `asked` takes effect: as far into the
// period as it was asked after the previous period was mixed (at `previousMix`). Every request is then
// heard one period after it was asked, whatever the moment of the mix, and a run of requests keeps its
// spacing. In frames, from 0 (asked before the previous mix) to `frames` - 1 (a mix that came late).
std::size_t frameOfRequest(TimePoint previousMix, TimePoint asked, std::size_t frames, int framesPerSecond);

}  // namespace velmor
