/*
 * Finds which layers of a node tree are unchanged since they were last recorded, by comparing each
 * node's address and drawing stamp. A LayerPrefix names the layers from the bottom up: each level
 * counts the whole children of its group, and the next level goes into the child after them.
 * unchangedFromBottom() builds such a prefix against the last record(), which then takes it to
 * choose the groups to record.
 */
#include "frontend/gfx/LayerStamps.hpp"

#include <algorithm>

namespace velmor::gfx {

// Only a group that adds nothing of its own, neither fade, blur nor transform, can have its
// children drawn one by one in its place.
bool drawsAsLayers(const Node& group) {
    const cairo_matrix_t m = group.localMatrix();
    return dynamic_cast<const Container*>(&group) != nullptr && group.visible() && group.alpha() == 1 &&
           !group.blurred() && m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && m.x0 == 0 && m.y0 == 0;
}

namespace {

// The levels of `prefix` that hold layers: the root's, and those down to the last that holds one.
std::size_t levelsHolding(const LayerPrefix& prefix) {
    // Counts of 3, 0, 0 give one level, but 3, 0, 2 give all three.
    std::size_t levels = prefix.size();
    while (levels > 1 && prefix[levels - 1].count == 0) --levels;
    return levels;
}

}  // namespace

bool liesUnder(const LayerPrefix& part, const LayerPrefix& whole) {
    const std::size_t levels = levelsHolding(part);
    for (std::size_t level = 0; level < levels; ++level) {
        // `whole` stops above a level where `part` still holds layers.
        if (level == whole.size() || part[level].group != whole[level].group) return false;
        const bool partGoesDeeper = level + 1 < levels;
        // A lower count holds the layer that `part` goes into whole; a higher one holds layers `whole` lacks.
        if (part[level].count != whole[level].count) return part[level].count < whole[level].count;
        if (!partGoesDeeper) return true;
    }
    return true;
}

bool sameLayers(const LayerPrefix& a, const LayerPrefix& b) {
    const std::size_t levels = levelsHolding(a);
    // The level counts are compared first, which keeps std::equal() within `b`.
    return levels == levelsHolding(b) && std::equal(a.begin(), a.begin() + levels, b.begin());
}

void dropEmptyLevels(LayerPrefix& prefix) {
    prefix.resize(levelsHolding(prefix));
}

// Recorded nodes are compared by address and not read, so they may be gone by now.
std::size_t LayerStamps::unchangedCount(const Node& group, const std::vector<Layer>& layers) {
    const std::size_t count = std::min(group.childCount(), layers.size());
    std::size_t unchanged = 0;
    while (unchanged < count) {
        const Node& layer = group.childAt(unchanged);
        const Layer& recorded = layers[unchanged];
        if (&layer != recorded.node || layer.drawingStamp() != recorded.stamp) break;
        ++unchanged;
    }
    return unchanged;
}

void LayerStamps::unchangedFromBottom(const Node& root, LayerPrefix& unchanged) const {
    unchanged.clear();
    const Node* group = &root;
    // Levels from depth_ on are left over from an earlier, deeper record.
    for (std::size_t level = 0; level < depth_ && levels_[level].group == group; ++level) {
        const std::size_t count = unchangedCount(*group, levels_[level].layers);
        unchanged.push_back({group, count});
        if (count == group->childCount() || !drawsAsLayers(group->childAt(count))) break;
        group = &group->childAt(count);
    }
    if (unchanged.empty()) unchanged.push_back({&root, 0});
}

// Of five children with only number 2 changed, counted from 0, this returns 3. Positions must
// match, so another child count means none is unchanged.
std::size_t LayerStamps::unchangedFromTop(const Node& root) const {
    std::size_t first = root.childCount();
    if (depth_ == 0 || levels_[0].group != &root || levels_[0].layers.size() != first) return first;
    for (; first > 0; --first) {
        const Node& layer = root.childAt(first - 1);
        const Layer& recorded = levels_[0].layers[first - 1];
        if (&layer != recorded.node || layer.drawingStamp() != recorded.stamp) break;
    }
    return first;
}

void LayerStamps::record(const Node& root, const LayerPrefix& unchanged) {
    const Node* group = &root;
    depth_ = 0;
    while (group != nullptr) {
        if (depth_ == levels_.size()) levels_.emplace_back();
        Level& level = levels_[depth_];
        level.group = group;
        level.layers.resize(group->childCount());
        for (std::size_t i = 0; i < level.layers.size(); ++i) {
            const Node& layer = group->childAt(i);
            level.layers[i] = {&layer, layer.drawingStamp()};
        }
        const bool onPath = depth_ < unchanged.size();
        const std::size_t above = onPath ? unchanged[depth_].count : 0;
        ++depth_;
        // Goes into the first changed child, so one level beyond the prefix may be recorded for
        // the next comparison to enter.
        group = onPath && above < group->childCount() && drawsAsLayers(group->childAt(above))
                    ? &group->childAt(above)
                    : nullptr;
    }
}

}  // namespace velmor::gfx
