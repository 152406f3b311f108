/*
 * Holds audio as one float vector per channel, and measures and scales it. Levels in decibels
 * become linear factors through fromDb; setPeak and setRms divide them by the measured level to
 * get a single gain for scale, so the balance between channels is kept.
 */
#include "Sound.hpp"

#include <algorithm>
#include <cmath>

namespace velmor::assetgen::sounds {

std::size_t framesOf(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * SAMPLE_RATE));
}

double secondsOf(std::size_t frames) {
    return static_cast<double>(frames) / SAMPLE_RATE;
}

std::vector<float> whiteNoise(SeededRandom& rng, std::size_t frames) {
    std::vector<float> samples(frames);
    for (float& x : samples) x = rng.noise();
    return samples;
}

double fromDb(double db) {
    return std::pow(10.0, db / 20.0);
}

Sound::Sound(int channels, std::size_t frames)
    : channels_(static_cast<std::size_t>(channels), std::vector<float>(frames, 0.0f)) {}

double Sound::peak() const {
    double result = 0.0;
    for (const auto& samples : channels_)
        for (float x : samples) result = std::max(result, static_cast<double>(std::fabs(x)));
    return result;
}

double Sound::rms() const {
    double sum = 0.0;
    for (const auto& samples : channels_)
        for (float x : samples) sum += static_cast<double>(x) * x;
    return std::sqrt(sum / static_cast<double>(channels_.size() * frames()));
}

void Sound::scale(double gain) {
    for (auto& samples : channels_)
        for (float& x : samples) x = static_cast<float>(x * gain);
}

// A mono source goes to every channel, because the index stops at its last one.
void Sound::mix(const Sound& other, double gain) {
    for (int c = 0; c < channels(); ++c) {
        auto& to = channel(c);
        const auto& from = other.channel(std::min(c, other.channels() - 1));
        for (std::size_t i = 0; i < std::min(to.size(), from.size()); ++i)
            to[i] += static_cast<float>(gain * from[i]);
    }
}

void Sound::setPeak(double peakDb) {
    scale(fromDb(peakDb) / peak());
}

void Sound::setRms(double rmsDb, double peakCeilingDb) {
    scale(std::min(fromDb(rmsDb) / rms(), fromDb(peakCeilingDb) / peak()));
}

// The very first and last samples become 0. Ramps are cut to the sound's length, so on a short
// sound they overlap and multiply.
void Sound::fade(double inSeconds, double outSeconds) {
    const std::size_t in = std::min(framesOf(inSeconds), frames());
    const std::size_t out = std::min(framesOf(outSeconds), frames());
    for (auto& samples : channels_) {
        for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
        for (std::size_t i = 0; i < out; ++i)
            samples[frames() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

}  // namespace velmor::assetgen::sounds
