/*
 * Keeps a tree of owned nodes and tracks which parts of its drawing are out of date. Setters that
 * find a real change take a fresh number from one shared counter and pass the change up through
 * the parents, each of which takes a newer number and marks its blurred picture stale. The climb
 * stops at the first hidden node. Changes to what can be pressed go to a second counter and leave
 * the drawing stamps alone.
 */
#include "frontend/gfx/Node.hpp"

#include <algorithm>
#include <stdexcept>

#include "frontend/gfx/BlurCache.hpp"

namespace velmor::gfx {

namespace {
// Front-end thread only, like the whole drawing list.
std::uint64_t lastDrawingStamp = 0;
std::uint64_t lastPressAreasStamp = 0;
}  // namespace

// The second stamp copies the first, so this relies on drawingStamp_ being declared before
// contentStamp_.
Node::Node() : drawingStamp_(++lastDrawingStamp), contentStamp_(drawingStamp_) {}

Node::~Node() {
    // Derived parts are already gone here, but the children still exist: members are destroyed
    // after this body, so a watcher hears of a parent before its children.
    if (watcher_ != nullptr) watcher_->nodeDestroyed(*this);
}

void Node::adopt(std::unique_ptr<Node> child) {
    if (!child) throw std::invalid_argument("cannot add an empty node");
    child->parent_ = this;
    // Asked before the move below, which leaves `child` null.
    if (child->holdsPressable()) ++lastPressAreasStamp;
    children_.push_back(std::move(child));
    contentChanged();
}

std::unique_ptr<Node> Node::removeChild(Node& child) {
    const auto found = std::find_if(children_.begin(), children_.end(),
                                    [&](const auto& owned) { return owned.get() == &child; });
    if (found == children_.end()) throw std::invalid_argument("not a child of this node");
    std::unique_ptr<Node> detached = std::move(*found);
    children_.erase(found);
    // Cut off from the old parent, later changes in the detached tree no longer climb into it.
    detached->parent_ = nullptr;
    contentChanged();
    return detached;
}

void Node::removeChildren() {
    // Detach first: a child's destruction must not find itself still listed here.
    std::vector<std::unique_ptr<Node>> gone = std::move(children_);
    children_.clear();
    for (auto& child : gone) child->parent_ = nullptr;
    contentChanged();
}

void Node::destroy() {
    // The returned owner is dropped at once, which deletes this node, so nothing may touch a
    // member after the call.
    if (parent_ != nullptr) parent_->removeChild(*this);
}

void Node::bringToFront() {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    const auto found = std::find_if(siblings.begin(), siblings.end(),
                                    [&](const auto& owned) { return owned.get() == this; });
    // The other siblings keep their order: moving B in A B C D gives A C D B.
    std::rotate(found, found + 1, siblings.end());
    parent_->contentChanged();
}

void Node::setPosition(double x, double y) {
    if (x == x_ && y == y_) return;
    x_ = x;
    y_ = y;
    placementChanged();
}

void Node::setScale(double scaleX, double scaleY) {
    if (scaleX == scaleX_ && scaleY == scaleY_) return;
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    placementChanged();
}

void Node::setPivot(double x, double y) {
    if (x == pivotX_ && y == pivotY_) return;
    pivotX_ = x;
    pivotY_ = y;
    placementChanged();
}

void Node::setAlpha(double alpha) {
    // Clamped before comparing, so 1.5 on a fully opaque node counts as no change.
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha == alpha_) return;
    alpha_ = alpha;
    placementChanged();
}

void Node::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    // Not placementChanged(), which returns early for a hidden node and would leave hiding
    // unnoticed.
    restamp();
    if (parent_ != nullptr) parent_->childChanged();
}

void Node::setBlur(double strength, int quality) {
    if (strength <= 0 || quality <= 0) {
        blur_.reset();
    } else {
        blur_ = std::make_unique<BlurCache>(strength, quality);
    }
    placementChanged();
}

void Node::onPress(PressHandler handler) {
    onPress_ = std::move(handler);
    pressable_ = true;
    cursor_ = Cursor::Hand;
    ++lastPressAreasStamp;
}

void Node::setPressable(bool pressable) {
    pressable_ = pressable;
    ++lastPressAreasStamp;
}

void Node::setHitRect(Rect area) {
    hitRect_ = area;
    ++lastPressAreasStamp;
}

bool Node::holdsPressable() const {
    return pressable_ || std::any_of(children_.begin(), children_.end(),
                                     [](const auto& child) { return child->holdsPressable(); });
}

std::uint64_t Node::pressAreasStamp() {
    return lastPressAreasStamp;
}

cairo_matrix_t Node::localMatrix() const {
    cairo_matrix_t matrix;
    cairo_matrix_init_translate(&matrix, x_, y_);
    cairo_matrix_scale(&matrix, scaleX_, scaleY_);
    // The last step added applies first to a point: pivot, then scale, then position. With
    // position (100, 50), scale (-1, 1) and pivot (10, 0), local (13, 0) becomes (3, 0), then (-3,
    // 0), then (97, 50).
    cairo_matrix_translate(&matrix, -pivotX_, -pivotY_);
    return matrix;
}

// A hidden node draws nothing, so what changes in it or inside it changes no drawing until it is shown; its
// blurred picture is made again all the same, for then.
void Node::contentChanged() {
    contentStamp_ = ++lastDrawingStamp;
    if (blur_) blur_->markStale();
    if (!visible_) return;
    drawingStamp_ = contentStamp_;
    if (parent_ != nullptr) parent_->childChanged();
}

void Node::childChanged() {
    if (blur_) blur_->markStale();
    if (!visible_) return;
    restamp();
    if (parent_ != nullptr) parent_->childChanged();
}

// How a node sits in its parent is part of the parent's picture, not of its own: its blurred picture stays.
void Node::placementChanged() {
    if (!visible_) return;
    restamp();
    if (parent_ != nullptr) parent_->childChanged();
}

void Node::restamp() {
    drawingStamp_ = ++lastDrawingStamp;
}

}  // namespace velmor::gfx
