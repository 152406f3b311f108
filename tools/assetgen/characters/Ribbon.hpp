#pragma once

#include <vector>

#include "common/PixelCanvas.hpp"

namespace velmor::assetgen::characters {

// A travelling wave along a hanging strip of cloth; amplitude grows towards the free end.
struct Wave {
    double amplitude = 0;
    double wavelength = 12;
    double phase = 0;  // radians; advancing it moves the wave towards the tip
};

// Points from `anchor` along `angle` (from straight down, positive towards -x), waving and sagging.
std::vector<Vec2> ribbonPath(Vec2 anchor, double angle, double length, Wave wave, double sag = 0);

// A strip along `path`, radius narrowing from `startRadius` to `endRadius`, lit like any part,
// with a frayed end.
void drawRibbon(PixelCanvas& canvas, const std::vector<Vec2>& path, double startRadius, double endRadius,
                const Material& material, bool frayed = true);

}  // namespace velmor::assetgen::characters
