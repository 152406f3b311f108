#pragma once

#include <vector>

#include "common/PixelCanvas.hpp"
#include "common/SeededRandom.hpp"

namespace velmor::assetgen {

// One step lighter within the cold ramps: light falling on wet stone.
const Swaps& lift();
// Sodium light: stone turns warm brown, bright paint turns gold.
const Swaps& warmLight();
// Every dark stone or night colour becomes the given tint (coloured light on wet ground).
Swaps tinted(Rgba tint);

// Light mirrored in wet ground: broken horizontal dashes stretching towards the viewer, fading through
// the given colours from first to last.
void paintReflection(PixelCanvas& canvas, SeededRandom& rng, int x, int y0, int length,
                     const std::vector<Rgba>& ramp, int maxHalfWidth = 2);

}  // namespace velmor::assetgen
