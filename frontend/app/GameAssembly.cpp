/*
 * Builds the concrete parts behind the director's factory interface, handing each the stage,
 * pictures, fonts, save data or random source it needs. Ownership goes to the caller, while the
 * assembly keeps plain pointers to the character, the sound manager and the sound buttons so that
 * later parts can be wired to them. The calls therefore depend on order: character before battle,
 * sound manager before the parts that play through it, sound buttons before settings. Those
 * pointers are not reset here, so what they name must still be alive when a dependent part is
 * made.
 */
#include "frontend/app/GameAssembly.hpp"

#include "frontend/app/Application.hpp"
#include "frontend/audio/SdlAudioEngine.hpp"
#include "frontend/audio/SoundManager.hpp"
#include "frontend/scenes/battle/BattleScene.hpp"
#include "frontend/scenes/dialogue/DialogueScene.hpp"
#include "frontend/scenes/room/RoomScene.hpp"
#include "frontend/scenes/shop/ShopScene.hpp"
#include "frontend/scenes/tetris/TetrisScene.hpp"
#include "frontend/sprites/Character.hpp"
#include "frontend/ui/UIFrame.hpp"
#include "frontend/ui/UISceneButtons.hpp"
#include "frontend/ui/UISettings.hpp"
#include "frontend/ui/UISoundButtons.hpp"
#include "frontend/ui/UIStatus.hpp"
#include "frontend/world/Background.hpp"
#include "frontend/world/BokehLights.hpp"
#include "frontend/world/PowerLines.hpp"
#include "frontend/world/Rain.hpp"

namespace velmor {

// Keeps references only, so all four arguments must outlive the assembly.
GameAssembly::GameAssembly(Application& app, SaveDataManager& saveDataManager, Random& random,
                           Random& effectsRandom)
    : app_(app), saveDataManager_(saveDataManager), random_(random), effectsRandom_(effectsRandom) {}

// Defined here because the header only declares AudioEngine, and deleting it through the
// unique_ptr needs the full type.
GameAssembly::~GameAssembly() = default;

std::unique_ptr<Backdrop> GameAssembly::makeBackground() {
    return std::make_unique<Background>(app_.stage(), app_.textures(), effectsRandom_);
}

std::unique_ptr<PlayerSprite> GameAssembly::makeCharacter() {
    auto character = std::make_unique<Character>(app_.stage(), app_.textures(), app_.assets());
    // Taken before the return gives ownership away; the object itself does not move, so the
    // pointer holds for as long as the new owner keeps it.
    character_ = character.get();
    return character;
}

std::unique_ptr<Effect> GameAssembly::makeRain() {
    return std::make_unique<Rain>(app_.stage(), effectsRandom_);
}

std::unique_ptr<Effect> GameAssembly::makePowerLines() {
    return std::make_unique<PowerLines>(app_.stage(), effectsRandom_);
}

std::unique_ptr<Effect> GameAssembly::makeBokehLights() {
    return std::make_unique<BokehLights>(app_.stage(), effectsRandom_);
}

std::unique_ptr<SoundSystem> GameAssembly::makeSoundManager() {
    // Opened by the first call and reused by later ones, since a second SdlAudioEngine would throw
    // while one is open. If opening throws, the member stays empty and the next call tries again.
    if (!audioEngine_) audioEngine_ = std::make_unique<SdlAudioEngine>(app_.loop());
    auto soundManager = std::make_unique<SoundManager>(*audioEngine_, app_.assets());
    soundManager_ = soundManager.get();
    return soundManager;
}

std::unique_ptr<DialogueStage> GameAssembly::makeDialogueScene() {
    auto dialogue = std::make_unique<DialogueScene>(
        app_.stage(), app_.fonts(), DialogueScene::picturesFrom(app_.textures()), app_.assets(), random_);
    // With no sound manager made yet the dialogue is still built, just without one; battle, room,
    // shop and status follow the same rule.
    if (soundManager_ != nullptr) dialogue->setSoundManager(*soundManager_);
    return dialogue;
}

std::unique_ptr<BattleStage> GameAssembly::makeBattleScene() {
    // The battle takes the character by reference, so without one there is nothing to build it on.
    if (character_ == nullptr) return nullptr;
    auto battle = std::make_unique<BattleScene>(app_.stage(), app_.textures(), app_.assets(), *character_,
                                                app_.loop(), random_);
    if (soundManager_ != nullptr) battle->setSoundManager(*soundManager_);
    return battle;
}

std::unique_ptr<RoomStage> GameAssembly::makeRoomScene() {
    auto room = std::make_unique<RoomScene>(app_.stage(), app_.textures(), app_.fonts(), app_.assets(),
                                            effectsRandom_);
    if (soundManager_ != nullptr) room->setSoundManager(*soundManager_);
    room->setSaveDataManager(saveDataManager_);
    return room;
}

std::unique_ptr<ShopStage> GameAssembly::makeShopScene() {
    auto shop = std::make_unique<ShopScene>(app_.stage(), app_.textures(), app_.fonts(), app_.assets(),
                                            saveDataManager_, random_);
    if (soundManager_ != nullptr) shop->setSoundManager(*soundManager_);
    return shop;
}

std::unique_ptr<SceneButtons> GameAssembly::makeSceneButtons() {
    return std::make_unique<UISceneButtons>(app_.stage(), app_.fonts());
}

std::unique_ptr<Overlay> GameAssembly::makeFrame() {
    return std::make_unique<UIFrame>(app_.stage(), app_.host());
}

std::unique_ptr<Overlay> GameAssembly::makeSoundButtons() {
    if (soundManager_ == nullptr) return nullptr;
    auto buttons =
        std::make_unique<UISoundButtons>(app_.stage(), app_.fonts(), *soundManager_, saveDataManager_);
    soundButtons_ = buttons.get();
    return buttons;
}

std::unique_ptr<SettingsMenu> GameAssembly::makeSettings() {
    // One test covers both pointers used below: soundButtons_ is set only after makeSoundButtons
    // has found a sound manager, and neither is cleared afterwards.
    if (soundButtons_ == nullptr) return nullptr;
    return std::make_unique<UISettings>(app_.stage(), app_.fonts(), app_.host(), *soundManager_,
                                        saveDataManager_, *soundButtons_);
}

std::unique_ptr<TetrisStage> GameAssembly::makeTetrisScene() {
    // Depends on no part made earlier, so its place in the order is free.
    auto tetris = std::make_unique<TetrisScene>(app_.stage(), app_.fonts(), app_.keys(), random_);
    tetris->setSaveDataManager(saveDataManager_);
    return tetris;
}

std::unique_ptr<StatusDisplay> GameAssembly::makeStatus() {
    auto status = std::make_unique<UIStatus>(app_.stage(), app_.fonts(), app_.assets());
    if (soundManager_ != nullptr) status->setSoundManager(*soundManager_);
    return status;
}

}  // namespace velmor
