/*
 * Replaces the process's C allocation functions and C++ new and delete, so that requests are
 * counted on their way to glibc. The C++ forms add to one counter and then allocate through the C
 * functions here, which add to the other, so one plain `new` raises both. Memory is released by
 * glibc's own free, which is not replaced. `heapCounts` reads the totals since the process
 * started; a caller takes it before and after a stretch of work and subtracts.
 */
#include "bench/gfx/HeapCounter.hpp"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

// glibc's own allocator entry points, to which the replacements below hand every request.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {
// One counter per process: this binary exists to count the process's allocations.
std::atomic<std::uint64_t> cppNewCalls{0};
std::atomic<std::uint64_t> mallocCalls{0};
}  // namespace

extern "C" {
// Calling `std::malloc` here would enter this function again without end, hence the glibc entry
// point.
void* malloc(std::size_t size) {
    mallocCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    mallocCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* pointer, std::size_t size) {
    mallocCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(pointer, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    mallocCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
// Adds nothing itself: `memalign` does the counting, and a second increment would count one
// request twice.
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return memalign(alignment, size);
}
int posix_memalign(void** memory, std::size_t alignment, std::size_t size) {
    // With 8-byte pointers, 4 fails the first test (4 % 8 = 4) and 24 the second (24 & 23 = 16).
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* allocated = memalign(alignment, size);
    if (allocated == nullptr) return ENOMEM;
    *memory = allocated;
    return 0;
}
}

void* operator new(std::size_t size) {
    cppNewCalls.fetch_add(1, std::memory_order_relaxed);
    // `malloc(0)` may return null, which would look like exhausted memory here, so an empty
    // request asks for one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
// Over-aligned types (alignas beyond the default) come here, through the aligned C allocation above.
void* operator new(std::size_t size, std::align_val_t alignment) {
    cppNewCalls.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = aligned_alloc(static_cast<std::size_t>(alignment), size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return operator new(size, alignment);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace velmor::bench {

HeapCounts heapCounts() {
    // Two separate loads: an allocation on another thread between them can show in one total and
    // not in the other.
    return {cppNewCalls.load(), mallocCalls.load()};
}

}  // namespace velmor::bench
