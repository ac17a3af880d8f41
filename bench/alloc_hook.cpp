// Counts the heap allocations of each thread, so a benchmark can report the allocations of its frames
// (made on the thread that runs them) next to their time; worker threads (the network, saving) are
// counted apart and do not blur the figure.
#include <cstdlib>
#include <new>

#include "alloc_hook.hpp"

namespace {
thread_local long long tAllocations = 0;
}

long long BenchAllocations() { return tAllocations; }

void* operator new(std::size_t size) {
    ++tAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++tAllocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
