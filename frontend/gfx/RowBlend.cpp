#include "frontend/gfx/RowBlend.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "frontend/gfx/CairoFixed.hpp"

namespace velmor::gfx {

namespace {

// Two channels at a time, each in 16 bits of a word (0x00FF00FF picks them).
constexpr std::uint32_t PAIR = 0x00FF00FF;
// Rows are blended through a buffer of this many pixels at a time where they must be laid over the target.
constexpr int CHUNK = 256;

// Each of two channels times a factor of at most 255, divided by 255 with rounding, as the compositor does.
std::uint32_t pairTimes(std::uint32_t pair, std::uint32_t factor) {
    const std::uint32_t t = pair * factor + 0x00800080;
    return ((t + (t >> 8 & PAIR)) >> 8) & PAIR;
}

// Byte by byte, the upper row's bytes blended with the lower row's by a 7-bit weight for the lower one,
// rounded down as the resampler does. A plain loop over bytes, which the compiler turns into vector code.
void blendBytes(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t weight,
                std::uint32_t* out, int pixels) {
    const auto* a = reinterpret_cast<const std::uint8_t*>(upper);
    const auto* b = reinterpret_cast<const std::uint8_t*>(lower);
    auto* o = reinterpret_cast<std::uint8_t*>(out);
    const std::uint32_t keep = 128 - weight;
    for (int i = 0; i < pixels * 4; ++i) o[i] = static_cast<std::uint8_t>((a[i] * keep + b[i] * weight) >> 7);
}

// A premultiplied pixel laid over another.
std::uint32_t over(std::uint32_t upper, std::uint32_t under) {
    const std::uint32_t alpha = upper >> 24;
    if (alpha == 0xFF) return upper;
    const std::uint32_t rest = 255 - alpha;
    return upper + (pairTimes(under & PAIR, rest) | pairTimes(under >> 8 & PAIR, rest) << 8);
}

struct Image {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int strideWords = 0;
    bool opaque = false;  // RGB24: the top byte means nothing
};

bool imageOf(cairo_surface_t* surface, Image& image) {
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return false;
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return false;
    image.pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    image.width = cairo_image_surface_get_width(surface);
    image.height = cairo_image_surface_get_height(surface);
    image.strideWords = cairo_image_surface_get_stride(surface) / 4;
    image.opaque = format == CAIRO_FORMAT_RGB24;
    return image.pixels != nullptr;
}

// Whether user space is device space moved, with nothing clipped away.
bool translatedAndUnclipped(cairo_t* cr, const Image& target) {
    double ux = 1, uy = 0, vx = 0, vy = 1;
    cairo_user_to_device_distance(cr, &ux, &uy);
    cairo_user_to_device_distance(cr, &vx, &vy);
    if (ux != 1 || uy != 0 || vx != 0 || vy != 1) return false;
    double left, top, right, bottom;
    cairo_clip_extents(cr, &left, &top, &right, &bottom);
    cairo_user_to_device(cr, &left, &top);
    cairo_user_to_device(cr, &right, &bottom);
    return left <= 0 && top <= 0 && right >= target.width && bottom >= target.height;
}

}  // namespace

bool drawBetweenRows(cairo_t* cr, const TextureFrame& frame, const Rect& drawn, double opacity) {
    const Rect& area = frame.area;
    if (opacity < 1 || cairo_get_antialias(cr) != CAIRO_ANTIALIAS_NONE ||
        cairo_get_operator(cr) != CAIRO_OPERATOR_OVER || drawn.width != area.width ||
        drawn.height != area.height || !whole(area.x) || !whole(area.y) || !whole(area.width) ||
        !whole(area.height)) {
        return false;
    }
    cairo_surface_t* targetSurface = cairo_get_target(cr);
    cairo_surface_t* pictureSurface = nullptr;
    Image target, picture;
    if (!imageOf(targetSurface, target) || target.opaque ||
        cairo_pattern_get_surface(frame.texture->pattern(), &pictureSurface) != CAIRO_STATUS_SUCCESS ||
        !imageOf(pictureSurface, picture) || !translatedAndUnclipped(cr, target)) {
        return false;
    }
    double left = drawn.x, top = drawn.y;
    cairo_user_to_device(cr, &left, &top);
    // On whole rows Cairo copies without resampling, faster than this.
    if (!whole(left) || whole(top)) return false;

    const int firstColumn = std::max(0, static_cast<int>(left));
    const int endColumn = std::min(target.width, static_cast<int>(left + area.width));
    // Without smoothing a row is drawn when the rectangle's edges, moved to pixels, enclose it.
    const std::int32_t topEdge = toFixed(top);
    const int firstRow = std::max(0, toPixel(topEdge));
    const int endRow = std::min(target.height, toPixel(topEdge + toFixed(area.height)));
    if (firstColumn >= endColumn || firstRow >= endRow) return true;

    // A drawn row's centre in the picture, in 16.16 fixed point as the resampler has it, less half a row:
    // its whole part is the upper row of the two, the next 7 bits the lower row's weight.
    const auto pictureOffset = static_cast<std::int64_t>(std::lround((area.y - top) * 65536));
    const int columnOffset = static_cast<int>(area.x - left);

    cairo_surface_flush(targetSurface);
    const int pixels = endColumn - firstColumn;
    const int firstSource = firstColumn + columnOffset;
    for (int row = firstRow; row < endRow; ++row) {
        const std::int64_t position = (static_cast<std::int64_t>(row) << 16) + pictureOffset;
        const auto upperRow = static_cast<int>(position >> 16);
        const auto weight = static_cast<std::uint32_t>(position >> 9 & 0x7F);
        const std::uint32_t* upper =
            picture.pixels + std::clamp(upperRow, 0, picture.height - 1) * picture.strideWords + firstSource;
        const std::uint32_t* lower = picture.pixels +
                                     std::clamp(upperRow + 1, 0, picture.height - 1) * picture.strideWords +
                                     firstSource;
        std::uint32_t* out = target.pixels + row * target.strideWords + firstColumn;
        if (picture.opaque) {
            // Opaque rows replace what is below; only their alpha byte, which means nothing, is set.
            blendBytes(upper, lower, weight, out, pixels);
            for (int i = 0; i < pixels; ++i) out[i] |= 0xFF000000u;
            continue;
        }
        std::uint32_t blended[CHUNK];
        for (int done = 0; done < pixels; done += CHUNK) {
            const int count = std::min(CHUNK, pixels - done);
            blendBytes(upper + done, lower + done, weight, blended, count);
            for (int i = 0; i < count; ++i) out[done + i] = over(blended[i], out[done + i]);
        }
    }
    cairo_surface_mark_dirty_rectangle(targetSurface, firstColumn, firstRow, endColumn - firstColumn,
                                       endRow - firstRow);
    return true;
}

}  // namespace velmor::gfx
