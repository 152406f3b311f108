#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "frontend/gfx/CairoHandles.hpp"
#include "frontend/gfx/Color.hpp"
#include "frontend/gfx/PixmanBlend.hpp"

namespace velmor::gfx {

// A fill of axis-aligned rectangles with hard edges, with exactly the pixels of cairo_rectangle() for each
// and one cairo_fill() without antialiasing: each rectangle's edges moved to whole pixels as Cairo moves
// them, and the colour laid once over each pixel they cover as pixman lays it for Cairo. Only the covered
// pixels are touched, so that rectangles in new places every frame (the rain) cost no allocation, no
// tessellation and no pass over the area between them.
//
//   if (fill.begin(cr)) { fill.add(x, y, width, height); ...; fill.paint(color, opacity); }
class RectangleFill {
public:
    // Whether `cr` draws without antialiasing, unclipped, on a 32-bit image whose device space is its
    // pixels, its matrix a plain move; only then may rectangles be added and painted.
    bool begin(cairo_t* cr);
    // In user space, with sides of zero or more (Cairo cuts a rectangle with one negative side out of the
    // others); empty rectangles cover nothing.
    void add(double x, double y, double width, double height);
    // Paints the rectangles added since the last paint (or begin) and lets them go.
    void paint(Color color, double opacity);

private:
    // Whether no pixel of the box has been painted yet in this paint.
    bool untouched(const PixelBox& box) const;
    void blendOver(const PixelBox& box, std::uint32_t color);
    void mark(const PixelBox& box, std::uint8_t painted);

    std::optional<PixelTarget> target_;
    std::vector<PixelBox> boxes_;  // in whole pixels of the surface, cut to it
    // The pixels covered by a rectangle painted so far, so that an overlap is painted once; cleared again
    // after each paint.
    std::vector<std::uint8_t> painted_;
};

}  // namespace velmor::gfx
