/*
 * Ties each C object to a unique_ptr that releases it through one shared deleter, where the
 * pointer's type picks the matching release function. Contexts, surfaces, patterns, fonts and
 * pixman images are reference counted, so a handle gives up one reference and the object lives on
 * while something else holds another, as a context does its surface.
 */
#pragma once

#include <memory>

#include <cairo.h>
#include <pixman.h>

// Owning handles for the Cairo objects the engine keeps, and for the pixman images under some of them.
namespace velmor::gfx {

struct CairoDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
    void operator()(cairo_font_face_t* face) const { cairo_font_face_destroy(face); }
    void operator()(cairo_scaled_font_t* font) const { cairo_scaled_font_destroy(font); }
    // Font options have no reference count, so this frees them at once.
    void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};

using CairoContext = std::unique_ptr<cairo_t, CairoDeleter>;
using CairoSurface = std::unique_ptr<cairo_surface_t, CairoDeleter>;
using CairoPattern = std::unique_ptr<cairo_pattern_t, CairoDeleter>;
using CairoFontFace = std::unique_ptr<cairo_font_face_t, CairoDeleter>;
using CairoScaledFont = std::unique_ptr<cairo_scaled_font_t, CairoDeleter>;
using CairoFontOptions = std::unique_ptr<cairo_font_options_t, CairoDeleter>;
using PixmanImage = std::unique_ptr<pixman_image_t, CairoDeleter>;

}  // namespace velmor::gfx
