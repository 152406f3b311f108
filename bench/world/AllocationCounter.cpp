#include "bench/world/AllocationCounter.hpp"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// The C library's own entry points, which the replacements below count and then call.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
}

namespace {
// The process's one tally: counting the whole process is what this binary is for.
std::atomic<std::uint64_t> operatorNewCalls{0};
std::atomic<std::uint64_t> cAllocatorCalls{0};

void countC() {
    cAllocatorCalls.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

extern "C" {
void* malloc(std::size_t size) {
    countC();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    countC();
    return __libc_calloc(count, size);
}
void* realloc(void* memory, std::size_t size) {
    countC();
    return __libc_realloc(memory, size);
}
}

void* operator new(std::size_t size) {
    operatorNewCalls.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size > 0 ? size : 1)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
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

Allocations allocationsSoFar() {
    return {operatorNewCalls.load(), cAllocatorCalls.load()};
}

}  // namespace velmor::bench
