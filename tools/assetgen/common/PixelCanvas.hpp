#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Mask.hpp"
#include "Rgba.hpp"
#include "Vec2.hpp"

namespace velmor::assetgen {

// Where the light comes from, one pixel step towards it.
struct LightDirection {
    int dx = -1;
    int dy = -1;
};

struct Point {
    int x;
    int y;
};

// Colour swaps that light or tint a region while staying inside the palette (see PixelCanvas::shade).
using Swaps = std::vector<std::pair<Rgba, Rgba>>;

// An RGBA picture drawn pixel by pixel, written out as PNG through Cairo. Every primitive lands on whole
// pixels with hard edges, so nothing is ever anti-aliased. Opaque colours replace a pixel; translucent
// ones are laid over it. With vertical wrapping on, rows outside the picture wrap around instead of
// being clipped, which makes pictures that tile vertically without a seam.
class PixelCanvas {
public:
    // Transparent.
    PixelCanvas(int width, int height);
    PixelCanvas(int width, int height, Rgba fill);

    int width() const { return width_; }
    int height() const { return height_; }
    void setWrapY(bool wrap) { wrapY_ = wrap; }

    // Clear outside the picture.
    Rgba at(int x, int y) const;
    void set(int x, int y, Rgba colour);
    void erase(int x, int y);

    void fillRect(int x, int y, int w, int h, Rgba colour);
    void eraseRect(int x, int y, int w, int h);
    // Ordered 4x4 dither: level 0 draws nothing, 16 fills the whole shape.
    void ditherRect(int x, int y, int w, int h, Rgba colour, int level);
    void hline(int x0, int x1, int y, Rgba colour);
    void vline(int x, int y0, int y1, Rgba colour);
    void line(int x0, int y0, int x1, int y1, Rgba colour);
    // From the pixel holding a to the pixel holding b.
    void line(Vec2 a, Vec2 b, Rgba colour);
    void fillEllipse(int cx, int cy, int rx, int ry, Rgba colour);
    void ditherEllipse(int cx, int cy, int rx, int ry, Rgba colour, int level);
    // An ellipse inside a one-pixel border of another colour.
    void outlinedEllipse(int cx, int cy, int rx, int ry, Rgba fill, Rgba border);
    // Swaps colours by a table inside a dithered ellipse: lights or darkens a region within the palette.
    void shade(int cx, int cy, int rx, int ry, const Swaps& swaps, int level);
    // Corners at pixel corners, filled by the even-odd rule at pixel centres.
    void fillPolygon(const std::vector<Point>& corners, Rgba colour);
    void ditherPolygon(const std::vector<Point>& corners, Rgba colour, int level);

    void fill(const Mask& mask, Rgba colour);
    // Every other pixel of the mask, in a checkerboard.
    void fillDithered(const Mask& mask, Rgba colour, int parity = 0);
    // Lit from one side: a light rim facing the light, shade (and deep, when shadeWidth is 2) on the far
    // side.
    void paint(const Mask& mask, const Material& material, LightDirection light = {}, int shadeWidth = 1);
    // Like paint, with a dark seam where the part overlaps what is already drawn.
    void paintSeparated(const Mask& mask, const Material& material, Rgba seam, LightDirection light = {},
                        int shadeWidth = 1);
    // A one-pixel border around the whole silhouette.
    void outline(Rgba colour);
    Mask opaqueMask() const;

    // Lays the whole source over this picture with its top-left corner at (dx, dy).
    void blit(const PixelCanvas& source, int dx, int dy);
    // Lays a region of the source over this picture, each pixel enlarged to scale x scale.
    void blitRegion(const PixelCanvas& source, int sx, int sy, int w, int h, int dx, int dy, int scale = 1);
    PixelCanvas scaled(int factor) const;

    void savePng(const std::string& path) const;

private:
    // Wraps y when wrapping is on; false when the pixel lies outside the picture.
    bool locate(int x, int& y) const;
    Rgba& pixel(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    template <typename Inside>
    void fillWhere(int x0, int y0, int x1, int y1, Inside inside, Rgba colour, int level);

    int width_;
    int height_;
    bool wrapY_ = false;
    std::vector<Rgba> pixels_;  // straight alpha
};

// Whether an ordered 4x4 dither at `level` (0 none .. 16 all) covers the pixel.
bool ditherCovers(int x, int y, int level);

}  // namespace velmor::assetgen
