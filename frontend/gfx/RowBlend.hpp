#pragma once

#include <cairo.h>

#include "frontend/gfx/Geometry.hpp"
#include "frontend/gfx/Texture.hpp"

namespace velmor::gfx {

// Draws a picture frame that lands on whole columns but between rows (a backdrop scrolling up or down),
// unscaled and fully opaque in its node, straight into the image `cr` draws on. With linear filtering each
// drawn row is then the blend of two picture rows with one weight, which is done here row by row instead
// of by Cairo's general resampler, several times slower. The pixels match Cairo's to within one step
// of a channel: the same 7-bit weights, rows chosen by the same rule, hard edges, the same compositing.
//
// Returns false, having drawn nothing, where the drawing is not such a case: any scale or rotation, a
// fractional column, a whole row (Cairo copies those without resampling), a clip, smoothed edges, opacity
// below 1, or a target that is not a 32-bit ARGB image.
bool drawBetweenRows(cairo_t* cr, const TextureFrame& frame, const Rect& drawn, double opacity);

}  // namespace velmor::gfx
