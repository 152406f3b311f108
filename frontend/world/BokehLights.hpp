#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "frontend/game/GameParts.hpp"
#include "frontend/game/GameState.hpp"
#include "frontend/runtime/Random.hpp"
#include "frontend/gfx/Graphics.hpp"
#include "frontend/world/GraphicsPool.hpp"

namespace velmor {

// Soft, out-of-focus coloured lights glowing over the idle scene: up to four at once, each fading in,
// holding and fading out over five seconds.
//
//   BokehLights bokehLights(app.stage(), random);
//   bokehLights.init();    // appends the layer to the stage
//
// `stage` is the layer the lights' own layer is appended to. Call `init` before anything else.
class BokehLights final : public Effect {
public:
    static constexpr std::array<std::uint32_t, 5> COLORS{0xFF0000, 0xFFFF00, 0xAAFF00, 0xFF6600, 0xFF00AA};
    static constexpr int MAX_LIGHTS = 4;
    static constexpr double SPAWN_INTERVAL = 1.2;  // seconds
    static constexpr double FADE_IN = 1.5;
    static constexpr double HOLD = 2;
    static constexpr double FADE_OUT = 1.5;
    static constexpr double TOTAL_LIFE = FADE_IN + HOLD + FADE_OUT;
    static constexpr double PEAK_ALPHA = 0.6;

    struct Light {
        double x = 0;
        double y = 0;
        double size = 0;  // radius
        std::uint32_t color = 0;
        double age = 0;  // seconds
        double totalLife = TOTAL_LIFE;
        // A filled circle with a blur of its own; fading changes only the node's alpha, so the blurred
        // picture is made once per light.
        gfx::Graphics* graphic = nullptr;
    };

    BokehLights(gfx::Node& stage, Random& random);

    void init() override;
    // Leaving "IDLE_SCENE" removes every light at once; the spawn timer keeps its value.
    void setState(GameState state) override;
    // Spawns and fades lights, only in "IDLE_SCENE".
    void update(double deltaTime) override;

    const gfx::Container& container() const { return *container_; }
    // Oldest first.
    std::span<const Light> lights() const { return lights_; }
    double spawnTimer() const { return spawnTimer_; }

private:
    static double alphaAt(double age);
    void createLight();

    gfx::Node& stage_;
    Random& random_;
    gfx::Container* container_ = nullptr;
    std::optional<GraphicsPool> circles_;
    std::vector<Light> lights_;
    GameState state_ = GameState::Idle;
    double spawnTimer_ = 0;
};

}  // namespace velmor
