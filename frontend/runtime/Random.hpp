#pragma once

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

class SystemRandom final : public Random {
public:
    SystemRandom() : engine_(std::random_device{}()) {}
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

private:
    std::mt19937_64 engine_;
};

}  // namespace velmor
