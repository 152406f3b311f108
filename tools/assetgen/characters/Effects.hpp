#pragma once

#include <vector>

#include "common/PixelCanvas.hpp"

// Small touches shared by several characters.
namespace velmor::assetgen::characters::effects {

// Removes `amount` (0 to 1) of the opaque pixels in an ordered dither, as when a body dissolves.
void dissolve(PixelCanvas& canvas, double amount);
// Mirrors a frame about its vertical centre line: art drawn facing left then faces right.
PixelCanvas mirrored(const PixelCanvas& frame);
// Clears every row from `row` down: nothing shows below the street.
void clipBelow(PixelCanvas& canvas, int row);
// A soft dark oval on the ground under something that floats, behind what is already drawn.
void groundShadow(PixelCanvas& canvas, double centreX, double radiusX);
// A jagged bolt from a to b, kinked at fixed offsets.
void bolt(PixelCanvas& canvas, Vec2 a, Vec2 b, const std::vector<double>& kinks, Rgba core, Rgba glow);
// A little burst of dust kicked up at ground level.
void dust(PixelCanvas& canvas, double centreX, double spread);

}  // namespace velmor::assetgen::characters::effects
