// The album's collections: copies added one item at a time and in batches (duplicates past an item's need), the
// reward paid once and only when the inventory takes it, and the saved state as a later start reads it.

#include "challenges/collections/CollectionsTestSupport.h"

#include "framework/core/Exceptions.h"
#include "player/skus/SkuId.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A batch answers a null item for an id the collection does not know; it prints as "none", so the
// place it holds stays visible in the line.
std::string ItemText(const CollectionsAlbumItem* item) {
    return item ? item->ToString() : "none";
}

// One case: start from a saved state, act on the world and compare the line that comes back. Since
// act returns text, cases that check quite different things can share one test body.
struct AlbumCase {
    // Also becomes the test's name through the generator below, so it must be unique and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    // The album's saved state before the start; empty: none.
    const char* saved;
    // What the case does; answers what it saw, as a line.
    std::function<std::string(CollectionsWorld&)> act;
    const char* expected;
};

class CollectionsAlbumTest : public ::testing::TestWithParam<AlbumCase> {};

TEST_P(CollectionsAlbumTest, ActsAsTheCaseSays) {
    const AlbumCase& c = GetParam();
    CollectionsWorld world;
    if (*c.saved != '\0') {
        world.player->Features().SetValue("Collections", std::string(c.saved));
    }
    world.Start();
    // Drops the messages of the start, so a case that counts or prints messages sees only its own.
    world.TakeHeard();
    EXPECT_EQ(c.act(world), c.expected);
}

const AlbumCase AlbumCases[] = {
    {"ThreeCopiesOnTwoOfThreeMakeTwoDuplicates", R"({"cs":[{"cid":1,"tsa":1709000000,"ic":[5,2]}]})",
     [](CollectionsWorld& w) {
         CollectionsAlbumItem* item = nullptr;
         // Starts at -1, a count no add can answer, so a call that never wrote the result would
         // show in the line.
         std::int32_t duplicates = -1;
         // Item 5 needs 3 and has 2. Of the 3 new copies one fills it and the other 2 are
         // duplicates; the progress stops at 3/3 while the message still reports all 3 copies.
         const bool added = w.Collection(1)->TryAddItem(5, 3, w.MakeFunnel(), item, duplicates);
         const auto heard = w.TakeHeard();
         return std::string(added ? "added " : "refused ") + ItemText(item) +
                " duplicates=" + std::to_string(duplicates) + " | " + (heard.empty() ? "" : heard.front());
     },
     "added {Id=5, Progress=3/3} duplicates=2 | CollectableItemAddedMessage(Campaign={Garden (1), Active}, "
     "ItemAmount=3, ItemInfo={Id=5, Progress=3/3}, DuplicateItemsCount=2)"},
    {"ABatchSkipsAnUnknownIdAndKeepsItsPlace", "",
     [](CollectionsWorld& w) {
         std::vector<CollectionsAlbumItem*> items;
         std::vector<std::int32_t> duplicates;
         // The results run parallel to the request. Item 1 needs one copy, so the first entry
         // fills it and the third is a duplicate; the unknown 99 keeps its place with no item and
         // 0 duplicates.
         const bool added = w.Collection(1)->TryAddItems({{1, 1}, {99, 2}, {1, 1}}, w.MakeFunnel(), items, duplicates);
         std::string line = added ? "added" : "refused";
         for (std::size_t at = 0; at < items.size(); ++at) {
             line += " " + ItemText(items[at]) + "+" + std::to_string(duplicates[at]);
         }
         return line;
     },
     "added {Id=1, Progress=1/1}+0 none+0 {Id=1, Progress=1/1}+1"},
    {"ABatchOfUnknownIdsAddsNothingAndSendsNothing", "",
     [](CollectionsWorld& w) {
         std::vector<CollectionsAlbumItem*> items;
         std::vector<std::int32_t> duplicates;
         // The answer is true only if at least one entry was added. Here none was, so no message
         // and no analytics go out, yet both entries still have their place in the results.
         const bool added = w.Collection(1)->TryAddItems({{98, 1}, {99, 2}}, w.MakeFunnel(), items, duplicates);
         return std::string(added ? "added" : "refused") + " heard=" + std::to_string(w.TakeHeard().size()) +
                " sent=" + std::to_string(w.sent->sent.size()) + " entries=" + std::to_string(items.size());
     },
     "refused heard=0 sent=0 entries=2"},
    {"ACollectionWithoutItemsIsCompletedButNeverCollectable", "",
     [](CollectionsWorld& w) {
         // With no items there is none left to complete, so the collection counts as completed.
         // Collecting asks for more than that, or an empty collection would pay at once.
         const auto bare = w.Collection(2);
         std::shared_ptr<const SkuBundle> reward;
         return std::string(bare->IsCompleted() ? "completed" : "open") +
                (bare->CanCollectReward() ? " collectable" : " not collectable") +
                (bare->TryCollectReward(w.MakeFunnel(), reward) ? " paid" : " unpaid");
     },
     "completed not collectable unpaid"},
    {"TheRewardIsPaidOnceAndTheFlagIsStoredWithIt",
     R"({"cs":[{"cid":1,"tsa":1709000000,"ic":[1,1,2,1,3,2,4,2,5,3,6,3]}]})",
     [](CollectionsWorld& w) {
         // The saved pairs give items 1 to 6 the counts 1, 1, 2, 2, 3 and 3, the full 12. The
         // first try pays 300 and the second nothing. The collected flag is found in the store
         // without a call to StoreState, so it was saved along with the payment.
         const auto coins = w.Amount(SkuId::Coins);
         std::shared_ptr<const SkuBundle> first;
         std::shared_ptr<const SkuBundle> second;
         const bool paid = w.Collection(1)->TryCollectReward(w.MakeFunnel(), first);
         const bool again = w.Collection(1)->TryCollectReward(w.MakeFunnel(), second);
         const bool stored = w.Stored(*w.album).find(R"("rc":true)") != std::string::npos;
         return std::string(paid ? "paid " : "unpaid ") + std::to_string(w.Amount(SkuId::Coins) - coins) +
                (again ? " paid again" : " not again") + (stored ? " stored" : " not stored");
     },
     "paid 300 not again stored"},
    {"ASavedCollectedRewardRestoresEveryItemComplete",
     R"({"cs":[{"cid":1,"tsa":1709000000,"rc":true,"ic":[1,0,5,1]}]})",
     [](CollectionsWorld& w) {
         // The saved counts alone would give 1 of 12. The collected reward outweighs them: it can
         // only have been paid for a full collection, so every item is restored as complete.
         const auto garden = w.Collection(1);
         return garden->Progress().ToString() + (garden->IsRewardCollected() ? " rewarded" : " open");
     },
     "12/12 rewarded"},
    {"ASavedCountAboveTheNeedIsRestoredAsSaved", R"({"cs":[{"cid":1,"tsa":1709000000,"ic":[5,9,77,4]}]})",
     [](CollectionsWorld& w) { return w.Collection(1)->FindItem(5)->Progress().ToString(); }, "9/3"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CollectionsAlbumTest, ::testing::ValuesIn(AlbumCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two entries of item 3 are sent and the unknown 99 is not, so there are two calls, and both must
// carry the same bundle id to be recognised as one batch.
TEST(CollectionsAlbum, TheBatchSharesOneBundleIdInEveryAnalyticsCall) {
    CollectionsWorld world;
    world.Start();
    std::vector<CollectionsAlbumItem*> items;
    std::vector<std::int32_t> duplicates;
    world.Collection(1)->TryAddItems({{3, 1}, {99, 2}, {3, 1}}, world.MakeFunnel(), items, duplicates);
    ASSERT_EQ(world.sent->sent.size(), 2u);
    const auto bundleOf = [](const std::string& line) {
        const auto at = line.find("bundle_id=");
        // 10 is the length of "bundle_id=", and the id after it is 32 characters long.
        return at == std::string::npos ? std::string() : line.substr(at + 10, 32);
    };
    // The length is checked first, because two lines without an id would both give an empty text
    // and compare as equal.
    EXPECT_EQ(bundleOf(world.sent->sent[0]).size(), 32u);
    EXPECT_EQ(bundleOf(world.sent->sent[0]), bundleOf(world.sent->sent[1]));
}

TEST(CollectionsAlbum, ARewardTheInventoryRefusesStaysToBeCollected) {
    // A collection whose configured reward is empty: the inventory takes nothing.
    CollectionsWorld world(
        R"({"sg":1,"s":[0],"c":[{"id":1,"sg":1,"s":[0],"n":"Empty prize","st":1704067200,"et":2082758400,"i":[{"id":1,"mp":1}]}]})");
    world.Start();
    const auto collection = world.Collection(1);
    ASSERT_TRUE(collection->TryAddItem(1, 1, world.MakeFunnel()));
    world.TakeHeard();
    std::shared_ptr<const SkuBundle> reward;
    // The collection is complete, but a refused payment must not use up the reward: no bundle is
    // answered, the flag stays unset, no message goes out, and the reward can be tried again
    // later.
    EXPECT_FALSE(collection->TryCollectReward(world.MakeFunnel(), reward));
    EXPECT_EQ(reward, nullptr);
    EXPECT_FALSE(collection->IsRewardCollected());
    EXPECT_TRUE(collection->CanCollectReward());
    EXPECT_THAT(world.TakeHeard(), IsEmpty());
    EXPECT_THAT(world.Messages("Collections"), ::testing::Contains(HasSubstr("refused by the inventory")));
}

TEST(CollectionsAlbum, WithoutAnActiveCollectionNothingIsSaved) {
    CollectionsWorld world(R"({"sg":1,"s":[0],"c":[]})");
    world.Start();
    world.album->StoreState();
    EXPECT_EQ(world.Stored(*world.album), "");
}

// The second entry for id 4 is ignored as a whole, so neither its need of 9 nor its golden mark
// reaches the item, which keeps the need of 2.
TEST(CollectionsAlbum, ARepeatedItemIdIsLoggedAndTheFirstEntryKept) {
    CollectionsWorld world(
        R"({"sg":1,"s":[0],"c":[{"id":1,"sg":1,"s":[0],"n":"Twice","st":1704067200,"et":2082758400,"b":{"skus":[1,5]},
      "i":[{"id":4,"mp":2},{"id":4,"mp":9,"g":true}]}]})");
    world.Start();
    const auto collection = world.Collection(1);
    ASSERT_EQ(collection->CollectableItems().size(), 1u);
    EXPECT_EQ(collection->FindItem(4)->MaxProgress(), 2);
    EXPECT_FALSE(collection->FindItem(4)->IsGolden());
    EXPECT_THAT(world.Messages("Collections"), ::testing::Contains(HasSubstr("repeats item 4")));
}

// The album's text breaks off in the middle of its JSON. The album starts again at 0/12, while the
// event, saved under a key of its own, still reads its 2 items.
TEST(CollectionsAlbum, UnreadableSavedTextStartsTheAlbumFreshAndLeavesTheOtherFeatures) {
    CollectionsWorld world;
    world.player->Features().SetValue("Collections", std::string("{\"cs\":[{\"cid\":1,"));
    world.player->Features().SetValue("CollectionEvents", std::string(R"({"c":{"cid":1,"tsa":1709900000,"ic":2}})"));
    world.Start();
    EXPECT_EQ(world.Collection(1)->Progress().ToString(), "0/12");
    ASSERT_NE(world.Event(), nullptr);
    EXPECT_EQ(world.Event()->CollectedItems(), 2);
}

TEST(CollectionsAlbum, ARewardWithoutAFunnelFailsNamingIt) {
    CollectionsWorld world;
    world.Start();
    std::shared_ptr<const SkuBundle> reward;
    // Caught by hand instead of with EXPECT_THROW because the message has to be checked too: it
    // must name the missing argument.
    try {
        world.Collection(1)->TryCollectReward(nullptr, reward);
        FAIL() << "no error";
    } catch (const ArgumentNullException& error) {
        EXPECT_THAT(error.what(), HasSubstr("funnel"));
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
