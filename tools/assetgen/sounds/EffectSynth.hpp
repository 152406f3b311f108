#pragma once

#include <cstdint>

#include "Sound.hpp"
#include "common/SeededRandom.hpp"

namespace velmor::assetgen::sounds {

// The short one-shot sounds, mono.
class EffectSynth {
public:
    explicit EffectSynth(std::uint64_t seed) : rng_(seed) {}

    // One key of a keyboard: a dry, low click, short enough to be restarted for every letter.
    Sound keyClick();
    // A blade cutting the air, then ringing.
    Sound swordSwing();
    // Coins gained: a bright rising chime.
    Sound coinGain();
    // Coins lost: a falling blip.
    Sound coinLoss();
    // A radio tuned across the band: static, whistles and stations passing, settling on one.
    Sound radioTuning();

private:
    // Adds a struck resonance: a sine of the given pitch and decay, starting at `startSeconds`.
    static void addPartial(Sound& sound, double startSeconds, double frequency, double amplitude,
                           double decaySeconds);

    SeededRandom rng_;
};

}  // namespace velmor::assetgen::sounds
