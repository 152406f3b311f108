#include "frontend/gfx/LayerStamps.hpp"

#include <algorithm>

namespace velmor::gfx {

std::size_t LayerStamps::unchangedFromBottom(const Node& root) const {
    const std::size_t count = std::min(root.childCount(), layers_.size());
    std::size_t unchanged = 0;
    while (unchanged < count) {
        const Node& layer = root.childAt(unchanged);
        const Layer& recorded = layers_[unchanged];
        if (&layer != recorded.node || layer.drawingStamp() != recorded.stamp) break;
        ++unchanged;
    }
    return unchanged;
}

// Keeps its storage: a tree of steady size is recorded without allocating.
void LayerStamps::record(const Node& root) {
    layers_.resize(root.childCount());
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const Node& layer = root.childAt(i);
        layers_[i] = {&layer, layer.drawingStamp()};
    }
}

}  // namespace velmor::gfx
