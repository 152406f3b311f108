/*
 * Holds a picture's pixels as one Cairo surface, with a Cairo pattern and two pixman images made
 * from it for drawing. It also scans those pixels for where they are transparent or opaque, so
 * that drawing can skip or copy areas. Scans for a frame are made once and remembered in `inks_`,
 * which outlives a release so that a reload of the same picture can keep them. The frame functions
 * convert between a trimmed frame and its whole size.
 */
#include "frontend/gfx/Texture.hpp"

#include <algorithm>
#include <cstdint>

#include "frontend/gfx/Geometry.hpp"
#include "frontend/gfx/PixmanBlend.hpp"

namespace velmor::gfx {

// `trim` is measured in unscaled frame pixels, so offset and size are both scaled. A 100 x 100
// frame with a 50 x 40 area at (10, 20), drawn 200 x 200 at the origin, fills (20, 40, 100, 80).
Rect TextureFrame::filledPart(const Rect& drawn) const {
    if (!trim) return drawn;
    const double scaleX = drawn.width / trim->size.x;
    const double scaleY = drawn.height / trim->size.y;
    return {drawn.x + trim->at.x * scaleX, drawn.y + trim->at.y * scaleY, area.width * scaleX,
            area.height * scaleY};
}

Rect TextureFrame::untrimmedArea() const {
    if (!trim) return area;
    return {area.x - trim->at.x, area.y - trim->at.y, trim->size.x, trim->size.y};
}

bool TextureFrame::drawable() const {
    return texture != nullptr && texture->resident() && !area.empty() &&
           Rect{0, 0, double(texture->width()), double(texture->height())}.containsRect(area);
}

Texture Texture::fromPng(const std::filesystem::path& file) {
    CairoSurface surface(cairo_image_surface_create_from_png(file.c_str()));
    // Cairo reports a failed read through the status of the surface it returns, not through a null
    // pointer, so the status must be checked before anything is built on it.
    const cairo_status_t status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS) {
        throw PictureError("cannot load picture " + file.string() + ": " + cairo_status_to_string(status));
    }
    return Texture(std::move(surface));
}

// `surface_` is declared first and so is initialised first, which the other members rely on. The
// size is copied out because it must still be known once the surface is released.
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

// The surface goes last, after everything made from it. `inks_` stays for `reload`, and the size
// for the views.
void Texture::release() {
    pixels_.reset();
    sampler_.reset();
    pattern_.reset();
    surface_.reset();
}

void Texture::reload(Texture read, bool samePicture) {
    // Taken out first, because the assignment replaces `inks_` along with everything else.
    // Assigning into this object keeps its address, which existing frames point to.
    std::vector<Ink> known = std::move(inks_);
    *this = std::move(read);
    if (samePicture) inks_ = std::move(known);
}

Texture::FrameInk Texture::inkOf(const Rect& area) const {
    // Tested before the remembered entries, which may still hold ink for pixels that are gone.
    if (!surface_) return {};
    const auto same = [&](const Ink& known) { return known.area == area; };
    // A sprite asks for its frame's ink on every draw until its frame changes.
    if (lastInk_ >= inks_.size() || !same(inks_[lastInk_])) {
        auto known = std::ranges::find_if(inks_, same);
        if (known == inks_.end())
            known = inks_.insert(known, {area, inkWithin(area.expanded(1)), readOpaqueRuns(area)});
        // An index stays right when `inks_` grows and moves its elements; a pointer would not.
        lastInk_ = static_cast<std::size_t>(known - inks_.begin());
    }
    const Ink& known = inks_[lastInk_];
    return {known.ink, known.runs ? &*known.runs : nullptr};
}

Rect Texture::seeThroughAround(const Rect& area) const {
    const Rect read = area.pixelAligned();
    // With no pixels to read, none can be claimed opaque, so all of the area counts as
    // see-through.
    if (!surface_) return within(read);
    if (cairo_image_surface_get_format(surface_.get()) != CAIRO_FORMAT_ARGB32) return {};
    return pixelsAround(read, [](std::uint32_t pixel) { return pixel >> 24 != 0xFF; });
}

Rect Texture::inkWithin(const Rect& area) const {
    if (!surface_) return {};
    const Rect read = area.pixelAligned();
    // The top byte of an RGB24 pixel is undefined, so it must not be read as alpha.
    if (cairo_image_surface_get_format(surface_.get()) != CAIRO_FORMAT_ARGB32) return within(read);
    return pixelsAround(read, [](std::uint32_t pixel) { return pixel >> 24 != 0; });
}

Rect Texture::within(const Rect& area) const {
    const double left = std::max(area.x, 0.0);
    const double top = std::max(area.y, 0.0);
    const double right = std::min(area.right(), double(width_));
    const double bottom = std::min(area.bottom(), double(height_));
    // An area beside the picture gives an empty rectangle rather than one of negative size.
    if (left >= right || top >= bottom) return {};
    return {left, top, right - left, bottom - top};
}

template <typename Wanted>
Rect Texture::pixelsAround(const Rect& area, Wanted wanted) const {
    // The casts below truncate, so `area` must already lie on whole pixels; both callers align it.
    // Cutting it to the picture keeps the reads inside the pixel data.
    const Rect read = within(area);
    if (read.empty()) return {};
    const int left = static_cast<int>(read.x);
    const int top = static_cast<int>(read.y);
    const int right = static_cast<int>(read.right());
    const int bottom = static_cast<int>(read.bottom());
    // Cairo requires a flush before its pixels are read directly.
    cairo_surface_flush(surface_.get());
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface_.get()));
    // The stride is in bytes and may include padding, so rows are stepped by it and not by the
    // width.
    const int stride = cairo_image_surface_get_stride(surface_.get()) / 4;
    // The box starts inside out, so the first pixel found sets every side, and finding none leaves
    // left at or beyond right. Right and bottom are exclusive: a lone pixel at (3, 5) gives (3, 5,
    // 1, 1).
    int foundLeft = right, foundTop = bottom, foundRight = left, foundBottom = top;
    for (int row = top; row < bottom; ++row) {
        const std::uint32_t* line = pixels + static_cast<std::ptrdiff_t>(row) * stride;
        for (int column = left; column < right; ++column) {
            if (!wanted(line[column])) continue;
            foundLeft = std::min(foundLeft, column);
            foundRight = std::max(foundRight, column + 1);
            foundTop = std::min(foundTop, row);
            foundBottom = row + 1;
        }
    }
    if (foundLeft >= foundRight) return {};
    return {double(foundLeft), double(foundTop), double(foundRight - foundLeft),
            double(foundBottom - foundTop)};
}

// Worth it only where the runs are long: a pixman blend costs less than many short copies.
std::optional<OpaqueRuns> Texture::readOpaqueRuns(const Rect& area) const {
    constexpr int LEAST_MEAN_RUN = 16;
    // Runs are copied pixel for pixel, so an area between pixels or reaching outside the picture
    // has none.
    if (cairo_image_surface_get_format(surface_.get()) != CAIRO_FORMAT_ARGB32 || !gfx::whole(area.x) ||
        !gfx::whole(area.y) || !gfx::whole(area.width) || !gfx::whole(area.height) ||
        !Rect{0, 0, double(width_), double(height_)}.containsRect(area)) {
        return std::nullopt;
    }
    cairo_surface_flush(surface_.get());
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface_.get()));
    const int stride = cairo_image_surface_get_stride(surface_.get()) / 4;
    const int left = static_cast<int>(area.x);
    const int right = static_cast<int>(area.right());
    OpaqueRuns opaque;
    opaque.top = static_cast<int>(area.y);
    opaque.rowStarts.reserve(static_cast<std::size_t>(area.height) + 1);
    long covered = 0;
    for (int row = opaque.top; row < static_cast<int>(area.bottom()); ++row) {
        opaque.rowStarts.push_back(static_cast<std::uint32_t>(opaque.runs.size()));
        const std::uint32_t* line = pixels + static_cast<std::ptrdiff_t>(row) * stride;
        for (int column = left; column < right;) {
            // The whole word is compared, since a fully transparent premultiplied pixel has no
            // colour either.
            if (line[column] == 0) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < right && line[column] >> 24 == 0xFF) ++column;
            // The pixel is neither zero nor opaque, so the frame cannot be drawn by copies alone
            // and the whole reading is given up.
            if (column == start) return std::nullopt;  // partly transparent
            opaque.runs.push_back({start, column});
            covered += column - start;
        }
    }
    // The closing entry lets row r take the runs from rowStarts[r] up to rowStarts[r + 1], even
    // for the last row: rows with 2, 0 and 1 runs give 0, 2, 2, 3.
    opaque.rowStarts.push_back(static_cast<std::uint32_t>(opaque.runs.size()));
    // Three runs must cover at least 48 pixels in total. A fully transparent frame passes with no
    // runs (0 < 0 is false), so it yields an empty list rather than nothing.
    if (covered < static_cast<long>(opaque.runs.size()) * LEAST_MEAN_RUN) return std::nullopt;
    return opaque;
}

}  // namespace velmor::gfx
