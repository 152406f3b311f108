#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "frontend/gfx/CairoHandles.hpp"
#include "frontend/gfx/LayerStamps.hpp"
#include "frontend/gfx/Node.hpp"
#include "frontend/gfx/TreePainter.hpp"

namespace velmor::gfx {

// The canvas: a premultiplied 32-bit ARGB image (native byte order, 0xAARRGGBB per pixel) that every
// render() draws a tree into, bottom to top, on black. It starts black. The black is not laid where the
// tree's bottom layers are backdrop pictures that lay opaque pixels on the whole canvas: whatever the canvas
// held, they leave the same pixels.
//
// A render draws only what it must: nothing at all when nothing in the tree changed since the last render
// of the same root, and, for a root that is a plain group in place, not the bottom layers (children) that
// still draw what they drew last time: the canvas as they left it is kept and copied back, only where the
// layers above them drew the last time. Inside the first layer that changed, when it is a plain group in
// place too, its own unchanged bottom layers are kept with them, and so on down.
class Renderer {
public:
    Renderer(int width, int height);

    // Whether the canvas changed.
    bool render(const Node& root);

    const std::uint32_t* pixels() const;
    int width() const { return width_; }
    int height() const { return height_; }
    int strideBytes() const;
    // Throws std::runtime_error when the file cannot be written.
    void writePng(const std::filesystem::path& file) const;

    std::uint64_t blurRefreshes() const { return painter_.blurRefreshes(); }

private:
    void paintLayers(const Node& root);
    // Lays the kept layers back where the layers above them drew, and says so; or else forgets them and
    // clears the canvas, unless a cover makes that needless.
    bool restoreKept(const Node& root);
    // The layers of `group` from `first` up to, not including, `end`; adds where they drew to `drawn` when
    // given.
    void paintRange(const Node& group, std::size_t first, std::size_t end, DrawnBoxes* drawn);
    // What `prefix` holds from its level `level`, whose group is `group`, down; then what lies above it.
    void paintBelow(const Node& group, const LayerPrefix& prefix, std::size_t level);
    void paintAbove(const Node& group, const LayerPrefix& prefix, std::size_t level, DrawnBoxes* drawn);
    // What `to` holds and its bottom part `from` lacks, from their level `level`, whose group is `group`.
    void paintBetween(const Node& group, const LayerPrefix& from, const LayerPrefix& to, std::size_t level);
    void clear();
    std::uint32_t* data();

    int width_;
    int height_;
    CairoSurface canvas_;
    CairoContext context_;
    TreePainter painter_;

    const Node* lastRoot_ = nullptr;
    std::uint64_t lastRootStamp_ = 0;
    LayerStamps layers_;
    LayerPrefix unchanged_;
    std::vector<std::uint32_t> keptLayers_;  // the canvas with only the layers of `kept_` drawn
    LayerPrefix kept_;                       // empty while nothing is kept
    bool keptOnBlack_ = true;                // false: drawn over an earlier frame, right only under a cover
    bool keptCoversCanvas_ = false;          // the kept root layers alone lay opaque pixels everywhere
    DrawnBoxes drawnOverKept_;               // where the layers above the kept ones drew since they were kept
    RowCover cover_;
};

}  // namespace velmor::gfx
