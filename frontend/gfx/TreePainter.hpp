#pragma once

#include <cstdint>

#include <cairo.h>

#include "frontend/gfx/BoxBlur.hpp"
#include "frontend/gfx/Node.hpp"
#include "frontend/gfx/RowCover.hpp"
#include "frontend/gfx/ShapeProbe.hpp"

namespace velmor::gfx {

class BlurCache;

// Draws a tree of nodes into a Cairo context, keeping the pictures of blurred nodes up to date.
class TreePainter {
public:
    // Draws `node` under `parent` (the matrix from its parent's space to the target) at `parentOpacity`.
    void paint(cairo_t* cr, const Node& node, const cairo_matrix_t& parent, double parentOpacity);
    // Adds to `drawn` every pixel of the target that painting `node` under `parent` may change, before or
    // after it is painted: it brings the pictures of blurred nodes up to date as painting does.
    void reach(const Node& node, const cairo_matrix_t& parent, DrawnBoxes& drawn);
    // Whether drawing `root` without smoothing gives every pixel of the target of `rows` a fully opaque
    // colour whatever lay there, so that what the target held does not show. Judged from the bottom of the
    // drawing, its plain groups and backdrop pictures, up to the first node that draws anything else.
    bool coversTarget(const Node& root, RowCover& rows);
    // The same for the first `count` layers of `group`, a plain group in place, drawn alone.
    bool layersCoverTarget(const Node& group, std::size_t count, RowCover& rows);

    // How many times a blurred node's picture was made: for tests and benchmarks.
    std::uint64_t blurRefreshes() const { return blurRefreshes_; }

private:
    void paintContent(cairo_t* cr, const Node& node, const cairo_matrix_t& world, double opacity);
    void paintBlurred(cairo_t* cr, const Node& node, const cairo_matrix_t& world, double opacity);
    void refresh(BlurCache& cache, const Node& node);
    // Follows `node`'s drawing into `rows`; false where the judging stops.
    bool coverRows(const Node& node, const cairo_matrix_t& parent, RowCover& rows);
    // What `node` and its visible children cover, in its own space.
    Rect bounds(const Node& node);

    ShapeProbe probe_;
    BoxBlur blur_;
    std::uint64_t blurRefreshes_ = 0;
};

}  // namespace velmor::gfx
