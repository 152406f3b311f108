/*
 * Drives the girl's sprite from the game state. init loads her sheet and puts the sprite on the
 * stage; after that each change of state shows or hides it and, in some states, starts a looping
 * animation. setState works on the sprite that load creates, so init has to come first.
 */
#include "frontend/sprites/Character.hpp"

namespace velmor {

const AnimationTable Character::FALLBACK_ANIMATIONS = {
    {"walking_ahead", {0, 3}}, {"idle", {4, 7}},   {"attack_idle", {8, 11}},
    {"attack", {12, 27}},      {"down", {28, 35}},
};

Character::Character(gfx::Node& stage, gfx::TextureCache& textures, std::filesystem::path assets)
    : AnimatedSprite(stage, textures, std::move(assets)) {}

Task<void> Character::init() {
    load("character/gal", FALLBACK_ANIMATIONS);
    resetPosition();
    co_return;
}

void Character::setState(GameState state) {
    // Setting an animation again restarts it, so without this check a repeated state would throw
    // the walk back to its first frame.
    if (state == state_) return;
    state_ = state;
    resetFrameTimer();
    switch (state) {
        case GameState::IdleScene:
        case GameState::RoomScene:
            spriteNode().setVisible(false);
            break;
        // Only the visibility changes here; the animation set before stays in place until
        // setAnimation is called.
        case GameState::DialogueScene:
        case GameState::BattleScene:
            spriteNode().setVisible(true);
            break;
        case GameState::Active:
            spriteNode().setVisible(true);
            setAnimation("walking_ahead", true, nullptr);
            break;
        case GameState::Idle:
        case GameState::ShopScene:
            spriteNode().setVisible(true);
            setAnimation("idle", true, nullptr);
            break;
    }
}

}  // namespace velmor
