#pragma once

#include "frontend/audio/AudioEngine.hpp"
#include "frontend/game/GameParts.hpp"

namespace velmor {

// A restartable sound as the sound manager hands it out: one player of the sound on the engine, restarted
// by every play, following the manager's switch and volume of the moment.
class ManagedRestartableSound final : public RestartableSound {
public:
    ManagedRestartableSound(AudioEngine& engine, SoundId sound, const SoundSystem& soundSystem)
        : engine_(engine), sound_(sound), soundSystem_(soundSystem) {}

    void play() override;
    void stop() override;

private:
    AudioEngine& engine_;
    SoundId sound_;
    const SoundSystem& soundSystem_;
    PlayerId player_ = PlayerId::None;
};

}  // namespace velmor
