#pragma once

#include <cstdint>

namespace velmor::assetgen::sounds {

// A seeded generator (splitmix64) whose sequence is the same on every platform and compiler.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    // Uniform in [0, 1).
    double next();
    double between(double low, double high) { return low + next() * (high - low); }
    // One sample of white noise in [-1, 1).
    float noise() { return static_cast<float>(between(-1.0, 1.0)); }

  private:
    std::uint64_t state_;
};

}  // namespace velmor::assetgen::sounds
