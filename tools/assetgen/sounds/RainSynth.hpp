#pragma once

#include <cstdint>
#include <vector>

#include "Sound.hpp"
#include "common/SeededRandom.hpp"

namespace velmor::assetgen::sounds {

// The ambient rain loops. Every layer is built on the loop's circle (periodic noise, circular filters,
// grains that wrap), so each loop's end runs into its start without a seam.
class RainSynth {
public:
    explicit RainSynth(std::uint64_t seed) : rng_(seed) {}

    // Steady rain on asphalt with occasional drips into puddles.
    Sound street();
    // Lighter rain, played together with `awning`.
    Sound softRain();
    // Rain drumming on a canvas awning overhead, and drips running off its edge.
    Sound awning();
    // Rain heard from a room through the window: muffled, with a faint electrical hum.
    Sound throughGlass();

private:
    struct Bed {
        double lowHz, highHz;  // band of the pink noise
        double width;          // 0 = mono, 1 = independent channels
    };
    struct Patter {
        double perSecond;
        double lowHz, highHz;  // resonance of each impact
        double q;
        double decayLowS, decayHighS;
    };
    struct Drips {
        double perSecond;
        double lowHz, highHz;  // starting pitch of each bubble
        double rise;           // pitch ratio over the drip
        double decayS;
        double spread;  // stereo spread, 0 to 1
    };

    std::vector<float> pinkNoise(std::size_t frames);
    Sound bed(std::size_t frames, const Bed& shape);
    Sound patter(std::size_t frames, const Patter& shape);
    Sound membraneTaps(std::size_t frames, double perSecond);
    Sound drips(std::size_t frames, const Drips& shape);
    Sound hum(std::size_t frames);
    void swell(Sound& loop, double depth);
    std::vector<float> impact(double frequency, double q, double decaySeconds);
    std::vector<float> resonance(double frequency, double q);
    std::vector<float> bubble(double frequency, double rise, double decaySeconds);
    std::size_t randomOffset(std::size_t frames);

    SeededRandom rng_;
};

}  // namespace velmor::assetgen::sounds
