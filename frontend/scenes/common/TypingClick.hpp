#pragma once

#include <filesystem>
#include <memory>

#include "frontend/game/GameParts.hpp"

namespace velmor {

// The key click of typed text: one instance of "sound/Keyboard_typing.mp3", restarted for every letter,
// so a click still sounding is cut short. It plays only while the sound switch is on, at the volume of
// the moment.
//
//   TypingClick click(soundManager, app.assets());
//   Typewriter typewriter([&click] { click.play(); });
class TypingClick {
public:
    // Stays silent without a sound system or when the sound cannot be read.
    TypingClick(SoundSystem* soundSystem, const std::filesystem::path& assets);

    void play();
    // Cuts a click still sounding short.
    void stop();

private:
    std::unique_ptr<RestartableSound> sound_;
};

}  // namespace velmor
