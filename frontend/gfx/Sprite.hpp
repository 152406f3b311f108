#pragma once

#include <optional>

#include "frontend/gfx/CairoHandles.hpp"
#include "frontend/gfx/Node.hpp"
#include "frontend/gfx/Texture.hpp"

namespace velmor::gfx {

// A picture or a frame of one. The anchor (fractions of the drawn size, default (0, 0) = top-left) is
// the point that lands on the sprite's position; scale, including a mirroring scale of -1, acts about it.
// Presses count over the whole drawn rectangle.
//
// A sprite stretched over a backdrop's place (its drawn rectangle starting at the canvas's origin) keeps its
// frame scaled to the drawn size, made on its first draw, so that each later draw is a plain copy with the
// same pixels as scaling the picture anew.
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
    double width() const { return size_ ? size_->x : frame_.width(); }
    double height() const { return size_ ? size_->y : frame_.height(); }

protected:
    void drawSelf(cairo_t* cr, double opacity) const override;
    Rect ownBounds(cairo_t* probe) const override;
    void addReach(const cairo_matrix_t& toDevice, DrawnBoxes& drawn) const override;
    bool ownShapeContains(cairo_t* probe, Point local) const override;
    std::optional<PixelBox> opaquePixels(const cairo_matrix_t& toDevice, int width,
                                         int height) const override;

private:
    Rect drawnArea() const;
    bool scaled() const;
    // Sprite coordinates to picture coordinates: the drawn rectangle onto the whole frame's. A trimmed frame
    // is sampled as its whole frame would be, to the last bit of the matrix.
    cairo_matrix_t toPicture() const;
    // The picture and its matrix from sprite coordinates, for drawing `drawn` with `cr`'s matrix.
    cairo_pattern_t* source(cairo_t* cr, const Rect& drawn) const;
    // An unscaled frame laid over by pixman, only where its picture has ink.
    bool drawUnscaled(cairo_t* cr, const Rect& drawn, double opacity) const;
    // A stretched frame drawn from the target's origin: its copy, scaled once, laid over by pixman.
    bool drawScaledCopy(cairo_t* cr, const Rect& drawn, double opacity) const;
    cairo_pattern_t* scaledFrame(const Rect& drawn) const;
    // A frame stretched or mirrored, sampled by pixman, or its kept samples laid over.
    bool drawTransformed(cairo_t* cr, const Rect& drawn, double opacity) const;
    void keepSamples(pixman_image_t* sampler) const;
    // Forgets every copy of the frame's pixels made for drawing it.
    void forgetScaledFrame();

    TextureFrame frame_;
    Point anchor_;
    std::optional<Point> size_;
    mutable CairoPattern scaledFrame_;
    mutable PixmanImage scaledPixels_;  // the same copy as pixman blends it
    // The samples pixman gives for the last place the frame was drawn stretched or mirrored (device space to
    // the picture, and the pixels filled), kept from its second draw in a row there.
    struct Samples {
        cairo_matrix_t deviceToPicture{};
        PixelBox box{};
        bool kept = false;  // `copy` holds them
        CairoSurface copy;
        PixmanImage view;
    };
    mutable Samples samples_;
};

}  // namespace velmor::gfx
