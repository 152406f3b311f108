#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "frontend/audio/AudioEngine.hpp"
#include "frontend/game/GameParts.hpp"
#include "frontend/game/GameState.hpp"
#include "frontend/runtime/Task.hpp"

namespace velmor {

// The ambient rain under the street and the idle scene, the sound switch and the volume. A one-shot sound
// is played with `playSound`, a key click restarted per letter with `makeRestartableSound`; a part with
// players of its own (a loop, music) plays them through `engine()` when `isSoundEnabled()`, at
// `getVolume()`.
class SoundManager final : public SoundSystem {
public:
    // `assets` is the folder holding "sound/rain.mp3", "sound/rain_idle.mp3" and "sound/roof.mp3".
    SoundManager(AudioEngine& engine, std::filesystem::path assets);

    // Loads the three loops (fails with the first that cannot be loaded), then plays the ambient sound of
    // the current state if the switch is on.
    Task<void> init(bool soundEnabled = true, double volume = 0.8) override;

    void setState(GameState state) override;
    // Returns the new switch value.
    bool toggleSound() override;
    bool isSoundEnabled() const override { return soundEnabled_; }
    // Clamped to 0..1; the ambient loops follow at once, then the volume callback hears the new value.
    void setVolume(double volume) override;
    double getVolume() const override { return volume_; }
    void setOnVolumeChange(std::function<void(double)> callback) override {
        onVolumeChange_ = std::move(callback);
    }

    // Not routed through the ambient loops' gain: the volume is the player's own.
    void playSound(const std::filesystem::path& file) override;
    std::unique_ptr<RestartableSound> makeRestartableSound(const std::filesystem::path& file) override;

    AudioEngine& engine() { return engine_; }

private:
    void startSoundFor(GameState state);
    void startNormalSound();
    void startIdleSound();
    void stopNormalSound();
    void stopIdleSound();
    void startLoop(const std::optional<SoundId>& buffer, PlayerId& source);
    void stopLoop(PlayerId& source);

    AudioEngine& engine_;
    std::filesystem::path assets_;
    std::optional<GainId> gainNode_;
    bool soundEnabled_ = true;
    double volume_ = 0.8;
    GameState currentState_ = GameState::Idle;
    std::function<void(double)> onVolumeChange_;
    std::optional<SoundId> rainBuffer_;
    PlayerId rainSource_ = PlayerId::None;
    std::optional<SoundId> rainIdleBuffer_;
    PlayerId rainIdleSource_ = PlayerId::None;
    std::optional<SoundId> roofBuffer_;
    PlayerId roofSource_ = PlayerId::None;
};

}  // namespace velmor
