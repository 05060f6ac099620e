// The wild cards: duplicate currency by the item's kind, whole prices turned into rewards with the remainder kept,
// a refused reward leaving the currency as it was, and the saved currency as a later start reads it.

#include "challenges/collections/CollectionsTestSupport.h"

#include "player/skus/SkuId.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Each case starts from saved currency and collects once. With 250 at a price of 100, one call
// pays two wild cards and leaves 50; 99 falls one short and stays whole; 100 leaves nothing.
TEST(CollectionsWildCards, CurrencyBecomesOneRewardPerWholePriceAndTheRemainderStays) {
    struct Case {
        const char* name;
        std::int32_t saved;
        bool collected;
        std::int64_t cards;
        std::int32_t left;
    };
    const Case cases[] = {
        {"250 at 100", 250, true, 2, 50},
        {"99 at 100", 99, false, 0, 99},
        {"100 at 100", 100, true, 1, 0},
    };
    for (const Case& c : cases) {
        CollectionsWorld world;
        world.player->Features().SetValue("CollectionsWildCards",
                                          R"({"c":{"cid":1,"tsa":1709900000,"dc":)" + std::to_string(c.saved) + "}}");
        world.Start();
        const auto cards = world.Cards();
        ASSERT_NE(cards, nullptr) << c.name;
        std::shared_ptr<const SkuBundle> reward;
        EXPECT_EQ(cards->TryCollectReward(world.MakeFunnel(), reward), c.collected) << c.name;
        EXPECT_EQ(world.Amount(SkuId::CollectionWildCard), c.cards) << c.name;
        EXPECT_EQ(cards->CollectedCurrency(), c.left) << c.name;
        // After a successful collect the remainder must also be in the stored state, or a later
        // start would bring the spent currency back.
        if (c.collected) {
            EXPECT_THAT(world.Stored(*world.wildCards), HasSubstr("\"dc\":" + std::to_string(c.left))) << c.name;
        }
    }
}

// One call adds count times the rate of its kind: 3 regular at 10 give 30, 1 golden at 50 gives
// 50. A call sends one message however many duplicates it brings, and a count of zero or below
// changes nothing and sends none.
TEST(CollectionsWildCards, DuplicatesEarnTheirKindsCurrencyAndNothingForNone) {
    struct Case {
        std::int32_t count;
        bool golden;
        std::int32_t currency;
        std::size_t heard;
    };
    const Case cases[] = {{3, false, 30, 1}, {1, true, 50, 1}, {0, true, 0, 0}, {-2, false, 0, 0}};
    for (const Case& c : cases) {
        CollectionsWorld world;
        world.Start();
        // Drops what start-up sent, so the size checked below counts only the messages of
        // AddDuplicates.
        world.TakeHeard();
        world.Cards()->AddDuplicates(c.count, c.golden, world.Collection(1).get(), world.MakeFunnel());
        EXPECT_EQ(world.Cards()->CollectedCurrency(), c.currency) << c.count << (c.golden ? " golden" : " regular");
        EXPECT_EQ(world.TakeHeard().size(), c.heard) << c.count;
    }
}

// Both cases save a last seen currency of -1 and must read it as 0.
TEST(CollectionsWildCards, ASavedStateIsRestoredOnlyWithSomeCurrencyAndNeverBelowZero) {
    struct Case {
        const char* saved;
        std::int32_t currency;
        std::int64_t activated;
    };
    const Case cases[] = {
        // A campaign saved without currency is chosen afresh: its activation time is now.
        {R"({"c":{"cid":1,"tsa":1709900000,"dc":-5,"lsdc":-1}})", 0, 1710072000},
        {R"({"c":{"cid":1,"tsa":1709900000,"dc":40,"lsdc":-1}})", 40, 1709900000},
    };
    for (const Case& c : cases) {
        CollectionsWorld world;
        world.player->Features().SetValue("CollectionsWildCards", std::string(c.saved));
        world.Start();
        ASSERT_NE(world.Cards(), nullptr) << c.saved;
        EXPECT_EQ(world.Cards()->CollectedCurrency(), c.currency) << c.saved;
        EXPECT_EQ(world.Cards()->LastSeenCurrency(), 0) << c.saved;
        // The activation time tells the cases apart: currency 0 alone could also be a restored
        // campaign with -5 raised to 0, but that one would have kept 1709900000 instead of the
        // clock's 1710072000.
        EXPECT_EQ(DateTimeUtility::ToUnixTimestamp(world.Cards()->ActivateTime()), c.activated) << c.saved;
    }
}

TEST(CollectionsWildCards, ARewardTheInventoryRefusesKeepsTheCurrency) {
    // A campaign whose reward is empty: the inventory takes nothing.
    CollectionsWorld world(AlbumTestConfig, EventsTestConfig,
                           R"({"sg":1,"s":[0],"c":[{"id":1,"sg":1,"s":[0],"n":"Empty","st":1704067200,
                               "et":2082758400,"wcp":100,"rdv":10,"gdv":50}]})");
    // 250 covers two whole prices of 100, so a refusal can't come from too little currency, only
    // from the reward.
    world.player->Features().SetValue("CollectionsWildCards", R"({"c":{"cid":1,"tsa":1709900000,"dc":250}})");
    world.Start();
    world.TakeHeard();
    std::shared_ptr<const SkuBundle> reward;
    EXPECT_FALSE(world.Cards()->TryCollectReward(world.MakeFunnel(), reward));
    EXPECT_EQ(world.Cards()->CollectedCurrency(), 250);
    // A refused collect is silent as well: neither a progress nor a reward message goes out.
    EXPECT_THAT(world.TakeHeard(), IsEmpty());
}

} // namespace
} // namespace Corvella::Tillora::Testing
