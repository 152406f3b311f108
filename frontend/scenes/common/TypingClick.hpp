#pragma once

#include <filesystem>
#include <optional>

#include "frontend/audio/RestartableSound.hpp"
#include "frontend/audio/SoundManager.hpp"

namespace velmor {

// The key click of typed text: one instance of "sound/Keyboard_typing.mp3", restarted for every letter,
// so a click still sounding is cut short. It plays only while the sound switch is on, at the sound
// manager's volume of the moment.
//
//   TypingClick click(soundManager, app.assets());
//   Typewriter typewriter([&click] { click.play(); });
class TypingClick {
public:
    // Stays silent without a sound manager or when the sound cannot be read.
    TypingClick(SoundManager* soundManager, const std::filesystem::path& assets);

    void play();
    // Cuts a click still sounding short.
    void stop();

private:
    SoundManager* soundManager_;
    std::optional<RestartableSound> sound_;
};

}  // namespace velmor
