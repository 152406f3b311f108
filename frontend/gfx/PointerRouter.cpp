#include "frontend/gfx/PointerRouter.hpp"

#include <algorithm>
#include <cstring>

namespace velmor::gfx {

namespace {

cairo_matrix_t worldOf(const Node& node) {
    cairo_matrix_t world;
    cairo_matrix_init_identity(&world);
    for (const Node* n = &node; n != nullptr; n = n->parent()) {
        const cairo_matrix_t local = n->localMatrix();
        cairo_matrix_multiply(&world, &world, &local);
    }
    return world;
}

// The canvas point in the space `world` maps from; nothing when that space is squashed flat.
std::optional<Point> toLocal(cairo_matrix_t world, Point canvas) {
    if (cairo_matrix_invert(&world) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    Point local = canvas;
    cairo_matrix_transform_point(&world, &local.x, &local.y);
    return local;
}

}  // namespace

PointerRouter::~PointerRouter() {
    if (hovered_ != nullptr) hovered_->watcher_ = nullptr;
}

PressResult PointerRouter::press(Point canvas, bool primaryButtonAlone) {
    if (!primaryButtonAlone) return PressResult::Ignored;
    pointer_ = canvas;
    Node* target = targetAt(canvas);
    hover(target);
    if (hovered_ != target) return PressResult::Taken;  // the hover handlers removed it
    if (target == nullptr) return PressResult::DragWanted;
    // A copy: the handler may well destroy its own node.
    const Node::PressHandler handler = target->onPress_;
    if (handler) handler({canvas, toLocal(worldOf(*target), canvas).value_or(canvas)});
    return PressResult::Taken;
}

void PointerRouter::move(Point canvas) {
    pointer_ = canvas;
    hover(targetAt(canvas));
}

void PointerRouter::leave() {
    pointer_.reset();
    hover(nullptr);
}

void PointerRouter::refresh() {
    if (!pointer_) return;
    if (Node::pressAreasStamp() == lookedAtPressAreas_ && !pressableLayersChanged()) return;
    hover(targetAt(*pointer_));
}

Node* PointerRouter::targetAt(Point canvas) {
    if (Node::pressAreasStamp() != lookedAtPressAreas_) lastHits_.clear();
    rememberLayers();
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    hits_.clear();
    Node* found = find(root_, identity, canvas);
    lastHits_.swap(hits_);
    return found;
}

Node* PointerRouter::find(Node& node, const cairo_matrix_t& parent, Point canvas) {
    if (!node.visible_) return nullptr;
    const cairo_matrix_t local = node.localMatrix();
    cairo_matrix_t world;
    cairo_matrix_multiply(&world, &local, &parent);
    for (auto child = node.children_.rbegin(); child != node.children_.rend(); ++child) {
        if (Node* found = find(**child, world, canvas)) return found;
    }
    return node.pressable_ && pressableCovers(node, world, canvas) ? &node : nullptr;
}

bool PointerRouter::pressableCovers(const Node& node, const cairo_matrix_t& world, Point canvas) {
    const auto same = [&](const Hit& hit) {
        return hit.node == &node && hit.stamp == node.drawingStamp() && hit.canvas.x == canvas.x &&
               hit.canvas.y == canvas.y && std::memcmp(&hit.world, &world, sizeof world) == 0;
    };
    const auto last = std::find_if(lastHits_.begin(), lastHits_.end(), same);
    const bool covered = last != lastHits_.end() ? last->covered : covers(node, world, canvas);
    hits_.push_back({&node, node.drawingStamp(), world, canvas, covered});
    return covered;
}

bool PointerRouter::covers(const Node& node, const cairo_matrix_t& world, Point canvas) {
    const std::optional<Point> local = toLocal(world, canvas);
    if (!local) return false;
    if (node.hitRect_) return node.hitRect_->contains(*local);
    if (node.ownShapeContains(probe_.get(), *local)) return true;
    for (const auto& child : node.children_) {
        if (!child->visible_) continue;
        const cairo_matrix_t childLocal = child->localMatrix();
        cairo_matrix_t childWorld;
        cairo_matrix_multiply(&childWorld, &childLocal, &world);
        if (covers(*child, childWorld, canvas)) return true;
    }
    return false;
}

void PointerRouter::rememberLayers() {
    // Nothing becomes pressable, or comes holding something pressable, without a new press areas stamp; a
    // layer that lost its pressable things is merely looked at again more often than it needs.
    const bool sameAreas = Node::pressAreasStamp() == lookedAtPressAreas_;
    lookedAtPressAreas_ = Node::pressAreasStamp();
    rootMatrix_ = root_.localMatrix();
    rootVisible_ = root_.visible_;
    const std::size_t known = layers_.size();
    layers_.resize(root_.children_.size());
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const Node* layer = root_.children_[i].get();
        Layer& remembered = layers_[i];
        // A pressable root depends on every layer's drawing.
        if (!sameAreas || i >= known || remembered.node != layer)
            remembered.holdsPressable = root_.pressable_ || layer->holdsPressable();
        remembered.node = layer;
        remembered.stamp = layer->drawingStamp();
    }
}

bool PointerRouter::pressableLayersChanged() const {
    const cairo_matrix_t matrix = root_.localMatrix();
    if (root_.visible_ != rootVisible_ || std::memcmp(&matrix, &rootMatrix_, sizeof matrix) != 0) return true;
    if (root_.children_.size() != layers_.size()) return true;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const Node& layer = *root_.children_[i];
        if (&layer != layers_[i].node) return true;
        if (layers_[i].holdsPressable && layer.drawingStamp() != layers_[i].stamp) return true;
    }
    return false;
}

void PointerRouter::hover(Node* target) {
    if (target == hovered_) return;
    Node* previous = hovered_;
    if (previous != nullptr) previous->watcher_ = nullptr;
    hovered_ = target;
    if (target != nullptr) target->watcher_ = this;
    if (previous != nullptr && previous->onLeave_) {
        const Node::HoverHandler onLeave = previous->onLeave_;
        onLeave();
    }
    // The leave handler may have destroyed the new target.
    if (hovered_ == target && target != nullptr && target->onEnter_) {
        const Node::HoverHandler onEnter = target->onEnter_;
        onEnter();
    }
}

void PointerRouter::nodeDestroyed(const Node& node) {
    if (&node == hovered_) hovered_ = nullptr;
}

}  // namespace velmor::gfx
