#pragma once

#include <cstddef>
#include <vector>

#include "Biquad.hpp"
#include "Sound.hpp"

// Loops are built as if they repeated forever, so their end runs into their start without a seam.
namespace velmor::assetgen::sounds::circular {

// Filters a loop in its steady state: a first pass settles the filter on the loop's end.
void filter(std::vector<float>& loop, Biquad section);
// The same for every channel.
void filter(Sound& loop, const Biquad& section);

// Mixes a grain in at an offset; what runs past the loop's end continues at its start.
void add(std::vector<float>& loop, std::size_t offset, const std::vector<float>& grain, float gain);
// Mixes a mono grain into a stereo loop, panned at equal power from -1 (left) to 1 (right).
void addPanned(Sound& loop, std::size_t offset, const std::vector<float>& grain, double gain, double pan);

// The frequency nearest to `wanted` that completes a whole number of cycles in the loop.
double periodicFrequency(double wanted, std::size_t loopFrames);

}  // namespace velmor::assetgen::sounds::circular
