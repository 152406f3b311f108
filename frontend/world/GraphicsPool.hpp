#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "frontend/gfx/Graphics.hpp"

namespace velmor {

// Shape nodes of one layer that come and go often (splash rings, lights): a released node is hidden and
// handed out again later instead of being destroyed, so steady play makes no new nodes.
//
//   GraphicsPool rings(layer, 8);                      // eight hidden nodes made now
//   gfx::Graphics& ring = rings.acquire();             // shown, on top of the layer
//   rings.release(ring);                               // hidden, ready for the next acquire
class GraphicsPool {
public:
    using Prepare = std::function<void(gfx::Graphics&)>;

    // `prepare` is called once on every node the pool makes (to give it a blur, for instance).
    GraphicsPool(gfx::Node& layer, std::size_t initialSize, Prepare prepare = {});

    // A node of the layer, made visible and raised above its siblings; a new one only when none is free.
    gfx::Graphics& acquire();
    // Hides a node that `acquire` handed out.
    void release(gfx::Graphics& node);

private:
    void make();

    gfx::Node& layer_;
    Prepare prepare_;
    std::vector<gfx::Graphics*> free_;
    std::size_t made_ = 0;
};

}  // namespace velmor
