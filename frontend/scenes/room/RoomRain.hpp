#pragma once

#include <span>
#include <vector>

#include "frontend/gfx/Graphics.hpp"
#include "frontend/runtime/Random.hpp"

namespace velmor {

// The rain seen through the room's window: thin streaks that fall and start again above the top once they
// have left the bottom. Each streak is drawn once; afterwards it is only moved.
//
//   RoomRain rain(roomLayer, random);   // the rain's layer is appended to `roomLayer`
//   rain.update(seconds);
class RoomRain {
public:
    static constexpr int DROP_COUNT = 30;
    static constexpr double MIN_LENGTH = 8;  // pixels, up to MAX_LENGTH
    static constexpr double MAX_LENGTH = 14;
    static constexpr double MIN_SPEED = 300;  // pixels per second, up to MAX_SPEED
    static constexpr double MAX_SPEED = 450;

    struct Drop {
        double x = 0;
        double y = 0;  // top end of the streak
        double length = 0;
        double speed = 0;  // pixels per second
        gfx::Graphics* graphic = nullptr;
    };

    RoomRain(gfx::Node& parent, Random& random);
    RoomRain(const RoomRain&) = delete;
    RoomRain& operator=(const RoomRain&) = delete;

    void update(double seconds);

    std::span<const Drop> drops() const { return drops_; }

private:
    Random& random_;
    std::vector<Drop> drops_;
};

}  // namespace velmor
