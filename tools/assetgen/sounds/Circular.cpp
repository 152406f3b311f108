/*
 * Treats a buffer as a ring: filter state and grain tails carry over from its end to its start,
 * and tones are fitted to its length.
 */
#include "Circular.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Sound.hpp"

namespace velmor::assetgen::sounds::circular {

void filter(std::vector<float>& loop, Biquad section) {
    // Only the state left in `section` matters here; the outputs are dropped, and the by-value
    // copy keeps one channel's state out of the next.
    for (float x : loop) section.process(x);
    section.process(loop);
}

void filter(Sound& loop, const Biquad& section) {
    for (int c = 0; c < loop.channels(); ++c) filter(loop.channel(c), section);
}

void add(std::vector<float>& loop, std::size_t offset, const std::vector<float>& grain, float gain) {
    const std::size_t size = loop.size();
    for (std::size_t i = 0; i < grain.size(); ++i) loop[(offset + i) % size] += gain * grain[i];
}

void addPanned(Sound& loop, std::size_t offset, const std::vector<float>& grain, double gain, double pan) {
    const double angle = (pan + 1.0) * std::numbers::pi / 4.0;
    add(loop.channel(0), offset, grain, static_cast<float>(gain * std::cos(angle)));
    add(loop.channel(1), offset, grain, static_cast<float>(gain * std::sin(angle)));
}

// At least one cycle is kept: 0.3 Hz over 11 s is 3.3 cycles, rounded to 3, giving about 0.273 Hz.
double periodicFrequency(double wanted, std::size_t loopFrames) {
    const double seconds = secondsOf(loopFrames);
    return std::max(1.0, std::round(wanted * seconds)) / seconds;
}

}  // namespace velmor::assetgen::sounds::circular
