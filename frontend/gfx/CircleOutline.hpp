#pragma once

#include "frontend/gfx/Color.hpp"
#include "frontend/gfx/Geometry.hpp"
#include "frontend/gfx/PixmanBlend.hpp"

namespace velmor::gfx {

// A hard-edged circle outline set pixel by pixel: the pixels whose centres lie within half the outline's
// width of the circle (from the centre, at least radius - width / 2 and less than radius + width / 2),
// each with the colour laid over once as pixman lays it. Cairo allocates on every stroke of a curve, and
// small rings that grow every frame (splashes) would be stroked every frame. Allocates nothing.
//
// `centre` is in the user space of `target`; pixels off the surface are left out.
void strokeCircleOutline(const PixelTarget& target, Point centre, double radius, double width, Color color,
                         double opacity);

}  // namespace velmor::gfx
