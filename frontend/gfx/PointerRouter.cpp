/*
 * Finds which pressable node lies under the pointer, moves the hover there and hands it presses.
 * Press and move both start a look in targetAt(), which first records the tree in seen_ and then
 * walks it from the top, testing shapes or reusing the answers of the previous look. refresh()
 * compares the tree with that record to decide whether another look is due. Handlers may destroy
 * nodes at any moment, so hovered_ and the node's watcher_ are kept in step, and nodeDestroyed()
 * clears the pointer. The node pointers in the records are only compared, never followed.
 */
#include "frontend/gfx/PointerRouter.hpp"

#include <algorithm>
#include <cstring>

namespace velmor::gfx {

namespace {

// Multiplies from the node up to the root, so that the node's own matrix applies first and the
// root's last.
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
    // Inverts the parameter in place, which is why it is taken by value.
    if (cairo_matrix_invert(&world) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    Point local = canvas;
    cairo_matrix_transform_point(&world, &local.x, &local.y);
    return local;
}

}  // namespace

PointerRouter::~PointerRouter() {
    // The hovered node may outlive the router and must not report its destruction to it.
    if (hovered_ != nullptr) hovered_->watcher_ = nullptr;
}

PressResult PointerRouter::press(Point canvas, bool primaryButtonAlone) {
    if (!primaryButtonAlone) return PressResult::Ignored;
    pointer_ = canvas;
    Node* target = targetAt(canvas);
    hover(target);
    // After the handlers have run, `target` may dangle; hovered_ differs from it then, since
    // nodeDestroyed() has cleared it, so it is compared here before anything is read through it.
    if (hovered_ != target) return PressResult::Taken;  // the hover handlers removed it
    if (target == nullptr) return PressResult::DragWanted;
    // A copy: the handler may well destroy its own node.
    const Node::PressHandler handler = target->onPress_;
    // The handler gets the point both on the canvas and in the node's own space; for a node
    // squashed flat, the canvas point stands in for the second.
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
    std::size_t at = 0;
    // An empty seen_ means that no look has been made yet, and has to be tested before
    // pressableChanged() reads its first record.
    if (Node::pressAreasStamp() == lookedAtPressAreas_ && !seen_.empty() && !pressableChanged(root_, at))
        return;
    hover(targetAt(*pointer_));
}

// Nothing becomes pressable, or comes holding something pressable, without a new press areas stamp: what a
// look remembers of where the pressable things are holds until then.
Node* PointerRouter::targetAt(Point canvas) {
    if (Node::pressAreasStamp() != lookedAtPressAreas_) lastHits_.clear();
    lookedAtPressAreas_ = Node::pressAreasStamp();
    seen_.clear();
    remember(root_);
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    hits_.clear();
    Node* found = find(root_, identity, canvas);
    // Only answers used in this look are carried to the next one, so the list does not grow from
    // look to look.
    lastHits_.swap(hits_);
    return found;
}

Node* PointerRouter::find(Node& node, const cairo_matrix_t& parent, Point canvas) {
    if (!node.visible_) return nullptr;
    const cairo_matrix_t local = node.localMatrix();
    cairo_matrix_t world;
    // Local first, then parent: with a move by 10 inside a scale of 2, the node's origin lands at
    // 20.
    cairo_matrix_multiply(&world, &local, &parent);
    for (auto child = node.children_.rbegin(); child != node.children_.rend(); ++child) {
        if (Node* found = find(**child, world, canvas)) return found;
    }
    return node.pressable_ && pressableCovers(node, world, canvas) ? &node : nullptr;
}

bool PointerRouter::pressableCovers(const Node& node, const cairo_matrix_t& world, Point canvas) {
    const auto same = [&](const Hit& hit) {
        // The matrices are compared bit by bit; a difference such as 0 against -0 merely costs a
        // fresh test.
        return hit.node == &node && hit.stamp == node.drawingStamp() && hit.canvas.x == canvas.x &&
               hit.canvas.y == canvas.y && std::memcmp(&hit.world, &world, sizeof world) == 0;
    };
    const auto last = std::find_if(lastHits_.begin(), lastHits_.end(), same);
    const bool covered = last != lastHits_.end() ? last->covered : covers(node, world, canvas);
    // Reused answers are stored again too, or they would be lost after one look.
    hits_.push_back({&node, node.drawingStamp(), world, canvas, covered});
    return covered;
}

// A hit rectangle settles the matter alone: when the point misses it, neither the node's shape nor
// its children are asked. The node's own visibility is left to the caller.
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

// Records lie parents first. For a root with a plain child A, which has two plain children, and a
// pressable child B, the records end up as root 0, A 1, B 2: those of A's children are dropped
// again, A ends at 2, and B and the root end at 3.
bool PointerRouter::remember(const Node& node) {
    const std::size_t at = seen_.size();
    // The record is reached by index from here on, because the recursion may reallocate seen_.
    seen_.push_back({&node, node.drawingStamp(), node.pressable_, node.visible_, node.localMatrix(),
                     node.children_.size(), 0});
    bool holds = node.pressable_;
    if (!node.pressable_) {
        for (const auto& child : node.children_) {
            const std::size_t childAt = seen_.size();
            if (remember(*child)) {
                holds = true;
            } else {
                seen_.resize(childAt + 1);  // its own record is enough
                seen_[childAt].end = childAt + 1;
            }
        }
    }
    seen_[at].holdsPressable = holds;
    seen_[at].end = seen_.size();
    return holds;
}

bool PointerRouter::pressableChanged(const Node& node, std::size_t& at) const {
    const Seen& seen = seen_[at];
    // An equal stamp, or nothing pressable inside, lets the whole subtree be skipped by jumping to
    // the end of its records.
    if (seen.stamp == node.drawingStamp() || !seen.holdsPressable) {
        at = seen.end;
        return false;
    }
    if (node.pressable_ || node.visible_ != seen.visible || node.children_.size() != seen.children)
        return true;
    const cairo_matrix_t matrix = node.localMatrix();
    if (std::memcmp(&matrix, &seen.matrix, sizeof matrix) != 0) return true;
    // Steps to the first child's record; each call that returns false leaves `at` on the record of
    // the next sibling.
    ++at;
    for (const auto& child : node.children_) {
        if (seen_[at].node != child.get() || pressableChanged(*child, at)) return true;
    }
    return false;
}

void PointerRouter::hover(Node* target) {
    if (target == hovered_) return;
    Node* previous = hovered_;
    if (previous != nullptr) previous->watcher_ = nullptr;
    // Both ends of the link are set before any handler runs, so that a node destroyed by one is
    // already reported here.
    hovered_ = target;
    if (target != nullptr) target->watcher_ = this;
    if (previous != nullptr && previous->onLeave_) {
        // Called through a copy, as the handler may destroy the node that owns it; `previous` is
        // not touched afterwards.
        const Node::HoverHandler onLeave = previous->onLeave_;
        onLeave();
    }
    // The leave handler may have destroyed the new target.
    if (hovered_ == target && target != nullptr && target->onEnter_) {
        const Node::HoverHandler onEnter = target->onEnter_;
        onEnter();
    }
}

// No leave handler is called for a node that is going away; the next hover() starts from nothing.
void PointerRouter::nodeDestroyed(const Node& node) {
    if (&node == hovered_) hovered_ = nullptr;
}

}  // namespace velmor::gfx
