#include "Circular.hpp"

#include <algorithm>
#include <cmath>

#include "Sound.hpp"

namespace velmor::assetgen::sounds::circular {

void filter(std::vector<float>& loop, Biquad section) {
    for (float x : loop) section.process(x);
    section.process(loop);
}

void add(std::vector<float>& loop, std::size_t offset, const std::vector<float>& grain, float gain) {
    const std::size_t size = loop.size();
    for (std::size_t i = 0; i < grain.size(); ++i) loop[(offset + i) % size] += gain * grain[i];
}

double periodicFrequency(double wanted, std::size_t loopFrames) {
    const double seconds = static_cast<double>(loopFrames) / kSampleRate;
    return std::max(1.0, std::round(wanted * seconds)) / seconds;
}

}  // namespace velmor::assetgen::sounds::circular
