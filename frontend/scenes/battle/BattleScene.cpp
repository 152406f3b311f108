/*
 * Runs the fight as a state machine that update steps each frame, while animation callbacks and
 * loop timers bring on the later phases. setupBattle must finish before startBattle, because the
 * phases move and animate the enemy it creates. Both ways out, endBattle and abandonBattle, clear
 * active_, cancel the timers and remove the enemy, but only endBattle reports the result.
 */
#include "frontend/scenes/battle/BattleScene.hpp"

#include <algorithm>
#include <utility>

namespace velmor {

BattleScene::BattleScene(gfx::Node& stage, gfx::TextureCache& textures, std::filesystem::path assets,
                         Character& character, FrontendLoop& loop, Random& random)
    : stage_(stage),
      textures_(textures),
      assets_(std::move(assets)),
      character_(character),
      loop_(loop),
      random_(random),
      swingSwordSound_(assets_ / "sound" / "swing_sword.mp3") {}

BattleScene::~BattleScene() {
    cancelTimers();
}

Task<void> BattleScene::setupBattle(int enemyId, double loseChance) {
    loseChance_ = loseChance;
    playerX_ = PLAYER_START_X;
    enemyX_ = ENEMY_START_X;
    removeEnemy();
    // Loaded into a local first: until init succeeds enemy_ stays empty, so update has no enemy to
    // advance and a failure leaves no half-made one behind.
    auto enemy = std::make_unique<Enemy>(stage_, textures_, assets_);
    co_await enemy->init(enemyId);
    enemy_ = std::move(enemy);

    character_.setPosition(PLAYER_START_X, BATTLE_Y);
    character_.setFlip(false);
    character_.setAnimation("attack_idle", true, nullptr);
    enemy_->setPosition(ENEMY_START_X, BATTLE_Y);
    enemy_->setFlip(false);
    enemy_->setAnimation("idle", true, nullptr);
    enemy_->show();
    character_.bringToFront();
}

void BattleScene::startBattle(std::function<void(bool won)> onEnd) {
    onBattleEnd_ = std::move(onEnd);
    active_ = true;
    phase_ = Phase::Standby;
    phaseTimer_ = 0;
    attackStarted_ = false;
    downStarted_ = false;
    // The draw lies in [0, 1): with a lose chance of 0.15, a draw of 0.14 loses and 0.15 wins. A
    // chance of 0 always wins and 1 always loses.
    playerWon_ = random_.next() >= loseChance_;
}

void BattleScene::update(double deltaTime) {
    // Comes ahead of the active check, so the enemy is also updated between set-up and the start
    // of the fight.
    if (enemy_) enemy_->update(deltaTime);
    if (!active_) return;
    // deltaTime counts sixtieths of a second, so a slow frame of 6 is taken as 2, about 0.033 s.
    const double seconds = std::min(deltaTime, MAX_PHASE_TICKS) / 60;
    phaseTimer_ += seconds;
    switch (phase_) {
        case Phase::Standby:
            if (phaseTimer_ >= STANDBY_TIME) {
                phase_ = Phase::Approach;
                phaseTimer_ = 0;
            }
            break;
        case Phase::Approach:
            playerX_ -= APPROACH_SPEED * seconds;
            enemyX_ += APPROACH_SPEED * seconds;
            placeFighters();
            // Each fighter covers 20 pixels, 180 to 160 and 60 to 80, which takes about a quarter
            // of a second.
            if (playerX_ <= CENTRE_X + 40 && enemyX_ >= CENTRE_X - 40) {
                phase_ = Phase::Attack;
                phaseTimer_ = 0;
            }
            break;
        case Phase::Attack:
            // This case is reached every frame until the pause timer changes the phase; the flag
            // keeps it to one strike.
            if (!attackStarted_) strike();
            break;
        case Phase::Down:
            if (!downStarted_) fall();
            break;
        case Phase::End:
            endBattle();
            break;
    }
}

void BattleScene::placeFighters() {
    character_.setPosition(playerX_, BATTLE_Y);
    enemy_->setPosition(enemyX_, BATTLE_Y);
}

void BattleScene::strike() {
    attackStarted_ = true;
    character_.setAnimation("attack", false, [this] { afterPause(Millis(STRIKE_PAUSE), Phase::Down); });
    const double swordDelay = character_.getAnimationTime("attack", 0.5);
    swordTimer_ = loop_.setTimeout(Millis(swordDelay), [this] {
        swordTimer_.reset();
        if (active_ && soundManager_ != nullptr) soundManager_->playSound(swingSwordSound_);
    });
    enemy_->setAnimation("attack", false, nullptr);
}

void BattleScene::fall() {
    downStarted_ = true;
    const auto endAfterPause = [this] { afterPause(Millis(FALL_PAUSE), Phase::End); };
    // Only the loser's animation carries the callback, so that fall alone leads to End.
    if (playerWon_) {
        enemy_->setAnimation("down", false, endAfterPause);
    } else {
        enemy_->setAnimation("idle", true, nullptr);
        character_.setAnimation("down", false, endAfterPause);
    }
}

void BattleScene::afterPause(Millis pause, Phase next) {
    pauseTimer_ = loop_.setTimeout(pause, [this, next] {
        pauseTimer_.reset();
        if (!active_) return;
        phase_ = next;
        phaseTimer_ = 0;
    });
}

void BattleScene::endBattle() {
    active_ = false;
    cancelTimers();
    removeEnemy();
    // The member is emptied before the callback runs, so the callback can start another fight
    // without its new handler being wiped.
    if (auto onEnd = std::exchange(onBattleEnd_, nullptr)) onEnd(playerWon_);
}

void BattleScene::resetCharacter() {
    character_.setFlip(false);
    character_.resetPosition();
    character_.setAnimation("idle", true, nullptr);
}

void BattleScene::abandonBattle() {
    active_ = false;
    onBattleEnd_ = nullptr;
    cancelTimers();
    removeEnemy();
    resetCharacter();
}

void BattleScene::removeEnemy() {
    if (enemy_) enemy_->destroy();
    enemy_.reset();
}

void BattleScene::cancelTimers() {
    if (pauseTimer_) loop_.cancel(*pauseTimer_);
    if (swordTimer_) loop_.cancel(*swordTimer_);
    pauseTimer_.reset();
    swordTimer_.reset();
}

}  // namespace velmor
