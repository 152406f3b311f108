#pragma once

#include <array>

#include "frontend/game/GameParts.hpp"
#include "frontend/game/GameState.hpp"
#include "frontend/gfx/Node.hpp"
#include "frontend/gfx/Sprite.hpp"
#include "frontend/gfx/TextureCache.hpp"
#include "frontend/runtime/Random.hpp"
#include "frontend/runtime/Task.hpp"

namespace velmor {

// The picture behind everything: the night street scrolling upward while the girl walks, the still idle
// picture, and one of two battle pictures during an encounter.
//
//   Background background(app.stage(), app.textures(), random);
//   co_await background.init();    // loads the pictures, appends its layer to the stage
//
// `stage` is the layer the backdrop's own layer is appended to; `textures` reads the pictures from the
// assets folder ("background/main_stage.png", "background/idle.png", "background/battle_stage1.png",
// "background/battle_stage2.png"); `random` picks the battle picture. Call `init` before anything else.
class Background final : public Backdrop {
public:
    static constexpr double SCROLL_SPEED = 60;    // pixels per second
    static constexpr double STREET_HEIGHT = 507;  // rows of the street picture

    Background(gfx::Node& stage, gfx::TextureCache& textures, Random& random);

    // Fails with the first picture that cannot be read.
    Task<void> init() override;
    // Acts on every call, also when the state is unchanged; "DIALOGUE_SCENE" picks a battle picture.
    void setState(GameState state) override;
    // Scrolls the street, only in "ACTIVE".
    void update(double deltaTime) override;

    const gfx::Container& container() const { return *container_; }
    const gfx::Sprite& street(int copy) const { return *sprites_.at(copy); }
    const gfx::Sprite& idleSprite() const { return *idleSprite_; }
    const gfx::Sprite& battleSprite() const { return *battleSprite_; }

private:
    gfx::Node& stage_;
    gfx::TextureCache& textures_;
    Random& random_;

    GameState state_ = GameState::Idle;
    gfx::Container* container_ = nullptr;
    std::array<gfx::Sprite*, 2> sprites_{};
    gfx::Sprite* idleSprite_ = nullptr;
    gfx::Sprite* battleSprite_ = nullptr;
    std::array<const gfx::Texture*, 2> battleTextures_{};
};

}  // namespace velmor
