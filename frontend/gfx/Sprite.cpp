#include "frontend/gfx/Sprite.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "frontend/gfx/CairoFixed.hpp"
#include "frontend/gfx/PixmanBlend.hpp"
#include "frontend/gfx/RowBlend.hpp"

namespace velmor::gfx {

namespace {

// The drawn rectangle starts at the target's origin, unscaled: the target samples the picture exactly as a
// copy of the drawn size does (the same matrix down to its last bit), so the copy has the same pixels.
bool atTargetOrigin(const cairo_matrix_t& m, const Rect& drawn) {
    return m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && m.x0 + drawn.x == 0 && m.y0 + drawn.y == 0 &&
           whole(drawn.width) && whole(drawn.height);
}

// The pixels Cairo's fill of `drawn` covers without antialiasing through `toDevice` (which keeps to the
// axes), within a `targetWidth` x `targetHeight` target.
PixelBox filledBox(const cairo_matrix_t& toDevice, const Rect& drawn, int targetWidth, int targetHeight) {
    double x = drawn.x;
    double y = drawn.y;
    double width = drawn.width;
    double height = drawn.height;
    cairo_matrix_transform_point(&toDevice, &x, &y);
    cairo_matrix_transform_distance(&toDevice, &width, &height);
    return filledPixels(x, y, width, height, targetWidth, targetHeight);
}

// The same in `cr`'s device space, within the target.
PixelBox filledBox(cairo_t* cr, const BlendTarget& target, const Rect& drawn) {
    cairo_matrix_t toDevice;
    cairo_get_matrix(cr, &toDevice);
    return filledBox(toDevice, drawn, cairo_image_surface_get_width(target.surface),
                     cairo_image_surface_get_height(target.surface));
}

}  // namespace

// A frame stretched or mirrored, or in a scaled user space that keeps to the axes: pixman samples the
// picture directly, from a view made once, as Cairo would have it sample the picture for the fill. Drawn a
// second time in a row at the same place, the samples are kept and laid over as they are from then on: they
// are the very pixels pixman gives for that place, and laying them over blends them as it would.
bool Sprite::drawTransformed(cairo_t* cr, const Rect& drawn, double opacity) const {
    cairo_matrix_t toDevice;
    cairo_get_matrix(cr, &toDevice);
    pixman_image_t* sampler = frame_.texture->sampler();
    if (toDevice.xy != 0 || toDevice.yx != 0 || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER ||
        cairo_get_antialias(cr) != CAIRO_ANTIALIAS_NONE || sampler == nullptr) {
        return false;
    }
    const auto target = blendTarget(cr, 0, 0);
    if (!target) return false;
    const PixelBox box = filledBox(cr, *target, drawn);
    if (box.empty()) return true;
    // The device space to the picture, computed as Cairo computes its pattern's.
    cairo_matrix_t toUser = toDevice;
    if (cairo_matrix_invert(&toUser) != CAIRO_STATUS_SUCCESS) return false;
    cairo_matrix_t deviceToPicture;
    const cairo_matrix_t spriteToPicture = toPicture();
    cairo_matrix_multiply(&deviceToPicture, &toUser, &spriteToPicture);
    if (samples_.box != box ||
        std::memcmp(&samples_.deviceToPicture, &deviceToPicture, sizeof deviceToPicture) != 0) {
        samples_.deviceToPicture = deviceToPicture;
        samples_.box = box;
        samples_.kept = false;
    } else if (!samples_.kept) {
        keepSamples(sampler);
    }
    if (!samples_.kept) return blendTransformed(*target, sampler, deviceToPicture, fading(opacity), box);
    blendOver(target->at(target->x + box.left, target->y + box.top), samples_.view.get(), 0, 0,
              fading(opacity), box.right - box.left, box.bottom - box.top);
    return true;
}

// pixman's samples for the place, laid over nothing: exactly themselves. A sprite that comes to rest again
// with the same size, as a bobbing one does, takes them in the same memory.
void Sprite::keepSamples(pixman_image_t* sampler) const {
    const PixelBox& box = samples_.box;
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    cairo_surface_t* copy = samples_.copy.get();
    if (samples_.view && cairo_image_surface_get_width(copy) == width &&
        cairo_image_surface_get_height(copy) == height) {
        cairo_surface_flush(copy);
        std::memset(cairo_image_surface_get_data(copy), 0,
                    static_cast<std::size_t>(cairo_image_surface_get_stride(copy)) *
                        static_cast<std::size_t>(height));
        cairo_surface_mark_dirty(copy);
    } else {
        samples_.copy.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
        samples_.view = pixmanViewOf(samples_.copy.get());
        if (!samples_.view) return;
    }
    samples_.kept = blendTransformed(
        {samples_.copy.get(), samples_.view.get(), -box.left, -box.top, {0, 0, width, height}}, sampler,
        samples_.deviceToPicture, nullptr, box);
}

Sprite::Sprite(TextureFrame frame) : frame_(frame) {}

void Sprite::setFrame(TextureFrame frame) {
    if (frame == frame_) return;
    frame_ = frame;
    forgetScaledFrame();
    contentChanged();
}

// An unscaled frame in a target user space that only moves: pixman lays it over directly, from views made
// once, on the pixels Cairo's fill of the drawn rectangle covers, less those a pixel or more away from the
// frame's ink (which a fully transparent pixel laid over leaves as they are); between pixels only without
// smoothing, where those are whole pixels too.
bool Sprite::drawUnscaled(cairo_t* cr, const Rect& drawn, double opacity) const {
    const Rect& area = frame_.area;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xx != 1 || m.yx != 0 || m.xy != 0 || m.yy != 1 || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER ||
        drawn.width != area.width || drawn.height != area.height || frame_.texture->sampler() == nullptr) {
        return false;
    }
    const double x = m.x0 + drawn.x;
    const double y = m.y0 + drawn.y;
    const bool onPixels = whole(x) && whole(y) && whole(drawn.width) && whole(drawn.height);
    if (!onPixels && cairo_get_antialias(cr) != CAIRO_ANTIALIAS_NONE) return false;
    const auto target = blendTarget(cr, 0, 0);
    if (!target) return false;
    // Where the picture's origin lands: the same sum for a trimmed frame as for its whole frame.
    const Rect frameInPicture = frame_.untrimmedArea();
    const double shiftX = m.x0 + drawnArea().x - frameInPicture.x;
    const double shiftY = m.y0 + drawnArea().y - frameInPicture.y;
    const Texture::FrameInk frameInk = frame_.texture->inkOf(area);
    const Rect& ink = frameInk.around;
    const double inkX = shiftX + ink.x;
    const double inkY = shiftY + ink.y;
    const PixelBox aroundInk{static_cast<int>(std::floor(inkX)) - 1, static_cast<int>(std::floor(inkY)) - 1,
                             static_cast<int>(std::ceil(inkX + ink.width)) + 1,
                             static_cast<int>(std::ceil(inkY + ink.height)) + 1};
    const PixelBox box = filledBox(cr, *target, drawn).intersected(aroundInk);
    if (!ink.empty() && !box.empty()) {
        blendShifted(*target, frame_.texture->pixels(), frame_.texture->sampler(), shiftX, shiftY,
                     fading(opacity), box, frameInk.runs);
    }
    return true;
}

void Sprite::setAnchor(double x, double y) {
    anchor_ = {x, y};
    forgetScaledFrame();
    contentChanged();
}

void Sprite::setSize(double width, double height) {
    size_ = Point{width, height};
    forgetScaledFrame();
    contentChanged();
}

// The kept samples' memory stays for the next ones: an animated sprite changes its frame several times a
// second.
void Sprite::forgetScaledFrame() {
    scaledPixels_.reset();
    scaledFrame_.reset();
    samples_.kept = false;
}

Rect Sprite::drawnArea() const {
    return {-anchor_.x * width(), -anchor_.y * height(), width(), height()};
}

bool Sprite::scaled() const {
    return width() != frame_.width() || height() != frame_.height();
}

void Sprite::drawSelf(cairo_t* cr, double opacity) const {
    // A trimmed frame's transparent surround draws nothing: only the part its area fills is drawn.
    const Rect drawn = frame_.filledPart(drawnArea());
    // A zero size would also leave the shared picture pattern with a broken matrix for good.
    if (!frame_.drawable() || drawn.width == 0 || drawn.height == 0) return;
    if (drawBetweenRows(cr, frame_, drawn, opacity) || drawUnscaled(cr, drawn, opacity) ||
        drawScaledCopy(cr, drawn, opacity) || drawTransformed(cr, drawn, opacity)) {
        return;
    }
    cairo_set_source(cr, source(cr, drawn));
    cairo_rectangle(cr, drawn.x, drawn.y, drawn.width, drawn.height);
    if (opacity >= 1) {
        cairo_fill(cr);
        return;
    }
    cairo_save(cr);
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, opacity);
    cairo_restore(cr);
}

// Every way of drawing fills the drawn rectangle at most, as Cairo fills it; a pixel more on each side
// leaves no doubt about the edges.
void Sprite::addReach(const cairo_matrix_t& toDevice, DrawnBoxes& drawn) const {
    if (frame_.drawable()) drawn.addReach(frame_.filledPart(drawnArea()), toDevice, 1);
}

// Every way of drawing a frame fills the pixels of Cairo's fill of its drawn rectangle, and an opaque
// picture, padded at its edges, gives each of them an opaque sample.
std::optional<PixelBox> Sprite::opaquePixels(const cairo_matrix_t& toDevice, int width, int height) const {
    if (!frame_.drawable() || !frame_.texture->opaque() || toDevice.xy != 0 || toDevice.yx != 0)
        return std::nullopt;
    return filledBox(toDevice, frame_.filledPart(drawnArea()), width, height);
}

cairo_matrix_t Sprite::toPicture() const {
    const Rect drawn = drawnArea();
    const Rect frame = frame_.untrimmedArea();
    cairo_matrix_t matrix;
    cairo_matrix_init_translate(&matrix, frame.x, frame.y);
    cairo_matrix_scale(&matrix, frame.width / drawn.width, frame.height / drawn.height);
    cairo_matrix_translate(&matrix, -drawn.x, -drawn.y);
    return matrix;
}

cairo_pattern_t* Sprite::source(cairo_t* cr, const Rect& drawn) const {
    cairo_matrix_t toTarget;
    cairo_get_matrix(cr, &toTarget);
    if (scaled() && atTargetOrigin(toTarget, drawn)) {
        cairo_pattern_t* copy = scaledFrame(drawn);
        cairo_matrix_t toCopy;
        cairo_matrix_init_translate(&toCopy, -drawn.x, -drawn.y);
        cairo_pattern_set_matrix(copy, &toCopy);
        return copy;
    }
    cairo_pattern_t* picture = frame_.texture->pattern();
    const cairo_matrix_t matrix = toPicture();
    cairo_pattern_set_matrix(picture, &matrix);
    return picture;
}

bool Sprite::drawScaledCopy(cairo_t* cr, const Rect& drawn, double opacity) const {
    cairo_matrix_t toTarget;
    cairo_get_matrix(cr, &toTarget);
    if (!scaled() || !atTargetOrigin(toTarget, drawn) || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER)
        return false;
    const auto target = blendTarget(cr, 0, 0);
    if (!target) return false;
    scaledFrame(drawn);
    if (!scaledPixels_) return false;
    blendOver(*target, scaledPixels_.get(), 0, 0, fading(opacity), static_cast<int>(drawn.width),
              static_cast<int>(drawn.height));
    return true;
}

cairo_pattern_t* Sprite::scaledFrame(const Rect& drawn) const {
    if (scaledFrame_) return scaledFrame_.get();
    cairo_pattern_t* picture = frame_.texture->pattern();
    cairo_surface_t* pictureSurface = nullptr;
    cairo_pattern_get_surface(picture, &pictureSurface);
    CairoSurface copy(cairo_image_surface_create(cairo_image_surface_get_format(pictureSurface),
                                                 static_cast<int>(drawn.width),
                                                 static_cast<int>(drawn.height)));
    CairoContext painter(cairo_create(copy.get()));
    cairo_matrix_t copyToPicture = toPicture();
    cairo_matrix_translate(&copyToPicture, drawn.x, drawn.y);
    cairo_pattern_set_matrix(picture, &copyToPicture);
    cairo_set_operator(painter.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source(painter.get(), picture);
    cairo_paint(painter.get());
    cairo_surface_flush(copy.get());
    scaledFrame_.reset(cairo_pattern_create_for_surface(copy.get()));
    scaledPixels_ = pixmanViewOf(copy.get());
    return scaledFrame_.get();
}

Rect Sprite::ownBounds(cairo_t*) const {
    return frame_.drawable() ? drawnArea() : Rect{};
}

bool Sprite::ownShapeContains(cairo_t*, Point local) const {
    return frame_.drawable() && drawnArea().contains(local);
}

}  // namespace velmor::gfx
