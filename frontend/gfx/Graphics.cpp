/*
 * Records vector shapes as path segments and draws them by one of four routes. Path calls end in
 * append(), which adds to segments_; fill() and stroke() then tie a style to the range built since
 * the last paint, as one entry of paintings_. drawSelf() offers the paintings to three shortcuts
 * in turn, and lets Cairo trace and paint them when each has declined. Bounds, reach and press
 * tests walk the same paintings, so segments that were added but not painted count in none of
 * them.
 */
#include "frontend/gfx/Graphics.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "frontend/gfx/CircleOutline.hpp"
#include "frontend/gfx/RectangleFill.hpp"

namespace velmor::gfx {

namespace {

constexpr double PI = std::numbers::pi;

// The radius is held to half the shorter side, so that opposite corners cannot overlap: 30 asked
// of a 50 x 18 box becomes 9. A result of zero or less gives a plain rectangle.
void traceRoundRect(cairo_t* cr, double x, double y, double width, double height, double radius) {
    radius = std::min({radius, width / 2, height / 2});
    if (radius <= 0) {
        cairo_rectangle(cr, x, y, width, height);
        return;
    }
    // Without a new subpath, cairo_arc() would join the previous point to the first corner with a
    // line. Between the four arcs that same joining line makes the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - radius, y + radius, radius, -PI / 2, 0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, PI / 2);
    cairo_arc(cr, x + radius, y + height - radius, radius, PI / 2, PI);
    cairo_arc(cr, x + radius, y + radius, radius, PI, 3 * PI / 2);
    cairo_close_path(cr);
}

// Sets the width alone; cap, join and miter limit stay as the context has them, and the margin in
// addReach() counts on a miter limit of 10.
void useStroke(cairo_t* cr, const Stroke& stroke) {
    cairo_set_line_width(cr, stroke.width);
}

// The box around the points of one subpath, control points included: a curve stays within them.
class SubpathExtent {
public:
    void take(double x, double y) {
        left_ = std::min(left_, x);
        top_ = std::min(top_, y);
        right_ = std::max(right_, x);
        bottom_ = std::max(bottom_, y);
    }
    // Adds the reach of the subpath taken so far, and starts the next.
    void close(const cairo_matrix_t& toDevice, double margin, DrawnBoxes& drawn) {
        // A level or upright line passes with a height or width of zero; only a subpath without
        // points, its left still beyond its right, adds nothing.
        if (left_ <= right_) drawn.addReach({left_, top_, right_ - left_, bottom_ - top_}, toDevice, margin);
        *this = {};
    }

private:
    // The box starts inside out, left at plus and right at minus infinity, so that the first point
    // sets all four sides.
    static constexpr double NONE = std::numeric_limits<double>::infinity();
    double left_ = NONE;
    double top_ = NONE;
    double right_ = -NONE;
    double bottom_ = -NONE;
};

}  // namespace

Graphics& Graphics::clear() {
    segments_.clear();
    paintings_.clear();
    onlyRectangles_ = true;
    pathStart_ = 0;
    pathPainted_ = false;
    current_ = subpathStart_ = {};
    contentChanged();
    return *this;
}

// The first segment after a paint opens a new path at its own index, so pathStart_ is taken before
// the push. Until then the painted path stays current, which lets stroke() follow fill() on it.
Graphics& Graphics::append(Segment segment) {
    if (pathPainted_) {
        pathStart_ = segments_.size();
        pathPainted_ = false;
    }
    // One other shape, or one negative side, keeps this false until clear(), even if that segment
    // is not painted.
    onlyRectangles_ =
        onlyRectangles_ && segment.kind == Segment::Kind::Rect && segment.v[2] >= 0 && segment.v[3] >= 0;
    segments_.push_back(segment);
    return *this;
}

// Recording has no Cairo context to ask for the current point, so it is tracked here;
// quadraticCurveTo() starts from it.
Graphics& Graphics::moveTo(double x, double y) {
    current_ = subpathStart_ = {x, y};
    return append({Segment::Kind::Move, {x, y}});
}

Graphics& Graphics::lineTo(double x, double y) {
    current_ = {x, y};
    return append({Segment::Kind::Line, {x, y}});
}

// Cairo draws cubic curves; a quadratic one is the cubic whose control points lie two thirds of the way
// from each end to the quadratic control point.
Graphics& Graphics::quadraticCurveTo(double controlX, double controlY, double x, double y) {
    const Point start = current_;
    current_ = {x, y};
    // From (-100, 0) with control (120, 45) to (340, 0), the cubic control points come out at
    // about (46.7, 30) and (193.3, 30).
    return append({Segment::Kind::Curve,
                   {start.x + 2.0 / 3.0 * (controlX - start.x), start.y + 2.0 / 3.0 * (controlY - start.y),
                    x + 2.0 / 3.0 * (controlX - x), y + 2.0 / 3.0 * (controlY - y), x, y}});
}

// A curve added next starts where the closed subpath began, as it does in Cairo.
Graphics& Graphics::closePath() {
    current_ = subpathStart_;
    return append({Segment::Kind::Close, {}});
}

Graphics& Graphics::poly(std::span<const Point> points, bool close) {
    if (points.empty()) return *this;
    moveTo(points.front().x, points.front().y);
    for (const Point& point : points.subspan(1)) lineTo(point.x, point.y);
    if (close) closePath();
    return *this;
}

Graphics& Graphics::rect(double x, double y, double width, double height) {
    current_ = subpathStart_ = {x, y};
    return append({Segment::Kind::Rect, {x, y, width, height}});
}

Graphics& Graphics::roundRect(double x, double y, double width, double height, double radius) {
    current_ = subpathStart_ = {x + width, y + std::min({radius, width / 2, height / 2})};
    return append({Segment::Kind::RoundRect, {x, y, width, height, radius}});
}

Graphics& Graphics::circle(double centreX, double centreY, double radius) {
    current_ = subpathStart_ = {centreX + radius, centreY};
    return append({Segment::Kind::Circle, {centreX, centreY, radius}});
}

// A fill and a stroke of one path share an entry, whichever is called first. Filling the same path
// twice therefore replaces the first style and does not lay a second coat.
Graphics::Painting& Graphics::paintingForCurrentPath() {
    const bool samePath = pathPainted_ && !paintings_.empty() && paintings_.back().first == pathStart_ &&
                          paintings_.back().end == segments_.size();
    if (!samePath) {
        Painting painting{};
        painting.first = pathStart_;
        painting.end = segments_.size();
        paintings_.push_back(painting);
    }
    pathPainted_ = true;
    return paintings_.back();
}

// With no segments since clear() there is nothing to paint, and no entry is made. After a paint
// pathStart_ stays put until the next append(), so the same path passes this test again.
Graphics& Graphics::fill(Fill style) {
    if (segments_.size() == pathStart_) return *this;
    Painting& painting = paintingForCurrentPath();
    painting.filled = true;
    painting.fill = style;
    contentChanged();
    return *this;
}

Graphics& Graphics::stroke(Stroke style) {
    if (segments_.size() == pathStart_) return *this;
    Painting& painting = paintingForCurrentPath();
    painting.stroked = true;
    painting.stroke = style;
    contentChanged();
    return *this;
}

// Replaces whatever path the context held. Paintings hold indices, not pointers, so they stay
// right when segments_ grows and moves.
void Graphics::tracePath(cairo_t* cr, const Painting& painting) const {
    cairo_new_path(cr);
    for (std::size_t i = painting.first; i < painting.end; ++i) {
        const Segment& s = segments_[i];
        switch (s.kind) {
            case Segment::Kind::Move:
                cairo_move_to(cr, s.v[0], s.v[1]);
                break;
            case Segment::Kind::Line:
                cairo_line_to(cr, s.v[0], s.v[1]);
                break;
            case Segment::Kind::Curve:
                cairo_curve_to(cr, s.v[0], s.v[1], s.v[2], s.v[3], s.v[4], s.v[5]);
                break;
            case Segment::Kind::Close:
                cairo_close_path(cr);
                break;
            case Segment::Kind::Rect:
                cairo_rectangle(cr, s.v[0], s.v[1], s.v[2], s.v[3]);
                break;
            case Segment::Kind::RoundRect:
                traceRoundRect(cr, s.v[0], s.v[1], s.v[2], s.v[3], s.v[4]);
                break;
            case Segment::Kind::Circle:
                // Keeps Cairo from drawing a line from the previous shape to the circle's
                // rightmost point, where the arc begins.
                cairo_new_sub_path(cr);
                cairo_arc(cr, s.v[0], s.v[1], s.v[2], 0, 2 * PI);
                cairo_close_path(cr);
                break;
        }
    }
}

// Each shortcut returns true only when it has taken care of the whole drawing, so the first that
// does ends the call. Rectangles with a stroke among them are declined by all three and reach the
// loop below.
void Graphics::drawSelf(cairo_t* cr, double opacity) const {
    if (strokeLoneCircle(cr, opacity) || fillRectangles(cr, opacity) || paintFromMasks(cr, opacity)) return;
    for (const Painting& painting : paintings_) {
        tracePath(cr, painting);
        if (painting.filled) {
            useColor(cr, {painting.fill.color, painting.fill.alpha}, opacity);
            // The preserving call keeps the path for the stroke that may follow; the last path is
            // dropped after the loop.
            cairo_fill_preserve(cr);
        }
        if (painting.stroked) {
            useColor(cr, {painting.stroke.color, painting.stroke.alpha}, opacity);
            useStroke(cr, painting.stroke);
            cairo_stroke_preserve(cr);
        }
    }
    cairo_new_path(cr);
}

// A circle's outline alone, drawn directly: the rain's splash rings grow on every frame.
bool Graphics::strokeLoneCircle(cairo_t* cr, double opacity) const {
    if (paintings_.size() != 1) return false;
    const Painting& painting = paintings_.front();
    if (painting.filled || !painting.stroked || painting.end - painting.first != 1 ||
        segments_[painting.first].kind != Segment::Kind::Circle) {
        return false;
    }
    // Without direct access to the pixels the circle is left to the later routes.
    const auto target = pixelTarget(cr);
    if (!target) return false;
    const double* circle = segments_[painting.first].v;
    strokeCircleOutline(*target, {circle[0], circle[1]}, circle[2], painting.stroke.width,
                        {painting.stroke.color, painting.stroke.alpha}, opacity);
    return true;
}

// Rectangles only filled, drawn directly: the street's rain is hundreds of them in new places every frame.
bool Graphics::fillRectangles(cairo_t* cr, double opacity) const {
    if (!onlyRectangles_ ||
        std::ranges::any_of(paintings_, [](const Painting& painting) { return painting.stroked; })) {
        return false;
    }
    // One instance serves all Graphics, so a run of begin(), add() and paint() has to end before
    // another starts.
    static RectangleFill rectangles;
    if (!rectangles.begin(cr)) return false;
    for (const Painting& painting : paintings_) {
        if (!painting.filled) continue;
        for (std::size_t i = painting.first; i < painting.end; ++i) {
            const double* rect = segments_[i].v;
            rectangles.add(rect[0], rect[1], rect[2], rect[3]);
        }
        rectangles.paint({painting.fill.color, painting.fill.alpha}, opacity);
    }
    return true;
}

// The masks hold shapes only. Colour and opacity come in when they are painted, so a fade needs no
// new masks.
bool Graphics::paintFromMasks(cairo_t* cr, double opacity) const {
    if (onlyRectangles_) return false;
    const bool ready = masks_.prepare(cr, contentStamp(), [this](CoverageMasks& masks) {
        for (const Painting& painting : paintings_) {
            if (painting.filled) {
                // cairo_fill() consumes the path, so the stroke below traces it again for its own
                // mask.
                masks.add([&](cairo_t* target) {
                    tracePath(target, painting);
                    cairo_fill(target);
                });
            }
            if (painting.stroked) {
                masks.add([&](cairo_t* target) {
                    tracePath(target, painting);
                    useStroke(target, painting.stroke);
                    cairo_stroke(target);
                });
            }
        }
    });
    if (!ready) return false;
    // Masks are found by the order they were added in, so this loop must match the one above: a
    // path filled and stroked, then one only stroked, use masks 0 and 1, then 2.
    std::size_t mask = 0;
    for (const Painting& painting : paintings_) {
        if (painting.filled) masks_.paint(cr, mask++, {painting.fill.color, painting.fill.alpha}, opacity);
        if (painting.stroked)
            masks_.paint(cr, mask++, {painting.stroke.color, painting.stroke.alpha}, opacity);
    }
    return true;
}

Rect Graphics::ownBounds(cairo_t* probe) const {
    Rect bounds;
    for (const Painting& painting : paintings_) {
        tracePath(probe, painting);
        double x1, y1, x2, y2;
        if (painting.filled) {
            cairo_fill_extents(probe, &x1, &y1, &x2, &y2);
            // A fill without area has empty extents, which united() passes over, so they do not
            // pull the box towards the origin.
            bounds = bounds.united({x1, y1, x2 - x1, y2 - y1});
        }
        if (painting.stroked) {
            useStroke(probe, painting.stroke);
            cairo_stroke_extents(probe, &x1, &y1, &x2, &y2);
            bounds = bounds.united({x1, y1, x2 - x1, y2 - y1});
        }
    }
    cairo_new_path(probe);
    return bounds;
}

// Subpath by subpath, so that many small shapes in one path (the rain's streaks) reach only around each.
// A centred stroke reaches half its width out of the path, and a mitred corner up to Cairo's miter limit (10)
// times that; a pixel more for the edges.
void Graphics::addReach(const cairo_matrix_t& toDevice, DrawnBoxes& drawn) const {
    for (const Painting& painting : paintings_) {
        // A stroke 2 wide gives 11: half its width times 10, and the one pixel more.
        const double margin = 1 + (painting.stroked ? std::abs(painting.stroke.width) * 5 : 0);
        SubpathExtent subpath;
        for (std::size_t i = painting.first; i < painting.end; ++i) {
            const Segment& s = segments_[i];
            switch (s.kind) {
                case Segment::Kind::Move:
                    subpath.close(toDevice, margin, drawn);
                    subpath.take(s.v[0], s.v[1]);
                    break;
                case Segment::Kind::Line:
                    subpath.take(s.v[0], s.v[1]);
                    break;
                case Segment::Kind::Curve:
                    for (int point = 0; point < 6; point += 2) subpath.take(s.v[point], s.v[point + 1]);
                    break;
                // The closing line runs back to a point already taken.
                case Segment::Kind::Close:
                    break;
                case Segment::Kind::Rect:
                case Segment::Kind::RoundRect:
                    subpath.close(toDevice, margin, drawn);
                    subpath.take(s.v[0], s.v[1]);
                    // Taking two opposite corners also works for negative sides, since take()
                    // sorts them.
                    subpath.take(s.v[0] + s.v[2], s.v[1] + s.v[3]);
                    break;
                case Segment::Kind::Circle:
                    subpath.close(toDevice, margin, drawn);
                    subpath.take(s.v[0] - std::abs(s.v[2]), s.v[1] - std::abs(s.v[2]));
                    subpath.take(s.v[0] + std::abs(s.v[2]), s.v[1] + std::abs(s.v[2]));
                    break;
            }
        }
        subpath.close(toDevice, margin, drawn);
    }
}

// Each painting is tried by its fill, then by its stroke, whose width must be set on the probe
// first. A hit leaves the loop rather than the method, so the probe's path is still cleared.
bool Graphics::ownShapeContains(cairo_t* probe, Point local) const {
    bool hit = false;
    for (const Painting& painting : paintings_) {
        tracePath(probe, painting);
        if (painting.filled && cairo_in_fill(probe, local.x, local.y)) hit = true;
        if (!hit && painting.stroked) {
            useStroke(probe, painting.stroke);
            hit = cairo_in_stroke(probe, local.x, local.y);
        }
        if (hit) break;
    }
    cairo_new_path(probe);
    return hit;
}

}  // namespace velmor::gfx
