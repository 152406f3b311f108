#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "frontend/audio/AudioEngine.hpp"
#include "frontend/runtime/Random.hpp"

namespace velmor {

class SoundManager;

// The room's radio: a press switches it on (the tuning noise once, then one of the three tracks at
// random, looped and streamed) or off at once. It plays through a volume stage of its own that follows the
// sound manager's volume, never through the ambient loops' master stage.
//
//   RoomRadio radio(assets, random);
//   radio.setSoundManager(soundManager);   // without one the radio stays silent
//   radio.press();                         // on: noise, then a track; pressed again: off
//
// `assets` is the folder holding "radio/radio_noise.mp3" and the tracks "radio/bgm.mp3", "radio/bgm2.mp3"
// and "radio/bgm3.mp3".
class RoomRadio {
public:
    static constexpr std::array<const char*, 3> TRACKS = {"bgm.mp3", "bgm2.mp3", "bgm3.mp3"};

    RoomRadio(std::filesystem::path assets, Random& random);
    RoomRadio(const RoomRadio&) = delete;
    RoomRadio& operator=(const RoomRadio&) = delete;
    // Silences the radio: no end notice of its sounds may reach it afterwards.
    ~RoomRadio();

    void setSoundManager(SoundManager& soundManager) { soundManager_ = &soundManager; }

    // With sound off nothing happens, even to a radio that is playing.
    void press();
    // Silences the noise or the track at once; a switch-on under way never reaches its track.
    void stop();
    // The radio's stage takes the sound manager's current volume.
    void updateVolume();

    // From a switch-on until its track starts or the start is abandoned.
    bool isStarting() const { return isStarting_; }
    bool isPlaying() const { return trackPlayer_ != PlayerId::None; }

private:
    void start();
    void playTrack(std::uint64_t switchOn);

    std::filesystem::path folder_;
    Random& random_;
    SoundManager* soundManager_ = nullptr;
    std::optional<GainId> gain_;
    PlayerId trackPlayer_ = PlayerId::None;
    bool isStarting_ = false;
    // Counts switch-ons, so that the noise of a cancelled one knows it is stale when it ends.
    std::uint64_t switchOns_ = 0;
};

}  // namespace velmor
