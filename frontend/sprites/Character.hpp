#pragma once

#include <filesystem>
#include <string>

#include "frontend/sprites/AnimatedSprite.hpp"
#include "frontend/game/GameParts.hpp"
#include "frontend/game/GameState.hpp"
#include "frontend/runtime/Task.hpp"

namespace velmor {

// The girl: walks while the user types, stands otherwise, hides in the idle scene and the room, and
// fights in encounters.
//
//   Character girl(app.stage(), app.textures(), app.assets());
//   co_await girl.init();    // "character/gal/main.png" + "main.json"; on top of the stage at (120, 90)
//   girl.setState(GameState::Active);    // walking_ahead, looping
class Character final : public AnimatedSprite, public PlayerSprite {
public:
    static constexpr double DEFAULT_X = 120;
    static constexpr double DEFAULT_Y = 90;
    // Used when the sheet's metadata cannot be read; "down" is eight frames, shorter than the sheet's.
    static const AnimationTable FALLBACK_ANIMATIONS;

    Character(gfx::Node& stage, gfx::TextureCache& textures, std::filesystem::path assets);

    // Fails when the sheet picture cannot be read.
    Task<void> init() override;
    // A state already held changes nothing; otherwise the frame timer restarts and the sprite follows it.
    void setState(GameState state) override;
    void setAnimation(const std::string& name, bool loop, Callback onEnd) override {
        AnimatedSprite::setAnimation(name, loop, std::move(onEnd));
    }
    void update(double deltaTime) override { AnimatedSprite::update(deltaTime); }

    void resetPosition() { setPosition(DEFAULT_X, DEFAULT_Y); }
    // Draws the girl above everything else on her layer.
    void bringToFront() { spriteNode().bringToFront(); }

    GameState state() const { return state_; }

private:
    GameState state_ = GameState::Idle;
};

}  // namespace velmor
