#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "frontend/gfx/CairoHandles.hpp"
#include "frontend/gfx/Color.hpp"

namespace velmor::gfx {

// The pixels a node's painting operations cover, kept as 8-bit masks in device pixels, so that a node that
// stays as it is, or moves by whole pixels, is painted with one blend per operation instead of being traced
// and rasterized again: tracing Cairo's hard-edged curves and strokes and placing glyphs costs far more
// than blending the pixels they cover. A colour painted through such a mask gives exactly the pixels the
// operation itself gives, for operations that cover each pixel once: a fill, a stroke, a run of glyphs.
//
// Masks are made on the second draw in a row with the same content and placement, so a node that changes
// every frame never pays for them. Remaking reuses their memory when the new coverage fits in it.
class CoverageMasks {
public:
    // Whether this draw paints through the masks. When they need making first, `make(*this)` is called and
    // adds one mask per operation with add(), in painting order.
    template <typename Make>
    bool prepare(cairo_t* cr, std::uint64_t content, Make&& make) {
        const Plan plan = planFor(cr, content);
        if (plan == Plan::Make) {
            begin();
            make(*this);
            return finish();
        }
        return plan == Plan::Use;
    }

    // Adds the next operation's mask: `operation(target)` performs it on a context with the node's
    // placement and an opaque source.
    template <typename Operation>
    void add(Operation&& operation) {
        using Callable = std::remove_reference_t<Operation>;
        addMask([](void* callable, cairo_t* target) { (*static_cast<Callable*>(callable))(target); },
                &operation);
    }

    // Paints operation `index` in `color`, faded by `opacity`; `cr` is left as it came. Allocates nothing
    // while `cr` draws on the surface it drew on last time.
    void paint(cairo_t* cr, std::size_t index, Color color, double opacity) const;

private:
    enum class Plan { Use, Make, Direct };
    struct Mask {
        CairoSurface surface;
        CairoContext context;
        PixmanImage image;  // the surface's pixels, as pixman blends them
        int x = 0;  // where the surface lies in device pixels, for the placement the masks were made at
        int y = 0;
        bool empty = true;
    };

    Plan planFor(cairo_t* cr, std::uint64_t content);
    void begin();
    bool finish();
    void addMask(void (*draw)(void*, cairo_t*), void* callable);

    std::vector<Mask> masks_;
    std::size_t count_ = 0;  // masks in use, from the front
    bool failed_ = false;
    struct Draw {
        cairo_matrix_t placement;
        cairo_antialias_t antialias;
        std::uint64_t content;
    };
    static bool alike(const Draw& a, const Draw& b);

    bool made_ = false;
    Draw madeFor_{};
    bool drawnBefore_ = false;
    Draw lastDrawn_{};
};

}  // namespace velmor::gfx
