#pragma once

#include <optional>
#include <span>
#include <vector>

#include "frontend/game/GameParts.hpp"
#include "frontend/game/GameState.hpp"
#include "frontend/gfx/Graphics.hpp"
#include "frontend/runtime/Random.hpp"
#include "frontend/world/GraphicsPool.hpp"

namespace velmor {

// Dark, blurred overhead wires that rise across the view while the girl walks: a group of one to three
// sagging wires every 4 to 10 seconds of walking.
//
//   PowerLines powerLines(app.stage(), random);
//   powerLines.init();    // draws the first spawn interval, appends the layer to the stage
//
// `stage` is the layer the wires' own layer is appended to. Call `init` before anything else.
class PowerLines final : public Effect {
public:
    static constexpr double SPAWN_MIN = 4;  // seconds
    static constexpr double SPAWN_MAX = 10;
    static constexpr double START_Y = 242;     // below the canvas
    static constexpr double RISE_SPEED = 200;  // pixels per second
    static constexpr double REMOVAL_Y = -100;

    struct LineGroup {
        double y = 0;
        // The group's wires, blurred together; their shape never changes, so the blur is made once. The
        // node and its blur's picture are handed on to a later group when this one is gone.
        gfx::Graphics* container = nullptr;
    };

    PowerLines(gfx::Node& stage, Random& random);

    void init() override;
    // The wires show in "IDLE" and "ACTIVE" only; groups keep their places either way.
    void setState(GameState state) override;
    // Spawns and raises groups, only in "ACTIVE".
    void update(double deltaTime) override;

    const gfx::Container& container() const { return *container_; }
    // Oldest first.
    std::span<const LineGroup> lines() const { return lines_; }
    double spawnTimer() const { return spawnTimer_; }
    double nextSpawnTime() const { return nextSpawnTime_; }

private:
    void resetSpawnTimer();
    void createLineGroup();

    gfx::Node& stage_;
    Random& random_;
    gfx::Container* container_ = nullptr;
    std::optional<GraphicsPool> groups_;
    std::vector<LineGroup> lines_;
    GameState state_ = GameState::Idle;
    double spawnTimer_ = 0;
    double nextSpawnTime_ = 0;
};

}  // namespace velmor
