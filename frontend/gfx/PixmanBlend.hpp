#pragma once

#include <cstdint>
#include <optional>

#include "frontend/gfx/CairoFixed.hpp"
#include "frontend/gfx/CairoHandles.hpp"
#include "frontend/gfx/Color.hpp"

namespace velmor::gfx {

struct OpaqueRuns;

// Blends done by pixman itself on the pixels Cairo draws on, for drawing steps that run every frame: Cairo
// wraps its surfaces and colours in new pixman images on every call, while these views are made once.
// Each blend gives exactly the pixels of the Cairo call it stands for.

// pixman's view of an image surface's pixels (32-bit ARGB or RGB, or 8-bit alpha); empty for any other.
PixmanImage pixmanViewOf(cairo_surface_t* surface);

// Where `cr` draws, seen by pixman, and a point on it.
struct BlendTarget {
    cairo_surface_t* surface;
    pixman_image_t* image;  // clipped to `clip`: pixman blends change nothing outside it
    int x;
    int y;
    PixelBox clip;  // the pixels of the surface that drawing may change; steps that set pixels keep to it

    // The same target at another point.
    BlendTarget at(int pointX, int pointY) const { return {surface, image, pointX, pointY, clip}; }
};
// Nothing unless `cr` draws on a 32-bit ARGB image surface, unclipped or within a PixelClip only, and the
// point, in device space, is a pixel corner. Allocates nothing while `cr` draws on the surface it drew on
// the last time.
std::optional<BlendTarget> blendTarget(cairo_t* cr, double deviceX, double deviceY);

// Clips `cr` to a box of device pixels while it lives, as a clip that the blends here keep to: they refuse
// any other clip, and leave it to Cairo. Allocates nothing once a clip has been made on `cr` before.
class PixelClip {
public:
    PixelClip(cairo_t* cr, const PixelBox& box);
    ~PixelClip();
    PixelClip(const PixelClip&) = delete;
    PixelClip& operator=(const PixelClip&) = delete;

private:
    cairo_t* cr_;
    PixelBox box_;
};

// Where `cr` draws, for steps that set the pixels themselves: nothing unless it is a 32-bit image surface,
// drawn on as blendTarget() takes it and without antialiasing, whose pixels are the user space moved by
// (`originX`, `originY`), no more. Such a step flushes the surface before it touches the pixels and marks it dirty after.
struct PixelTarget {
    BlendTarget blend;  // at the surface's origin
    std::uint32_t* pixels;
    int stride;  // in pixels
    int width;
    int height;
    double originX;
    double originY;
};
std::optional<PixelTarget> pixelTarget(cairo_t* cr);

// `color` faded by `opacity` as Cairo rounds a solid source: premultiplied 8-bit ARGB.
std::uint32_t solidPixel(Color color, double opacity);
// pixman's OVER of such a colour on one pixel, channel by channel: the pixel times the colour's
// transparency, rounded, plus the colour, saturated.
inline std::uint32_t solidOver(std::uint32_t pixel, std::uint32_t color) {
    const std::uint32_t transparency = 255 - (color >> 24);
    std::uint32_t result = 0;
    for (int shift : {0, 8}) {
        std::uint32_t pair = ((pixel >> shift) & 0x00FF00FF) * transparency + 0x00800080;
        pair = ((pair + ((pair >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
        pair += (color >> shift) & 0x00FF00FF;
        pair |= 0x01000100 - ((pair >> 8) & 0x00FF00FF);
        result |= (pair & 0x00FF00FF) << shift;
    }
    return result;
}
// The same as a one-pixel repeating picture that pixman blends as a solid colour. Valid until the next call.
pixman_image_t* solidColor(Color color, double opacity);
// The mask that fades a picture by `opacity` as Cairo's paint with alpha does; none at full opacity. Valid
// until the next call of either.
pixman_image_t* fading(double opacity);

// Lays `source` from (`sourceX`, `sourceY`), through `mask` from its origin when there is one, over the
// target from its point, `width` by `height` pixels.
void blendOver(const BlendTarget& target, pixman_image_t* source, int sourceX, int sourceY,
               pixman_image_t* mask, int width, int height);

// A view of a picture for drawing it moved by a fraction of a pixel: linear filtering, and the edges of the
// Cairo pattern it stands for (`pad`: edge pixels stretch outwards; otherwise nothing lies outside). Each
// blendShifted() sets its move on it, so it is not for blendOver().
PixmanImage pixmanSamplerOf(cairo_surface_t* surface, bool pad);

// Lays a picture over the pixels of `box` with its origin at the device point (`x`, `y`), anywhere between
// pixels, as Cairo has pixman lay a pattern moved there (through `mask` from its origin when there is one):
// sampled through `sampler`, or copied from `plain` where Cairo copies, and there, without a mask, as plain
// copies of `runs` where the part of `plain` laid over has them. `target` is blendTarget(cr, 0, 0), `box`
// within its surface. Allocates nothing once the sampler has been moved once.
void blendShifted(const BlendTarget& target, pixman_image_t* plain, pixman_image_t* sampler, double x,
                  double y, pixman_image_t* mask, const PixelBox& box, const OpaqueRuns* runs = nullptr);

// Whether blendShifted() samples a picture whose origin is at the device point (`x`, `y`), rather than
// copying it.
bool samplesBetweenPixels(double x, double y);
// The samples that blendShifted() lays over `box` for such a picture, written in place of the pixels of
// `copy` from its origin (a 32-bit ARGB image at least as large as the box).
void sampleShifted(pixman_image_t* sampler, double x, double y, const PixelBox& box, pixman_image_t* copy);

// Lays a picture over the pixels of `box` sampled through `toPicture` (device space to the picture's pixels),
// as Cairo has pixman sample a pattern when it fills or paints exactly those pixels: the same choice of
// filter, and the same fixed-point matrix, corrected at the box's centre. False, having drawn nothing, where
// Cairo would refuse the matrix.
bool blendTransformed(const BlendTarget& target, pixman_image_t* sampler, const cairo_matrix_t& toPicture,
                      pixman_image_t* mask, const PixelBox& box);

}  // namespace velmor::gfx
