/*
 * Steps a 64-bit counter, scrambles it, and keeps the top 53 bits as a double below 1.
 */
#include "Rng.hpp"

namespace velmor::assetgen::sounds {

double Rng::next() {
    state_ += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

}  // namespace velmor::assetgen::sounds
