#pragma once

#include <cstdint>

namespace velmor::assetgen {

// A small fixed-seed generator (SplitMix64) whose sequence is the same on every compiler and platform,
// so the generated pictures and sounds are reproducible byte for byte.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}

    // Uniform in [0, 1).
    double next();
    double between(double low, double high) { return low + next() * (high - low); }
    // Whole number from low to high, both included.
    int integer(int low, int high);
    bool chance(int percent) { return integer(0, 99) < percent; }
    // One sample of white noise in [-1, 1).
    float noise() { return static_cast<float>(between(-1.0, 1.0)); }

private:
    std::uint64_t bits();

    std::uint64_t state_;
};

}  // namespace velmor::assetgen
