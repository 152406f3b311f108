/*
 * Decides on each draw whether a node paints directly, makes masks or reuses them, then rasterizes
 * and blends those masks. The first draw of a given content and placement is direct, the second
 * makes the masks, and later ones use them until something other than a whole-pixel move changes.
 * Masks are numbered in the order they were added, and paint() relies on a preceding prepare()
 * that returned true for the same context placement.
 */
#include "frontend/gfx/CoverageMasks.hpp"

#include <cmath>
#include <cstring>

#include "frontend/gfx/Geometry.hpp"
#include "frontend/gfx/PixmanBlend.hpp"

namespace velmor::gfx {

// Rasterizing is the same, pixel for pixel, under a move by whole device pixels.
bool CoverageMasks::alike(const Draw& a, const Draw& b) {
    const cairo_matrix_t& m = a.placement;
    const cairo_matrix_t& n = b.placement;
    // A move from x0 = 10.25 to 13.25 is alike; one to 13.5 is not, because edges would then fall
    // differently within the pixels.
    return a.content == b.content && a.antialias == b.antialias && m.xx == n.xx && m.yx == n.yx &&
           m.xy == n.xy && m.yy == n.yy && whole(m.x0 - n.x0) && whole(m.y0 - n.y0);
}

CoverageMasks::Plan CoverageMasks::planFor(cairo_t* cr, std::uint64_t content) {
    Draw now{{}, cairo_get_antialias(cr), content};
    cairo_get_matrix(cr, &now.placement);
    if (made_ && alike(now, madeFor_)) return Plan::Use;
    // The old masks are given up as soon as one draw differs, so returning to the earlier
    // placement starts again with a direct draw.
    made_ = false;
    const bool again = drawnBefore_ && alike(now, lastDrawn_);
    drawnBefore_ = true;
    lastDrawn_ = now;
    if (!again) return Plan::Direct;
    madeFor_ = now;
    return Plan::Make;
}

void CoverageMasks::begin() {
    // The entries beyond the count keep their surfaces, which addMask() reuses.
    count_ = 0;
    failed_ = false;
}

bool CoverageMasks::finish() {
    // After a failure the caller draws directly, and the next like draw tries to make the masks
    // again.
    made_ = !failed_;
    return made_;
}

void CoverageMasks::addMask(void (*draw)(void*, cairo_t*), void* callable) {
    if (failed_) return;
    if (count_ == masks_.size()) masks_.emplace_back();
    Mask& mask = masks_[count_++];

    // Where the operation lands, in device pixels, from a recording of it; a pixel of margin on every side.
    const cairo_matrix_t& placement = madeFor_.placement;
    const CairoSurface recording(cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr));
    {
        const CairoContext recorder(cairo_create(recording.get()));
        cairo_set_antialias(recorder.get(), madeFor_.antialias);
        cairo_set_matrix(recorder.get(), &placement);
        draw(callable, recorder.get());
    }
    double x, y, width, height;
    cairo_recording_surface_ink_extents(recording.get(), &x, &y, &width, &height);
    // An operation without ink still takes up an index, so the later ones keep their numbers.
    mask.empty = width <= 0 || height <= 0;
    if (mask.empty) return;
    mask.x = static_cast<int>(std::floor(x)) - 1;
    mask.y = static_cast<int>(std::floor(y)) - 1;
    // Ink from 3.2 to 7.7 gives a left edge of 2 and a width of 8 + 1 - 2 = 7, so columns 2 to 8.
    const int needWidth = static_cast<int>(std::ceil(x + width)) + 1 - mask.x;
    const int needHeight = static_cast<int>(std::ceil(y + height)) + 1 - mask.y;

    cairo_surface_t* surface = mask.surface.get();
    if (surface == nullptr || cairo_image_surface_get_width(surface) < needWidth ||
        cairo_image_surface_get_height(surface) < needHeight) {
        // The image and the context use the surface, so they are released before it is replaced.
        mask.image.reset();
        mask.context.reset();
        mask.surface.reset(cairo_image_surface_create(CAIRO_FORMAT_A8, needWidth, needHeight));
        mask.context.reset(cairo_create(mask.surface.get()));
        mask.image = pixmanViewOf(mask.surface.get());
        // A context made on a failed surface is itself in error, so this one status covers both.
        if (cairo_status(mask.context.get()) != CAIRO_STATUS_SUCCESS || !mask.image) {
            mask.image.reset();
            mask.context.reset();
            mask.surface.reset();
            failed_ = true;
            return;
        }
        surface = mask.surface.get();
    } else {
        cairo_surface_flush(surface);
        // A reused surface must start at zero, since the drawing below adds to what is there and
        // paint() blends the full surface, not just the part needed now.
        std::memset(cairo_image_surface_get_data(surface), 0,
                    static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) *
                        static_cast<std::size_t>(cairo_image_surface_get_height(surface)));
        cairo_surface_mark_dirty(surface);
    }
    cairo_t* target = mask.context.get();
    cairo_matrix_t onMask = placement;
    // The shift is whole pixels, so the shapes rasterize as they would on the device.
    onMask.x0 -= mask.x;
    onMask.y0 -= mask.y;
    cairo_set_matrix(target, &onMask);
    cairo_set_antialias(target, madeFor_.antialias);
    // Glyphs that overlap add up, as Cairo adds them up when it paints an overlapping run at once.
    cairo_set_operator(target, CAIRO_OPERATOR_ADD);
    cairo_set_source_rgba(target, 0, 0, 0, 1);
    draw(callable, target);
    // The context is kept for later masks, and a path left behind would join the next operation's.
    cairo_new_path(target);
    cairo_surface_flush(surface);
}

void CoverageMasks::paint(cairo_t* cr, std::size_t index, Color color, double opacity) const {
    const Mask& mask = masks_[index];
    if (mask.empty) return;
    cairo_matrix_t placement;
    cairo_get_matrix(cr, &placement);
    // alike() allowed only whole-pixel moves, so the mask still lands exactly on device pixels.
    const double x = mask.x + (placement.x0 - madeFor_.placement.x0);
    const double y = mask.y + (placement.y0 - madeFor_.placement.y0);
    const int width = cairo_image_surface_get_width(mask.surface.get());
    const int height = cairo_image_surface_get_height(mask.surface.get());
    if (const auto target = blendTarget(cr, x, y)) {
        blendOver(*target, solidColor(color, opacity), 0, 0, mask.image.get(), width, height);
        return;
    }
    // The mask is already in device pixels, so the node's own matrix must not apply to it a second
    // time.
    cairo_identity_matrix(cr);
    useColor(cr, color, opacity);
    cairo_mask_surface(cr, mask.surface.get(), x, y);
    cairo_set_matrix(cr, &placement);
}

}  // namespace velmor::gfx
