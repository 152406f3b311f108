#pragma once

#include <cstddef>
#include <numbers>
#include <vector>

#include "common/SeededRandom.hpp"

namespace velmor::assetgen::sounds {

constexpr int SAMPLE_RATE = 44100;
constexpr double TWO_PI = 2.0 * std::numbers::pi;

// Frames from seconds at the synthesizer's sample rate.
std::size_t framesOf(double seconds);
// Seconds from frames: how long they last, or when the frame with that index plays.
double secondsOf(std::size_t frames);

// White noise in [-1, 1).
std::vector<float> whiteNoise(SeededRandom& rng, std::size_t frames);

// Decibels relative to full scale, as a linear factor.
double fromDb(double db);

// Planar float audio, one vector per channel, full scale +-1.
class Sound {
public:
    Sound(int channels, std::size_t frames);

    int channels() const { return static_cast<int>(channels_.size()); }
    std::size_t frames() const { return channels_.front().size(); }
    std::vector<float>& channel(int index) { return channels_[static_cast<std::size_t>(index)]; }
    const std::vector<float>& channel(int index) const { return channels_[static_cast<std::size_t>(index)]; }

    double peak() const;
    double rms() const;
    void scale(double gain);
    // Adds another sound of the same shape, scaled.
    void mix(const Sound& other, double gain);
    // Scales so the peak sits at the given level (short sounds).
    void setPeak(double peakDb);
    // Scales to the given RMS level, or lower if the peak would pass its ceiling (loops and tracks).
    void setRms(double rmsDb, double peakCeilingDb);
    // Linear fades at both ends, for one-shot sounds.
    void fade(double inSeconds, double outSeconds);

private:
    std::vector<std::vector<float>> channels_;
};

}  // namespace velmor::assetgen::sounds
