#pragma once

#include <filesystem>

#include "frontend/sprites/AnimatedSprite.hpp"
#include "frontend/runtime/Task.hpp"

namespace velmor {

// The enemy of one encounter, made for it and destroyed when the battle ends.
//
//   Enemy enemy(app.stage(), app.textures(), app.assets());
//   co_await enemy.init(3);          // "character/enemy3/main.png" + "main.json", hidden, on top
//   enemy.setPosition(60, 100);
//   enemy.show();
//   ...
//   enemy.destroy();                 // leaves the stage; the picture stays cached for the next one
class Enemy final : public AnimatedSprite {
public:
    // Used when the sheet's metadata cannot be read.
    static const AnimationTable FALLBACK_ANIMATIONS;

    Enemy(gfx::Node& stage, gfx::TextureCache& textures, std::filesystem::path assets);

    // `number` is 1 to 5. Fails when the sheet picture cannot be read.
    Task<void> init(int number);
    void show() { spriteNode().setVisible(true); }
    void hide() { spriteNode().setVisible(false); }
    double getX() const { return sprite().x(); }
    // Do not use the enemy afterwards.
    void destroy() { releaseSprite(); }
};

}  // namespace velmor
