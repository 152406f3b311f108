#pragma once

#include <functional>

namespace velmor {

// Calls its tickers once per display frame with `deltaTime`, the frame's time in sixtieths of a second.
class FrameClock {
public:
    using Ticker = std::function<void(double deltaTime)>;
    virtual ~FrameClock() = default;
    virtual void addTicker(Ticker ticker) = 0;
};

}  // namespace velmor
