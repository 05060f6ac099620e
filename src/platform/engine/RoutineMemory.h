#pragma once

// Memory for routines: coroutine frames and the scheduler's records of started routines. Both are made and
// dropped many times a second (a delayed call per tile or cell of a board), in a handful of sizes, so freed
// blocks are kept in small per-thread free lists by size class (64-byte steps up to 1 KiB, a few dozen
// blocks per class) and handed out again; anything larger goes to the global heap. A block freed on another
// thread joins that thread's lists. Builds with AddressSanitizer use the global heap for everything, so that
// a frame used after its release is still caught.

#include <cstddef>
#include <new>

namespace Corvella::Engine::detail {

void* AllocateRoutineBlock(std::size_t size);
void FreeRoutineBlock(void* block, std::size_t size) noexcept;

// An allocator over those blocks, for std::allocate_shared.
template <typename T> struct RoutineBlockAllocator {
    using value_type = T;

    RoutineBlockAllocator() noexcept = default;
    template <typename U> RoutineBlockAllocator(const RoutineBlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "over-aligned types need their own heap");
        return static_cast<T*>(AllocateRoutineBlock(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept { FreeRoutineBlock(block, count * sizeof(T)); }

    template <typename U> bool operator==(const RoutineBlockAllocator<U>&) const noexcept { return true; }
};

} // namespace Corvella::Engine::detail
