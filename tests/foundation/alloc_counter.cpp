// Replacement global allocation functions that count while an AllocationCount scope is open on the
// calling thread. They forward to malloc/free, which AddressSanitizer intercepts, so leak and overflow
// checks still apply. Every form is replaced, sized and aligned too, so that no allocation made here is
// released by a non-matching runtime function.
#include "alloc_counter.hpp"

#include <cstdlib>
#include <new>

namespace {
// Per thread, so allocations on other threads don't disturb a scope. Both variables start from
// constants, so reading them inside operator new allocates nothing.
thread_local bool tCounting = false;
// Never reset. Scopes remember a start value and subtract it, which lets nested scopes share one
// counter.
thread_local std::size_t tAllocations = 0;

void* Allocate(std::size_t size) {
    if (tCounting) ++tAllocations;
    // malloc(0) may return null, which OrThrow would report as out of memory. Asking for one byte
    // gives an empty request a real address.
    if (size == 0) size = 1;
    return std::malloc(size);
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (tCounting) ++tAllocations;
    if (size == 0) size = 1;
    void* p = nullptr;
    // posix_memalign accepts only powers of two that are multiples of sizeof(void*), so smaller
    // alignments are raised: 4 becomes 8 where pointers take 8 bytes.
    const std::size_t a = static_cast<std::size_t>(align) < sizeof(void*) ? sizeof(void*) : static_cast<std::size_t>(align);
    return posix_memalign(&p, a, size) == 0 ? p : nullptr;
}

// Separates the two families of operator new: the throwing forms pass through here, the nothrow
// forms hand the null back to the caller.
void* OrThrow(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

namespace testing_support {

// The old flag is saved before the body sets it, so an inner scope that ends leaves an outer one
// counting. Scopes must therefore close in the reverse order of opening.
AllocationCount::AllocationCount() : start_(tAllocations), wasCounting_(tCounting) { tCounting = true; }
AllocationCount::~AllocationCount() { tCounting = wasCounting_; }

// Opened at 10 and stopped at 13, a scope keeps reporting 3 even if an outer scope counts on to
// 20. Until it is stopped, the result keeps growing.
std::size_t AllocationCount::allocations() const { return (stopped_ ? end_ : tAllocations) - start_; }

// A second call returns early, so the first end value stays and the flag isn't restored twice by
// Stop.
void AllocationCount::Stop() {
    if (stopped_) return;
    end_ = tAllocations;
    stopped_ = true;
    tCounting = wasCounting_;
}

}  // namespace testing_support

void* operator new(std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new[](std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return OrThrow(AllocateAligned(size, align)); }
void* operator new[](std::size_t size, std::align_val_t align) { return OrThrow(AllocateAligned(size, align)); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, align);
}

// Memory from malloc and from posix_memalign is both released with free, so all forms of delete
// share this body and ignore the size and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
