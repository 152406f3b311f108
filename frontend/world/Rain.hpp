#pragma once

#include <optional>
#include <span>
#include <vector>

#include "frontend/game/GameParts.hpp"
#include "frontend/game/GameState.hpp"
#include "frontend/gfx/Graphics.hpp"
#include "frontend/runtime/Random.hpp"
#include "frontend/world/GraphicsPool.hpp"
#include "frontend/world/RainStreaks.hpp"

namespace velmor {

// Falling rain streaks, recycled at the top once they leave the bottom, and small rings where drops land.
//
//   Rain rain(app.stage(), random);
//   rain.init();    // draws the drops, appends the rain layer to the stage
//
// `stage` is the layer the rain's own layer is appended to. Call `init` before anything else.
class Rain final : public Effect {
public:
    static constexpr int DROP_COUNT = 25;
    static constexpr double SPLASH_CHANCE = 0.15;  // per update, not per second
    static constexpr double SPLASH_LIFE = 0.2;     // seconds
    static constexpr double SPLASH_RADIUS = 3;
    static constexpr double SPLASH_ALPHA = 0.4;

    using Drop = RainStreaks::Drop;
    struct Splash {
        double x = 0;
        double y = 0;
        double age = 0;  // seconds
        // The ring as last drawn.
        double radius = 0;
        double alpha = 0;
        gfx::Graphics* graphic = nullptr;
    };

    Rain(gfx::Node& stage, Random& random);

    void init() override;
    void setState(GameState state) override;
    void update(double deltaTime) override;

    const gfx::Container& container() const { return *container_; }
    std::span<const Drop> drops() const { return streaks_->drops(); }
    // Oldest first.
    std::span<const Splash> splashes() const { return splashes_; }

private:
    void createSplash();

    gfx::Node& stage_;
    Random& random_;
    gfx::Container* container_ = nullptr;
    std::optional<RainStreaks> streaks_;
    std::vector<Splash> splashes_;
    std::optional<GraphicsPool> rings_;
    bool splashEnabled_ = true;
};

}  // namespace velmor
