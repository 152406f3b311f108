/*
 * Wraps an optional sound: when none was made, both calls do nothing, so callers need no check of
 * their own.
 */
#include "frontend/scenes/common/TypingClick.hpp"

namespace velmor {

TypingClick::TypingClick(SoundSystem* soundSystem, const std::filesystem::path& assets) {
    if (soundSystem != nullptr)
        sound_ = soundSystem->makeRestartableSound(assets / "sound" / "Keyboard_typing.mp3");
}

void TypingClick::play() {
    if (sound_) sound_->play();
}

void TypingClick::stop() {
    if (sound_) sound_->stop();
}

}  // namespace velmor
