#pragma once

#include <vector>

#include "Pattern.hpp"
#include "common/SeededRandom.hpp"

namespace velmor::assetgen::sounds {

enum class Waveform { Pulse, Triangle, Drums };

// How one part of a song sounds.
struct Instrument {
    Waveform waveform = Waveform::Pulse;
    double duty = 0.5;  // pulse width, 0.125 thin to 0.5 hollow
    // Envelope in seconds; `sustain` is the level held after the decay.
    double attack = 0.005, decay = 0.15, sustain = 0.6, release = 0.1;
    double gain = 0.2;
    double pan = 0.0;  // -1 left to 1 right
    double lowPassHz = 6000.0;
    double vibratoCents = 0.0, vibratoHz = 5.0, vibratoDelay = 0.3;
    double echo = 0.0;  // share of the part sent to the echo
};

// Renders single notes of the chip voices (pulse, triangle, noise drums), mono, release tail included.
class ChipVoice {
public:
    ChipVoice(const Instrument& instrument, SeededRandom& rng) : instrument_(instrument), rng_(rng) {}

    std::vector<float> note(int key, double holdSeconds) const;
    std::vector<float> drum(Drum drum) const;

private:
    double envelope(double t, double holdSeconds) const;

    const Instrument& instrument_;
    SeededRandom& rng_;
};

}  // namespace velmor::assetgen::sounds
