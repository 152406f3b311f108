#include "frontend/gfx/Renderer.hpp"

#include <algorithm>
#include <stdexcept>

namespace velmor::gfx {

namespace {
constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;
}

Renderer::Renderer(int width, int height)
    : width_(width),
      height_(height),
      canvas_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      context_(cairo_create(canvas_.get())) {
    if (cairo_status(context_.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot make the canvas");
    // Hard pixel edges for every shape, as in the pictures.
    cairo_set_antialias(context_.get(), CAIRO_ANTIALIAS_NONE);
    clear();
}

void Renderer::clear() {
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(canvas_.get()));
    std::fill(data, data + static_cast<std::ptrdiff_t>(strideBytes() / 4) * height_, kOpaqueBlack);
    cairo_surface_mark_dirty(canvas_.get());
}

void Renderer::render(const Node& root) {
    cairo_surface_flush(canvas_.get());
    clear();
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    painter_.paint(context_.get(), root, identity, 1.0);
    cairo_surface_flush(canvas_.get());
}

const std::uint32_t* Renderer::pixels() const {
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(canvas_.get()));
}

int Renderer::strideBytes() const {
    return cairo_image_surface_get_stride(canvas_.get());
}

void Renderer::writePng(const std::filesystem::path& file) const {
    const cairo_status_t status = cairo_surface_write_to_png(canvas_.get(), file.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + file.string() + ": " + cairo_status_to_string(status));
    }
}

}  // namespace velmor::gfx
