#pragma once

#include <optional>

#include "frontend/gfx/Node.hpp"
#include "frontend/gfx/Texture.hpp"

namespace velmor::gfx {

// A picture or a frame of one. The anchor (fractions of the drawn size, default (0, 0) = top-left) is
// the point that lands on the sprite's position; scale, including a mirroring scale of -1, acts about it.
// Presses count over the whole drawn rectangle.
//
//   auto& girl = layer.add<Sprite>(sheet.frame({0, 0, 192, 96}));
//   girl.setAnchor(0.5, 0.5);
//   girl.setScale(-1, 1);                       // mirrored about its centre
//   cover.setSize(240, 192);                    // a 240 x 193 picture drawn 240 x 192
class Sprite final : public Node {
public:
    explicit Sprite(TextureFrame frame);

    void setFrame(TextureFrame frame);
    const TextureFrame& frame() const { return frame_; }
    void setAnchor(double x, double y);
    // The drawn size; without one the sprite is drawn at its frame's size.
    void setSize(double width, double height);
    double width() const { return size_ ? size_->x : frame_.area.width; }
    double height() const { return size_ ? size_->y : frame_.area.height; }

protected:
    void drawSelf(cairo_t* cr, double opacity) const override;
    Rect ownBounds(cairo_t* probe) const override;
    bool ownShapeContains(cairo_t* probe, Point local) const override;

private:
    Rect drawnArea() const;

    TextureFrame frame_;
    Point anchor_;
    std::optional<Point> size_;
};

}  // namespace velmor::gfx
