#include "frontend/gfx/RowBlend.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "frontend/gfx/CairoFixed.hpp"
#include "frontend/gfx/PixmanBlend.hpp"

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

struct Picture {
    const std::uint32_t* pixels = nullptr;
    int height = 0;
    int strideWords = 0;
    bool opaque = false;  // RGB24: the top byte means nothing
};

bool pictureOf(const TextureFrame& frame, Picture& picture) {
    cairo_surface_t* surface = nullptr;
    if (cairo_pattern_get_surface(frame.texture->pattern(), &surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        return false;
    }
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return false;
    picture.pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
    picture.height = cairo_image_surface_get_height(surface);
    picture.strideWords = cairo_image_surface_get_stride(surface) / 4;
    picture.opaque = format == CAIRO_FORMAT_RGB24;
    return picture.pixels != nullptr;
}

}  // namespace

bool drawBetweenRows(cairo_t* cr, const TextureFrame& frame, const Rect& drawn, double opacity) {
    const Rect& area = frame.area;
    if (opacity < 1 || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER || drawn.width != area.width ||
        drawn.height != area.height || !whole(area.x) || !whole(area.y) || !whole(area.width) ||
        !whole(area.height)) {
        return false;
    }
    const auto target = pixelTarget(cr);
    Picture picture;
    if (!target || !pictureOf(frame, picture)) return false;
    const double left = drawn.x + target->originX;
    const double top = drawn.y + target->originY;
    // On whole rows Cairo copies without resampling, faster than this.
    if (!whole(left) || whole(top)) return false;

    const PixelBox& clip = target->blend.clip;
    const int firstColumn = std::max(clip.left, static_cast<int>(left));
    const int endColumn = std::min(clip.right, static_cast<int>(left + area.width));
    // Without smoothing a row is drawn when the rectangle's edges, moved to pixels, enclose it.
    const std::int32_t topEdge = toFixed(top);
    const int firstRow = std::max(clip.top, toPixel(topEdge));
    const int endRow = std::min(clip.bottom, toPixel(topEdge + toFixed(area.height)));
    if (firstColumn >= endColumn || firstRow >= endRow) return true;

    // A drawn row's centre in the picture, in 16.16 fixed point as the resampler has it, less half a row:
    // its whole part is the upper row of the two, the next 7 bits the lower row's weight.
    const auto pictureOffset = static_cast<std::int64_t>(std::lround((area.y - top) * 65536));
    const int columnOffset = static_cast<int>(area.x - left);

    cairo_surface_flush(target->blend.surface);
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
        std::uint32_t* out = target->pixels + row * target->stride + firstColumn;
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
    cairo_surface_mark_dirty_rectangle(target->blend.surface, firstColumn, firstRow, endColumn - firstColumn,
                                       endRow - firstRow);
    return true;
}

}  // namespace velmor::gfx
