#pragma once

#include <memory>

#include "frontend/game/GameParts.hpp"
#include "frontend/runtime/Random.hpp"

namespace velmor {

class Application;
class AudioEngine;
class Character;
class SaveDataManager;
class SoundManager;
class UISoundButtons;

// The program's own parts for the director: the real scenes, effects and overlays, each given the
// collaborators it needs. Parts the program does not have yet come back empty.
//
//   GameAssembly assembly(app, saveDataManager, random, effectsRandom);
//   Game game(app, app.host(), saveDataManager, random, assembly);
//
// The director makes the girl before the battle, which fights with her, and the sound manager before the
// scenes and the status overlay, which play their sounds through it.
// The audio device is opened when the sound manager is made and closed with the assembly, which must
// therefore outlive the director.
class GameAssembly final : public GamePartsFactory {
public:
    // `random` decides the game's chances; `effectsRandom` only how the street's effects and backdrops
    // and the room's rain and radio look and sound, drawn from frame to frame.
    GameAssembly(Application& app, SaveDataManager& saveDataManager, Random& random, Random& effectsRandom);
    ~GameAssembly() override;
    GameAssembly(const GameAssembly&) = delete;
    GameAssembly& operator=(const GameAssembly&) = delete;

    std::unique_ptr<Backdrop> makeBackground() override;
    std::unique_ptr<PlayerSprite> makeCharacter() override;
    std::unique_ptr<Effect> makeRain() override;
    std::unique_ptr<Effect> makePowerLines() override;
    std::unique_ptr<Effect> makeBokehLights() override;
    // Throws AudioError when no audio output at all can be opened.
    std::unique_ptr<SoundSystem> makeSoundManager() override;
    std::unique_ptr<DialogueStage> makeDialogueScene() override;
    // Empty when the girl has not been made.
    std::unique_ptr<BattleStage> makeBattleScene() override;
    std::unique_ptr<RoomStage> makeRoomScene() override;
    std::unique_ptr<ShopStage> makeShopScene() override;
    std::unique_ptr<TetrisStage> makeTetrisScene() override;
    std::unique_ptr<SceneButtons> makeSceneButtons() override;
    std::unique_ptr<Overlay> makeFrame() override;
    std::unique_ptr<Overlay> makeSoundButtons() override;
    std::unique_ptr<SettingsMenu> makeSettings() override;
    std::unique_ptr<StatusDisplay> makeStatus() override;

private:
    Application& app_;
    SaveDataManager& saveDataManager_;
    Random& random_;
    Random& effectsRandom_;
    std::unique_ptr<AudioEngine> audioEngine_;
    // Made here and owned by the director, which drives her; the battle fights with her.
    Character* character_ = nullptr;
    // Made here and owned by the director; the status overlay plays its coin sounds through it.
    SoundManager* soundManager_ = nullptr;
    // Likewise; the settings panel's SOUND row redraws it.
    UISoundButtons* soundButtons_ = nullptr;
};

}  // namespace velmor
