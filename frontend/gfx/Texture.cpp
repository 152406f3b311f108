#include "frontend/gfx/Texture.hpp"

#include "frontend/gfx/PixmanBlend.hpp"

namespace velmor::gfx {

bool TextureFrame::drawable() const {
    return texture != nullptr && texture->resident() && !area.empty() &&
           Rect{0, 0, double(texture->width()), double(texture->height())}.containsRect(area);
}

Texture Texture::fromPng(const std::filesystem::path& file) {
    CairoSurface surface(cairo_image_surface_create_from_png(file.c_str()));
    const cairo_status_t status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS) {
        throw PictureError("cannot load picture " + file.string() + ": " + cairo_status_to_string(status));
    }
    return Texture(std::move(surface));
}

Texture::Texture(CairoSurface surface)
    : surface_(std::move(surface)),
      pattern_(cairo_pattern_create_for_surface(surface_.get())),
      pixels_(pixmanViewOf(surface_.get())),
      // Padded as the pattern is below.
      sampler_(pixmanSamplerOf(surface_.get(), true)),
      width_(cairo_image_surface_get_width(surface_.get())),
      height_(cairo_image_surface_get_height(surface_.get())) {
    cairo_pattern_set_filter(pattern_.get(), CAIRO_FILTER_BILINEAR);
    // Edge pixels stretch outwards instead of fading into nothing when a picture is enlarged.
    cairo_pattern_set_extend(pattern_.get(), CAIRO_EXTEND_PAD);
}

void Texture::release() {
    pixels_.reset();
    sampler_.reset();
    pattern_.reset();
    surface_.reset();
}

}  // namespace velmor::gfx
