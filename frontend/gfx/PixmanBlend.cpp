#include "frontend/gfx/PixmanBlend.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "frontend/gfx/CairoFixed.hpp"
#include "frontend/gfx/Geometry.hpp"
#include "frontend/gfx/Texture.hpp"

namespace velmor::gfx {

namespace {

// A clip's edges lie on Cairo's 24.8 fixed point in device space. Mapped to user space and back through a
// move by a fraction, they come back off by a rounding error, far less than half a step.
constexpr double CLIP_ROUNDING = 1.0 / 512;

// Marks a context clipped by a PixelClip, and to which box.
const cairo_user_data_key_t PIXEL_CLIP_KEY{};

// Where `cr` may draw on `surface`: all of it when unclipped, the box of a PixelClip alone; nothing for any
// other clip. A clip's extents cannot tell a rectangle from any other shape, so only a PixelClip's box is
// taken as one.
std::optional<PixelBox> clipBox(cairo_t* cr, cairo_surface_t* surface) {
    const PixelBox whole{0, 0, cairo_image_surface_get_width(surface),
                         cairo_image_surface_get_height(surface)};
    const auto* marked = static_cast<const PixelBox*>(cairo_get_user_data(cr, &PIXEL_CLIP_KEY));
    const PixelBox box = marked != nullptr ? marked->intersected(whole) : whole;
    double left, top, right, bottom;
    cairo_clip_extents(cr, &left, &top, &right, &bottom);
    cairo_user_to_device(cr, &left, &top);
    cairo_user_to_device(cr, &right, &bottom);
    const auto near = [](double edge, int pixel) { return std::fabs(edge - pixel) <= CLIP_ROUNDING; };
    // Unclipped, the extents may reach beyond the surface.
    const auto within = [&](double low, double high, int first, int end) {
        return marked != nullptr ? near(low, first) && near(high, end)
                                 : low <= first + CLIP_ROUNDING && high >= end - CLIP_ROUNDING;
    };
    if (box.empty() || !within(std::min(left, right), std::max(left, right), box.left, box.right) ||
        !within(std::min(top, bottom), std::max(top, bottom), box.top, box.bottom)) {
        return std::nullopt;
    }
    return box;
}

// Within one step of Cairo's 24.8 fixed point.
constexpr double SCALING_EPSILON = 1.0 / 256;
// Beyond this a value no longer fits pixman's 16.16 fixed point.
constexpr double PIXMAN_MAX_INT = 32767;

// Whether the matrix keeps sizes (a move or a mirror, on the axes).
bool keepsSizes(const cairo_matrix_t& m) {
    const double determinant = m.xx * m.yy - m.yx * m.xy;
    if (std::fabs(determinant * determinant - 1.0) >= SCALING_EPSILON) return false;
    return (std::fabs(m.xy) < SCALING_EPSILON && std::fabs(m.yx) < SCALING_EPSILON) ||
           (std::fabs(m.xx) < SCALING_EPSILON && std::fabs(m.yy) < SCALING_EPSILON);
}

// The 16.16 matrix for `m`, whose rounded scale would drift from Cairo's exact one across the picture:
// its move is corrected so that both agree at the point (`centreX`, `centreY`).
bool toPixmanMatrix(const cairo_matrix_t& m, double centreX, double centreY, pixman_transform_t& out) {
    pixman_transform_init_identity(&out);
    out.matrix[0][0] = toPixmanFixed(m.xx);
    out.matrix[0][1] = toPixmanFixed(m.xy);
    out.matrix[0][2] = toPixmanFixed(m.x0);
    out.matrix[1][0] = toPixmanFixed(m.yx);
    out.matrix[1][1] = toPixmanFixed(m.yy);
    out.matrix[1][2] = toPixmanFixed(m.y0);
    if (keepsSizes(m)) return true;
    for (double value : {m.xx, m.xy, m.x0, m.yx, m.yy, m.y0}) {
        if (std::fabs(value) > PIXMAN_MAX_INT) return false;
    }
    cairo_matrix_t inverse = m;
    if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) return true;
    for (int attempt = 0; attempt < 5; ++attempt) {
        pixman_vector_t point{{toPixmanFixed(centreX), toPixmanFixed(centreY), pixman_fixed_1}};
        if (!pixman_transform_point_3d(&out, &point)) return true;
        double x = pixman_fixed_to_double(point.vector[0]);
        double y = pixman_fixed_to_double(point.vector[1]);
        cairo_matrix_transform_point(&inverse, &x, &y);
        x -= centreX;
        y -= centreY;
        cairo_matrix_transform_distance(&m, &x, &y);
        const std::int32_t errorX = toPixmanFixed(x);
        const std::int32_t errorY = toPixmanFixed(y);
        out.matrix[0][2] -= errorX;
        out.matrix[1][2] -= errorY;
        if (errorX == 0 && errorY == 0) break;
    }
    return true;
}

// Cairo keeps the move pixman applies small, handing whole pixels of it over as the source offset: it
// takes out the whole part of the point the matrix leaves in place (for x and y both scaled by one more
// or one less, whichever is nearest the origin).
void splitOffWholePixels(cairo_matrix_t& m, int& offsetX, int& offsetY) {
    offsetX = 0;
    offsetY = 0;
    if (m.x0 == 0.0 && m.y0 == 0.0) return;
    double keptX = m.x0;
    double keptY = m.y0;
    double norm = std::max(std::fabs(keptX), std::fabs(keptY));
    for (int i = -1; i < 2; i += 2) {
        for (int j = -1; j < 2; j += 2) {
            double determinant = (m.xx + i) * (m.yy + j) - m.xy * m.yx;
            if (std::fabs(determinant) < DBL_EPSILON) continue;
            double x = m.y0 * m.xy - m.x0 * (m.yy + j);
            double y = m.x0 * m.yx - m.y0 * (m.xx + i);
            determinant = 1 / determinant;
            x *= determinant;
            y *= determinant;
            const double candidate = std::max(std::fabs(x), std::fabs(y));
            if (norm > candidate) {
                norm = candidate;
                keptX = x;
                keptY = y;
            }
        }
    }
    keptX = std::floor(keptX);
    keptY = std::floor(keptY);
    offsetX = static_cast<int>(-keptX);
    offsetY = static_cast<int>(-keptY);
    cairo_matrix_translate(&m, keptX, keptY);
}

// An opaque pixel laid over is the pixel itself, and a fully transparent one leaves the target as it was.
void copyRuns(const BlendTarget& target, pixman_image_t* plain, const OpaqueRuns& runs, int moveX, int moveY,
              const PixelBox& box) {
    const auto* from = pixman_image_get_data(plain);
    const int fromStride = pixman_image_get_stride(plain) / 4;
    auto* to = pixman_image_get_data(target.image);
    const int toStride = pixman_image_get_stride(target.image) / 4;
    const int rows = static_cast<int>(runs.rowStarts.size()) - 1;
    const PixelBox drawn = box.intersected({target.clip.left - target.x, target.clip.top - target.y,
                                            target.clip.right - target.x, target.clip.bottom - target.y});
    const int firstRow = std::max(drawn.top, runs.top - moveY);
    const int endRow = std::min(drawn.bottom, runs.top + rows - moveY);
    cairo_surface_flush(target.surface);
    for (int row = firstRow; row < endRow; ++row) {
        const int pictureRow = row + moveY;
        const std::size_t index = static_cast<std::size_t>(pictureRow - runs.top);
        const std::uint32_t* line = from + static_cast<std::ptrdiff_t>(pictureRow) * fromStride;
        std::uint32_t* out = to + static_cast<std::ptrdiff_t>(target.y + row) * toStride + target.x;
        for (std::uint32_t i = runs.rowStarts[index]; i < runs.rowStarts[index + 1]; ++i) {
            const int left = std::max(runs.runs[i].left, drawn.left + moveX);
            const int right = std::min(runs.runs[i].right, drawn.right + moveX);
            if (left < right)
                std::memcpy(out + (left - moveX), line + left, static_cast<std::size_t>(right - left) * 4);
        }
    }
    cairo_surface_mark_dirty(target.surface);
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
        PixelBox clip{};  // the image's clip region
    };
    static View last;
    cairo_surface_t* surface = cairo_get_target(cr);
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        return std::nullopt;
    }
    const auto clip = clipBox(cr, surface);
    if (!clip) return std::nullopt;
    double offsetX = 0;
    double offsetY = 0;
    cairo_surface_get_device_offset(surface, &offsetX, &offsetY);
    const double x = deviceX + offsetX;
    const double y = deviceY + offsetY;
    if (!whole(x) || !whole(y)) return std::nullopt;
    View now{cairo_image_surface_get_data(surface),
             cairo_image_surface_get_width(surface),
             cairo_image_surface_get_height(surface),
             cairo_image_surface_get_stride(surface),
             nullptr,
             {}};
    if (!last.image || now.data != last.data || now.width != last.width || now.height != last.height ||
        now.stride != last.stride) {
        now.image = pixmanViewOf(surface);
        if (!now.image) return std::nullopt;
        now.clip = {0, 0, now.width, now.height};
        last = std::move(now);
    }
    if (*clip != last.clip) {
        pixman_region32_t region;
        pixman_region32_init_rect(&region, clip->left, clip->top,
                                  static_cast<unsigned>(clip->right - clip->left),
                                  static_cast<unsigned>(clip->bottom - clip->top));
        pixman_image_set_clip_region32(last.image.get(), &region);
        pixman_region32_fini(&region);
        last.clip = *clip;
    }
    return BlendTarget{surface, last.image.get(), static_cast<int>(x), static_cast<int>(y), *clip};
}

PixelClip::PixelClip(cairo_t* cr, const PixelBox& box) : cr_(cr), box_(box) {
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    cairo_rectangle(cr_, box.left, box.top, box.right - box.left, box.bottom - box.top);
    cairo_clip(cr_);
    cairo_set_user_data(cr_, &PIXEL_CLIP_KEY, &box_, nullptr);
}

PixelClip::~PixelClip() {
    cairo_set_user_data(cr_, &PIXEL_CLIP_KEY, nullptr, nullptr);
    cairo_restore(cr_);
}

std::optional<PixelTarget> pixelTarget(cairo_t* cr) {
    cairo_matrix_t placement;
    cairo_get_matrix(cr, &placement);
    cairo_surface_t* surface = cairo_get_target(cr);
    double scaleX = 0;
    double scaleY = 0;
    cairo_surface_get_device_scale(surface, &scaleX, &scaleY);
    double offsetX = 0;
    double offsetY = 0;
    cairo_surface_get_device_offset(surface, &offsetX, &offsetY);
    if (cairo_get_antialias(cr) != CAIRO_ANTIALIAS_NONE || placement.xx != 1 || placement.yy != 1 ||
        placement.xy != 0 || placement.yx != 0 || scaleX != 1 || scaleY != 1 || offsetX != 0 ||
        offsetY != 0) {
        return std::nullopt;
    }
    const auto blend = blendTarget(cr, 0, 0);
    if (!blend) return std::nullopt;
    return PixelTarget{*blend,
                       reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface)),
                       cairo_image_surface_get_stride(surface) / 4,
                       cairo_image_surface_get_width(surface),
                       cairo_image_surface_get_height(surface),
                       placement.x0,
                       placement.y0};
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

pixman_image_t* fading(double opacity) {
    return opacity < 1 ? solidColor({0xFFFFFF, 1}, opacity) : nullptr;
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
bool samplesBetweenPixels(double x, double y) {
    return (toFixed(-x) & 0xFF) != 0 || (toFixed(-y) & 0xFF) != 0;
}

namespace {

// Sets the fraction of a pixel of the move from device space to a picture at (`x`, `y`) on its sampler;
// the whole pixels of it go into the source offset.
void moveSampler(pixman_image_t* sampler, double x, double y, int& moveX, int& moveY) {
    const std::int32_t fineX = toPixmanFixed(-x);
    const std::int32_t fineY = toPixmanFixed(-y);
    pixman_transform_t fraction;
    pixman_transform_init_translate(&fraction, fineX & 0xFFFF, fineY & 0xFFFF);
    pixman_image_set_transform(sampler, &fraction);
    moveX = fineX >> 16;
    moveY = fineY >> 16;
}

}  // namespace

void sampleShifted(pixman_image_t* sampler, double x, double y, const PixelBox& box, pixman_image_t* copy) {
    int moveX = 0;
    int moveY = 0;
    moveSampler(sampler, x, y, moveX, moveY);
    pixman_image_composite32(PIXMAN_OP_SRC, sampler, nullptr, copy, box.left + moveX, box.top + moveY, 0, 0,
                             0, 0, box.right - box.left, box.bottom - box.top);
}

void blendShifted(const BlendTarget& target, pixman_image_t* plain, pixman_image_t* sampler, double x,
                  double y, pixman_image_t* mask, const PixelBox& box, const OpaqueRuns* runs) {
    pixman_image_t* source = plain;
    PixelBox drawn = box;
    int moveX = toFixed(-x) >> 8;
    int moveY = toFixed(-y) >> 8;
    if (samplesBetweenPixels(x, y)) {
        moveSampler(sampler, x, y, moveX, moveY);
        source = sampler;
    } else {
        // A copy only of pixels the picture has: pixman copies fastest when its source covers the box.
        drawn = box.intersected(
            {-moveX, -moveY, pixman_image_get_width(plain) - moveX, pixman_image_get_height(plain) - moveY});
        if (drawn.empty()) return;
        if (runs != nullptr && mask == nullptr) {
            copyRuns(target, plain, *runs, moveX, moveY, drawn);
            return;
        }
    }
    cairo_surface_flush(target.surface);
    pixman_image_composite32(PIXMAN_OP_OVER, source, mask, target.image, drawn.left + moveX,
                             drawn.top + moveY, 0, 0, target.x + drawn.left, target.y + drawn.top,
                             drawn.right - drawn.left, drawn.bottom - drawn.top);
    cairo_surface_mark_dirty(target.surface);
}

bool blendTransformed(const BlendTarget& target, pixman_image_t* sampler, const cairo_matrix_t& toPicture,
                      pixman_image_t* mask, const PixelBox& box) {
    // Where the matrix keeps sizes and moves by whole pixels (in Cairo's 1/256ths), Cairo does not filter.
    const bool exact =
        keepsSizes(toPicture) && (toFixed(toPicture.x0) & 0xFF) == 0 && (toFixed(toPicture.y0) & 0xFF) == 0;
    cairo_matrix_t m = toPicture;
    int offsetX = 0;
    int offsetY = 0;
    splitOffWholePixels(m, offsetX, offsetY);
    pixman_transform_t transform;
    const double centreX = box.left + (box.right - box.left) / 2.;
    const double centreY = box.top + (box.bottom - box.top) / 2.;
    if (!toPixmanMatrix(m, centreX, centreY, transform)) return false;
    pixman_image_set_filter(sampler, exact ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_transform(sampler, &transform);
    cairo_surface_flush(target.surface);
    pixman_image_composite32(PIXMAN_OP_OVER, sampler, mask, target.image, box.left + offsetX,
                             box.top + offsetY, 0, 0, target.x + box.left, target.y + box.top,
                             box.right - box.left, box.bottom - box.top);
    cairo_surface_mark_dirty(target.surface);
    pixman_image_set_filter(sampler, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    return true;
}

}  // namespace velmor::gfx
