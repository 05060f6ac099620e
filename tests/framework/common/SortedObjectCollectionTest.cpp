/*
 * Checks a collection that finds items by id but iterates them in their own order, and a shuffle
 * driven by a random source. The collection tests change the items and then read them back, which
 * shows that the sorted view follows each change. The shuffle tests use fixed seeds, so their
 * statistical bounds give the same result on every run with the same generator.
 */
#include "framework/common/SortedObjectCollection.h"
#include "framework/common/CollectionUtility.h"
#include "framework/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <vector>

namespace Corvella {
namespace {

// Lookup uses the id and sorting uses the rank. Keeping them apart lets a test tell which of the
// two the collection used.
struct Campaign final : IObjectId<std::int32_t> {
    Campaign(std::int32_t id, int rank) : id(id), rank(rank) {}
    std::int32_t id;
    int rank;
    std::int32_t Id() const override { return id; }
    bool operator<(const Campaign& other) const { return rank < other.rank; }
};

using Campaigns = SortedObjectCollection<std::int32_t, Campaign>;

std::vector<std::int32_t> Ids(const Campaigns& campaigns) {
    std::vector<std::int32_t> ids;
    for (const auto& c : campaigns) {
        ids.push_back(c->id);
    }
    return ids;
}

// Uses the id as the rank too, so sorting by either gives the same order. Two calls with one id
// give distinct objects.
std::shared_ptr<Campaign> Make(std::int32_t id) {
    return std::make_shared<Campaign>(id, id);
}

TEST(SortedObjectCollectionTest, IteratesInTheItemsOwnOrderAndResortsAfterChanges) {
    Campaigns campaigns;
    campaigns.Add(Make(5));
    campaigns.Add(Make(1));
    campaigns.Add(Make(3));
    EXPECT_EQ(Ids(campaigns), (std::vector<std::int32_t>{1, 3, 5}));
    campaigns.Add(Make(2));
    EXPECT_EQ(campaigns.Count(), 4);
    EXPECT_EQ(Ids(campaigns), (std::vector<std::int32_t>{1, 2, 3, 5}));
    // The argument is a new object with id 3, so removal goes by id.
    campaigns.Remove(Make(3));
    EXPECT_EQ(campaigns.AsSpan().size(), 3u);
    EXPECT_EQ(Ids(campaigns), (std::vector<std::int32_t>{1, 2, 5}));

    // The order is the items' own comparison, not the id.
    campaigns.Add(std::make_shared<Campaign>(9, -1));
    // Id 9 has rank -1, which sorts before ranks 1, 2 and 5.
    EXPECT_EQ(Ids(campaigns).front(), 9);

    campaigns.Clear();
    EXPECT_EQ(campaigns.Count(), 0);
    EXPECT_TRUE(Ids(campaigns).empty());
}

TEST(SortedObjectCollectionTest, IdentityIsByIdForLookupAndByObjectForContains) {
    Campaigns campaigns;
    const auto stored = Make(4);
    const auto sameId = Make(4);
    EXPECT_TRUE(campaigns.TryAdd(stored));
    EXPECT_FALSE(campaigns.TryAdd(sameId));
    EXPECT_THROW(campaigns.Add(sameId), ArgumentException);

    std::shared_ptr<Campaign> found;
    ASSERT_TRUE(campaigns.TryGetValue(4, found));
    EXPECT_EQ(found, stored);
    EXPECT_FALSE(campaigns.TryGetValue(8, found));
    // found held the stored item from the lookup above, so a failed lookup must reset it to null.
    EXPECT_EQ(found, nullptr);

    EXPECT_TRUE(campaigns.Contains(stored));
    EXPECT_FALSE(campaigns.Contains(sameId));
    EXPECT_TRUE(campaigns.Contains(4));

    // Remove takes out the stored object although Contains has just denied knowing this one:
    // Contains with a pointer compares the object, Remove compares the id.
    EXPECT_TRUE(campaigns.Remove(sameId));
    EXPECT_FALSE(campaigns.Contains(4));
    EXPECT_FALSE(campaigns.Remove(sameId));

    try {
        campaigns.TryAdd(nullptr);
        ADD_FAILURE();
    } catch (const ArgumentException& e) {
        // A null item is reported as an argument error naming the parameter, even by the Try form.
        EXPECT_EQ(e.ParamName(), "item");
    }
}

TEST(SortedObjectCollectionTest, CopyToWritesTheSortedViewAndChecksRoom) {
    Campaigns campaigns;
    campaigns.Add(Make(2));
    campaigns.Add(Make(1));
    std::vector<std::shared_ptr<Campaign>> target(3);
    campaigns.CopyTo(target, 1);
    // Slots before the start index stay untouched.
    EXPECT_EQ(target[0], nullptr);
    EXPECT_EQ(target[1]->id, 1);
    EXPECT_EQ(target[2]->id, 2);
    // Two items from index 2 would need slots 2 and 3, but the target ends at slot 2.
    EXPECT_THROW(campaigns.CopyTo(target, 2), ArgumentOutOfRangeException);
    EXPECT_THROW(campaigns.CopyTo(target, -1), ArgumentOutOfRangeException);
}

// Counts draws so that a test can tell whether the source was used.
class CountingRandom final : public IRandom {
public:
    explicit CountingRandom(std::uint64_t seed) : inner_(seed) {}
    std::uint64_t NextUInt64() override {
        ++draws;
        return inner_.NextUInt64();
    }
    int draws = 0;

private:
    SeededRandom inner_;
};

TEST(CollectionUtilityTest, ShuffleIsAPermutationRepeatableWithTheSameSeed) {
    std::vector<int> a(20);
    std::iota(a.begin(), a.end(), 0);
    auto b = a;
    // Two generators with the same seed are needed, because a single one would have moved on after
    // the first shuffle.
    SeededRandom first(42);
    SeededRandom second(42);
    CollectionUtility::Shuffle(a, first);
    CollectionUtility::Shuffle(b, second);
    EXPECT_EQ(a, b);
    auto sorted = a;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    // Rules out a shuffle that does nothing, which would pass the checks above.
    EXPECT_NE(a, expected);
}

TEST(CollectionUtilityTest, ShortListsDrawNothingAndTwoElementsSwapAboutHalfTheTime) {
    CountingRandom random(3);
    std::vector<int> one{1};
    std::vector<int> none;
    CollectionUtility::Shuffle(one, random);
    CollectionUtility::Shuffle(none, random);
    EXPECT_EQ(random.draws, 0);
    EXPECT_EQ(one, std::vector<int>{1});

    int swapped = 0;
    for (int i = 0; i < 2000; ++i) {
        std::vector<int> pair{0, 1};
        CollectionUtility::Shuffle(pair, random);
        // The pair starts as 0, 1, so its first element is 1 exactly when the two were swapped.
        swapped += pair[0];
    }
    // About 1000 swaps are expected in 2000 runs, with a standard deviation near 22, so a margin
    // of 150 catches a clear bias only.
    EXPECT_GT(swapped, 850);
    EXPECT_LT(swapped, 1150);
}

TEST(CollectionUtilityTest, EveryOrderOfThreeIsReachedEvenly) {
    SeededRandom random(11);
    std::map<std::vector<int>, int> counts;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> list{0, 1, 2};
        CollectionUtility::Shuffle(list, random);
        ++counts[list];
    }
    // Three elements have 3 * 2 * 1 = 6 orders. Each should come up about 6000 / 6 = 1000 times,
    // and an uneven shuffle would favour some of them.
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [order, count] : counts) {
        EXPECT_GT(count, 850);
        EXPECT_LT(count, 1150);
    }
}

} // namespace
} // namespace Corvella
