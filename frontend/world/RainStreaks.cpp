#include "frontend/world/RainStreaks.hpp"

#include "bridge/Canvas.hpp"

namespace velmor {

RainStreaks::RainStreaks(gfx::Node& layer, Random& random, const Look& look) : random_(random) {
    drops_.reserve(static_cast<std::size_t>(look.count));
    for (int i = 0; i < look.count; ++i) {
        Drop drop;
        drop.length = random_.between(look.minLength, look.maxLength);
        drop.speed = random_.between(look.minSpeed, look.maxSpeed);
        drop.x = random_.between(0, bridge::CANVAS_WIDTH);
        drop.y = random_.between(0, bridge::CANVAS_HEIGHT);
        drop.graphic = &layer.add<gfx::Graphics>();
        drop.graphic->moveTo(0, 0).lineTo(0, drop.length).stroke(look.stroke);
        drop.graphic->setPosition(drop.x, drop.y);
        drops_.push_back(drop);
    }
}

void RainStreaks::update(double seconds) {
    for (Drop& drop : drops_) {
        drop.y += drop.speed * seconds;
        if (drop.y > bridge::CANVAS_HEIGHT) {
            drop.y = -drop.length;
            drop.x = random_.between(0, bridge::CANVAS_WIDTH);
        }
        drop.graphic->setPosition(drop.x, drop.y);
    }
}

}  // namespace velmor
