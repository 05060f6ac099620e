// The booster purchases' campaigns and buying: which campaigns load, which one a booster gets, and what a coin or a
// money purchase takes and gives.

#include "BoostersPurchasingWorld.h"

#include "store/engine/PurchaseResult.h"
#include "store/pages/PaymentPageOption.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using Type = BoostersPurchasingType;
using World = BoostersPurchasingWorld;

// Keeps the order of Campaigns(), so one comparison with a list checks both which campaigns were
// loaded and that they stayed in configuration order.
std::vector<std::int32_t> LoadedIds(const BoostersPurchasingFeature& feature) {
    std::vector<std::int32_t> ids;
    for (const auto& campaign : feature.Campaigns()) {
        ids.push_back(campaign->Id());
    }
    return ids;
}

// The records hold two items, three, a null entry, four, no item list at all, and three again.
// Campaigns 2 and 5 are the ones left, which shows that a rejected record neither stops the
// loading nor disturbs the order of the others.
TEST(BoostersPurchasingFeatureTest, LoadsOnlyTheCampaignsWithExactlyThreeItemsInConfigurationOrder) {
    World world;
    auto items = World::ThreeOffers();
    world.Add(World::Campaign(1, {0}, {items[0], items[1]}));
    world.Add(World::Campaign(2, {0}, items));
    // A null entry in the middle of the list has to be passed over. Campaign 5 comes after it and
    // must still load.
    world.records->config->c->push_back(std::nullopt);
    world.Add(World::Campaign(3, {0}, {items[0], items[1], items[2], items[0]}));
    auto missing = World::Campaign(4, {0}, items);
    // The item list itself is absent here, which is a different input from a list with too few
    // items.
    missing.pi.reset();
    world.Add(missing);
    world.Add(World::Campaign(5, {0}, World::ThreeOffers(SkuId::MagicWand)));
    const auto feature = world.Start();

    EXPECT_EQ(LoadedIds(*feature), (std::vector<std::int32_t>{2, 5}));
    const auto& campaign = *feature->Campaigns().front();
    EXPECT_EQ(campaign.BoosterType(), SkuId::Hammer) << "the first item's reward";
    ASSERT_EQ(campaign.CampaignItems().size(), 3u);
    EXPECT_EQ(campaign.CampaignItems()[0]->PriceCoins(), 300);
    EXPECT_EQ(campaign.CampaignItems()[0]->PaymentOptionGroup(), 0) << "a coin price is no option group";
    EXPECT_EQ(campaign.CampaignItems()[2]->PriceCoins(), 0) << "an option group is no coin price";
    EXPECT_EQ(campaign.CampaignItems()[2]->PaymentOptionGroup(), 1);
    EXPECT_EQ(feature->Campaigns().back()->BoosterType(), SkuId::MagicWand);
}

// One campaign of a case: its segments, window offsets from now (`end` 0 is the record's 0) and booster.
struct CampaignSpec {
    std::int32_t id;
    std::vector<std::int32_t> segments{10};
    // With the defaults the window opened an hour ago and closes in a day, so a case that sets
    // neither bound is about segments or boosters and not about time.
    std::int64_t start = -3600;
    // Empty puts a plain 0 in the record, while an offset of 0 goes through World::Seconds and
    // means the present moment. EndZeroIsNeverOffered needs the first and EndingNowIsOver the
    // second, so the two must not be merged.
    std::optional<std::int64_t> end = 86400;
    SkuId booster = SkuId::Hammer;
};

struct ChoiceCase {
    const char* name;
    std::vector<CampaignSpec> campaigns;
    // The player's segments (id, priority) besides 0 and the feature's 580.
    std::vector<std::pair<std::int32_t, std::int32_t>> segments{{10, 5}, {11, 9}};
    // The campaign offered for the hammer; 0: none.
    std::int32_t offered;
    // Stays the last member because designated initializers must follow the order of declaration,
    // and the one case that sets it names it after `offered`.
    bool inFeatureSegment = true;
};

class BoostersPurchasingChoiceTest : public testing::TestWithParam<ChoiceCase> {};

// Builds the player's segments and the campaigns from the case, then checks the return value and
// the out parameter separately: a refusal must also leave the pointer null, and an offered
// campaign must report itself active.
TEST_P(BoostersPurchasingChoiceTest, OffersTheCampaignOfTheBestSegmentLaterOnATie) {
    const ChoiceCase& c = GetParam();
    World world;
    world.segments->members = {{0, 0}};
    if (c.inFeatureSegment) {
        // Membership here is a condition of its own. Without it the lookup finds nothing even for
        // a campaign whose segment and window both match, as PlayerOutsideTheFeaturesSegment
        // shows.
        world.segments->members.emplace_back(BoostersPurchasingFeature::FeatureSegment, 0);
    }
    world.segments->members.insert(world.segments->members.end(), c.segments.begin(), c.segments.end());
    for (const auto& spec : c.campaigns) {
        world.Add(World::Campaign(spec.id, spec.segments, World::ThreeOffers(spec.booster), false,
                                  World::Seconds(spec.start), spec.end ? World::Seconds(*spec.end) : 0));
    }
    const auto feature = world.Start();

    std::shared_ptr<const BoostersPurchasingCampaign> campaign;
    EXPECT_EQ(feature->TryGetCampaign(SkuId::Hammer, campaign), c.offered != 0);
    EXPECT_EQ(campaign ? campaign->Id() : 0, c.offered);
    if (campaign) {
        EXPECT_TRUE(campaign->IsActive());
    }
}

// The player has segment 10 at priority 5 and 11 at priority 9. In
// TheBestMatchingSegmentOfACampaignCounts, campaign 1 lists both and counts as 9, so it beats
// campaign 2 at 5. If its first segment counted instead, both would stand at 5 and the later
// campaign 2 would win the tie.
INSTANTIATE_TEST_SUITE_P(
    Campaigns, BoostersPurchasingChoiceTest,
    testing::Values(
        ChoiceCase{.name = "EqualPrioritiesTheLaterWins", .campaigns = {{.id = 1}, {.id = 2}}, .offered = 2},
        ChoiceCase{.name = "AHigherPriorityWinsOverALaterCampaign",
                   .campaigns = {{.id = 1, .segments = {11}}, {.id = 2, .segments = {10}}},
                   .offered = 1},
        ChoiceCase{.name = "TheBestMatchingSegmentOfACampaignCounts",
                   .campaigns = {{.id = 1, .segments = {10, 11}}, {.id = 2, .segments = {10}}},
                   .offered = 1},
        ChoiceCase{.name = "EndZeroIsNeverOffered", .campaigns = {{.id = 1, .end = std::nullopt}}, .offered = 0},
        ChoiceCase{.name = "NotStartedYet", .campaigns = {{.id = 1, .start = 60}}, .offered = 0},
        ChoiceCase{.name = "EndedAnHourAgo", .campaigns = {{.id = 1, .start = -7200, .end = -3600}}, .offered = 0},
        ChoiceCase{.name = "EndingNowIsOver", .campaigns = {{.id = 1, .end = 0}}, .offered = 0},
        ChoiceCase{.name = "AnotherBooster", .campaigns = {{.id = 1, .booster = SkuId::MagicWand}}, .offered = 0},
        ChoiceCase{.name = "PlayerInNoneOfItsSegments", .campaigns = {{.id = 1, .segments = {99}}}, .offered = 0},
        ChoiceCase{.name = "PlayerOutsideTheFeaturesSegment",
                   .campaigns = {{.id = 1}},
                   .offered = 0,
                   .inFeatureSegment = false}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST(BoostersPurchasingFeatureTest, AskedBeforeItsInitializationOffersNothing) {
    World world;
    world.Add(World::Campaign(1, {0}, World::ThreeOffers()));
    // Constructed directly and not through world.Start(), so the matching campaign added above has
    // not been loaded when the lookup comes. The lookup must answer false and not fail, even with
    // a null purchase manager and null pages.
    const auto feature =
        std::make_shared<BoostersPurchasingFeature>(std::make_shared<FeatureContext>(world.services), nullptr, nullptr);
    std::shared_ptr<const BoostersPurchasingCampaign> campaign;
    EXPECT_FALSE(feature->TryGetCampaign(SkuId::Hammer, campaign));
    EXPECT_EQ(campaign, nullptr);
}

struct CoinsCase {
    const char* name;
    std::int64_t coins;
    std::int32_t price;
    bool bought;
};

class BoostersPurchasingCoinsTest : public testing::TestWithParam<CoinsCase> {};

// Runs one coin purchase and checks both sides of the trade. Too few coins end in a null reward
// and unchanged amounts, not in an exception, so Pump is called here without expecting a throw.
TEST_P(BoostersPurchasingCoinsTest, ACoinOfferIsOneTradeOrNothing) {
    const CoinsCase& c = GetParam();
    World world;
    // The reward is two hammers, so a purchase that ignored the item's amount and granted a single
    // one would be noticed.
    world.Add(World::Campaign(
        1, {0},
        {World::Item(Type::Coins, c.price, SkuId::Hammer, 2), World::Item(Type::ADS, 0), World::Item(Type::USD, 1)}));
    const auto feature = world.Start();
    world.GiveCoins(c.coins);
    std::vector<std::string> changes;
    // Subscribed after GiveCoins on purpose: the gift is an inventory change too, and it would
    // otherwise be listed among the changes whose bonus type is checked below.
    auto subscription = world.player->Inventory().ItemChanged().Subscribe(
        [&](PlayerInventory&, const SkuItemChangedEventArgs& args) { changes.push_back(args.BonusType()); });

    auto bought = feature->BuyOfferAsync(*feature->Campaigns().front()->CampaignItems()[0], Funnel::CreateDefault());
    world.Pump(bought);

    const auto reward = bought.Result();
    EXPECT_EQ(reward != nullptr, c.bought);
    EXPECT_EQ(world.Amount(SkuId::Coins), c.bought ? c.coins - c.price : c.coins);
    EXPECT_EQ(world.Amount(SkuId::Hammer), c.bought ? 2 : 0);
    EXPECT_EQ(world.purchasing->requests.size(), 0u) << "coins never reach the store";
    if (reward) {
        EXPECT_EQ(reward->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Hammer)), 2);
    }
    // Each change recorded since the gift must carry the feature's bonus type, whichever side of
    // the trade it belongs to.
    for (const auto& bonusType : changes) {
        EXPECT_EQ(bonusType, BoostersPurchasingFeature::CoinsBonusType);
    }
}

// The cases sit around the boundary: 99 against 100 is refused, 100 against 100 is enough and
// leaves 0, and 500 against 300 leaves 200.
INSTANTIATE_TEST_SUITE_P(Prices, BoostersPurchasingCoinsTest,
                         testing::Values(CoinsCase{"NinetyNineCoinsForAHundred", 99, 100, false},
                                         CoinsCase{"AHundredCoinsForAHundred", 100, 100, true},
                                         CoinsCase{"FiveHundredCoinsForThreeHundred", 500, 300, true}),
                         [](const testing::TestParamInfo<CoinsCase>& info) { return std::string(info.param.name); });

// Follows a money offer from its option group to the purchase request and back. Group 1 resolves
// to option 10801, while group 2 has no option and gives null. The test plays the store by
// completing the pending request itself.
TEST(BoostersPurchasingFeatureTest, AMoneyOfferBuysItsGroupsOptionAndGrantsNothingItself) {
    World world;
    world.Add(World::Campaign(1, {0}, World::ThreeOffers()));
    const auto feature = world.Start();
    const auto& item = *feature->Campaigns().front()->CampaignItems()[2];
    ASSERT_TRUE(item.PpOption());
    EXPECT_EQ(item.PpOption()->Id(), 10801);
    EXPECT_EQ(feature->GetPaymentOption(2), nullptr);
    const auto funnel = Funnel::Create("BoostersPurchasing", "test", std::nullopt);

    auto bought = feature->BuyOfferAsync(item, funnel);
    // Checked before any pumping, so the request must reach the purchase manager during the
    // BuyOfferAsync call itself.
    ASSERT_EQ(world.purchasing->requests.size(), 1u);
    EXPECT_EQ(world.purchasing->requests[0].option->Id(), 10801);
    EXPECT_EQ(world.purchasing->requests[0].funnel, funnel);
    EXPECT_FALSE(world.purchasing->requests[0].payload.has_value()) << "no payload";
    ASSERT_EQ(world.purchasing->pending.size(), 1u);
    PurchaseResult result(nullptr, world.purchasing->requests[0].option, funnel, std::any(), false);
    // Completes the request the feature is waiting on. Without this the task would have no result
    // for Pump to reach.
    world.purchasing->pending[0].SetResult(result);
    world.Pump(bought);

    ASSERT_TRUE(bought.Result());
    EXPECT_EQ(bought.Result()->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Hammer)), 3)
        << "the option's bundle, as the manager granted it";
    EXPECT_EQ(world.Amount(SkuId::Hammer), 0) << "the purchase manager grants, not the feature";
}

// Covers the two ways a purchase can fail: cancelled while it is pending, and refused when it is
// requested. Pump rethrows the error in both, but the task must end as cancelled in the first and
// as faulted in the second, since callers tell them apart.
TEST(BoostersPurchasingFeatureTest, AFailedMoneyPurchaseEndsTheTaskWithItsError) {
    World world;
    world.Add(World::Campaign(1, {0}, World::ThreeOffers()));
    const auto feature = world.Start();
    const auto& item = *feature->Campaigns().front()->CampaignItems()[2];

    auto cancelled = feature->BuyOfferAsync(item, Funnel::CreateDefault());
    world.purchasing->CancelPending();
    EXPECT_THROW(world.Pump(cancelled), OperationCanceledException);
    EXPECT_TRUE(cancelled.IsCanceled());

    world.purchasing->refusal = std::make_exception_ptr(InvalidOperationException("busy"));
    // This call stands outside EXPECT_THROW, so an exception thrown straight out of BuyOfferAsync
    // would fail the test. The refusal may surface only when the task is pumped.
    auto refused = feature->BuyOfferAsync(item, Funnel::CreateDefault());
    EXPECT_THROW(world.Pump(refused), InvalidOperationException);
    EXPECT_TRUE(refused.IsFaulted()) << "a refusal at the call travels through the task";
}

TEST(BoostersPurchasingFeatureTest, TheReceivedMessageNamesItsBooster) {
    EXPECT_EQ(BoostersPurchasingReceivedMessage(SkuId::Hammer).ToString(),
              "BoostersPurchasingReceivedMessage(" + ToString(SkuId::Hammer) + ")");
}

} // namespace
} // namespace Corvella::Tillora::Testing
