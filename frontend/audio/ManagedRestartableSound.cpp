/*
 * Plays one sound at the manager's current volume, replacing its previous play; while sound is
 * off, play leaves everything as it is.
 */
#include "frontend/audio/ManagedRestartableSound.hpp"

namespace velmor {

void ManagedRestartableSound::play() {
    if (!soundSystem_.isSoundEnabled()) return;
    stop();
    PlayOptions options;
    options.volume = soundSystem_.getVolume();
    player_ = engine_.play(sound_, std::move(options));
}

void ManagedRestartableSound::stop() {
    engine_.stop(player_);
    player_ = PlayerId::None;
}

}  // namespace velmor
