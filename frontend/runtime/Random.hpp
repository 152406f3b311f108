#pragma once

#include <cstdint>
#include <random>

namespace velmor {

// The game's one source of chance: every draw is uniform in [0, 1). Tests script it.
class Random {
public:
    virtual ~Random() = default;
    virtual double next() = 0;

    // A value uniform in [low, high).
    double between(double low, double high) { return low + next() * (high - low); }
    // An index uniform among `count` things.
    int pick(int count) { return static_cast<int>(next() * count); }
    // An integer from `low` to `high`, both included.
    int integer(int low, int high) { return low + static_cast<int>(next() * (high - low + 1)); }
};

// A 64-bit Mersenne Twister, seeded from the system's entropy, or from a given seed so that a run's
// draws repeat. One seed gives independent sequences for different `stream` numbers.
class SystemRandom final : public Random {
public:
    SystemRandom() : engine_(std::random_device{}()) {}
    SystemRandom(std::uint64_t seed, std::uint32_t stream) {
        std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                               stream};
        engine_.seed(sequence);
    }

    // The top 53 bits: every double of the form k / 2^53, never 1.
    double next() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 engine_;
};

}  // namespace velmor
