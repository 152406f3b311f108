/*
 * Keeps a node's blurred picture in an image surface that Cairo and pixman both read. A redraw has
 * a fixed order: begin() sizes and clears the surface, the caller draws on the returned context,
 * blurs in place through pixels(), then calls finish(). The context, pattern and pixman images all
 * refer to the same surface, so they are replaced whenever it is.
 */
#include "frontend/gfx/BlurCache.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "frontend/gfx/PixmanBlend.hpp"

namespace velmor::gfx {

BlurCache::BlurCache(double strength, int quality) : strength_(strength), quality_(quality) {}

int BlurCache::radius() const {
    // Rounded to whole pixels but never below 1: strength 8 at quality 4 gives 2, while strength 1
    // at quality 4 gives 0.25, which rounds to 0 and is raised to 1.
    return std::max(1, static_cast<int>(std::lround(strength_ / quality_)));
}

cairo_t* BlurCache::begin(const Rect& area) {
    const int width = static_cast<int>(area.width);
    const int height = static_cast<int>(area.height);
    const bool fits = surface_ && width <= cairo_image_surface_get_width(surface_.get()) &&
                      height <= cairo_image_surface_get_height(surface_.get());
    if (!fits) {
        surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
        if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) {
            throw std::runtime_error("cannot make a blur surface");
        }
        context_.reset(cairo_create(surface_.get()));
        cairo_set_antialias(context_.get(), CAIRO_ANTIALIAS_NONE);
        pattern_.reset(cairo_pattern_create_for_surface(surface_.get()));
        cairo_pattern_set_filter(pattern_.get(), CAIRO_FILTER_BILINEAR);
        picture_ = pixmanViewOf(surface_.get());
        sampler_ = pixmanSamplerOf(surface_.get(), false);
    }
    cairo_surface_flush(surface_.get());
    // Clears the whole surface, not just the area, since a reused surface may be larger and still
    // hold old pixels.
    std::memset(cairo_image_surface_get_data(surface_.get()), 0,
                static_cast<std::size_t>(cairo_image_surface_get_stride(surface_.get())) *
                    cairo_image_surface_get_height(surface_.get()));
    cairo_surface_mark_dirty(surface_.get());
    area_ = area;
    shifted_.forget();

    cairo_matrix_t toSurface;
    cairo_matrix_init_translate(&toSurface, -area.x, -area.y);
    cairo_set_matrix(context_.get(), &toSurface);
    // A pattern's matrix maps user space to the pattern, so the shift that drawing uses also
    // serves painting: with the area at (5, 7), node point (5, 7) is surface pixel (0, 0).
    cairo_pattern_set_matrix(pattern_.get(), &toSurface);
    return context_.get();
}

void BlurCache::finish() {
    // The blur writes to the pixels directly, so Cairo has to be told that they changed.
    cairo_surface_mark_dirty(surface_.get());
    stale_ = false;
}

void BlurCache::clear() {
    // Only the area is reset; the surface stays for the next begin() to reuse.
    area_ = {};
    stale_ = false;
}

std::uint32_t* BlurCache::pixels() const {
    cairo_surface_flush(surface_.get());
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface_.get()));
}

int BlurCache::surfaceWidth() const {
    return cairo_image_surface_get_width(surface_.get());
}

int BlurCache::surfaceHeight() const {
    return cairo_image_surface_get_height(surface_.get());
}

int BlurCache::strideWords() const {
    return cairo_image_surface_get_stride(surface_.get()) / 4;
}

}  // namespace velmor::gfx
