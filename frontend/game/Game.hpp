#pragma once

#include <memory>

#include "frontend/game/GameParts.hpp"
#include "frontend/game/GameState.hpp"
#include "frontend/game/StartOptions.hpp"
#include "frontend/runtime/FrameClock.hpp"
#include "frontend/runtime/HostBridge.hpp"
#include "frontend/runtime/Random.hpp"
#include "frontend/runtime/Task.hpp"

namespace velmor {

class SaveDataManager;
struct SaveData;

// The game director: builds every scene, effect and overlay, owns the game state, turns the user's
// typing into walking, drains and charges the battery, draws encounters and settles battles.
class Game {
public:
    static constexpr double IDLE_SCENE_DELAY = 10;    // seconds in "IDLE" before the idle scene
    static constexpr double ENCOUNTER_INTERVAL = 10;  // seconds of walking between encounter draws
    static constexpr double ENCOUNTER_CHANCE = 0.4;
    static constexpr double DRAIN_DURATION = 10800;  // seconds of walking that empty a full battery
    static constexpr double CHARGE_DURATION = 900;   // seconds in the room that fill an empty one
    static constexpr double WIN_STAMINA_COST = 1;
    static constexpr double LOSE_STAMINA_COST = 2;

    Game(FrameClock& frameClock, HostBridge& host, SaveDataManager& saveDataManager, Random& random,
         GamePartsFactory& parts);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game();

    Task<void> init(StartOptions options);
    void update(double deltaTime);

    GameState state() const { return state_; }
    bool isUserActive() const { return isUserActive_; }
    bool isStaminaDepleted() const { return isStaminaDepleted_; }
    double idleTimer() const { return idleTimer_; }
    double battleTimer() const { return battleTimer_; }
    int pendingEnemyId() const { return pendingEnemyId_; }

    // Entry points of the objects the director drives (buttons, scenes' exit requests).
    void enterRoom();
    void exitRoom();
    void enterShop();
    void exitShop();
    void enterTetris();
    void exitTetris();

    int selectRandomEnemy();

private:
    void setState(GameState next);
    void onActivityChanged(bool active);
    void updateStamina(double seconds);
    void handleStaminaDepleted();
    void showDepletion();
    Task<void> startDialogueAndBattle();
    void dropEncounter();
    void startBattle();
    Task<void> settleBattle(bool won);
    void finishBattle();
    Task<void> leaveRoom();
    void returnToStreet();
    void bringUIToFront();
    void setUIHidden(bool hidden);
    void runDetached(Task<void> task);

    SaveData& data();

    FrameClock& frameClock_;
    HostBridge& host_;
    SaveDataManager& saveDataManager_;
    Random& random_;
    GamePartsFactory& parts_;

    GameState state_ = GameState::Idle;
    double idleTimer_ = 0;
    double battleTimer_ = 0;
    int pendingEnemyId_ = 1;
    bool isUserActive_ = false;
    bool isStaminaDepleted_ = false;
    bool hasCheckedInitialStamina_ = false;
    bool encounterLoading_ = false;
    int roomVisit_ = 0;  // counts room entries, so a late exit knows whether its visit is still on

    std::unique_ptr<Backdrop> background_;
    std::unique_ptr<PlayerSprite> character_;
    std::unique_ptr<Effect> rain_;
    std::unique_ptr<Effect> powerLines_;
    std::unique_ptr<Effect> bokehLights_;
    std::unique_ptr<SoundSystem> soundManager_;
    std::unique_ptr<DialogueStage> dialogueScene_;
    std::unique_ptr<BattleStage> battleScene_;
    std::unique_ptr<RoomStage> roomScene_;
    std::unique_ptr<ShopStage> shopScene_;
    std::unique_ptr<TetrisStage> tetrisScene_;
    std::unique_ptr<SceneButtons> uiSceneButtons_;
    std::unique_ptr<Overlay> uiFrame_;
    std::unique_ptr<Overlay> uiSoundButtons_;
    std::unique_ptr<SettingsMenu> uiSettings_;
    std::unique_ptr<StatusDisplay> uiStatus_;
};

}  // namespace velmor
