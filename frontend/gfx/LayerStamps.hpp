#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "frontend/gfx/Node.hpp"

namespace velmor::gfx {

// A plain group in place (a container at its parent's origin, shown, unfaded, unblurred): drawing its
// layers (children) one by one, bottom to top, draws it.
bool drawsAsLayers(const Node& group);

// One level of a bottom part of a tree's drawing: the first `count` layers of `group`.
struct LayerLevel {
    const Node* group;
    std::size_t count;
    bool operator==(const LayerLevel&) const = default;
};
// A bottom part of a tree's drawing made of whole layers, level by level down a path: the first level's
// group is the root, and each next level's group is the layer just above the previous level's count, a plain
// group in place, of which the bottom part holds only its own first layers.
using LayerPrefix = std::vector<LayerLevel>;

// Whether `part` is `whole` or lies within it (judged by the groups' identities and the counts only). A
// level that holds no layer adds nothing to a part.
bool liesUnder(const LayerPrefix& part, const LayerPrefix& whole);
// Whether two parts hold the same layers.
bool sameLayers(const LayerPrefix& a, const LayerPrefix& b);
// Leaves out the levels at the end that hold no layer.
void dropEmptyLevels(LayerPrefix& prefix);

// The layers of a tree as they were last drawn, to tell which bottom layers still draw what they drew: the
// root's layers, and inside the first of them that changed, where that is a plain group in place, its own
// layers, and so on one level further down on each draw.
class LayerStamps {
public:
    // The bottom part of `root`'s drawing, at least the root's level, of layers that are the very ones
    // recorded and unchanged since. Keeps the storage of `unchanged`.
    void unchangedFromBottom(const Node& root, LayerPrefix& unchanged) const;
    // The first of the root's top layers that are the very ones recorded and unchanged since, up to the
    // last: the root's layer count when the top layer changed, or the root's layers were not recorded.
    std::size_t unchangedFromTop(const Node& root) const;
    // Records the layers of each group along `unchanged`'s path and of the next plain group in place above
    // it. Keeps its storage: a tree of steady size is recorded without allocating.
    void record(const Node& root, const LayerPrefix& unchanged);
    void forget() { depth_ = 0; }

private:
    struct Layer {
        const Node* node;
        std::uint64_t stamp;
    };
    struct Level {
        const Node* group = nullptr;
        std::vector<Layer> layers;
    };
    static std::size_t unchangedCount(const Node& group, const std::vector<Layer>& layers);

    std::vector<Level> levels_;
    std::size_t depth_ = 0;  // levels recorded, from the front
};

}  // namespace velmor::gfx
