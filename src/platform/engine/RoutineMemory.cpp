/*
 * Allocates routine frames and recycles the small ones through free lists kept per thread. A size
 * is mapped to one of 16 classes; allocation takes a kept block of that class or asks the heap,
 * and freeing keeps the block unless the class is full. No lock is needed because a thread touches
 * only its own lists, even for a block another thread allocated.
 */
#include "platform/engine/RoutineMemory.h"

#include <array>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer builds use the heap directly, since a recycled block could hide the use of a
// frame after it was freed.
#define TILLORA_ROUTINE_BLOCKS_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TILLORA_ROUTINE_BLOCKS_FROM_HEAP 1
#endif
#endif

namespace Corvella::Engine::detail {

#if defined(TILLORA_ROUTINE_BLOCKS_FROM_HEAP)

void* AllocateRoutineBlock(std::size_t size) {
    return ::operator new(size);
}

void FreeRoutineBlock(void* block, std::size_t) noexcept {
    ::operator delete(block);
}

#else

namespace {

constexpr std::size_t RoutineClassStep = 64;
constexpr std::size_t RoutineClassCount = 16; // blocks up to 1 KiB
// At most 48 blocks of each size from 64 to 1024 bytes stay with a thread, 417792 bytes in all.
constexpr std::size_t RoutineBlocksKeptPerClass = 48;

struct FreeRoutineBlockLink {
    FreeRoutineBlockLink* next;
};

// The freed blocks of one thread. After the thread's lists are gone (the thread is ending), blocks go
// straight back to the heap.
class RoutineBlockLists {
public:
    RoutineBlockLists() noexcept { listsAlive = true; }
    RoutineBlockLists(const RoutineBlockLists&) = delete;
    RoutineBlockLists& operator=(const RoutineBlockLists&) = delete;
    ~RoutineBlockLists() {
        listsAlive = false;
        for (std::size_t c = 0; c < RoutineClassCount; ++c) {
            while (FreeRoutineBlockLink* block = heads_[c]) {
                heads_[c] = block->next;
                ::operator delete(block);
            }
        }
    }

    void* Take(std::size_t cls) noexcept {
        FreeRoutineBlockLink* block = heads_[cls];
        if (block == nullptr) {
            return nullptr;
        }
        heads_[cls] = block->next;
        --counts_[cls];
        return block;
    }
    bool Keep(void* memory, std::size_t cls) noexcept {
        if (counts_[cls] == RoutineBlocksKeptPerClass) {
            return false;
        }
        auto* block = static_cast<FreeRoutineBlockLink*>(memory);
        block->next = heads_[cls];
        heads_[cls] = block;
        ++counts_[cls];
        return true;
    }

    // Kept outside the object so that it can still be read after the lists are destroyed.
    static thread_local bool listsAlive;

private:
    std::array<FreeRoutineBlockLink*, RoutineClassCount> heads_{};
    std::array<std::size_t, RoutineClassCount> counts_{};
};

thread_local bool RoutineBlockLists::listsAlive = false;

RoutineBlockLists* ThreadRoutineBlockLists() noexcept {
    thread_local RoutineBlockLists lists;
    // Read after the line above, whose first run on a thread constructs the lists and sets the
    // flag.
    return RoutineBlockLists::listsAlive ? &lists : nullptr;
}

// The size class of a block of `size` bytes (0 for 1..64), or RoutineClassCount when it is too large for one.
std::size_t RoutineClassOf(std::size_t size) noexcept {
    // 65 gives 1, 1024 gives 15 and 1025 gives 16, which is too large. Zero is split off because
    // size - 1 would wrap.
    return size == 0 ? 0 : (size - 1) / RoutineClassStep;
}

} // namespace

void* AllocateRoutineBlock(std::size_t size) {
    const std::size_t cls = RoutineClassOf(size);
    if (cls >= RoutineClassCount) {
        return ::operator new(size);
    }
    if (RoutineBlockLists* lists = ThreadRoutineBlockLists()) {
        if (void* block = lists->Take(cls)) {
            return block;
        }
    }
    // Rounded up to the full class size so the block fits any later request of its class: 70 bytes
    // takes 128.
    return ::operator new((cls + 1) * RoutineClassStep);
}

// The size must be the one given to AllocateRoutineBlock, or the block could land in the wrong
// class.
void FreeRoutineBlock(void* block, std::size_t size) noexcept {
    if (block == nullptr) {
        return;
    }
    const std::size_t cls = RoutineClassOf(size);
    if (cls >= RoutineClassCount) {
        ::operator delete(block);
        return;
    }
    if (RoutineBlockLists* lists = ThreadRoutineBlockLists(); lists == nullptr || !lists->Keep(block, cls)) {
        ::operator delete(block);
    }
}

#endif

} // namespace Corvella::Engine::detail
