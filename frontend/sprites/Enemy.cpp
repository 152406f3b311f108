/*
 * Loads the sheet picked by an enemy's number and leaves the sprite hidden, so that the caller can
 * place it before show() reveals it.
 */
#include "frontend/sprites/Enemy.hpp"

#include <string>

namespace velmor {

const AnimationTable Enemy::FALLBACK_ANIMATIONS = {
    {"idle", {0, 3}},
    {"walking_right", {4, 7}},
    {"attack", {8, 14}},
    {"down", {15, 23}},
};

Enemy::Enemy(gfx::Node& stage, gfx::TextureCache& textures, std::filesystem::path assets)
    : AnimatedSprite(stage, textures, std::move(assets)) {}

Task<void> Enemy::init(int number) {
    load(std::filesystem::path("character") / ("enemy" + std::to_string(number)), FALLBACK_ANIMATIONS);
    hide();
    co_return;
}

}  // namespace velmor
