/*
 * Runs the falling streaks and the short-lived splash rings, all in one layer. `init` builds that
 * layer, the streaks and the ring pool, which the other methods use without checking for them.
 * Each update may start one splash, then moves the streaks and ages the splashes; a finished
 * splash gives its ring back to the pool for a later one.
 */
#include "frontend/world/Rain.hpp"

#include <memory>

#include "bridge/Canvas.hpp"

namespace velmor {

namespace {

constexpr double SPLASH_TOP = 80;
constexpr double SPLASH_BAND = 92;
constexpr RainStreaks::Look STREAKS{Rain::DROP_COUNT, 6, 10, 250, 350, {1, 0xAADDFF, 0.35}};
// About two rings live at once at 60 frames per second, four at 144; twelve covers the rare bursts.
constexpr std::size_t RINGS_MADE_AHEAD = 12;

}  // namespace

Rain::Rain(gfx::Node& stage, Random& random) : stage_(stage), random_(random) {}

void Rain::init() {
    auto layer = std::make_unique<gfx::Container>();
    container_ = layer.get();
    streaks_.emplace(*container_, random_, STREAKS);
    // Each ring is shaped once when made, so that redrawing it later reuses its storage.
    rings_.emplace(*container_, RINGS_MADE_AHEAD, [](gfx::Graphics& ring) {
        ring.circle(0, 0, 0).stroke({1, 0xFFFFFF, 0});
    });
    splashes_.reserve(RINGS_MADE_AHEAD);
    // The move passes on ownership, not the object itself, so `container_` still points to the
    // layer.
    stage_.addChild(std::move(layer));
}

void Rain::createSplash() {
    Splash splash;
    splash.x = random_.next() * bridge::CANVAS_WIDTH;
    splash.y = SPLASH_TOP + random_.next() * SPLASH_BAND;
    splash.graphic = &rings_->acquire();
    splash.graphic->setPosition(splash.x, splash.y);
    splashes_.push_back(splash);
}

void Rain::setState(GameState state) {
    container_->setVisible(state != GameState::RoomScene);
    // Only new splashes stop: in "IdleScene" the layer stays visible and rings already started
    // play to their end.
    splashEnabled_ = state != GameState::IdleScene && state != GameState::RoomScene;
}

void Rain::update(double deltaTime) {
    // `deltaTime` counts sixtieths of a second, so 1 means 1/60 s.
    const double seconds = deltaTime / 60;
    if (splashEnabled_ && random_.next() < SPLASH_CHANCE) createSplash();
    streaks_->update(seconds);

    // Backwards, because an erase shifts only the later elements, which have had their turn.
    for (std::size_t i = splashes_.size(); i-- > 0;) {
        Splash& splash = splashes_[i];
        splash.age += seconds;
        const double progress = splash.age / SPLASH_LIFE;
        if (progress >= 1) {
            // Released before the erase, after which `splash` would no longer refer to this
            // element.
            rings_->release(*splash.graphic);
            splashes_.erase(splashes_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // The ring widens as it fades: at age 0.1 of 0.2 s, progress is 0.5, radius 1.5 and alpha
        // 0.2.
        splash.radius = SPLASH_RADIUS * progress;
        splash.alpha = SPLASH_ALPHA * (1 - progress);
        splash.graphic->clear().circle(0, 0, splash.radius).stroke({1, 0xFFFFFF, splash.alpha});
    }
}

}  // namespace velmor
