/*
 * Loops one recording through its own gain, which follows the sound manager's volume. The sound
 * manager has to be set before init, which creates the gain and decodes the file; until both
 * exist, start returns without playing.
 */
#include "frontend/scenes/room/RoomRainSound.hpp"

#include "frontend/audio/SoundManager.hpp"

namespace velmor {

RoomRainSound::RoomRainSound(std::filesystem::path assets)
    : file_(std::move(assets) / "sound" / "rain_room.mp3") {}

void RoomRainSound::init() {
    if (soundManager_ == nullptr) return;
    AudioEngine& engine = soundManager_->engine();
    gain_ = engine.createGain(soundManager_->getVolume());
    try {
        buffer_ = engine.load(file_);
    } catch (const AudioError&) {
        // The room goes without its rain.
    }
}

void RoomRainSound::start() {
    if (soundManager_ == nullptr || !gain_ || !buffer_ || !soundManager_->isSoundEnabled()) return;
    AudioEngine& engine = soundManager_->engine();
    // source_ holds a single player id, so a loop still running is stopped before its id is
    // overwritten; otherwise two would overlap and nothing here could stop the first.
    stop();
    engine.setGain(*gain_, soundManager_->getVolume());
    PlayOptions options;
    options.gain = gain_;
    options.loop = true;
    source_ = engine.play(*buffer_, std::move(options));
}

void RoomRainSound::stop() {
    if (soundManager_ == nullptr) return;
    soundManager_->engine().stop(source_);
    source_ = PlayerId::None;
}

void RoomRainSound::updateVolume() {
    if (soundManager_ != nullptr && gain_)
        soundManager_->engine().setGain(*gain_, soundManager_->getVolume());
}

}  // namespace velmor
