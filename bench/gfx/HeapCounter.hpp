#pragma once

#include <cstdint>

// Counts heap allocations of the whole benchmark process: C++ `operator new` (also for over-aligned types)
// and, underneath it and under the C libraries (Cairo, pixman, FreeType), every malloc, calloc, realloc
// and aligned allocation.
namespace velmor::bench {

struct HeapCounts {
    std::uint64_t cppNew = 0;
    std::uint64_t malloc = 0;

    HeapCounts operator-(const HeapCounts& earlier) const {
        return {cppNew - earlier.cppNew, malloc - earlier.malloc};
    }
    HeapCounts& operator+=(const HeapCounts& more) {
        cppNew += more.cppNew;
        malloc += more.malloc;
        return *this;
    }
};

HeapCounts heapCounts();

}  // namespace velmor::bench
