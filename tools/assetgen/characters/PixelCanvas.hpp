#pragma once

#include <string>
#include <vector>

#include "Mask.hpp"
#include "Rgba.hpp"
#include "Vec2.hpp"

namespace velmor::assetgen::characters {

// Where the light comes from, one pixel step towards it.
struct LightDirection {
    int dx = -1;
    int dy = -1;
};

// An RGBA picture drawn pixel by pixel, written out as PNG through Cairo.
class PixelCanvas {
  public:
    PixelCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba at(int x, int y) const;
    // Opaque colours replace the pixel; translucent ones are laid over it.
    void set(int x, int y, Rgba colour);

    void fillRect(int x, int y, int w, int h, Rgba colour);
    void fill(const Mask& mask, Rgba colour);
    // Every other pixel of the mask, in a checkerboard.
    void fillDithered(const Mask& mask, Rgba colour, int parity = 0);
    void line(Vec2 a, Vec2 b, Rgba colour);
    // Lit from one side: a light rim facing the light, shade (and deep, when shadeWidth is 2) on the far
    // side.
    void paint(const Mask& mask, const Material& material, LightDirection light = {}, int shadeWidth = 1);
    // Like paint, with a dark seam where the part overlaps what is already drawn.
    void paintSeparated(const Mask& mask, const Material& material, Rgba seam, LightDirection light = {},
                        int shadeWidth = 1);
    // A one-pixel border around the whole silhouette.
    void outline(Rgba colour);
    void blit(const PixelCanvas& source, int dx, int dy);
    Mask opaqueMask() const;
    PixelCanvas scaled(int factor) const;
    void savePng(const std::string& path) const;

  private:
    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

}  // namespace velmor::assetgen::characters
