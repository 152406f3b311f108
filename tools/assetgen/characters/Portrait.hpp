#pragma once

#include "common/PixelCanvas.hpp"

namespace velmor::assetgen::characters {

// A 100 x 100 head-and-shoulders portrait, drawn on a 50 x 50 grid and doubled so its shapes stay bold
// when the game shrinks it to 36 x 36. Key light from the left; a neon tube in the character's accent
// colour glows behind it on the right and rims the right-hand edge of its silhouette.
class Portrait {
public:
    static constexpr int GRID = 50;

    explicit Portrait(Rgba accent);

    PixelCanvas& canvas() { return canvas_; }
    static Mask blank() { return Mask(GRID, GRID); }
    // Lit from the upper left.
    void paint(const Mask& mask, const Material& material);
    void set(int x, int y, Rgba colour) { canvas_.set(x, y, colour); }
    void fillRect(int x, int y, int w, int h, Rgba colour) { canvas_.fillRect(x, y, w, h, colour); }
    // Outlines the figure, lays it on the plate and doubles it.
    PixelCanvas finish() const;

private:
    Rgba accent_;
    PixelCanvas canvas_;
};

}  // namespace velmor::assetgen::characters
