/*
 * Walks a node tree depth first, a node before its children, multiplying each node's matrix onto
 * its parent's. paint() draws along that walk, reach() collects the pixels it may change, and
 * coverRows() judges whether it fills the target. A blurred node ends the walk of paint() and
 * reach(): refresh() paints its subtree into the picture of its BlurCache, and that picture stands
 * for the subtree.
 */
#include "frontend/gfx/TreePainter.hpp"

#include <algorithm>
#include <cmath>

#include "frontend/gfx/BlurCache.hpp"
#include "frontend/gfx/PixmanBlend.hpp"

namespace velmor::gfx {

namespace {

// A node scaled to nothing draws nothing; Cairo would also refuse its matrix for good.
bool invertible(const cairo_matrix_t& m) {
    return m.xx * m.yy - m.xy * m.yx != 0;
}

Rect transformed(const Rect& rect, const cairo_matrix_t& m) {
    return rect.empty() ? Rect{} : deviceBounds(rect, m);
}

bool unscaled(const cairo_matrix_t& m) {
    // The shift is not tested, so a node at a fractional place counts as unscaled too.
    return m.xx == 1 && m.yx == 0 && m.xy == 0 && m.yy == 1;
}

// Where a blurred picture whose corner lies at the device point (`x`, `y`) is laid without scaling: the
// pixels whose samples can reach it, and one more on each side.
PixelBox aroundPicture(const BlurCache& cache, double x, double y) {
    // Rounds down, where a bare cast would turn -0.5 into 0. With `x` 10.25 and a picture 20 wide,
    // `left` is 10 and the box runs from 9 to 32.
    const int left = static_cast<int>(std::floor(x));
    const int top = static_cast<int>(std::floor(y));
    return {left - 1, top - 1, left + cache.surfaceWidth() + 2, top + cache.surfaceHeight() + 2};
}

}  // namespace

void TreePainter::paint(cairo_t* cr, const Node& node, const cairo_matrix_t& parent, double parentOpacity) {
    const double opacity = parentOpacity * node.alpha_;
    if (!node.visible_ || opacity <= 0) return;
    const cairo_matrix_t local = node.localMatrix();
    cairo_matrix_t world;
    cairo_matrix_multiply(&world, &local, &parent);
    if (!invertible(world)) return;
    if (node.blur_) {
        paintBlurred(cr, node, world, opacity);
    } else {
        paintContent(cr, node, world, opacity);
    }
}

// The same walk as paint()'s.
void TreePainter::reach(const Node& node, const cairo_matrix_t& parent, DrawnBoxes& drawn) {
    if (!node.visible_ || node.alpha_ <= 0) return;
    const cairo_matrix_t local = node.localMatrix();
    cairo_matrix_t world;
    cairo_matrix_multiply(&world, &local, &parent);
    if (!invertible(world)) return;
    if (!node.blur_) {
        node.addReach(world, drawn);
        for (const auto& child : node.children_) reach(*child, world, drawn);
        return;
    }
    BlurCache& cache = *node.blur_;
    // The area read below must be that of the picture painting will lay, so a stale one is made
    // anew first.
    if (cache.stale()) refresh(cache, node);
    if (cache.empty()) return;
    if (unscaled(world)) {
        drawn.add(aroundPicture(cache, cache.area().x + world.x0, cache.area().y + world.y0));
    } else {
        drawn.addReach(cache.area(), world, 1);
    }
}

bool TreePainter::coversTarget(const Node& root, RowCover& rows) {
    rows.reset();
    const cairo_matrix_t identity = {1, 0, 0, 1, 0, 0};
    coverRows(root, identity, rows);
    return rows.complete();
}

bool TreePainter::layersCoverTarget(const Node& group, std::size_t count, RowCover& rows) {
    rows.reset();
    const cairo_matrix_t identity = {1, 0, 0, 1, 0, 0};
    for (std::size_t i = 0; i < count && coverRows(group.childAt(i), identity, rows); ++i) {
    }
    // The walk may stop just because the rows are complete, so the answer comes from `rows` and
    // not from what coverRows() returned.
    return rows.complete();
}

bool TreePainter::coverRows(const Node& node, const cairo_matrix_t& parent, RowCover& rows) {
    // A node that draws nothing hides nothing and spoils nothing: judging goes on with the next
    // one.
    if (!node.visible_ || node.alpha_ <= 0) return true;
    if (node.alpha_ != 1 || node.blur_) return false;
    const cairo_matrix_t local = node.localMatrix();
    cairo_matrix_t world;
    cairo_matrix_multiply(&world, &local, &parent);
    if (!invertible(world)) return true;
    const auto opaque = node.opaquePixels(world, rows.width(), rows.height());
    if (!opaque) return false;
    rows.add(*opaque);
    for (const auto& child : node.children_) {
        if (rows.complete() || !coverRows(*child, world, rows)) return false;
    }
    return true;
}

void TreePainter::paintContent(cairo_t* cr, const Node& node, const cairo_matrix_t& world, double opacity) {
    // Set from `world` for each node, since children leave their own matrix on the context;
    // nothing here relies on what it held before.
    cairo_set_matrix(cr, &world);
    node.drawSelf(cr, opacity);
    for (const auto& child : node.children_) paint(cr, *child, world, opacity);
}

void TreePainter::paintBlurred(cairo_t* cr, const Node& node, const cairo_matrix_t& world, double opacity) {
    BlurCache& cache = *node.blur_;
    if (cache.stale()) refresh(cache, node);
    if (cache.empty()) return;
    cairo_set_matrix(cr, &world);
    double x = cache.area().x;
    double y = cache.area().y;
    // Needs the matrix set above: it turns the picture's corner from the node's space into device
    // pixels.
    cairo_user_to_device(cr, &x, &y);
    if (const auto target = unscaled(world) ? blendTarget(cr, 0, 0) : std::nullopt;
        target && cache.sampler()) {
        const PixelBox box = aroundPicture(cache, x, y)
                                 .intersected({0, 0, cairo_image_surface_get_width(target->surface),
                                               cairo_image_surface_get_height(target->surface)});
        if (!box.empty())
            cache.shifted().blend(*target, cache.picture(), cache.sampler(), x, y, fading(opacity), box);
        return;
    }
    cairo_set_source(cr, cache.pattern());
    cairo_paint_with_alpha(cr, opacity);
}

// The picture is made in the node's own space at full opacity, so that the node's placement and alpha
// are applied only when it is painted.
void TreePainter::refresh(BlurCache& cache, const Node& node) {
    ++blurRefreshes_;
    const Rect drawn = bounds(node);
    if (drawn.empty()) {
        cache.clear();
        return;
    }
    // The blur spreads colour past what is drawn, so the surface needs that margin. Whole-pixel
    // edges keep the casts of its size below exact.
    const Rect area = drawn.expanded(cache.reach()).pixelAligned();
    cairo_t* target = cache.begin(area);
    cairo_matrix_t toSurface;
    cairo_get_matrix(target, &toSurface);
    // Not paint(), which would apply the node's matrix and alpha here as well and, as the node is
    // blurred, come back to paintBlurred(). Blurred children refresh their own pictures during
    // this call, so they are done with blur_ before it is used below.
    paintContent(target, node, toSurface, 1.0);
    blur_.apply(cache.pixels(), cache.strideWords(), static_cast<int>(area.width),
                static_cast<int>(area.height), cache.radius(), cache.quality());
    cache.finish();
}

Rect TreePainter::bounds(const Node& node) {
    Rect covered = node.ownBounds(probe_.get());
    for (const auto& child : node.children_) {
        if (!child->visible_ || child->alpha_ <= 0) continue;
        Rect inner = bounds(*child);
        // Widened in the child's own space, before its matrix is applied, because its blur is made
        // there. The blur of `node` itself is left to the caller: refresh() adds it.
        if (child->blur_ && !inner.empty()) inner = inner.expanded(child->blur_->reach());
        covered = covered.united(transformed(inner, child->localMatrix()));
    }
    return covered;
}

}  // namespace velmor::gfx
