#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "frontend/gfx/CairoFixed.hpp"
#include "frontend/gfx/DrawnBoxes.hpp"

namespace velmor::gfx {

// The top layers of a plain group in place that draw what they drew while layers below them change (the
// buttons and plates over the street's rain), and where they drew: boxes that do not overlap, each with the
// layers that drew in it. On a frame that changes only layers below them, they need to be laid again only
// where what changed reaches into their boxes. Allocates nothing.
class SteadyTop {
public:
    static constexpr std::size_t CAPACITY = 32;
    // At most this many layers are the top, the highest ones: a part names its layers in one word.
    static constexpr std::size_t MOST_LAYERS = 64;

    // Pixels of the top, and which of its layers drew there (bit i: layer first() + i).
    struct Part {
        PixelBox box;
        std::uint64_t layers;
    };

    // The top now starts at layer `first` of its group; no part is known yet.
    void restart(std::size_t first);
    std::size_t first() const { return first_; }
    // Where layer first() + `layer` drew. A box overlapping parts joins them into the one box around them
    // all; one more part than CAPACITY joins every part into one.
    void add(const PixelBox& box, std::size_t layer);
    std::span<const Part> parts() const { return {parts_.data(), count_}; }

    // The parts of the top that drawing inside `before` or `now` reaches: for each part, the box around
    // what it shares with them, and the part's layers. They do not overlap. Valid until the next call.
    std::span<const Part> reachedBy(const DrawnBoxes& before, const DrawnBoxes& now);

private:
    std::size_t first_ = 0;
    std::array<Part, CAPACITY> parts_{};
    std::size_t count_ = 0;
    std::array<Part, CAPACITY> reached_{};
};

}  // namespace velmor::gfx
