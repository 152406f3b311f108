#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "frontend/game/GameParts.hpp"
#include "frontend/gfx/Node.hpp"
#include "frontend/gfx/TextureCache.hpp"
#include "frontend/runtime/FrontendLoop.hpp"
#include "frontend/runtime/Random.hpp"
#include "frontend/runtime/Task.hpp"
#include "frontend/sprites/Character.hpp"
#include "frontend/sprites/Enemy.hpp"

namespace velmor {

// The scripted fight after the dialogue: the girl and the enemy stand, step towards each other, strike
// together, and the loser falls. The outcome is drawn when the fight starts: the girl loses with the
// enemy's lose chance.
//
//   BattleScene battle(app.stage(), app.textures(), app.assets(), girl, app.loop(), random);
//   battle.setSoundManager(soundManager);      // optional: without it the strike is silent
//   co_await battle.setupBattle(3, 0.15);      // the enemy on stage; both in their stance
//   battle.startBattle([&](bool won) { ... }); // after the dialogue
//   battle.update(deltaTime);                  // each frame, from the set-up on
//   battle.resetCharacter();                   // the girl back on the street
//
// The phases run on the frame clock (at most 1/30 s per frame); the pauses after the strike and after
// the fall and the sword sound run on the loop's wall-clock timers, each checking the fight is still on.
class BattleScene final : public BattleStage {
public:
    enum class Phase { Standby, Approach, Attack, Down, End };

    static constexpr double PLAYER_START_X = 180;
    static constexpr double ENEMY_START_X = 60;
    static constexpr double CENTRE_X = 120;
    static constexpr double BATTLE_Y = 100;
    static constexpr double STANDBY_TIME = 2;     // seconds
    static constexpr double APPROACH_SPEED = 80;  // pixels per second, each fighter
    static constexpr double MAX_PHASE_TICKS = 2;  // the phase clock takes at most 2/60 s per frame
    static constexpr double STRIKE_PAUSE = 500;   // milliseconds after the girl's strike
    static constexpr double FALL_PAUSE = 1000;    // milliseconds after the fall

    BattleScene(gfx::Node& stage, gfx::TextureCache& textures, std::filesystem::path assets,
                Character& character, FrontendLoop& loop, Random& random);
    BattleScene(const BattleScene&) = delete;
    BattleScene& operator=(const BattleScene&) = delete;
    ~BattleScene() override;

    // Plays the strike's "sound/swing_sword.mp3"; without it the strike is silent.
    void setSoundManager(SoundSystem& soundManager) { soundManager_ = &soundManager; }

    // Fails, before the girl is touched, when the enemy's sheet cannot be read.
    Task<void> setupBattle(int enemyId, double loseChance) override;
    void startBattle(std::function<void(bool won)> onEnd) override;
    void update(double deltaTime) override;
    void resetCharacter() override;
    void abandonBattle() override;
    bool isActive() const { return active_; }

    Phase phase() const { return phase_; }
    bool playerWon() const { return playerWon_; }
    double playerX() const { return playerX_; }
    double enemyX() const { return enemyX_; }
    // Null outside an encounter.
    const Enemy* enemy() const { return enemy_.get(); }

private:
    void placeFighters();
    void strike();
    void fall();
    void afterPause(Millis pause, Phase next);
    void endBattle();
    void removeEnemy();
    void cancelTimers();

    gfx::Node& stage_;
    gfx::TextureCache& textures_;
    std::filesystem::path assets_;
    Character& character_;
    FrontendLoop& loop_;
    Random& random_;
    std::filesystem::path swingSwordSound_;
    SoundSystem* soundManager_ = nullptr;

    std::unique_ptr<Enemy> enemy_;
    Phase phase_ = Phase::Standby;
    double phaseTimer_ = 0;  // seconds of phase time
    bool active_ = false;
    std::function<void(bool)> onBattleEnd_;
    bool playerWon_ = true;
    double loseChance_ = 0.1;
    double playerX_ = PLAYER_START_X;
    double enemyX_ = ENEMY_START_X;
    bool attackStarted_ = false;
    bool downStarted_ = false;
    std::optional<FrontendLoop::TimerId> pauseTimer_;
    std::optional<FrontendLoop::TimerId> swordTimer_;
};

}  // namespace velmor
