#include "frontend/world/BokehLights.hpp"

#include "bridge/Canvas.hpp"

namespace velmor {

namespace {

constexpr double BLUR_STRENGTH = 15;
constexpr int BLUR_QUALITY = 3;

}  // namespace

BokehLights::BokehLights(gfx::Node& stage, Random& random) : stage_(stage), random_(random) {}

void BokehLights::init() {
    container_ = &stage_.add<gfx::Container>();
    // Each circle is shaped once when made, so that drawing a new light in it reuses its storage.
    circles_.emplace(*container_, MAX_LIGHTS, [](gfx::Graphics& circle) {
        circle.circle(0, 0, 0).fill({0xFFFFFF, 0});
        circle.setBlur(BLUR_STRENGTH, BLUR_QUALITY);
    });
    lights_.reserve(MAX_LIGHTS);
}

void BokehLights::setState(GameState state) {
    state_ = state;
    if (state == GameState::IdleScene) return;
    for (const Light& light : lights_) circles_->release(*light.graphic);
    lights_.clear();
}

// The draws come in a fixed order: radius, colour, x, y.
void BokehLights::createLight() {
    Light light;
    light.size = random_.between(8, 25);
    light.color = COLORS[random_.pick(COLORS.size())];
    light.x = random_.between(0, bridge::CANVAS_WIDTH);
    light.y = random_.between(0, bridge::CANVAS_HEIGHT);
    light.graphic = &circles_->acquire();
    light.graphic->clear().circle(0, 0, light.size).fill({light.color, 1});
    light.graphic->setPosition(light.x, light.y);
    light.graphic->setAlpha(0);
    lights_.push_back(light);
}

double BokehLights::alphaAt(double age) {
    if (age < FADE_IN) return PEAK_ALPHA * age / FADE_IN;
    if (age < FADE_IN + HOLD) return PEAK_ALPHA;
    if (age < TOTAL_LIFE) return PEAK_ALPHA * (1 - (age - FADE_IN - HOLD) / FADE_OUT);
    return 0;
}

void BokehLights::update(double deltaTime) {
    if (state_ != GameState::IdleScene) return;
    const double seconds = deltaTime / 60;
    // While four lights shine the timer keeps counting, so a light comes as soon as one is gone.
    spawnTimer_ += seconds;
    if (spawnTimer_ >= SPAWN_INTERVAL && lights_.size() < MAX_LIGHTS) {
        createLight();
        spawnTimer_ = 0;
    }
    for (std::size_t i = lights_.size(); i-- > 0;) {
        Light& light = lights_[i];
        light.age += seconds;
        light.graphic->setAlpha(alphaAt(light.age));
        if (light.age >= light.totalLife) {
            circles_->release(*light.graphic);
            lights_.erase(lights_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

}  // namespace velmor
