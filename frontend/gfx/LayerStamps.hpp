#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "frontend/gfx/Node.hpp"

namespace velmor::gfx {

// The layers (children) of a root as they were last drawn, to tell which bottom layers still draw the same.
class LayerStamps {
public:
    // How many of `root`'s layers, counted from the bottom, are the very ones recorded and unchanged since.
    std::size_t unchangedFromBottom(const Node& root) const;
    void record(const Node& root);
    void forget() { layers_.clear(); }

private:
    struct Layer {
        const Node* node;
        std::uint64_t stamp;
    };
    std::vector<Layer> layers_;
};

}  // namespace velmor::gfx
