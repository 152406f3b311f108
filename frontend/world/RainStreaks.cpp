#include "frontend/world/RainStreaks.hpp"

#include "bridge/Canvas.hpp"

namespace velmor {

RainStreaks::RainStreaks(gfx::Node& layer, Random& random, const Look& look)
    : random_(random), stroke_(look.stroke), shape_(layer.add<gfx::Graphics>()) {
    drops_.reserve(static_cast<std::size_t>(look.count));
    for (int i = 0; i < look.count; ++i) {
        Drop drop;
        drop.length = random_.between(look.minLength, look.maxLength);
        drop.speed = random_.between(look.minSpeed, look.maxSpeed);
        drop.x = random_.between(0, bridge::CANVAS_WIDTH);
        drop.y = random_.between(0, bridge::CANVAS_HEIGHT);
        drops_.push_back(drop);
    }
    redraw();
}

void RainStreaks::update(double seconds) {
    for (Drop& drop : drops_) {
        drop.y += drop.speed * seconds;
        if (drop.y > bridge::CANVAS_HEIGHT) {
            drop.y = -drop.length;
            drop.x = random_.between(0, bridge::CANVAS_WIDTH);
        }
    }
    redraw();
}

void RainStreaks::drawOnlyIn(const gfx::Rect& area) {
    drawnArea_ = area;
    redraw();
}

// One path and one fill: drawing each streak on its own cost a stroke, and its setup, per drop. Without
// antialiasing a band fills the pixels whose centres it holds, so the band cut to whole pixels fills the
// pixels of the whole band that lie there.
void RainStreaks::redraw() {
    shape_.clear();
    for (const Drop& drop : drops_) {
        const gfx::Rect band{drop.x - stroke_.width / 2, drop.y, stroke_.width, drop.length};
        const gfx::Rect drawn = drawnArea_ ? band.intersected(*drawnArea_) : band;
        if (!drawn.empty()) shape_.rect(drawn.x, drawn.y, drawn.width, drawn.height);
    }
    shape_.fill({stroke_.color, stroke_.alpha});
}

}  // namespace velmor
