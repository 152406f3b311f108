#pragma once

#include <optional>
#include <span>
#include <vector>

#include "frontend/gfx/Graphics.hpp"
#include "frontend/runtime/Random.hpp"

namespace velmor {

// Thin rain streaks over the whole canvas that fall and start again above the top once they have left the
// bottom. All streaks are one shape, redrawn each frame as one fill: a streak is a band as wide as the
// stroke, which fills exactly the pixels its stroke would. The street's rain and the rain behind the
// room's window differ only in their look.
//
//   RainStreaks rain(layer, random, {30, 8, 14, 300, 450, {1, 0xAADDFF, 0.4}});  // adds its shape to `layer`
//   rain.update(seconds);
class RainStreaks {
public:
    struct Look {
        int count = 0;
        double minLength = 0;  // pixels, up to maxLength
        double maxLength = 0;
        double minSpeed = 0;  // pixels per second, up to maxSpeed
        double maxSpeed = 0;
        gfx::Stroke stroke;
    };

    struct Drop {
        double x = 0;
        double y = 0;  // top end of the streak
        double length = 0;
        double speed = 0;  // pixels per second
    };

    RainStreaks(gfx::Node& layer, Random& random, const Look& look);
    RainStreaks(const RainStreaks&) = delete;
    RainStreaks& operator=(const RainStreaks&) = delete;

    void update(double seconds);
    // Draws only the parts of the streaks inside `area` (on whole pixels), where they can be seen; they go on
    // falling over the whole canvas.
    void drawOnlyIn(const gfx::Rect& area);

    std::span<const Drop> drops() const { return drops_; }
    const gfx::Graphics& shape() const { return shape_; }

private:
    void redraw();

    Random& random_;
    const gfx::Stroke stroke_;
    gfx::Graphics& shape_;
    std::vector<Drop> drops_;
    std::optional<gfx::Rect> drawnArea_;
};

}  // namespace velmor
