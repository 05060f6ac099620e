// The routines' block lists: a block is never handed out twice while held, whatever the sizes, the order of
// freeing, or the thread that frees it.

#include "platform/engine/RoutineMemory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace Corvella::Engine::Testing {
namespace {

// Does not own its memory: copies share one block, which must be freed once, with the size it was
// taken with.
struct HeldRoutineBlock {
    unsigned char* memory;
    std::size_t size;
    unsigned char mark;
};

// Fills the whole requested size, so that a block overlapping another held one overwrites the
// other's mark.
HeldRoutineBlock TakeMarkedRoutineBlock(std::size_t size, unsigned char mark) {
    auto* memory = static_cast<unsigned char*>(detail::AllocateRoutineBlock(size));
    std::memset(memory, mark, size);
    return {memory, size, mark};
}

bool RoutineBlockKeptItsMark(const HeldRoutineBlock& block) {
    for (std::size_t i = 0; i < block.size; ++i) {
        if (block.memory[i] != block.mark) {
            return false;
        }
    }
    return true;
}

// Sizes across every class, its edges, and past the largest.
std::size_t RoutineBlockSizeFor(std::size_t i) {
    // The index wraps after 14 entries, so 14 gives 1 byte again.
    static constexpr std::size_t sizes[] = {1, 63, 64, 65, 128, 200, 511, 512, 513, 1000, 1023, 1024, 1025, 4096};
    return sizes[i % std::size(sizes)];
}

TEST(RoutineMemoryTest, HeldBlocksKeepTheirContentsWhileOthersAreFreedAndTakenAgain) {
    std::vector<HeldRoutineBlock> held;
    for (std::size_t i = 0; i < 400; ++i) {
        // Marks wrap at 256, so blocks 0 and 256 share mark 0, while neighbours always differ.
        held.push_back(TakeMarkedRoutineBlock(RoutineBlockSizeFor(i), static_cast<unsigned char>(i)));
    }
    for (int round = 0; round < 3; ++round) {
        // Free every other block (more than the lists keep of a class), then take as many again.
        std::vector<HeldRoutineBlock> kept;
        for (std::size_t i = 0; i < held.size(); ++i) {
            // Rounds 0 and 2 free the even positions, round 1 the odd ones. Each round frees 200
            // of the 400 and takes 200 back.
            if (i % 2 == static_cast<std::size_t>(round % 2)) {
                detail::FreeRoutineBlock(held[i].memory, held[i].size);
            } else {
                kept.push_back(held[i]);
            }
        }
        const std::size_t freed = held.size() - kept.size();
        for (std::size_t i = 0; i < freed; ++i) {
            // As 7 is half of 14, each round asks for just two sizes: 1 and 512 in round 0, 63 and
            // 513 in round 1, 64 and 1000 in round 2. This puts many requests on few classes.
            kept.push_back(TakeMarkedRoutineBlock(RoutineBlockSizeFor(i * 7 + round),
                                                  static_cast<unsigned char>(200 + round + i)));
        }
        held = std::move(kept);
        // Checks survivors of earlier rounds as well as new blocks, since either could have been
        // overwritten.
        for (const auto& block : held) {
            ASSERT_TRUE(RoutineBlockKeptItsMark(block)) << "a held block of " << block.size << " bytes was overwritten";
        }
    }
    for (const auto& block : held) {
        detail::FreeRoutineBlock(block.memory, block.size);
    }
}

TEST(RoutineMemoryTest, BlocksFreedOnAnotherThreadStayOutOfTheListsOfTheThreadThatMadeThem) {
    std::vector<HeldRoutineBlock> made;
    for (std::size_t i = 0; i < 100; ++i) {
        made.push_back(TakeMarkedRoutineBlock(RoutineBlockSizeFor(i), 1));
    }
    std::vector<HeldRoutineBlock> madeThere;
    std::thread worker([&made, &madeThere] {
        // From here on the pointers in "made" are dangling; the vector is not read again.
        for (const auto& block : made) {
            detail::FreeRoutineBlock(block.memory, block.size);
        }
        // The worker reuses what it was given, and ends with blocks still in its lists.
        for (std::size_t i = 0; i < 50; ++i) {
            madeThere.push_back(TakeMarkedRoutineBlock(RoutineBlockSizeFor(i), 2));
        }
        // Frees the last 20 of 50, leaving 30 blocks that outlive the thread that took them.
        for (std::size_t i = 0; i < 20; ++i) {
            detail::FreeRoutineBlock(madeThere.back().memory, madeThere.back().size);
            madeThere.pop_back();
        }
    });
    // The join lets this thread read madeThere without a lock, and ends the worker before new
    // blocks are taken here.
    worker.join();
    std::vector<HeldRoutineBlock> mine;
    for (std::size_t i = 0; i < 100; ++i) {
        mine.push_back(TakeMarkedRoutineBlock(RoutineBlockSizeFor(i), 3));
    }
    // These must still read 2: a 3 would mean that a block the worker left held was handed out
    // again.
    for (const auto& block : madeThere) {
        EXPECT_TRUE(RoutineBlockKeptItsMark(block));
    }
    for (const auto& block : mine) {
        EXPECT_TRUE(RoutineBlockKeptItsMark(block));
    }
    // Now the other direction: blocks taken on the worker are freed on this thread.
    for (const auto& block : madeThere) {
        detail::FreeRoutineBlock(block.memory, block.size);
    }
    for (const auto& block : mine) {
        detail::FreeRoutineBlock(block.memory, block.size);
    }
}

TEST(RoutineMemoryTest, SharedRecordsThroughTheAllocatorLiveAndDieLikeMadeShared) {
    std::vector<std::shared_ptr<std::vector<int>>> records;
    for (int i = 0; i < 300; ++i) {
        // The allocator serves the shared record, counts and vector object together; the vector's
        // ints still come from its default allocator. Record 7 holds two 7s, and record 10 is
        // empty.
        records.push_back(std::allocate_shared<std::vector<int>>(detail::RoutineBlockAllocator<std::vector<int>>(),
                                                                 static_cast<std::size_t>(i % 5), i));
    }
    std::weak_ptr<std::vector<int>> watched = records[10];
    records.erase(records.begin(), records.begin() + 150);
    // The vector is destroyed, but the weak pointer still holds the counts, so that record's block
    // cannot be reused yet.
    EXPECT_TRUE(watched.expired());
    for (int i = 0; i < 150; ++i) {
        records.push_back(
            std::allocate_shared<std::vector<int>>(detail::RoutineBlockAllocator<std::vector<int>>(), 3, -i));
    }
    for (std::size_t i = 0; i < 150; ++i) {
        // The erase moved record 150 to index 0. Index 7 is therefore old record 157 and holds 157
        // % 5 = 2 copies of 157.
        const int value = static_cast<int>(i + 150);
        EXPECT_EQ(*records[i], std::vector<int>(static_cast<std::size_t>(value % 5), value));
    }
    // The later records start at index 150, so index 153 holds three copies of -3.
    for (std::size_t i = 150; i < records.size(); ++i) {
        EXPECT_EQ(*records[i], std::vector<int>(3, -static_cast<int>(i - 150)));
    }
}

} // namespace
} // namespace Corvella::Engine::Testing
