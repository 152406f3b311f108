#pragma once

#include <cstdint>

namespace velmor::assetgen {

// A small fixed-seed generator (SplitMix64) whose sequence is the same on every compiler and platform,
// so the generated pictures are reproducible byte for byte.
class SeededRandom {
  public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Whole number from low to high, both included.
    int integer(int low, int high) {
        return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1));
    }
    bool chance(int percent) { return integer(0, 99) < percent; }

  private:
    std::uint64_t state_;
};

}  // namespace velmor::assetgen
