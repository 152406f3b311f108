#include "frontend/scenes/common/TypingClick.hpp"

namespace velmor {

TypingClick::TypingClick(SoundManager* soundManager, const std::filesystem::path& assets)
    : soundManager_(soundManager) {
    if (soundManager_ == nullptr) return;
    try {
        sound_.emplace(soundManager_->engine(),
                       soundManager_->engine().load(assets / "sound" / "Keyboard_typing.mp3"));
    } catch (const AudioError&) {
        // Typing goes on without its click.
    }
}

void TypingClick::play() {
    if (sound_ && soundManager_->isSoundEnabled()) sound_->play(soundManager_->getVolume());
}

void TypingClick::stop() {
    if (sound_) sound_->stop();
}

}  // namespace velmor
