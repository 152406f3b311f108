#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

#include "frontend/gfx/Color.hpp"
#include "frontend/gfx/CoverageMasks.hpp"
#include "frontend/gfx/Node.hpp"

namespace velmor::gfx {

struct Fill {
    std::uint32_t color = 0xFFFFFF;
    double alpha = 1;
};

// Strokes are centred on the path: a 2-pixel outline of a rectangle lies half inside, half outside.
struct Stroke {
    double width = 1;
    std::uint32_t color = 0xFFFFFF;
    double alpha = 1;
};

// Vector shapes, recorded once and drawn every frame until they are cleared and drawn anew.
//
//   shape.roundRect(0, 0, 50, 18, 4).fill({0x000000, 0.6}).stroke({2, 0xFFFFFF, 0.8});
//   wire.moveTo(-100, 0).quadraticCurveTo(120, 45, 340, 0).stroke({4, 0x000000, 0.6});
//   ring.clear().circle(0, 0, radius).stroke({1, 0xFFFFFF, alpha});   // redrawn each frame
//
// Shapes added one after another form one path; fill() and stroke() paint the path built since the last
// paint (both may paint the same path; the fill is drawn first). Shapes are drawn with hard pixel edges; a
// circle stroked alone covers exactly the pixels whose centres lie on its outline (see CircleOutline.hpp).
// For presses, a filled path counts over its area (whatever its alpha), a stroked one over its stroke band.
class Graphics final : public Node {
public:
    Graphics() = default;

    Graphics& clear();

    Graphics& moveTo(double x, double y);
    Graphics& lineTo(double x, double y);
    Graphics& quadraticCurveTo(double controlX, double controlY, double x, double y);
    Graphics& closePath();
    // A polyline through `points`, closed back to the first one when `close` is true.
    Graphics& poly(std::span<const Point> points, bool close = true);
    Graphics& poly(std::initializer_list<Point> points, bool close = true) {
        return poly(std::span<const Point>(points.begin(), points.size()), close);
    }
    Graphics& rect(double x, double y, double width, double height);
    Graphics& roundRect(double x, double y, double width, double height, double radius);
    Graphics& circle(double centreX, double centreY, double radius);

    Graphics& fill(Fill style);
    Graphics& stroke(Stroke style);

protected:
    void drawSelf(cairo_t* cr, double opacity) const override;
    Rect ownBounds(cairo_t* probe) const override;
    void addReach(const cairo_matrix_t& toDevice, DrawnBoxes& drawn) const override;
    bool ownShapeContains(cairo_t* probe, Point local) const override;

private:
    struct Segment {
        enum class Kind { Move, Line, Curve, Close, Rect, RoundRect, Circle } kind;
        double v[6];
    };
    struct Painting {
        std::size_t first;
        std::size_t end;
        bool filled = false;
        Fill fill;
        bool stroked = false;
        Stroke stroke;
    };

    Graphics& append(Segment segment);
    Painting& paintingForCurrentPath();
    void tracePath(cairo_t* cr, const Painting& painting) const;
    bool strokeLoneCircle(cairo_t* cr, double opacity) const;
    bool fillRectangles(cairo_t* cr, double opacity) const;
    bool paintFromMasks(cairo_t* cr, double opacity) const;

    std::vector<Segment> segments_;
    std::vector<Painting> paintings_;
    std::size_t pathStart_ = 0;
    bool pathPainted_ = false;
    Point current_;
    Point subpathStart_;
    // Rectangles alone, none of them turned inside out by a negative side, are filled directly; anything
    // else is kept as masks while it stays the same.
    bool onlyRectangles_ = true;
    mutable CoverageMasks masks_;
};

}  // namespace velmor::gfx
