#pragma once

#include <array>
#include <cstddef>

namespace velmor::bench {

// Frames as the program's timer brings them, each a little early or late (in 60 fps frames, one on
// average): the scrolling street then stops between rows, as it does on screen, and is blended there.
class FrameSteps {
public:
    double next() { return STEPS[count_++ % STEPS.size()]; }

private:
    static constexpr std::array STEPS{0.98, 1.03, 0.99, 1.01, 0.97, 1.02};
    std::size_t count_ = 0;
};

}  // namespace velmor::bench
