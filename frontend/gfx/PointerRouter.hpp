#pragma once

#include <optional>
#include <vector>

#include "frontend/gfx/Node.hpp"
#include "frontend/gfx/ShapeProbe.hpp"

namespace velmor::gfx {

enum class PressResult {
    Taken,       // a pressable node took the press
    DragWanted,  // the primary button alone pressed nothing pressable: the window should follow the mouse
    Ignored,     // any other combination of buttons
};

// Routes the pointer through a tree. A press goes to the topmost visible pressable node under it, which
// is the first one found walking the tree from the top of the drawing (last child first, children before
// their parent). A node is under the pointer over
//   - its hit rectangle, when it has one;
//   - otherwise its own shape (a Graphics' filled area or stroke band, a Text's or Sprite's box) or the
//     shape of any visible node inside it.
// Nodes that are not pressable never stop a press: it passes on to what lies beneath. Hover follows the
// same target: it gets onPointerEnter / onPointerLeave, and its cursor is the one to show.
class PointerRouter final : private NodeWatcher {
public:
    explicit PointerRouter(Node& root) : root_(root) {}
    ~PointerRouter();
    PointerRouter(const PointerRouter&) = delete;
    PointerRouter& operator=(const PointerRouter&) = delete;

    // Calls the press handler of the target, if any, after the hover has moved to it.
    PressResult press(Point canvas, bool primaryButtonAlone);
    void move(Point canvas);
    void leave();
    // Looks again under a pointer that has not moved, when the press areas or the drawing of what could be
    // pressed have changed since the last look: rain falling in a layer of its own costs no look.
    void refresh();

    Cursor cursor() const { return hovered_ != nullptr ? hovered_->cursor_ : Cursor::Default; }
    Node* targetAt(Point canvas);

private:
    Node* find(Node& node, const cairo_matrix_t& parent, Point canvas);
    bool covers(const Node& node, const cairo_matrix_t& world, Point canvas);
    // covers() for a pressable node, taken from the last look while the node's drawing, its place in the
    // world, the pointer and the press areas are the same: a layer whose rain or animation changes every
    // frame then costs no new look at the shapes of the pressable things in it.
    bool pressableCovers(const Node& node, const cairo_matrix_t& world, Point canvas);
    void hover(Node* target);
    // Records what a look sees of `node` and, when it holds something pressable without being pressable
    // itself, of its children in turn; whether it holds something pressable.
    bool remember(const Node& node);
    // Whether anything a press could find changed at or under `node`, whose record is seen_[at]; moves `at`
    // past the records of its children.
    bool pressableChanged(const Node& node, std::size_t& at) const;
    void nodeDestroyed(const Node& node) override;

    Node& root_;
    ShapeProbe probe_;
    Node* hovered_ = nullptr;
    std::optional<Point> pointer_;
    // What the last look saw, from the root down, parents before their children: each node's drawing and
    // whether it held something pressable; and for one that held something pressable without being
    // pressable itself, its visibility, placement and children. Nodes without anything pressable never
    // stop a press, so what changes inside them cannot matter.
    struct Seen {
        const Node* node;
        std::uint64_t stamp;
        bool holdsPressable;
        bool visible;
        cairo_matrix_t matrix;
        std::size_t children;
        std::size_t end;  // the record after those of its children
    };
    std::vector<Seen> seen_;
    std::uint64_t lookedAtPressAreas_ = 0;
    struct Hit {
        const Node* node;
        std::uint64_t stamp;
        cairo_matrix_t world;
        Point canvas;
        bool covered;
    };
    std::vector<Hit> lastHits_;  // of the last look
    std::vector<Hit> hits_;      // of the look under way
};

}  // namespace velmor::gfx
