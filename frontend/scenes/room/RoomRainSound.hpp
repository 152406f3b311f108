#pragma once

#include <filesystem>
#include <optional>

#include "frontend/audio/AudioEngine.hpp"

namespace velmor {

class SoundManager;

// The rain heard from inside the room, looped through a volume stage of its own that follows the sound
// manager's volume. Without a sound manager, or without its file, the room is silent.
//
//   RoomRainSound rain(assets);          // "sound/rain_room.mp3" under `assets`
//   rain.setSoundManager(soundManager);
//   rain.init();                         // decodes the loop once
//   rain.start();                        // with sound on: loops from the beginning until stop()
class RoomRainSound {
public:
    explicit RoomRainSound(std::filesystem::path assets);
    RoomRainSound(const RoomRainSound&) = delete;
    RoomRainSound& operator=(const RoomRainSound&) = delete;
    ~RoomRainSound() { stop(); }

    void setSoundManager(SoundManager& soundManager) { soundManager_ = &soundManager; }

    void init();
    void start();
    void stop();
    void updateVolume();

    bool isPlaying() const { return source_ != PlayerId::None; }

private:
    std::filesystem::path file_;
    SoundManager* soundManager_ = nullptr;
    std::optional<GainId> gain_;
    std::optional<SoundId> buffer_;
    PlayerId source_ = PlayerId::None;
};

}  // namespace velmor
