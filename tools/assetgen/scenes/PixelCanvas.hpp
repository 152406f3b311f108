#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace velmor::assetgen {

// One mapping from a character of a hand-drawn pixel grid to a colour; '.' is always transparent.
struct GridColour {
    char key;
    std::uint32_t rgb;
};
using GridKey = std::vector<GridColour>;

struct Point {
    int x;
    int y;
};

// An RGBA picture drawn pixel by pixel: every primitive lands on whole pixels with hard edges, so
// nothing is ever anti-aliased. Colours are 0xRRGGBB and always opaque; erase makes pixels transparent.
// With vertical wrapping on, rows outside the picture wrap around instead of being clipped, which makes
// pictures that tile vertically without a seam.
class PixelCanvas {
  public:
    PixelCanvas(int width, int height, std::uint32_t fill);
    static PixelCanvas transparent(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    void setWrapY(bool wrap) { wrapY_ = wrap; }

    void plot(int x, int y, std::uint32_t rgb);
    void erase(int x, int y);
    bool isOpaque(int x, int y) const;
    std::uint32_t colourAt(int x, int y) const;

    void fillRect(int x, int y, int w, int h, std::uint32_t rgb);
    void eraseRect(int x, int y, int w, int h);
    // Ordered 4x4 dither: level 0 draws nothing, 16 fills the whole rectangle.
    void ditherRect(int x, int y, int w, int h, std::uint32_t rgb, int level);
    void hline(int x0, int x1, int y, std::uint32_t rgb);
    void vline(int x, int y0, int y1, std::uint32_t rgb);
    void line(int x0, int y0, int x1, int y1, std::uint32_t rgb);
    void fillEllipse(int cx, int cy, int rx, int ry, std::uint32_t rgb);
    void ditherEllipse(int cx, int cy, int rx, int ry, std::uint32_t rgb, int level);
    // Swaps colours by a table inside a dithered ellipse: lights or darkens a region within the palette.
    void shade(int cx, int cy, int rx, int ry,
               const std::vector<std::pair<std::uint32_t, std::uint32_t>>& swaps, int level);
    void fillPolygon(const std::vector<Point>& corners, std::uint32_t rgb);
    void ditherPolygon(const std::vector<Point>& corners, std::uint32_t rgb, int level);
    void drawGrid(int x, int y, const std::vector<std::string>& rows, const GridKey& key,
                  bool mirror = false);
    // Copies the opaque pixels of a region, each enlarged to scale x scale.
    void blitRegion(const PixelCanvas& source, int sx, int sy, int w, int h, int dx, int dy, int scale = 1);

    void savePng(const std::string& path) const;

  private:
    bool locate(int x, int& y) const;
    static bool ditherOn(int x, int y, int level);
    template <typename Inside>
    void fillWhere(int x0, int y0, int x1, int y1, Inside inside, std::uint32_t rgb, int level);

    int width_;
    int height_;
    bool wrapY_ = false;
    std::vector<std::uint32_t> argb_;  // 0xAARRGGBB, straight alpha
};

}  // namespace velmor::assetgen
