/*
 * Runs the game as a state machine over parts that a factory builds, any of which may be missing.
 * init() builds them and registers update() last; from then on each tick moves the timers and the
 * battery and updates the parts that fit state_. An encounter runs through
 * startDialogueAndBattle(), startBattle(), settleBattle() and finishBattle(), then back to the
 * street, or to the room when the battery is empty. Longer steps are coroutines started detached,
 * so a tick or a callback can change the state while they wait. Stamina and currency live in the
 * record from data().
 */
#include "frontend/game/Game.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numeric>

#include "frontend/game/EnemyProfiles.hpp"
#include "frontend/game/SaveDataManager.hpp"
#include "frontend/runtime/DiagnosticLog.hpp"

namespace velmor {
namespace {

// Rounds down, so 0.9 shows as 0. The first tick and leaveRoom() go by this whole number, while
// the fall on the street waits for the level itself to reach 0.
int wholeLevel(double level) {
    return static_cast<int>(std::floor(level));
}

// A store write whose failure must not stop what comes after it: the record keeps the value either way.
Task<void> writeKeepingOn(Task<void> write) {
    return keepingOn(std::move(write), "save failed");
}

}  // namespace

Game::Game(FrameClock& frameClock, HostBridge& host, SaveDataManager& saveDataManager, Random& random,
           GamePartsFactory& parts)
    : frameClock_(frameClock),
      host_(host),
      saveDataManager_(saveDataManager),
      random_(random),
      parts_(parts) {}

Game::~Game() = default;

SaveData& Game::data() {
    return saveDataManager_.getData();
}

Task<void> Game::init(StartOptions options) {
    // Every object appends its layer when it is built, so this order is also the drawing order.
    background_ = parts_.makeBackground();
    if (background_) co_await background_->init();
    character_ = parts_.makeCharacter();
    if (character_) co_await character_->init();
    rain_ = parts_.makeRain();
    if (rain_) rain_->init();
    powerLines_ = parts_.makePowerLines();
    if (powerLines_) powerLines_->init();
    bokehLights_ = parts_.makeBokehLights();
    if (bokehLights_) bokehLights_->init();
    soundManager_ = parts_.makeSoundManager();
    if (soundManager_) co_await soundManager_->init(options.soundEnabled, data().volume);
    dialogueScene_ = parts_.makeDialogueScene();
    if (dialogueScene_) co_await dialogueScene_->init();
    battleScene_ = parts_.makeBattleScene();
    roomScene_ = parts_.makeRoomScene();
    if (roomScene_) co_await roomScene_->init();
    shopScene_ = parts_.makeShopScene();
    if (shopScene_) co_await shopScene_->init();
    tetrisScene_ = parts_.makeTetrisScene();
    if (tetrisScene_) co_await tetrisScene_->init();
    uiSceneButtons_ = parts_.makeSceneButtons();
    // While an encounter's enemy loads the buttons do nothing, so no encounter can start over a scene.
    if (uiSceneButtons_) {
        uiSceneButtons_->init(
            [this] {
                if (!encounterLoading_) enterRoom();
            },
            [this] {
                if (!encounterLoading_) enterShop();
            });
    }
    uiFrame_ = parts_.makeFrame();
    if (uiFrame_) co_await uiFrame_->init();
    uiSoundButtons_ = parts_.makeSoundButtons();
    if (uiSoundButtons_) co_await uiSoundButtons_->init();
    uiSettings_ = parts_.makeSettings();
    if (uiSettings_) co_await uiSettings_->init();
    uiStatus_ = parts_.makeStatus();
    if (uiStatus_) {
        uiStatus_->init();
        uiStatus_->setCurrency(data().currency);
        uiStatus_->setBattery(wholeLevel(data().stamina));
        if (shopScene_) shopScene_->setUIStatus(*uiStatus_);
        if (roomScene_) roomScene_->setUIStatus(*uiStatus_);
    }
    if (roomScene_) {
        roomScene_->setOnStaminaChange([this](double level) { data().stamina = level; });
        roomScene_->setOnTetrisStart([this] { enterTetris(); });
    }
    if (uiSettings_) uiSettings_->setOnHideUIChange([this](bool hidden) { setUIHidden(hidden); });
    if (soundManager_) {
        soundManager_->setOnVolumeChange([this](double) {
            if (roomScene_) roomScene_->updateVolume();
        });
    }
    co_await host_.listen("activity-changed", [this](const Json& event) {
        const auto payload = event.find("payload");
        if (payload != event.end() && payload->is_boolean()) onActivityChanged(payload->get<bool>());
    });
    frameClock_.addTicker([this](double deltaTime) { update(deltaTime); });
}

void Game::setState(GameState next) {
    if (next == state_) return;
    // Counts the wait for the idle scene from the moment the street goes idle.
    if (next == GameState::Active || next == GameState::Idle) idleTimer_ = 0;
    state_ = next;
    if (character_) character_->setState(next);
    if (background_) background_->setState(next);
    if (rain_) rain_->setState(next);
    if (powerLines_) powerLines_->setState(next);
    if (bokehLights_) bokehLights_->setState(next);
    if (soundManager_) soundManager_->setState(next);
    if (uiSceneButtons_) uiSceneButtons_->setState(next);
}

void Game::onActivityChanged(bool active) {
    // Noted in every state, since returnToStreet() picks between Active and Idle by it after a
    // scene.
    isUserActive_ = active;
    switch (state_) {
        case GameState::DialogueScene:
            if (active && dialogueScene_) dialogueScene_->onActivity();
            return;
        case GameState::BattleScene:
        case GameState::RoomScene:
        case GameState::ShopScene:
            return;
        default:
            break;
    }
    // setState() here could give the falling character a new state before her fall has led to the
    // room.
    if (isStaminaDepleted_) return;
    if (active) {
        setState(GameState::Active);
    } else if (state_ != GameState::IdleScene) {
        // Not from the idle scene, which would otherwise drop back to Idle at such a message.
        setState(GameState::Idle);
    }
}

void Game::update(double deltaTime) {
    // deltaTime counts sixtieths of a second: 30 is half a second.
    const double seconds = deltaTime / 60;
    if (!hasCheckedInitialStamina_) {
        hasCheckedInitialStamina_ = true;
        // A game saved with an empty battery opens in the room, without the fall; 0.6 counts as
        // empty too.
        if (wholeLevel(data().stamina) <= 0) {
            enterRoom();
            return;
        }
    }
    // Runs before the checks of state_ below, as it can itself start the fall or open the room.
    updateStamina(seconds);
    if (state_ == GameState::Idle) {
        idleTimer_ += seconds;
        if (idleTimer_ >= IDLE_SCENE_DELAY) setState(GameState::IdleScene);
    }
    if (state_ == GameState::Active && !isStaminaDepleted_) {
        battleTimer_ += seconds;
        if (battleTimer_ >= ENCOUNTER_INTERVAL) {
            // Each full interval gives one draw, whatever comes of it. Going idle only pauses the
            // timer, so active stretches add up.
            battleTimer_ = 0;
            const bool encounter = random_.next() < ENCOUNTER_CHANCE;
            // Encounters need both halves of the scene; one at a time.
            if (encounter && dialogueScene_ && battleScene_ && !encounterLoading_) {
                // The state stays Active while the enemy loads, so ticks go on; encounterLoading_
                // keeps a second encounter out.
                runDetached(startDialogueAndBattle());
            }
        }
    }
    if (state_ == GameState::DialogueScene) {
        // The battle is set up before the dialogue opens, so its scene is updated during both.
        if (dialogueScene_) dialogueScene_->update(deltaTime);
        if (battleScene_) battleScene_->update(deltaTime);
    }
    if (state_ == GameState::BattleScene && battleScene_) battleScene_->update(deltaTime);
    if (state_ == GameState::RoomScene && roomScene_) roomScene_->update(deltaTime);
    if (state_ == GameState::ShopScene && shopScene_) shopScene_->update(deltaTime);
    // Tetris is no state of its own: it is started from the room, which goes on updating and
    // charging beneath it.
    if (tetrisScene_ && tetrisScene_->isActive()) tetrisScene_->update(deltaTime);
    if (background_) background_->update(deltaTime);
    if (character_) character_->update(deltaTime);
    if (rain_) rain_->update(deltaTime);
    if (powerLines_) powerLines_->update(deltaTime);
    if (bokehLights_) bokehLights_->update(deltaTime);
    if (uiStatus_) uiStatus_->update(deltaTime);
}

// Works on the record itself; leaveRoom() and settleBattle() do the store writes. An empty battery
// fills in CHARGE_DURATION seconds in the room, and half of DRAIN_DURATION spent Active takes 50
// off. Other states leave the level alone here.
void Game::updateStamina(double seconds) {
    if (isStaminaDepleted_) return;
    double& level = data().stamina;
    if (state_ == GameState::RoomScene) {
        level = std::min(100.0, level + seconds * 100 / CHARGE_DURATION);
        if (uiStatus_) uiStatus_->setBattery(wholeLevel(level));
    } else if (state_ == GameState::Active) {
        level = std::max(0.0, level - seconds * 100 / DRAIN_DURATION);
        if (uiStatus_) uiStatus_->setBattery(wholeLevel(level));
        if (level <= 0) handleStaminaDepleted();
    }
}

void Game::handleStaminaDepleted() {
    // Set first: without a character showDepletion() enters the room at once, which clears the
    // flag, and setting it afterwards would leave it stuck.
    isStaminaDepleted_ = true;
    showDepletion();
}

// The street stands still and the girl goes down; the room follows when she lies on the ground.
void Game::showDepletion() {
    // Told directly and not through setState(), so state_ and the other parts stay as they are.
    if (background_) background_->setState(GameState::Idle);
    if (character_) {
        character_->setState(GameState::Active);
        character_->setAnimation("down", false, [this] { enterRoom(); });
    } else {
        enterRoom();
    }
}

int Game::selectRandomEnemy() {
    const int total =
        std::accumulate(ENEMY_PROFILES.begin(), ENEMY_PROFILES.end(), 0,
                        [](int sum, const EnemyProfile& profile) { return sum + profile.spawnWeight; });
    // The weights cut 0 to 100 into stretches of 35, 28, 20, 12 and 5. A draw of 0.5 gives r = 50:
    // less 35 leaves 15, less 28 falls below 0, so enemy 2 is chosen.
    double r = random_.next() * total;
    for (const EnemyProfile& profile : ENEMY_PROFILES) {
        r -= profile.spawnWeight;
        if (r <= 0) return profile.id;
    }
    return 1;
}

Task<void> Game::startDialogueAndBattle() {
    // Kept for settleBattle(), which looks up the rewards by it.
    pendingEnemyId_ = selectRandomEnemy();
    encounterLoading_ = true;
    bool ready = true;
    try {
        co_await battleScene_->setupBattle(pendingEnemyId_, enemyProfile(pendingEnemyId_).loseChance);
    } catch (...) {
        // Only noted, as the loading flag must be cleared and the battery checked after a failure
        // too.
        ready = false;
    }
    encounterLoading_ = false;
    // The battery may have run out while the enemy loaded, and the girl's fall may even have ended in the
    // room: whether the set-up worked or not, there is no encounter and the fall goes on to the room.
    const bool sceneOpen = state_ == GameState::RoomScene || state_ == GameState::ShopScene;
    // Both are needed: enterRoom() clears isStaminaDepleted_, so a fall that has already ended
    // shows only in the state.
    if (sceneOpen || isStaminaDepleted_) {
        battleTimer_ = 0;
        if (!ready) co_return;  // a failed set-up left the girl as she was
        battleScene_->abandonBattle();
        // The set-up took the girl out of her fall: she goes down again.
        if (!sceneOpen) showDepletion();
        co_return;
    }
    if (!ready) {
        dropEncounter();
        co_return;
    }
    setState(GameState::DialogueScene);
    bool started = true;
    try {
        co_await dialogueScene_->startDialogue(pendingEnemyId_, isUserActive_, [this] { startBattle(); });
    } catch (...) {
        started = false;
    }
    if (!started) {
        // The battle was set up already, so it has to be given up before the street returns.
        battleScene_->abandonBattle();
        dropEncounter();
    }
}

void Game::dropEncounter() {
    battleTimer_ = 0;
    setState(GameState::Idle);
}

void Game::startBattle() {
    // The callback cannot wait for the store writes, so the settling runs detached.
    battleScene_->startBattle([this](bool won) { runDetached(settleBattle(won)); });
    setState(GameState::BattleScene);
}

Task<void> Game::settleBattle(bool won) {
    const EnemyProfile& profile = enemyProfile(pendingEnemyId_);
    SaveData& record = data();
    const auto oldBalance = record.currency;
    if (won) {
        record.stamina = std::max(0.0, record.stamina - WIN_STAMINA_COST);
        // Enemy 3, for example, has a jackpot chance of 0.02 for 500 to 1000, and otherwise pays
        // 40 to 80.
        const bool jackpot = random_.next() < profile.jackpotChance;
        record.currency += jackpot ? random_.integer(profile.jackpotMin, profile.jackpotMax)
                                   : random_.integer(profile.rewardMin, profile.rewardMax);
    } else {
        record.stamina = std::max(0.0, record.stamina - LOSE_STAMINA_COST);
        const int penalty = random_.integer(profile.penaltyMin, profile.penaltyMax);
        record.currency = std::max<decltype(record.currency)>(0, record.currency - penalty);
    }
    // Taken after the floor at 0: with a balance of 10 and a penalty of 20 the status is given
    // -10, not -20.
    const auto change = record.currency - oldBalance;
    if (uiStatus_) uiStatus_->setBattery(wholeLevel(record.stamina));
    co_await writeKeepingOn(saveDataManager_.setStamina(record.stamina));
    co_await writeKeepingOn(saveDataManager_.setCurrency(record.currency));
    if (uiStatus_) {
        uiStatus_->animateCurrencyChange(change, [this] { finishBattle(); });
    } else {
        finishBattle();
    }
}

void Game::finishBattle() {
    battleScene_->resetCharacter();
    // During this fall state_ stays BattleScene until the room opens.
    if (data().stamina <= 0 && !isStaminaDepleted_) {
        handleStaminaDepleted();
        return;
    }
    battleTimer_ = 0;
    returnToStreet();
}

void Game::returnToStreet() {
    setState(isUserActive_ ? GameState::Active : GameState::Idle);
}

void Game::enterRoom() {
    ++roomVisit_;
    // updateStamina() does nothing while this is set, so the battery could not charge.
    isStaminaDepleted_ = false;
    setState(GameState::RoomScene);
    if (uiStatus_) uiStatus_->setCharging(true);
    if (roomScene_) roomScene_->enter([this] { exitRoom(); });
    bringUIToFront();
}

void Game::exitRoom() {
    runDetached(leaveRoom());
}

Task<void> Game::leaveRoom() {
    // The room cannot be left below a level of 1; the battery flashes instead.
    if (wholeLevel(data().stamina) <= 0) {
        if (uiStatus_) uiStatus_->flashLowBattery();
        co_return;
    }
    if (uiStatus_) uiStatus_->setCharging(false);
    if (roomScene_) roomScene_->exit();
    // Say two requests from visit 4 both wait on a write. The first goes to the street; if visit 5
    // has begun when the second resumes, 4 does not match 5 and the new visit goes on.
    const int visit = roomVisit_;
    co_await writeKeepingOn(saveDataManager_.setStamina(data().stamina));
    // A repeated request finds the room left already, and perhaps entered again since.
    if (state_ == GameState::RoomScene && roomVisit_ == visit) returnToStreet();
}

void Game::enterShop() {
    setState(GameState::ShopScene);
    if (shopScene_) {
        shopScene_->enter([this] { exitShop(); });
    }
    bringUIToFront();
    // Raised after the overlay, so that the shop's dialogue ends up above it.
    if (shopScene_) shopScene_->bringDialogueToFront();
}

// A shop visit that interrupted the girl going down ends in the room, where that sequence was heading.
void Game::exitShop() {
    if (shopScene_) shopScene_->exit();
    if (isStaminaDepleted_) {
        enterRoom();
    } else {
        returnToStreet();
    }
}

void Game::enterTetris() {
    if (!tetrisScene_) return;
    tetrisScene_->enter([this] { exitTetris(); });
    bringUIToFront();
}

void Game::exitTetris() {
    if (tetrisScene_) tetrisScene_->exit();
}

void Game::bringUIToFront() {
    if (uiFrame_) uiFrame_->bringToFront();
    if (uiSoundButtons_) uiSoundButtons_->bringToFront();
    if (uiSettings_) uiSettings_->bringToFront();
    if (uiStatus_) uiStatus_->bringToFront();
}

// The overlay hides and shows as one, except the settings icon, which keeps its place to be pressed.
void Game::setUIHidden(bool hidden) {
    const bool shown = !hidden;
    if (uiStatus_) uiStatus_->setVisible(shown);
    if (uiSoundButtons_) uiSoundButtons_->setVisible(shown);
    if (uiFrame_) uiFrame_->setVisible(shown);
    if (uiSceneButtons_) uiSceneButtons_->setVisible(shown);
    if (uiSettings_) uiSettings_->setIconVisible(shown);
    if (roomScene_) roomScene_->setExitButtonVisible(shown);
    if (shopScene_) shopScene_->setExitButtonVisible(shown);
}

void Game::runDetached(Task<void> task) {
    // No caller waits for the task, so an exception ends in the log under this text.
    spawn(std::move(task), logFailureAs("game step failed"));
}

}  // namespace velmor
