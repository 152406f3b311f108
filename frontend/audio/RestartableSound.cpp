/*
 * Restarts one sound at the caller's volume by stopping the remembered player before a new one
 * replaces it.
 */
#include "frontend/audio/RestartableSound.hpp"

namespace velmor {

void RestartableSound::play(double volume) {
    stop();
    PlayOptions options;
    options.volume = volume;
    player_ = engine_.play(sound_, std::move(options));
}

void RestartableSound::stop() {
    engine_.stop(player_);
    player_ = PlayerId::None;
}

}  // namespace velmor
