/*
 * Advances a 64-bit state by a fixed step and scrambles it; a real draw and a whole-number draw
 * each use up one step.
 */
#include "SeededRandom.hpp"

namespace velmor::assetgen {

std::uint64_t SeededRandom::bits() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

double SeededRandom::next() {
    return static_cast<double>(bits() >> 11) * 0x1.0p-53;
}

int SeededRandom::integer(int low, int high) {
    // high must not be below low: 0 to 99 divides by 100, but high = low - 1 would divide by zero.
    return low + static_cast<int>(bits() % static_cast<std::uint64_t>(high - low + 1));
}

}  // namespace velmor::assetgen
