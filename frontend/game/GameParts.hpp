#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "frontend/game/GameState.hpp"
#include "frontend/runtime/Task.hpp"

// The objects the game director builds and drives, seen only through the operations it calls on them.
// Each scene, effect and overlay implements its interface; the director's tests drive doubles instead.
namespace velmor {

using Callback = std::function<void()>;

// Anything with a layer of the drawing list that the director raises to the top.
class Raisable {
public:
    virtual ~Raisable() = default;
    virtual void bringToFront() = 0;
};

class Backdrop {
public:
    virtual ~Backdrop() = default;
    virtual Task<void> init() = 0;
    virtual void setState(GameState state) = 0;
    virtual void update(double deltaTime) = 0;
};

class PlayerSprite {
public:
    virtual ~PlayerSprite() = default;
    virtual Task<void> init() = 0;
    virtual void setState(GameState state) = 0;
    // An unknown name changes nothing; `onEnd` is called once when a one-shot animation finishes.
    virtual void setAnimation(const std::string& name, bool loop, Callback onEnd) = 0;
    virtual void update(double deltaTime) = 0;
};

// Rain, power lines and bokeh lights.
class Effect {
public:
    virtual ~Effect() = default;
    virtual void init() = 0;
    virtual void setState(GameState state) = 0;
    virtual void update(double deltaTime) = 0;
};

// One instance of a sound that every play restarts from its beginning, cutting the previous play short
// (the key click of a typed letter). It plays only while the sound is on, at the volume of the moment.
class RestartableSound {
public:
    virtual ~RestartableSound() = default;
    virtual void play() = 0;
    virtual void stop() = 0;
};

// The ambient loops, the sound switch and the volume; every other part plays its sounds through it.
class SoundSystem {
public:
    virtual ~SoundSystem() = default;
    virtual Task<void> init(bool soundEnabled, double volume) = 0;
    virtual void setState(GameState state) = 0;
    virtual void setOnVolumeChange(std::function<void(double volume)> onVolumeChange) = 0;
    // Flips the sound switch and returns its new value.
    virtual bool toggleSound() = 0;
    virtual bool isSoundEnabled() const = 0;
    // Clamped to 0..1.
    virtual void setVolume(double volume) = 0;
    virtual double getVolume() const = 0;
    // Plays the file once, at the current volume, if the sound is on; a sound that cannot be played is
    // left out.
    virtual void playSound(const std::filesystem::path& file) = 0;
    // The caller's own instance of the file's sound; null when the file cannot be played.
    virtual std::unique_ptr<RestartableSound> makeRestartableSound(const std::filesystem::path& file) = 0;
};

class DialogueStage {
public:
    virtual ~DialogueStage() = default;
    virtual Task<void> init() = 0;
    virtual Task<void> startDialogue(int enemyId, bool userActive, Callback onEnd) = 0;
    virtual void onActivity() = 0;
    virtual void update(double deltaTime) = 0;
};

class BattleStage {
public:
    virtual ~BattleStage() = default;
    // Fails when the enemy cannot be loaded.
    virtual Task<void> setupBattle(int enemyId, double loseChance) = 0;
    virtual void startBattle(std::function<void(bool won)> onEnd) = 0;
    virtual void update(double deltaTime) = 0;
    virtual void resetCharacter() = 0;
    // Ends a set-up battle that will not be fought: the enemy leaves and the girl is reset.
    virtual void abandonBattle() = 0;
};

class StatusDisplay;

class RoomStage {
public:
    virtual ~RoomStage() = default;
    virtual Task<void> init() = 0;
    virtual void setUIStatus(StatusDisplay& status) = 0;
    virtual void setOnStaminaChange(std::function<void(double level)> onStaminaChange) = 0;
    virtual void setOnTetrisStart(Callback onTetrisStart) = 0;
    virtual void enter(Callback onExit) = 0;
    virtual void exit() = 0;
    virtual void update(double deltaTime) = 0;
    virtual void updateVolume() = 0;
    // Hidden with the rest of the overlay UI.
    virtual void setExitButtonVisible(bool visible) = 0;
};

class ShopStage {
public:
    virtual ~ShopStage() = default;
    virtual Task<void> init() = 0;
    virtual void setUIStatus(StatusDisplay& status) = 0;
    virtual void enter(Callback onExit) = 0;
    virtual void exit() = 0;
    virtual void update(double deltaTime) = 0;
    virtual void bringDialogueToFront() = 0;
    // Hidden with the rest of the overlay UI.
    virtual void setExitButtonVisible(bool visible) = 0;
};

class TetrisStage {
public:
    virtual ~TetrisStage() = default;
    virtual Task<void> init() = 0;
    virtual void enter(Callback onExit) = 0;
    virtual void exit() = 0;
    virtual bool isActive() const = 0;
    virtual void update(double deltaTime) = 0;
};

class SceneButtons {
public:
    virtual ~SceneButtons() = default;
    virtual void init(Callback onRoomClick, Callback onShopClick) = 0;
    virtual void setState(GameState state) = 0;
    // Hidden, the buttons stay hidden whatever the state; shown, they follow the state again.
    virtual void setVisible(bool visible) = 0;
};

// The close button and the sound button.
class Overlay : public Raisable {
public:
    virtual Task<void> init() = 0;
    virtual void setVisible(bool visible) = 0;
};

// The settings icon and the panel it opens.
class SettingsMenu : public Raisable {
public:
    virtual Task<void> init() = 0;
    // Without its bars the icon can still be pressed, so the panel stays within reach.
    virtual void setIconVisible(bool visible) = 0;
    // Called with true when the user hides the overlay UI, with false when they show it again.
    virtual void setOnHideUIChange(std::function<void(bool hidden)> onHideUIChange) = 0;
};

class StatusDisplay : public Raisable {
public:
    virtual void init() = 0;
    virtual void setCurrency(long long balance) = 0;
    virtual void setBattery(int level) = 0;
    virtual void setCharging(bool charging) = 0;
    virtual void flashLowBattery() = 0;
    // `onComplete` (may be empty) is called once, when the count has reached its end.
    virtual void animateCurrencyChange(long long change, Callback onComplete) = 0;
    virtual void update(double deltaTime) = 0;
    virtual void setVisible(bool visible) = 0;
};

// Makes the director's objects, each already given the collaborators it needs (sound manager, save data).
// A part that the program does not have yet comes back empty and the director simply does not call it.
class GamePartsFactory {
public:
    virtual ~GamePartsFactory() = default;
    virtual std::unique_ptr<Backdrop> makeBackground() = 0;
    virtual std::unique_ptr<PlayerSprite> makeCharacter() = 0;
    virtual std::unique_ptr<Effect> makeRain() = 0;
    virtual std::unique_ptr<Effect> makePowerLines() = 0;
    virtual std::unique_ptr<Effect> makeBokehLights() = 0;
    virtual std::unique_ptr<SoundSystem> makeSoundManager() = 0;
    virtual std::unique_ptr<DialogueStage> makeDialogueScene() = 0;
    virtual std::unique_ptr<BattleStage> makeBattleScene() = 0;
    virtual std::unique_ptr<RoomStage> makeRoomScene() = 0;
    virtual std::unique_ptr<ShopStage> makeShopScene() = 0;
    virtual std::unique_ptr<TetrisStage> makeTetrisScene() = 0;
    virtual std::unique_ptr<SceneButtons> makeSceneButtons() = 0;
    virtual std::unique_ptr<Overlay> makeFrame() = 0;
    virtual std::unique_ptr<Overlay> makeSoundButtons() = 0;
    virtual std::unique_ptr<SettingsMenu> makeSettings() = 0;
    virtual std::unique_ptr<StatusDisplay> makeStatus() = 0;
};

}  // namespace velmor
