/*
 * Stands in for the game's real parts so that tests can start a game without graphics or audio.
 * The factory returns null for everything but the sound, and the sound writes the settings passed
 * to init() into an optional owned by the factory. A test sets soundFails before the game is built
 * and reads gamesBuilt and soundStarted afterwards.
 */
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "frontend/game/GameParts.hpp"

namespace velmor::test {

// The ambient sound as the director starts it: records the switch and volume it was given.
class RecordingSound final : public SoundSystem {
public:
    // The arguments of the last init() call that succeeded.
    struct Start {
        bool soundEnabled;
        double volume;
    };

    explicit RecordingSound(std::optional<Start>& started, bool fails) : started_(started), fails_(fails) {}

    // The co_return makes this a coroutine, so the exception goes to the task's promise and not
    // straight out of the call. On failure nothing is recorded, and the optional keeps its earlier
    // content.
    Task<void> init(bool soundEnabled, double volume) override {
        if (fails_) throw std::runtime_error("no audio device");
        started_ = Start{soundEnabled, volume};
        co_return;
    }
    void setState(GameState) override {}
    void setOnVolumeChange(std::function<void(double)>) override {}
    void playSound(const std::filesystem::path&) override {}
    std::unique_ptr<RestartableSound> makeRestartableSound(const std::filesystem::path&) override {
        return nullptr;
    }
    // Flips the switch and returns the new state: the first call gives false.
    bool toggleSound() override { return soundEnabled_ = !soundEnabled_; }
    bool isSoundEnabled() const override { return soundEnabled_; }
    void setVolume(double volume) override { volume_ = volume; }
    double getVolume() const override { return volume_; }

private:
    // Refers to the factory's soundStarted, so the factory must outlive each sound it makes.
    std::optional<Start>& started_;
    bool fails_;
    bool soundEnabled_ = true;
    double volume_ = 0.8;
};

// A director's parts with nothing but the ambient sound; counts the directors that were built.
class RecordingParts final : public GamePartsFactory {
public:
    // Doubles as the build counter: one call counts as one game built, so a director must ask for
    // its background exactly once.
    std::unique_ptr<Backdrop> makeBackground() override {
        ++gamesBuilt;
        return nullptr;
    }
    std::unique_ptr<PlayerSprite> makeCharacter() override { return nullptr; }
    std::unique_ptr<Effect> makeRain() override { return nullptr; }
    std::unique_ptr<Effect> makePowerLines() override { return nullptr; }
    std::unique_ptr<Effect> makeBokehLights() override { return nullptr; }
    // Copies soundFails at this moment; a later change does not reach a sound already made.
    std::unique_ptr<SoundSystem> makeSoundManager() override {
        return std::make_unique<RecordingSound>(soundStarted, soundFails);
    }
    std::unique_ptr<DialogueStage> makeDialogueScene() override { return nullptr; }
    std::unique_ptr<BattleStage> makeBattleScene() override { return nullptr; }
    std::unique_ptr<RoomStage> makeRoomScene() override { return nullptr; }
    std::unique_ptr<ShopStage> makeShopScene() override { return nullptr; }
    std::unique_ptr<TetrisStage> makeTetrisScene() override { return nullptr; }
    std::unique_ptr<SceneButtons> makeSceneButtons() override { return nullptr; }
    std::unique_ptr<Overlay> makeFrame() override { return nullptr; }
    std::unique_ptr<Overlay> makeSoundButtons() override { return nullptr; }
    std::unique_ptr<SettingsMenu> makeSettings() override { return nullptr; }
    std::unique_ptr<StatusDisplay> makeStatus() override { return nullptr; }

    int gamesBuilt = 0;
    bool soundFails = false;
    // Empty until a sound's init() succeeds, so a test can tell a sound that never started from
    // one started with sound off.
    std::optional<RecordingSound::Start> soundStarted;
};

}  // namespace velmor::test
