#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "frontend/gfx/CairoHandles.hpp"
#include "frontend/gfx/LayerStamps.hpp"
#include "frontend/gfx/Node.hpp"
#include "frontend/gfx/SteadyTop.hpp"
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
// place too, its own unchanged bottom layers are kept with them, and so on down. The root's top layers that
// still draw what they drew (the buttons over the rain) are drawn again only where the layers below them
// drew, the last time or now.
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
    // The canvas with only some bottom layers drawn.
    struct Snapshot {
        std::vector<std::uint32_t> pixels;
        LayerPrefix layers;         // empty while nothing is kept
        bool coversCanvas = false;  // its root layers alone lay opaque pixels everywhere
        std::uint64_t taken = 0;    // which snapshot the pixels are: a number of its own
        std::uint64_t over = 0;     // the snapshot it was taken over, if any
    };

    void paintLayers(const Node& root);
    // Every layer above the kept ones: over them, laid back where the layers above them drew, when
    // `restore`; otherwise over the canvas as it is (cleared already, unless a cover makes that needless).
    void paintWhole(const Node& root, bool restore, std::size_t steadyFrom);
    // Only the layers between the kept ones and the steady top, and the top where they reach it.
    void paintUnderSteadyTop(const Node& root);
    // The kept layers copied back where the layers below the top drew the last time, and over `topParts`.
    void layKeptBack(std::span<const SteadyTop::Part> topParts);
    void paintLayer(const Node& layer);
    void paintRange(const Node& group, std::size_t first, std::size_t end);
    // What `prefix` holds from its level `level`, whose group is `group`, down; then what lies above it.
    void paintBelow(const Node& group, const LayerPrefix& prefix, std::size_t level);
    void paintAbove(const Node& group, const LayerPrefix& prefix, std::size_t level);
    // What `to` holds and its bottom part `from` lacks, from their level `level`, whose group is `group`.
    void paintBetween(const Node& group, const LayerPrefix& from, const LayerPrefix& to, std::size_t level);
    // Where the layers above the kept ones drew, as the next frame lays the kept ones back.
    void recordReach(const Node& root, std::size_t topFrom);
    // The canvas as it is now, kept as the snapshot of the unchanged layers; the one it was drawn over, when
    // given, stays at hand as the base.
    void keepCanvas(const Node& root, bool overKept);
    // Whether `snapshot` may be laid back under this frame's unchanged layers of `root`.
    bool holds(const Snapshot& snapshot, const Node& root);
    // Whether `root` lays opaque pixels over the whole canvas: asked of the tree at most once a frame.
    bool coversCanvas(const Node& root);
    // Where the layers between the kept ones and the top drew the last time.
    DrawnBoxes& middleDrawn() { return middle_[drawnIndex_]; }
    // Where they draw on this frame: it becomes middleDrawn() without a copy.
    DrawnBoxes& middleNow() { return middle_[1 - drawnIndex_]; }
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
    Snapshot kept_;
    // The snapshot the kept one was taken over, for a frame on which a layer between them changes (the girl
    // standing still turns to her next picture); and where the layers between them drew.
    Snapshot base_;
    DrawnBoxes betweenDrawn_;
    std::uint64_t snapshotsTaken_ = 0;
    bool keptOnBlack_ = true;  // both drawn on black; false: over an earlier frame, right only under a cover
    // Where the layers above the kept ones drew since they were kept: those below the top, and the top.
    std::array<DrawnBoxes, 2> middle_;  // middleDrawn() and middleNow(), by turns
    std::size_t drawnIndex_ = 0;
    SteadyTop top_;
    DrawnBoxes scratch_;                // boxes for one step at a time
    std::optional<bool> coversCanvas_;  // this frame's answer, once asked
    RowCover cover_;
};

}  // namespace velmor::gfx
