#include "frontend/gfx/Sprite.hpp"

namespace velmor::gfx {

Sprite::Sprite(TextureFrame frame) : frame_(frame) {}

void Sprite::setFrame(TextureFrame frame) {
    if (frame.texture == frame_.texture && frame.area.x == frame_.area.x && frame.area.y == frame_.area.y &&
        frame.area.width == frame_.area.width && frame.area.height == frame_.area.height) {
        return;
    }
    frame_ = frame;
    contentChanged();
}

void Sprite::setAnchor(double x, double y) {
    anchor_ = {x, y};
    contentChanged();
}

void Sprite::setSize(double width, double height) {
    size_ = Point{width, height};
    contentChanged();
}

Rect Sprite::drawnArea() const {
    return {-anchor_.x * width(), -anchor_.y * height(), width(), height()};
}

void Sprite::drawSelf(cairo_t* cr, double opacity) const {
    const Rect drawn = drawnArea();
    // A zero size would also leave the shared picture pattern with a broken matrix for good.
    if (!frame_.drawable() || drawn.width == 0 || drawn.height == 0) return;
    // Sprite coordinates to picture coordinates: the drawn rectangle onto the frame's rectangle.
    cairo_matrix_t toPicture;
    cairo_matrix_init_translate(&toPicture, frame_.area.x, frame_.area.y);
    cairo_matrix_scale(&toPicture, frame_.area.width / drawn.width, frame_.area.height / drawn.height);
    cairo_matrix_translate(&toPicture, -drawn.x, -drawn.y);
    cairo_pattern_t* picture = frame_.texture->pattern();
    cairo_pattern_set_matrix(picture, &toPicture);
    cairo_set_source(cr, picture);
    cairo_rectangle(cr, drawn.x, drawn.y, drawn.width, drawn.height);
    if (opacity >= 1) {
        cairo_fill(cr);
        return;
    }
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, opacity);
    cairo_reset_clip(cr);
}

Rect Sprite::ownBounds(cairo_t*) const {
    return frame_.drawable() ? drawnArea() : Rect{};
}

bool Sprite::ownShapeContains(cairo_t*, Point local) const {
    return frame_.drawable() && drawnArea().contains(local);
}

}  // namespace velmor::gfx
