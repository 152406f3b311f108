/*
 * Recycles nodes through a free list used as a stack, so the one released last is handed out
 * first. A recycled node keeps its old shape until the caller clears it.
 */
#include "frontend/world/GraphicsPool.hpp"

#include <utility>

namespace velmor {

GraphicsPool::GraphicsPool(gfx::Node& layer, std::size_t initialSize, Prepare prepare)
    : layer_(layer), prepare_(std::move(prepare)) {
    for (std::size_t i = 0; i < initialSize; ++i) make();
}

void GraphicsPool::make() {
    gfx::Graphics& node = layer_.add<gfx::Graphics>();
    node.setVisible(false);
    if (prepare_) prepare_(node);
    ++made_;
    // Room for every node ever made, so that releasing never grows the list.
    free_.reserve(made_);
    free_.push_back(&node);
}

gfx::Graphics& GraphicsPool::acquire() {
    if (free_.empty()) make();
    gfx::Graphics& node = *free_.back();
    free_.pop_back();
    node.setVisible(true);
    node.bringToFront();
    return node;
}

void GraphicsPool::release(gfx::Graphics& node) {
    node.setVisible(false);
    // Release a node once per acquire; listed twice, it would go to two holders.
    free_.push_back(&node);
}

}  // namespace velmor
