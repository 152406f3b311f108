#pragma once

#include "frontend/audio/AudioEngine.hpp"

namespace velmor {

// One instance of a sound that every play restarts from its beginning, cutting the previous play short
// (a key click per typed letter).
class RestartableSound {
public:
    RestartableSound(AudioEngine& engine, SoundId sound) : engine_(engine), sound_(sound) {}

    void play(double volume);
    void stop();

private:
    AudioEngine& engine_;
    SoundId sound_;
    PlayerId player_ = PlayerId::None;
};

}  // namespace velmor
