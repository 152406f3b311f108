/*
 * Keeps the ambient loops in step with the game state and plays other sounds at the current
 * volume. setState(), toggleSound() and init() decide which loops run; their starts and stops go
 * through startLoop() and stopLoop(), which keep one player id per loop. Nothing loops before
 * init() has made the gain stage and loaded the buffers; until then a state is only remembered.
 */
#include "frontend/audio/SoundManager.hpp"

#include <algorithm>

#include "frontend/audio/ManagedRestartableSound.hpp"

namespace velmor {

namespace {

bool isRoomOrShop(GameState state) {
    return state == GameState::RoomScene || state == GameState::ShopScene;
}

}  // namespace

SoundManager::SoundManager(AudioEngine& engine, std::filesystem::path assets)
    : engine_(engine), assets_(std::move(assets)) {}

void SoundManager::playSound(const std::filesystem::path& file) {
    if (!soundEnabled_) return;
    try {
        PlayOptions options;
        options.volume = volume_;
        engine_.play(engine_.load(file), std::move(options));
    } catch (const AudioError&) {
        // A sound that cannot be played is left out.
    }
}

// The load happens even with the switch off, unlike in playSound(). Callers must cope with null,
// the answer when the file cannot be loaded.
std::unique_ptr<RestartableSound> SoundManager::makeRestartableSound(const std::filesystem::path& file) {
    try {
        return std::make_unique<ManagedRestartableSound>(engine_, engine_.load(file), *this);
    } catch (const AudioError&) {
        return nullptr;
    }
}

Task<void> SoundManager::init(bool soundEnabled, double volume) {
    soundEnabled_ = soundEnabled;
    volume_ = volume;
    gainNode_ = engine_.createGain(volume_);
    const std::filesystem::path sounds = assets_ / "sound";
    // Kept only once all three are loaded, so a failed init leaves every loop silent.
    const SoundId rain = engine_.load(sounds / "rain.mp3");
    const SoundId rainIdle = engine_.load(sounds / "rain_idle.mp3");
    const SoundId roof = engine_.load(sounds / "roof.mp3");
    rainBuffer_ = rain;
    rainIdleBuffer_ = rainIdle;
    roofBuffer_ = roof;
    // A state told before the loops were ready still decides what plays.
    if (soundEnabled_) startSoundFor(currentState_);
    co_return;
}

void SoundManager::setState(GameState state) {
    if (state == currentState_) return;
    const GameState old = currentState_;
    // Stored before the switch is checked, so toggleSound() later starts the loop that fits the
    // state reached in silence.
    currentState_ = state;
    if (!soundEnabled_) return;

    // The order of the cases matters: room and shop come first, so going from the idle scene to
    // the room stops everything and does not start the street rain, as the case for leaving the
    // idle scene would.
    if (isRoomOrShop(state)) {
        stopNormalSound();
        stopIdleSound();
    } else if (isRoomOrShop(old)) {
        startSoundFor(state);
    } else if (old == GameState::IdleScene) {
        stopIdleSound();
        startNormalSound();
    } else if (state == GameState::IdleScene) {
        stopNormalSound();
        startIdleSound();
    }
    // Any other change, among the street states, leaves the street loop playing undisturbed.
}

bool SoundManager::toggleSound() {
    soundEnabled_ = !soundEnabled_;
    if (soundEnabled_) {
        startSoundFor(currentState_);
    } else {
        stopNormalSound();
        stopIdleSound();
    }
    return soundEnabled_;
}

void SoundManager::setVolume(double volume) {
    volume_ = std::clamp(volume, 0.0, 1.0);
    // No gain stage exists before init(), which then sets the volume from its own argument. 1.3 is
    // stored, applied and reported as 1.0.
    if (gainNode_) engine_.setGain(*gainNode_, volume_);
    if (onVolumeChange_) onVolumeChange_(volume_);
}

void SoundManager::startSoundFor(GameState state) {
    if (state == GameState::IdleScene) {
        startIdleSound();
    } else if (!isRoomOrShop(state)) {
        startNormalSound();
    }
}

void SoundManager::startNormalSound() {
    startLoop(rainBuffer_, rainSource_);
}

void SoundManager::startIdleSound() {
    startLoop(rainIdleBuffer_, rainIdleSource_);
    startLoop(roofBuffer_, roofSource_);
}

void SoundManager::stopNormalSound() {
    stopLoop(rainSource_);
}

void SoundManager::stopIdleSound() {
    stopLoop(rainIdleSource_);
    stopLoop(roofSource_);
}

void SoundManager::startLoop(const std::optional<SoundId>& buffer, PlayerId& source) {
    if (!gainNode_ || !buffer) return;
    // Never two players of one loop: one that was forgotten could not be stopped again.
    stopLoop(source);
    PlayOptions options;
    // The loop's level comes from the shared gain stage, so setVolume() reaches it while it plays.
    options.gain = gainNode_;
    options.loop = true;
    source = engine_.play(*buffer, std::move(options));
}

void SoundManager::stopLoop(PlayerId& source) {
    engine_.stop(source);
    source = PlayerId::None;
}

}  // namespace velmor
