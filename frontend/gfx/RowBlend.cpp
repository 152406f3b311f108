#include "frontend/gfx/RowBlend.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velmor::gfx {

namespace {

bool whole(double value) {
    return value == std::floor(value);
}

// Cairo keeps coordinates in 24.8 fixed point, and without smoothing a row is drawn when the rounded edges
// enclose it.
int firstRowAtOrBelow(double y) {
    const auto fixed = static_cast<std::int64_t>(std::lround(y * 256));
    return static_cast<int>((fixed + 127) >> 8);
}

// Two channels at a time, each in 16 bits of a word (0x00FF00FF picks them).
constexpr std::uint32_t PAIR = 0x00FF00FF;

// Each of two channels times a factor of at most 255, divided by 255 with rounding, as the compositor does.
std::uint32_t pairTimes(std::uint32_t pair, std::uint32_t factor) {
    const std::uint32_t t = pair * factor + 0x00800080;
    return ((t + (t >> 8 & PAIR)) >> 8) & PAIR;
}

// Two premultiplied pixels blended with a 7-bit weight for the second (rounded down, as the resampler
// does), then laid over `under`.
std::uint32_t blendOver(std::uint32_t upper, std::uint32_t lower, std::uint32_t weight, std::uint32_t under) {
    const std::uint32_t keep = 128 - weight;
    const std::uint32_t blueRed = ((upper & PAIR) * keep + (lower & PAIR) * weight) >> 7 & PAIR;
    const std::uint32_t greenAlpha = ((upper >> 8 & PAIR) * keep + (lower >> 8 & PAIR) * weight) >> 7 & PAIR;
    const std::uint32_t alpha = greenAlpha >> 16;
    const std::uint32_t blended = blueRed | greenAlpha << 8;
    if (alpha == 0xFF) return blended;
    const std::uint32_t rest = 255 - alpha;
    return blended + (pairTimes(under & PAIR, rest) | pairTimes(under >> 8 & PAIR, rest) << 8);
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
    const int firstRow = std::max(0, firstRowAtOrBelow(top));
    const int endRow = std::min(target.height, firstRowAtOrBelow(top + area.height));
    if (firstColumn >= endColumn || firstRow >= endRow) return true;

    // A drawn row's centre in the picture, in 16.16 fixed point as the resampler has it, less half a row:
    // its whole part is the upper row of the two, the next 7 bits the lower row's weight.
    const auto pictureOffset = static_cast<std::int64_t>(std::lround((area.y - top) * 65536));
    const int columnOffset = static_cast<int>(area.x - left);
    const std::uint32_t alphaFill = picture.opaque ? 0xFF000000u : 0u;

    cairo_surface_flush(targetSurface);
    for (int row = firstRow; row < endRow; ++row) {
        const std::int64_t position = (static_cast<std::int64_t>(row) << 16) + pictureOffset;
        const auto upperRow = static_cast<int>(position >> 16);
        const auto weight = static_cast<std::uint32_t>(position >> 9 & 0x7F);
        const std::uint32_t* upper = picture.pixels + std::clamp(upperRow, 0, picture.height - 1) * picture.strideWords;
        const std::uint32_t* lower =
            picture.pixels + std::clamp(upperRow + 1, 0, picture.height - 1) * picture.strideWords;
        std::uint32_t* out = target.pixels + row * target.strideWords;
        for (int column = firstColumn; column < endColumn; ++column) {
            const int source = std::clamp(column + columnOffset, 0, picture.width - 1);
            out[column] = blendOver(upper[source] | alphaFill, lower[source] | alphaFill, weight, out[column]);
        }
    }
    cairo_surface_mark_dirty_rectangle(targetSurface, firstColumn, firstRow, endColumn - firstColumn,
                                       endRow - firstRow);
    return true;
}

}  // namespace velmor::gfx
