/*
 * Holds all its pictures as sprites in one layer, made once by init. setState chooses between them
 * by visibility alone, and update moves the two street copies that together form an endless strip.
 */
#include "frontend/world/Background.hpp"

#include "bridge/Canvas.hpp"

namespace velmor {

Background::Background(gfx::Node& stage, gfx::TextureCache& textures, Random& random)
    : stage_(stage), textures_(textures), random_(random) {}

Task<void> Background::init() {
    const gfx::Texture& street = textures_.load("background/main_stage.png");
    const gfx::Texture& idle = textures_.load("background/idle.png");
    // Only the addresses are kept, so the cache's textures must stay in place as long as this
    // object uses them.
    battleTextures_ = {&textures_.load("background/battle_stage1.png"),
                       &textures_.load("background/battle_stage2.png")};

    container_ = &stage_.add<gfx::Container>();
    // Copy 0 ends on the canvas's bottom edge, copy 1 waits just below it.
    for (int copy = 0; copy < 2; ++copy) {
        sprites_[copy] = &container_->add<gfx::Sprite>(street.whole());
        // With 192 canvas rows, copy 0 starts at -315 and copy 1 at 192.
        sprites_[copy]->setPosition(0, -STREET_HEIGHT + bridge::CANVAS_HEIGHT + copy * STREET_HEIGHT);
    }
    // The 193-row pictures are squeezed onto the 192-row canvas.
    idleSprite_ = &container_->add<gfx::Sprite>(idle.whole());
    idleSprite_->setSize(bridge::CANVAS_WIDTH, bridge::CANVAS_HEIGHT);
    idleSprite_->setVisible(false);
    battleSprite_ = &container_->add<gfx::Sprite>(battleTextures_[0]->whole());
    battleSprite_->setSize(bridge::CANVAS_WIDTH, bridge::CANVAS_HEIGHT);
    battleSprite_->setVisible(false);
    co_return;
}

void Background::setState(GameState state) {
    state_ = state;
    idleSprite_->setVisible(false);
    battleSprite_->setVisible(false);

    bool streetShown = false;
    switch (state) {
        case GameState::RoomScene:
            break;
        case GameState::IdleScene:
            idleSprite_->setVisible(true);
            break;
        case GameState::DialogueScene:
            // The picture is drawn by lot only here; BattleScene shows the same sprite unchanged,
            // so the scenery stays the same from dialogue to battle.
            battleSprite_->setFrame(battleTextures_[random_.pick(2)]->whole());
            battleSprite_->setVisible(true);
            break;
        case GameState::BattleScene:
            battleSprite_->setVisible(true);
            break;
        case GameState::Idle:
        case GameState::Active:
        case GameState::ShopScene:
            streetShown = true;
            break;
    }
    // Only visibility changes, so the street later scrolls on from where it stopped.
    for (gfx::Sprite* copy : sprites_) copy->setVisible(streetShown);
}

void Background::update(double deltaTime) {
    if (state_ != GameState::Active) return;
    const double distance = SCROLL_SPEED * deltaTime / 60;
    for (gfx::Sprite* copy : sprites_) {
        // A copy at the limit moves down by both heights, 1014, rather than to a fixed place. This
        // preserves any overshoot: -507.5 becomes 506.5, and the copies stay exactly 507 apart
        // without a gap.
        double y = copy->y() - distance;
        // A copy that has left the top completely goes directly below the other one.
        if (y <= -STREET_HEIGHT) y += 2 * STREET_HEIGHT;
        copy->setY(y);
    }
}

}  // namespace velmor
