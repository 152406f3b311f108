/*
 * Turns a glyph index into a trimmed 8-bit coverage image and keeps it for later calls. On a miss
 * the glyph is drawn on a scratch surface, the box around its inked pixels is found, and that box
 * is copied into a pixman image together with its offset from the glyph's origin. A glyph without
 * ink is kept too, with null coverage, which callers must test for.
 */
#include "frontend/gfx/GlyphImages.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velmor::gfx {

// References into an unordered_map survive later insertions, so an image handed out stays valid
// while other glyphs are added.
const GlyphImage& GlyphImages::of(unsigned long index) {
    if (const auto known = images_.find(index); known != images_.end()) return known->second;
    return images_.emplace(index, draw(index)).first->second;
}

// Cairo shows the glyph on an 8-bit surface at a whole pixel, so the surface holds the glyph's own image;
// its rows and columns without ink are cut off.
GlyphImage GlyphImages::draw(unsigned long index) const {
    GlyphImage image;
    cairo_glyph_t glyph{index, 0, 0};
    cairo_text_extents_t ink;
    cairo_scaled_font_glyph_extents(font_, &glyph, 1, &ink);
    if (ink.width <= 0 || ink.height <= 0) return image;

    // Room for whatever hinting adds around the ink.
    constexpr int MARGIN = 4;
    // With an x_bearing of -1.2 the origin goes to 4 + 2 = 6 and the ink starts at 4.8, inside the
    // surface; ink ending at 5.5 gives a width of 6 + 6 + 4 = 16.
    const int originX = MARGIN - static_cast<int>(std::floor(ink.x_bearing));
    const int originY = MARGIN - static_cast<int>(std::floor(ink.y_bearing));
    const int width = originX + static_cast<int>(std::ceil(ink.x_bearing + ink.width)) + MARGIN;
    const int height = originY + static_cast<int>(std::ceil(ink.y_bearing + ink.height)) + MARGIN;
    const CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
    {
        const CairoContext cr(cairo_create(surface.get()));
        cairo_set_scaled_font(cr.get(), font_);
        glyph.x = originX;
        glyph.y = originY;
        cairo_show_glyphs(cr.get(), &glyph, 1);
    }
    cairo_surface_flush(surface.get());
    const unsigned char* pixels = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    // The box starts inside out and stays so when no pixel has ink, which the check after the
    // loops catches.
    int left = width, top = height, right = 0, bottom = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (pixels[y * stride + x] == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    }
    if (left >= right) return image;
    image.left = left - originX;
    image.top = top - originY;
    image.width = right - left;
    image.height = bottom - top;
    image.coverage.reset(pixman_image_create_bits(PIXMAN_a8, image.width, image.height, nullptr, 0));
    auto* copy = reinterpret_cast<unsigned char*>(pixman_image_get_data(image.coverage.get()));
    const int copyStride = pixman_image_get_stride(image.coverage.get());
    // The two images may have different strides, so the rows are copied one at a time.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(copy + y * copyStride, pixels + (top + y) * stride + left,
                    static_cast<std::size_t>(image.width));
    return image;
}

}  // namespace velmor::gfx
