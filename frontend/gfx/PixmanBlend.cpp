#include "frontend/gfx/PixmanBlend.hpp"

#include <algorithm>
#include <cstdint>

#include "frontend/gfx/CairoFixed.hpp"
#include "frontend/gfx/Geometry.hpp"

namespace velmor::gfx {

namespace {

bool unclipped(cairo_t* cr, cairo_surface_t* surface) {
    double left, top, right, bottom;
    cairo_clip_extents(cr, &left, &top, &right, &bottom);
    cairo_user_to_device(cr, &left, &top);
    cairo_user_to_device(cr, &right, &bottom);
    return std::min(left, right) <= 0 && std::min(top, bottom) <= 0 &&
           std::max(left, right) >= cairo_image_surface_get_width(surface) &&
           std::max(top, bottom) >= cairo_image_surface_get_height(surface);
}

}  // namespace

PixmanImage pixmanViewOf(cairo_surface_t* surface) {
    if (surface == nullptr || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return nullptr;
    pixman_format_code_t format;
    switch (cairo_image_surface_get_format(surface)) {
        case CAIRO_FORMAT_ARGB32:
            format = PIXMAN_a8r8g8b8;
            break;
        case CAIRO_FORMAT_RGB24:
            format = PIXMAN_x8r8g8b8;
            break;
        case CAIRO_FORMAT_A8:
            format = PIXMAN_a8;
            break;
        default:
            return nullptr;
    }
    unsigned char* data = cairo_image_surface_get_data(surface);
    if (data == nullptr) return nullptr;
    return PixmanImage(pixman_image_create_bits(
        format, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
        reinterpret_cast<std::uint32_t*>(data), cairo_image_surface_get_stride(surface)));
}

PixmanImage pixmanSamplerOf(cairo_surface_t* surface, bool pad) {
    PixmanImage sampler = pixmanViewOf(surface);
    if (sampler) {
        pixman_image_set_filter(sampler.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
        pixman_image_set_repeat(sampler.get(), pad ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
    }
    return sampler;
}

std::optional<BlendTarget> blendTarget(cairo_t* cr, double deviceX, double deviceY) {
    // The canvas is drawn on every frame, a blurred group's picture only when its content changes.
    struct View {
        unsigned char* data = nullptr;
        int width = 0;
        int height = 0;
        int stride = 0;
        PixmanImage image;
    };
    static View last;
    cairo_surface_t* surface = cairo_get_target(cr);
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32 || !unclipped(cr, surface)) {
        return std::nullopt;
    }
    double offsetX = 0;
    double offsetY = 0;
    cairo_surface_get_device_offset(surface, &offsetX, &offsetY);
    const double x = deviceX + offsetX;
    const double y = deviceY + offsetY;
    if (!whole(x) || !whole(y)) return std::nullopt;
    View now{cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
             cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface), nullptr};
    if (!last.image || now.data != last.data || now.width != last.width || now.height != last.height ||
        now.stride != last.stride) {
        now.image = pixmanViewOf(surface);
        if (!now.image) return std::nullopt;
        last = std::move(now);
    }
    return BlendTarget{surface, last.image.get(), static_cast<int>(x), static_cast<int>(y)};
}

// Each channel, and the alpha, to 16 bits as Cairo rounds them; then the high byte, as pixman takes it.
std::uint32_t solidPixel(Color color, double opacity) {
    const double alpha = std::clamp(color.alpha * opacity, 0.0, 1.0);
    const auto toByte = [](double value) { return static_cast<std::uint32_t>(value * 65535.0 + 0.5) >> 8; };
    const auto channel = [&](int shift) {
        return toByte(((color.rgb >> shift) & 0xFF) / 255.0 * alpha) << shift;
    };
    return toByte(alpha) << 24 | channel(16) | channel(8) | channel(0);
}

pixman_image_t* solidColor(Color color, double opacity) {
    static std::uint32_t pixel = 0;
    static const PixmanImage image = [] {
        PixmanImage made(pixman_image_create_bits(PIXMAN_a8r8g8b8, 1, 1, &pixel, 4));
        pixman_image_set_repeat(made.get(), PIXMAN_REPEAT_NORMAL);
        return made;
    }();
    pixel = solidPixel(color, opacity);
    return image.get();
}

void blendOver(const BlendTarget& target, pixman_image_t* source, int sourceX, int sourceY,
               pixman_image_t* mask, int width, int height) {
    cairo_surface_flush(target.surface);
    pixman_image_composite32(PIXMAN_OP_OVER, source, mask, target.image, sourceX, sourceY, 0, 0, target.x,
                             target.y, width, height);
    cairo_surface_mark_dirty(target.surface);
}

// Cairo hands pixman the move from device space to the picture in 16.16 fixed point, with some whole
// pixels of it in the source offset instead; where the whole pixels go does not change a sample. A move
// within 1/512 of whole pixels it makes whole, and copies.
void blendShifted(const BlendTarget& target, pixman_image_t* plain, pixman_image_t* sampler, double x,
                  double y, pixman_image_t* mask, const PixelBox& box) {
    const std::int32_t coarseX = toFixed(-x);
    const std::int32_t coarseY = toFixed(-y);
    pixman_image_t* source = plain;
    int sourceX = box.left + (coarseX >> 8);
    int sourceY = box.top + (coarseY >> 8);
    if ((coarseX & 0xFF) != 0 || (coarseY & 0xFF) != 0) {
        const std::int32_t moveX = toPixmanFixed(-x);
        const std::int32_t moveY = toPixmanFixed(-y);
        pixman_transform_t fraction;
        pixman_transform_init_translate(&fraction, moveX & 0xFFFF, moveY & 0xFFFF);
        pixman_image_set_transform(sampler, &fraction);
        source = sampler;
        sourceX = box.left + (moveX >> 16);
        sourceY = box.top + (moveY >> 16);
    }
    cairo_surface_flush(target.surface);
    pixman_image_composite32(PIXMAN_OP_OVER, source, mask, target.image, sourceX, sourceY, 0, 0,
                             target.x + box.left, target.y + box.top, box.right - box.left,
                             box.bottom - box.top);
    cairo_surface_mark_dirty(target.surface);
}

}  // namespace velmor::gfx
