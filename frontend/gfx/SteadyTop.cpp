/*
 * Keeps a small fixed set of boxes that never overlap, with the layers that drew in each as bits
 * of one word. restart() empties the set, add() merges boxes into it, and reachedBy() leaves it as
 * it is, writing its answer to a second array.
 */
#include "frontend/gfx/SteadyTop.hpp"

namespace velmor::gfx {

namespace {

bool overlap(const PixelBox& a, const PixelBox& b) {
    return !a.intersected(b).empty();
}

}  // namespace

void SteadyTop::restart(std::size_t first) {
    first_ = first;
    count_ = 0;
}

void SteadyTop::add(const PixelBox& box, std::size_t layer) {
    if (box.empty()) return;
    // `layer` must be below MOST_LAYERS: shifting a 64-bit one by 64 or more is undefined.
    Part joined{box, std::uint64_t{1} << layer};
    // Joining may reach parts that the box alone did not: look again from the start after each.
    for (std::size_t i = 0; i < count_;) {
        if (!overlap(parts_[i].box, joined.box)) {
            ++i;
            continue;
        }
        joined.box = joined.box.united(parts_[i].box);
        joined.layers |= parts_[i].layers;
        parts_[i] = parts_[--count_];
        i = 0;
    }
    // The box overlaps no part by now. With 32 parts held, it takes them all in and becomes the
    // only one.
    if (count_ == CAPACITY) {
        for (const Part& part : parts()) {
            joined.box = joined.box.united(part.box);
            joined.layers |= part.layers;
        }
        count_ = 0;
    }
    parts_[count_++] = joined;
}

std::span<const SteadyTop::Part> SteadyTop::reachedBy(const DrawnBoxes& before, const DrawnBoxes& now) {
    std::size_t reached = 0;
    for (const Part& part : parts()) {
        PixelBox around{};
        for (const DrawnBoxes* drawn : {&before, &now}) {
            for (const PixelBox& box : drawn->boxes()) {
                const PixelBox shared = box.intersected(part.box);
                if (!shared.empty()) around = around.empty() ? shared : around.united(shared);
            }
        }
        if (!around.empty()) reached_[reached++] = {around, part.layers};
    }
    return {reached_.data(), reached};
}

}  // namespace velmor::gfx
