#pragma once

#include <cstdint>

// Counts every heap allocation the benchmark process makes: C++ `operator new`, and the C allocator calls
// underneath it and inside Cairo, pixman and FreeType.
namespace velmor::bench {

struct Allocations {
    std::uint64_t operatorNew = 0;
    std::uint64_t cAllocator = 0;

    Allocations operator-(const Allocations& earlier) const {
        return {operatorNew - earlier.operatorNew, cAllocator - earlier.cAllocator};
    }
    Allocations& operator+=(const Allocations& more) {
        operatorNew += more.operatorNew;
        cAllocator += more.cAllocator;
        return *this;
    }
};

Allocations allocationsSoFar();

}  // namespace velmor::bench
