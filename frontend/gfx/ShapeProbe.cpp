/*
 * Owns one 1 x 1 A8 context; get() resets its matrix but leaves any path in place.
 */
#include "frontend/gfx/ShapeProbe.hpp"

namespace velmor::gfx {

ShapeProbe::ShapeProbe()
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)), context_(cairo_create(surface_.get())) {}

cairo_t* ShapeProbe::get() const {
    cairo_identity_matrix(context_.get());
    return context_.get();
}

}  // namespace velmor::gfx
