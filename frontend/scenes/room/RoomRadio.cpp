/*
 * Switches between off, starting (noise) and playing (track). The end of the noise calls
 * playTrack, and both sounds share the gain stage made in start. Failures to load or play lead
 * back through stop, so the radio ends up off and the next press tries again. The sound manager
 * must outlive the radio, whose destructor still uses its engine.
 */
#include "frontend/scenes/room/RoomRadio.hpp"

#include "frontend/audio/SoundManager.hpp"

namespace velmor {

RoomRadio::RoomRadio(std::filesystem::path assets, Random& random)
    : folder_(std::move(assets) / "radio"), random_(random) {}

RoomRadio::~RoomRadio() {
    stop();
}

void RoomRadio::press() {
    if (soundManager_ == nullptr || !soundManager_->isSoundEnabled()) return;
    if (isStarting_ || isPlaying()) {
        stop();
        return;
    }
    start();
}

// Expects the radio to be off, as press ensures: a gain stage still held in gain_ would be
// overwritten and could no longer be removed.
void RoomRadio::start() {
    AudioEngine& engine = soundManager_->engine();
    isStarting_ = true;
    const std::uint64_t switchOn = ++switchOns_;
    gain_ = engine.createGain(soundManager_->getVolume());
    try {
        const SoundId noise = engine.load(folder_ / "radio_noise.mp3");
        PlayOptions options;
        options.gain = gain_;
        options.onEnd = [this, switchOn] { playTrack(switchOn); };
        if (engine.play(noise, std::move(options)) == PlayerId::None) stop();
    } catch (const AudioError&) {
        stop();
    }
}

void RoomRadio::playTrack(std::uint64_t switchOn) {
    // After on, off and on again, the first noise carries 1 while switchOns_ is 2, so its end
    // notice is ignored.
    if (!isStarting_ || switchOn != switchOns_) return;
    AudioEngine& engine = soundManager_->engine();
    try {
        const MusicId track =
            engine.loadMusic(folder_ / TRACKS[random_.pick(static_cast<int>(TRACKS.size()))]);
        PlayOptions options;
        options.gain = gain_;
        options.loop = true;
        trackPlayer_ = engine.playMusic(track, std::move(options));
    } catch (const AudioError&) {
        trackPlayer_ = PlayerId::None;
    }
    isStarting_ = false;
    if (trackPlayer_ == PlayerId::None) stop();
}

void RoomRadio::stop() {
    isStarting_ = false;
    if (soundManager_ == nullptr) return;
    AudioEngine& engine = soundManager_->engine();
    engine.stop(trackPlayer_);
    trackPlayer_ = PlayerId::None;
    // Removing the stage also silences a noise that is still playing.
    if (gain_) engine.removeGain(*gain_);
    gain_.reset();
}

// Does nothing while the radio is off; the next start reads the volume afresh.
void RoomRadio::updateVolume() {
    if (soundManager_ != nullptr && gain_)
        soundManager_->engine().setGain(*gain_, soundManager_->getVolume());
}

}  // namespace velmor
