#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <cairo.h>

#include "frontend/gfx/CairoFixed.hpp"
#include "frontend/gfx/DrawnBoxes.hpp"
#include "frontend/gfx/Geometry.hpp"

// The drawing list: a tree of nodes drawn into the 240 x 192 canvas every frame.
//
//   Node        position, scale, pivot, alpha, visibility, children, blur, presses (this file)
//   Container   a plain group                        Graphics  vector shapes (fill / stroke)
//   Group       the base of nodes made of other nodes (a button of a plate and a label)
//   Sprite      a picture or a frame of one          Text      pixel or sans-serif text
//   Renderer    draws a tree into the canvas         PointerRouter  presses, hover, cursor, drag rule
//   TextureCache  pictures by path, loaded once      Fonts     the two font families at any size
//   Ticker      per-frame callbacks
//
// Ownership: a parent owns its children (`add<T>(...)` returns a reference that stays valid until the
// child is removed or destroyed). Keep plain references to nodes you need later; never delete them
// yourself. Coordinates are canvas pixels; a child's position is relative to its parent's origin.
//
// Drawing: a node draws its own content (if any) and then its children, first child first, so a later
// child is drawn on top. Alpha multiplies down the tree; a hidden node draws nothing and takes no presses,
// nor do its children.
namespace velmor::gfx {

class BlurCache;
class NodeWatcher;

enum class Cursor { Default, Hand };

// What a press handler learns: where the press landed, in canvas and in the node's own coordinates.
struct PointerPress {
    Point canvas;
    Point local;
};

class Node {
public:
    using PressHandler = std::function<void(const PointerPress&)>;
    using HoverHandler = std::function<void()>;

    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- Tree ---
    // Appends `child` as the topmost child and returns it.
    template <typename T>
    T& addChild(std::unique_ptr<T> child) {
        T& added = *child;
        adopt(std::move(child));
        return added;
    }
    template <typename T, typename... Args>
    T& add(Args&&... args) {
        return addChild(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // Detaches `child` (which must be a child of this node) and hands it back.
    std::unique_ptr<Node> removeChild(Node& child);
    // Destroys every child.
    void removeChildren();
    // Removes this node from its parent and destroys it with its children. Do not use it afterwards.
    // A node without a parent is not destroyed by this call.
    void destroy();
    // Moves this node to the end of its parent's children, so it is drawn above all its siblings.
    void bringToFront();

    Node* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    Node& childAt(std::size_t index) const { return *children_.at(index); }

    // --- Placement ---
    // The node's pivot (a point of its own coordinates, default (0, 0)) lands on its position; scale is
    // applied about the pivot, so a negative x scale mirrors the node about it.
    void setPosition(double x, double y);
    void setX(double x) { setPosition(x, y_); }
    void setY(double y) { setPosition(x_, y); }
    double x() const { return x_; }
    double y() const { return y_; }
    void setScale(double scaleX, double scaleY);
    void setScale(double scale) { setScale(scale, scale); }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setPivot(double x, double y);

    void setAlpha(double alpha);
    double alpha() const { return alpha_; }
    void setVisible(bool visible);
    bool visible() const { return visible_; }

    // --- Blur ---
    // Blurs everything this node draws (its content and its children) with a box blur of radius
    // round(strength / quality) applied `quality` times, so it reaches about `strength` pixels. The
    // blurred picture is kept and made again only when something inside changes; moving the node or
    // changing its own alpha or scale reuses it. Blurring a canvas-sized area again costs about 0.7 ms,
    // so to fade or move blurred things every frame give each its own blurred node and change that
    // node's alpha or position. A strength or quality of zero removes the blur.
    void setBlur(double strength, int quality);
    bool blurred() const { return blur_ != nullptr; }

    // --- Pointer ---
    // A pressable node takes the presses that land on it (see PointerRouter for what "on it" means).
    // onPress makes the node pressable and gives it the hand cursor.
    void onPress(PressHandler handler);
    // A pressable node without a handler swallows presses (nothing under it is pressed or drags).
    void setPressable(bool pressable);
    bool pressable() const { return pressable_; }
    // Whether this node or any node inside it is pressable.
    bool holdsPressable() const;
    void setCursor(Cursor cursor) { cursor_ = cursor; }
    Cursor cursor() const { return cursor_; }
    // Replaces the node's drawn shape as its pressable area; in the node's own coordinates.
    void setHitRect(Rect area);
    // Called when the pointer comes onto / leaves this node while it is the topmost pressable node.
    void onPointerEnter(HoverHandler handler) { onEnter_ = std::move(handler); }
    void onPointerLeave(HoverHandler handler) { onLeave_ = std::move(handler); }

    // The node's own transform (position, scale, pivot) as a Cairo matrix, from its space to its parent's.
    cairo_matrix_t localMatrix() const;

    // Changes whenever anything this node draws may have changed: its visibility, and while it is shown its
    // content, its placement, alpha or blur, or anything of its children (a hidden node draws nothing).
    // Never the same for two nodes, so a node made where a destroyed one lived does not pass for it.
    std::uint64_t drawingStamp() const { return drawingStamp_; }
    // Changes whenever what the node itself draws may have changed, or its children came or went; not when
    // it only moves or fades. Never the same for two nodes either.
    std::uint64_t contentStamp() const { return contentStamp_; }
    // Changes whenever any node anywhere becomes pressable or not, or gets a new hit rectangle, and when a
    // tree holding a pressable node is added: what a press would find can change without a change in the
    // drawing of the layers that held something pressable before.
    static std::uint64_t pressAreasStamp();

protected:
    Node();

    // Call whenever what the node itself draws changes.
    void contentChanged();

    // Draws the node's own content in its own coordinates (`cr`'s matrix is already set), faded by `opacity`.
    virtual void drawSelf(cairo_t* /*cr*/, double /*opacity*/) const {}
    // The area the node's own content covers, in its own coordinates; empty when it draws nothing.
    // `probe` is a scratch context for measuring paths.
    virtual Rect ownBounds(cairo_t* /*probe*/) const { return {}; }
    // Adds to `drawn` every pixel of the target that drawing the node's own content through `toDevice` may
    // change: the whole target where the node cannot say.
    virtual void addReach(const cairo_matrix_t& /*toDevice*/, DrawnBoxes& drawn) const {
        drawn.addWholeTarget();
    }
    // Whether the node's own content covers `local` for presses.
    virtual bool ownShapeContains(cairo_t* /*probe*/, Point /*local*/) const { return false; }
    // Where the node's own content is a backdrop, or none: the pixels of a `width` x `height` target to which
    // it gives fully opaque colours whatever lay there, drawn at full opacity through `toDevice` without
    // smoothing (an empty box when it lies outside, or there is no content). Nothing where the content may
    // leave what lay beneath showing.
    virtual std::optional<PixelBox> opaquePixels(const cairo_matrix_t& /*toDevice*/, int /*width*/,
                                                 int /*height*/) const {
        return std::nullopt;
    }

private:
    friend class TreePainter;
    friend class PointerRouter;

    void adopt(std::unique_ptr<Node> child);
    void placementChanged();
    void childChanged();
    void restamp();

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::uint64_t drawingStamp_;
    std::uint64_t contentStamp_;

    double x_ = 0;
    double y_ = 0;
    double scaleX_ = 1;
    double scaleY_ = 1;
    double pivotX_ = 0;
    double pivotY_ = 0;
    double alpha_ = 1;
    bool visible_ = true;

    std::unique_ptr<BlurCache> blur_;

    bool pressable_ = false;
    Cursor cursor_ = Cursor::Default;
    std::optional<Rect> hitRect_;
    PressHandler onPress_;
    HoverHandler onEnter_;
    HoverHandler onLeave_;
    NodeWatcher* watcher_ = nullptr;
};

// A node with no content of its own: what it draws is its children's drawing, and it reaches no pixel by
// itself. Nodes made of other nodes (a button of a plate and a label) derive from it.
class Group : public Node {
protected:
    Group() = default;

    void addReach(const cairo_matrix_t& /*toDevice*/, DrawnBoxes& /*drawn*/) const override {}
    std::optional<PixelBox> opaquePixels(const cairo_matrix_t& /*toDevice*/, int /*width*/,
                                         int /*height*/) const override {
        return PixelBox{};
    }
};

// A plain group of nodes.
class Container final : public Group {
public:
    Container() = default;
};

// Learns when a node it keeps an eye on is destroyed.
class NodeWatcher {
public:
    virtual void nodeDestroyed(const Node& node) = 0;

protected:
    ~NodeWatcher() = default;
};

}  // namespace velmor::gfx
