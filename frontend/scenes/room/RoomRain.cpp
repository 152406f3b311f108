/*
 * Creates a fixed set of drops scattered over the canvas and moves them down by speed times
 * elapsed seconds. Each line is drawn once and afterwards only repositioned. The random source is
 * kept for later updates, so it must outlive the rain.
 */
#include "frontend/scenes/room/RoomRain.hpp"

#include "bridge/Canvas.hpp"

namespace velmor {

namespace {

constexpr gfx::Stroke DROP_STROKE{1, 0xAADDFF, 0.4};

}  // namespace

RoomRain::RoomRain(gfx::Node& parent, Random& random) : random_(random) {
    auto& layer = parent.add<gfx::Container>();
    drops_.reserve(DROP_COUNT);
    for (int i = 0; i < DROP_COUNT; ++i) {
        Drop drop;
        drop.length = random_.between(MIN_LENGTH, MAX_LENGTH);
        drop.speed = random_.between(MIN_SPEED, MAX_SPEED);
        drop.x = random_.between(0, bridge::CANVAS_WIDTH);
        drop.y = random_.between(0, bridge::CANVAS_HEIGHT);
        drop.graphic = &layer.add<gfx::Graphics>();
        drop.graphic->moveTo(0, 0).lineTo(0, drop.length).stroke(DROP_STROKE);
        drop.graphic->setPosition(drop.x, drop.y);
        drops_.push_back(drop);
    }
}

void RoomRain::update(double seconds) {
    for (Drop& drop : drops_) {
        drop.y += drop.speed * seconds;
        if (drop.y > bridge::CANVAS_HEIGHT) {
            // The position is the drop's upper end, so a drop of length 10 restarts at -10 with
            // its lower end just at the top edge.
            drop.y = -drop.length;
            drop.x = random_.between(0, bridge::CANVAS_WIDTH);
        }
        drop.graphic->setPosition(drop.x, drop.y);
    }
}

}  // namespace velmor
