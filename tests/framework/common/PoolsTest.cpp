/*
 * Checks the pools for lists, string builders, arrays and string dictionaries, and the scopes that
 * return a borrowed object on their own. The tests follow one cycle: borrow, change, return, then
 * borrow again and compare addresses, capacities or idle counts to see whether the same object
 * came back. A scope owns its object until it is disposed, moved from or destroyed, and must
 * return it exactly once. Most tests build their own pool so that the counts start from a known
 * state.
 */
#include "framework/common/ArrayPool.h"
#include "framework/common/ListPool.h"
#include "framework/common/ObjectPoolExtensions.h"
#include "framework/common/StringBuilderPool.h"
#include "framework/common/StringDictionaryPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella {
namespace {

// A pool whose policy counts what comes back.
struct CountingPolicy final : IPooledObjectPolicy<int> {
    int created = 0;
    int returned = 0;
    // Numbers the objects from 1 in the order they are created.
    std::unique_ptr<int> Create() override { return std::make_unique<int>(++created); }
    bool Return(int&) override {
        ++returned;
        return true;
    }
};

TEST(ListPoolTest, ReturnedListComesBackEmptyWithItsGrownCapacity) {
    ListPool<int>::Pool pool(std::make_shared<ListPoolPolicy<int>>(), 4);
    auto list = ListPool<int>::Get(pool);
    EXPECT_GE(list->capacity(), 256u);
    list->assign(1000, 7);
    const auto grown = list->capacity();
    // The address is noted before the list is moved into the pool, since the local pointer is
    // empty afterwards.
    const auto* address = list.get();
    pool.Return(std::move(list));

    auto again = ListPool<int>::Get(pool);
    EXPECT_EQ(again.get(), address);
    EXPECT_TRUE(again->empty());
    // Emptying must not free the storage: the 1000-element buffer is what makes reuse worthwhile.
    EXPECT_EQ(again->capacity(), grown);
}

TEST(ListPoolTest, ReturningReleasesWhatTheElementsHold) {
    ListPool<std::shared_ptr<int>>::Pool pool(std::make_shared<ListPoolPolicy<std::shared_ptr<int>>>(), 4);
    auto held = std::make_shared<int>(1);
    auto list = ListPool<std::shared_ptr<int>>::Get(pool);
    list->push_back(held);
    pool.Return(std::move(list));
    // Only the local pointer is left. An idle list that kept its elements would hold the count at
    // 2 and keep the object alive.
    EXPECT_EQ(held.use_count(), 1);
}

TEST(ListPoolTest, GetRaisesCapacityOnlyForPositiveLargerRequests) {
    struct Case {
        std::int32_t capacity;
        std::size_t expected;
    };
    // Requests of 0, -5 and 100 leave the starting capacity of 256, and only 1000 raises it. A
    // negative value must not be turned into a huge unsigned size.
    for (const Case& c : {Case{0, 256}, Case{-5, 256}, Case{100, 256}, Case{1000, 1000}}) {
        ListPool<int>::Pool pool(std::make_shared<ListPoolPolicy<int>>(), 4);
        auto list = ListPool<int>::Get(pool, c.capacity);
        EXPECT_EQ(list->capacity(), c.expected) << "capacity " << c.capacity;
    }
}

TEST(ListPoolTest, SharedPoolIsOnePerElementType) {
    EXPECT_EQ(&ListPool<int>::Shared(), &ListPool<int>::Shared());
    // The two pools have unrelated types, so their addresses can be compared only as void
    // pointers.
    EXPECT_NE(static_cast<void*>(&ListPool<int>::Shared()), static_cast<void*>(&ListPool<std::string>::Shared()));
}

TEST(StringBuilderPoolTest, BuildersAboveTheLimitAreDroppedOthersEmptiedAndKept) {
    struct Case {
        std::size_t grownTo;
        bool reused;
    };
    // The length of 4096 is the last one kept. A builder grown to 5000 is dropped, so the pool has
    // no idle entry and the next Get makes a new one.
    for (const Case& c : {Case{300, true}, Case{4096, true}, Case{5000, false}}) {
        StringBuilderPool::Pool pool(std::make_shared<StringBuilderPolicy>(), 4);
        auto builder = StringBuilderPool::Get(pool);
        EXPECT_GE(builder->capacity(), 256u);
        builder->append(c.grownTo, 'x');
        const auto grownCapacity = builder->capacity();
        pool.Return(std::move(builder));

        EXPECT_EQ(pool.IdleCount(), c.reused ? 1u : 0u) << "grown to " << c.grownTo;
        auto again = StringBuilderPool::Get(pool);
        // Capacity serves as the sign of reuse: a new builder does not have the grown capacity of
        // the dropped one.
        EXPECT_EQ(again->capacity() == grownCapacity, c.reused) << "grown to " << c.grownTo;
        EXPECT_TRUE(again->empty());
    }
}

TEST(StringBuilderPoolTest, GetEnsuresCapacityOnlyAbove256) {
    StringBuilderPool::Pool pool(std::make_shared<StringBuilderPolicy>(), 4);
    EXPECT_GE(StringBuilderPool::Get(pool, 1000)->capacity(), 1000u);
    EXPECT_LT(StringBuilderPool::Get(pool, 200)->capacity(), 1000u);
}

TEST(ObjectPoolDisposableTest, GivesTheObjectBackExactlyOnce) {
    // The test shares the policy with the pool so that it can read the counters afterwards.
    auto policy = std::make_shared<CountingPolicy>();
    ObjectPool<int> pool(policy, 4);
    int* value = nullptr;
    {
        // Also writes the borrowed object's address to value, so the caller can use it without
        // going through the scope.
        auto scope = ObjectPoolExtensions::GetScoped(pool, value);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(&scope.Value(), value);
        scope.Dispose();
        // The second call finds the scope empty and must not return the object again, or the pool
        // could lend it to two users.
        scope.Dispose();
        EXPECT_FALSE(scope.IsValid());
        EXPECT_THROW(scope.Value(), InvalidOperationException);
    }
    // Read after the block, so the scope's destructor is covered as well as the two explicit
    // calls.
    EXPECT_EQ(policy->returned, 1);
    EXPECT_EQ(pool.IdleCount(), 1u);
}

TEST(ObjectPoolDisposableTest, MovedFromScopeGivesBackNothing) {
    auto policy = std::make_shared<CountingPolicy>();
    ObjectPool<int> pool(policy, 4);
    {
        auto first = ObjectPoolExtensions::GetScoped(pool);
        auto second = std::move(first);
        // The object now belongs to second, so disposing the emptied scope returns nothing.
        first.Dispose();
        EXPECT_EQ(policy->returned, 0);
        ObjectPoolDisposable<int> third;
        // Ownership moves on into a scope that started empty. At the closing brace three scopes
        // are destroyed but only third still holds the object, giving one return.
        third = std::move(second);
    }
    EXPECT_EQ(policy->returned, 1);
}

TEST(ObjectPoolDisposableTest, AssigningOverAScopeGivesBackItsOldObject) {
    auto policy = std::make_shared<CountingPolicy>();
    ObjectPool<int> pool(policy, 4);
    auto a = ObjectPoolExtensions::GetScoped(pool);
    auto b = ObjectPoolExtensions::GetScoped(pool);
    // The object a held goes back first, making the count 1. It then takes over b's object, which
    // the Dispose below returns as the second.
    a = std::move(b);
    EXPECT_EQ(policy->returned, 1);
    a.Dispose();
    EXPECT_EQ(policy->returned, 2);
}

TEST(ArrayPoolTest, RentGivesAtLeastTheLengthAndReusesWithoutClearing) {
    ArrayPool<int> pool;
    auto array = pool.Rent(20);
    ASSERT_GE(array.size(), 20u);
    array[0] = 42;
    const auto* data = array.data();
    pool.Return(std::move(array));
    // A request for 17 is served by the array rented for 20. The 42 is still in it, so a caller
    // must not expect a rented array to be zeroed.
    auto again = pool.Rent(17);
    EXPECT_EQ(again.data(), data);
    EXPECT_EQ(again[0], 42);
}

TEST(ArrayPoolTest, RentEdgeLengths) {
    ArrayPool<int> pool;
    EXPECT_TRUE(pool.Rent(0).empty());
    EXPECT_THROW(pool.Rent(-1), ArgumentOutOfRangeException);
    // One element above the largest bucket: such an array has exactly the requested size and is
    // not kept when returned.
    const auto huge = static_cast<std::int32_t>(ArrayPool<int>::MaximumBucketLength + 1);
    auto big = pool.Rent(huge);
    EXPECT_EQ(big.size(), static_cast<std::size_t>(huge));
    pool.Return(std::move(big));
    EXPECT_EQ(pool.IdleCount(static_cast<std::size_t>(huge)), 0u);
}

TEST(ArrayPoolDisposableTest, GivesTheArrayBackExactlyOnce) {
    ArrayPool<std::uint8_t> pool;
    std::span<std::uint8_t> array;
    {
        auto scope = ArrayPoolExtensions::RentScoped(pool, 100, array);
        EXPECT_GE(array.size(), 100u);
        EXPECT_EQ(scope.Value().data(), array.data());
        auto moved = std::move(scope);
        // The array went to moved, so this leaves the idle count at 0. The first moved.Dispose()
        // raises it to 1 and the second changes nothing.
        scope.Dispose();
        EXPECT_EQ(pool.IdleCount(100), 0u);
        moved.Dispose();
        moved.Dispose();
    }
    EXPECT_EQ(pool.IdleCount(100), 1u);
}

TEST(StringDictionaryPoolTest, ScopeAddsAndGivesTheDictionaryBackEmptied) {
    const auto idleBefore = StringDictionaryPool::IdleCount();
    StringDictionary* address = nullptr;
    {
        auto scope = StringDictionaryPool::Get<std::int64_t>(10);
        address = &scope.Dictionary();
        // The request was for 10, yet the dictionary has at least 256 buckets.
        EXPECT_GE(scope.Dictionary().bucket_count(), 256u);
        scope.Add("level", 5);
        EXPECT_TRUE(scope.ContainsKey("level"));
        EXPECT_THROW(scope.Add("level", 6), ArgumentException);
        // any_cast needs the exact stored type, so this shows that the literal 5 was stored as the
        // scope's 64-bit type and not as int. It also shows that the refused second Add left the
        // value alone.
        EXPECT_EQ(std::any_cast<std::int64_t>(scope.Dictionary().at("level")), 5);
        auto moved = std::move(scope);
        scope.Dispose();
        EXPECT_EQ(StringDictionaryPool::IdleCount(), idleBefore);
    }
    EXPECT_EQ(StringDictionaryPool::IdleCount(), idleBefore + 1);
    auto again = StringDictionaryPool::Rent();
    EXPECT_EQ(again.get(), address);
    EXPECT_TRUE(again->empty());
    StringDictionaryPool::Return(std::move(again));
    // Returning null is accepted and leaves the idle count as it was.
    StringDictionaryPool::Return(nullptr);
    EXPECT_EQ(StringDictionaryPool::IdleCount(), idleBefore + 1);
}

} // namespace
} // namespace Corvella
