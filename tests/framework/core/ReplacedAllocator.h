#pragma once

// Replaces every global allocation function of the test executable whose one source file includes this
// header (include it in exactly one file): the plain, array, nothrow, sized and aligned forms all take memory
// from malloc (aligned_alloc) and give it back with free, so that no form is left to the library's or a
// sanitizer's own allocator and every allocation meets its own deallocation. A test can count the allocations
// made on its thread, or make them fail.

#include <cstddef>
#include <cstdlib>
#include <new>

namespace Corvella::Testing::Allocations {

// Per thread: count allocations while Counting; fail every allocation while Failing.
inline thread_local bool Counting = false;
inline thread_local long Count = 0;
inline thread_local bool Failing = false;

inline void* Allocate(std::size_t size, std::size_t alignment = 0) noexcept {
    if (Failing) {
        return nullptr;
    }
    if (Counting) {
        ++Count;
    }
    if (size == 0) {
        size = 1;
    }
    if (alignment > alignof(std::max_align_t)) {
        return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    }
    return std::malloc(size);
}

// Counts the allocations made on this thread from its construction on (a benchmark's rounds, a test's
// steps); the earlier counting state comes back when it ends.
class CountingScope {
public:
    CountingScope() : before_(Count), wasCounting_(Counting) { Counting = true; }
    ~CountingScope() { Counting = wasCounting_; }
    CountingScope(const CountingScope&) = delete;
    CountingScope& operator=(const CountingScope&) = delete;
    long Allocations() const noexcept { return Count - before_; }

private:
    long before_;
    bool wasCounting_;
};

inline void* AllocateOrThrow(std::size_t size, std::size_t alignment = 0) {
    if (void* p = Allocate(size, alignment)) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace Corvella::Testing::Allocations

// The replacements pair malloc with free; the compiler cannot see that pairing through them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    return Corvella::Testing::Allocations::AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return Corvella::Testing::Allocations::AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Corvella::Testing::Allocations::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Corvella::Testing::Allocations::Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Corvella::Testing::Allocations::AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return Corvella::Testing::Allocations::AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Corvella::Testing::Allocations::Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Corvella::Testing::Allocations::Allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
