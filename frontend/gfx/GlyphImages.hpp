#pragma once

#include <unordered_map>

#include "frontend/gfx/CairoHandles.hpp"

namespace velmor::gfx {

// A glyph's coverage as Cairo lays it on a whole pixel.
struct GlyphImage {
    PixmanImage coverage;  // 8-bit alpha; none for a glyph without ink
    int left = 0;          // where the coverage lies, from the glyph's origin rounded to a pixel
    int top = 0;
    int width = 0;
    int height = 0;
};

// The images of one scaled font's glyphs, each drawn by Cairo once, when it is first asked for; asking again
// allocates nothing. The font must outlive this.
class GlyphImages {
public:
    explicit GlyphImages(cairo_scaled_font_t* font) : font_(font) {}

    const GlyphImage& of(unsigned long index);

private:
    GlyphImage draw(unsigned long index) const;

    cairo_scaled_font_t* font_;
    std::unordered_map<unsigned long, GlyphImage> images_;
};

}  // namespace velmor::gfx
