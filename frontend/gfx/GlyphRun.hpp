#pragma once

#include <cstdint>
#include <span>

#include <cairo.h>

#include "frontend/gfx/CairoFixed.hpp"
#include "frontend/gfx/Color.hpp"
#include "frontend/gfx/Geometry.hpp"
#include "frontend/gfx/GlyphImages.hpp"
#include "frontend/gfx/GrowOnlyImage.hpp"
#include "frontend/gfx/PixmanBlend.hpp"

namespace velmor::gfx {

// A run of glyphs of one font, laid over pixel targets with exactly the pixels of cairo_show_glyphs() in a
// solid colour: each glyph's image at its position rounded to a pixel, all of them added up into one mask
// and laid over once. Cairo adds them up so where their ink boxes meet; where they do not, their images do
// not meet either (the boxes are on whole pixels, the glyphs' metrics being hinted), and laying them one by
// one gives the same pixels.
//
// The mask is kept: it is made again only for other glyphs or a place at another fraction of a pixel, so a
// text that stays costs one blend, and one that changes every frame (a counter, a typewriter) no Cairo call.
// Allocates nothing once every glyph has been drawn before and the mask has grown to the run's size.
class GlyphRun {
public:
    // Lays `glyphs`, in the user space of `target` moved by `origin`, in `color` faded by `opacity`. `key`
    // names the glyphs and their layout: another key means other glyphs.
    void lay(const PixelTarget& target, GlyphImages& images, std::span<const cairo_glyph_t> glyphs,
             Point origin, std::uint64_t key, Color color, double opacity);

private:
    // Adds the glyphs up into the mask; the box around them lands in `box_`.
    void compose(GlyphImages& images, std::span<const cairo_glyph_t> glyphs, double moveX, double moveY);

    GrowOnlyImage mask_{PIXMAN_a8};
    // What the mask holds: the glyphs of `key_` moved by (`moveX_`, `moveY_`), over `box_` from its corner.
    bool made_ = false;
    std::uint64_t key_ = 0;
    double moveX_ = 0;
    double moveY_ = 0;
    PixelBox box_{};
};

}  // namespace velmor::gfx
