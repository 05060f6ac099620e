// The VIP benefits feature over the framework's fakes: a VIP page 114 with a weekly (11401, group 1), a monthly
// (11402, group 2) and a yearly plan (11403, group 3), subscription states set per option, campaigns for
// subscribers (segment 60) and for the others (segment 61), the purchases handed over as the purchase manager does.

#include "store/features/VipBenefitsWorld.h"

#include "store/features/VipBenefitsAnalytics.h"
#include "store/features/VipBenefitsFeature.h"

#include "features/framework/FrameworkTestSupport.h"
#include "store/pages/PaymentPagesTestSupport.h"

#include "player/skus/SkuId.h"
#include "support/AnalyticsEventLines.h"

#include "framework/app/MessengerExtensions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Corvella::Tillora::Testing {
namespace {

constexpr std::int32_t Subscribers = VipWorldSubscribers;
constexpr std::int32_t NotSubscribers = VipWorldNotSubscribers;
using VipEventLog = VipWorldEvents;

std::uint16_t Sku(SkuId id) {
    return VipWorldSku(id);
}

// True when the cheats type has the setter. Because the call depends on the template parameter, a
// type without it makes the value false instead of failing to compile.
template <typename TCheats> constexpr bool CanSetVipCheat = requires(TCheats& cheats) {
    cheats.SetVipCheatActive(true);
};

// --- the extra reward of a won level

TEST(VipBenefitsExtraRewardTest, TheLevelRewardTimesTheMultiplierLessOneIsPaidOnceRoundedHalfAwayFromZero) {
    // The extra is the amount times the multiplier less one. For 25 coins at 1.5 that is 12.5,
    // paid as 13, and for 5 coins it is 2.5, paid as 3; rounding half to even would give 12 and 2.
    // At 1.1 the float lies slightly above the decimal, so 25 coins give 2.5000006, also paid as
    // 3. Multipliers of 1 and 0 pay nothing.
    const struct {
        float multiplier;
        std::int64_t shovels, coins;
        bool paid;
        std::int64_t extraShovels, extraCoins;
    } cases[] = {
        {1.0F, 30, 25, false, 0, 0},                            // exactly 1: nothing extra
        {0.0F, 30, 25, false, 0, 0},                            // a missing wgm
        {2.0F, 30, 25, true, 30, 25}, {1.5F, 0, 5, true, 0, 3}, // 2.5 goes up
        {1.5F, 0, 25, true, 0, 13},                             // 12.5 goes up
        {1.1F, 0, 25, true, 0, 3},                              // 2.5000006
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.multiplier) + " on " + std::to_string(c.coins));
        // A new world per case keeps the inventory and the list of collected rewards from adding
        // up across cases.
        VipWorld world;
        world.Configure({VipWorld::CampaignOf(1, NotSubscribers, c.multiplier)});
        world.Start();
        ASSERT_EQ(world.ActiveId(), 1);
        SkuBundle level{SkuItem(Sku(SkuId::Coins), c.coins)};
        // With no shovels the level bundle has no shovel item at all, and the extra bundle is then
        // expected to report 0 for them.
        if (c.shovels > 0) {
            level.Add(SkuItem(Sku(SkuId::Shovel), c.shovels));
        }
        // The player may already own coins, so the check is on the difference and not on the
        // total.
        const std::int64_t coinsBefore = world.Amount(SkuId::Coins);
        std::shared_ptr<SkuBundle> extra;
        EXPECT_EQ(world.feature->ActiveCampaign()->TryCollectWordGameExtraReward(level, Funnel::CreateDefault(), extra),
                  c.paid);
        if (!c.paid) {
            // A refused reward leaves no trace: no bundle handed out, the same balance and no
            // collected event.
            EXPECT_EQ(extra, nullptr);
            EXPECT_EQ(world.Amount(SkuId::Coins), coinsBefore);
            EXPECT_TRUE(world.collected.empty());
            continue;
        }
        ASSERT_NE(extra, nullptr);
        EXPECT_EQ(extra->GetSkuAmount(Sku(SkuId::Coins)), c.extraCoins);
        EXPECT_EQ(extra->GetSkuAmount(Sku(SkuId::Shovel)), c.extraShovels);
        EXPECT_EQ(world.Amount(SkuId::Coins), coinsBefore + c.extraCoins) << "paid into the inventory, once";
        EXPECT_EQ(world.collected, std::vector<std::int64_t>{c.extraCoins});
        // The payout marks the feature's state as changed.
        EXPECT_NE(world.feature->Flags() & Features::StateFlags::Dirty, Features::StateFlags::None);
    }
}

TEST(VipBenefitsExtraRewardTest, ACampaignThatIsNotTheActiveOnePaysNothingAndSaysSo) {
    VipWorld world;
    world.Configure({VipWorld::CampaignOf(1, NotSubscribers, 2), VipWorld::CampaignOf(2, Subscribers, 2)});
    world.Start();
    ASSERT_EQ(world.ActiveId(), 1);
    std::shared_ptr<VipBenefitsCampaign> other;
    // Campaign 2 is meant for subscribers and this player is none, so it is not active; it has to
    // be fetched from the collection by its id.
    ASSERT_TRUE(world.feature->Campaigns().TryGetCampaign(2, other));
    const std::int64_t coins = world.Amount(SkuId::Coins);
    std::shared_ptr<SkuBundle> extra;
    EXPECT_FALSE(other->TryCollectWordGameExtraReward(SkuBundle{SkuItem(Sku(SkuId::Coins), 25)},
                                                      Funnel::CreateDefault(), extra));
    EXPECT_EQ(extra, nullptr);
    EXPECT_EQ(world.Amount(SkuId::Coins), coins);
    EXPECT_EQ(world.Logged("called on a disabled campaign"), 1U);
    // Asked on the active campaign, so the exception is due to the missing funnel and not to a
    // disabled campaign.
    EXPECT_THROW(world.feature->ActiveCampaign()->TryCollectWordGameExtraReward(
                     SkuBundle{SkuItem(Sku(SkuId::Coins), 25)}, nullptr, extra),
                 ArgumentNullException);
}

TEST(VipBenefitsExtraRewardTest, TheSeamGivesTheActiveCampaignsFractionalMultipliers) {
    VipWorld world;
    world.Configure({VipWorld::CampaignOf(1, NotSubscribers, 1.5F)});
    // Make leaves the feature uninitialized, which lets the first check see that no campaign is
    // given yet.
    world.Make();
    VipCampaignBenefits benefits;
    EXPECT_FALSE(world.feature->TryGetActiveCampaign(benefits)) << "before the initialization";
    world.Pump(world.feature->InitializeAsync({}));
    ASSERT_TRUE(world.feature->TryGetActiveCampaign(benefits));
    EXPECT_EQ(benefits.wordGameRewardMultiplier, 1.5F);
    EXPECT_EQ(benefits.brilliancePointsMultiplier, 2.0F);
    EXPECT_FALSE(world.feature->HasActiveCampaignWithNoAds()) << "the campaign of the others keeps the ads";
}

// --- subscriptions

TEST(VipBenefitsSubscriptionTest, TheFirstActiveOptionInPageOrderIsTheSubscription) {
    const struct {
        std::vector<std::int32_t> active;
        // 0 stands for no subscription. In the third case 11403 is activated before 11402 and
        // 11402 is still reported, so the order of the page decides and not the order of
        // activation.
        std::int32_t reported;
    } cases[] = {{{}, 0}, {{11402}, 11402}, {{11403, 11402}, 11402}, {{11401, 11403}, 11401}};
    for (const auto& c : cases) {
        VipWorld world;
        world.Configure({});
        world.Start();
        for (const std::int32_t id : c.active) {
            // The states are set after the start, so the lookup has to read them when asked and
            // cannot rely on what it found during the initialization.
            world.SetSubscribed(id, true);
        }
        std::shared_ptr<const PaymentPageOption> option;
        EXPECT_EQ(world.feature->TryGetActiveVipSubscription(option), c.reported != 0);
        EXPECT_EQ(option ? option->Id() : 0, c.reported);
        EXPECT_EQ(world.feature->HasActiveVipSubscription(), c.reported != 0);
    }
    VipWorld world;
    world.Make();
    std::shared_ptr<const PaymentPageOption> option;
    // Replaces the world's feature with one built without pages. The lookup has nothing to search
    // and answers false.
    world.feature = Features::AbstractFeature::Create<VipBenefitsFeature>(world.Context(), nullptr, nullptr);
    EXPECT_FALSE(world.feature->TryGetActiveVipSubscription(option)) << "no pages";
}

TEST(VipBenefitsSubscriptionTest, ReleaseBuildsCarryNoSwitchThatMakesAPlayerASubscriber) {
    // Both sides must agree, so the setter exists exactly in the builds where the cheats are
    // available.
    EXPECT_EQ(CanSetVipCheat<VipBenefitsCheats>, Features::FeatureCheatsCollection::Available);
#if TILLORA_FEATURE_CHEATS
    VipWorld world;
    world.Configure({});
    world.Start();
    // No option is subscribed here, and the cheat reports the first option of the page. The block
    // is compiled conditionally because this call would not compile where the setter is absent.
    world.feature->Cheats().SetVipCheatActive(true);
    std::shared_ptr<const PaymentPageOption> option;
    ASSERT_TRUE(world.feature->TryGetActiveVipSubscription(option));
    EXPECT_EQ(option->Id(), 11401);
#endif
}

TEST(VipBenefitsPurchaseTest, EachPurchaseGrantsItsBundleCountsAndIsSavedBeforeTheHandOverReturns) {
    VipWorld world;
    world.Configure({VipWorld::CampaignOf(1, NotSubscribers, 0)});
    world.Start();
    const std::int64_t coins = world.Amount(SkuId::Coins);

    // The queue is not pumped between the hand-over and the checks, so the state must have been
    // saved within the hand-over itself.
    world.Deliver(11401);
    EXPECT_EQ(world.SavedState(), R"({"sc":1})") << "in the player's store when the hand-over returns";
    EXPECT_EQ(world.Amount(SkuId::Coins), coins + 300);
    EXPECT_EQ(world.started, std::vector<std::int64_t>{300});

    world.Deliver(11402);
    EXPECT_EQ(world.SavedState(), R"({"sc":2})");
    // The grants add up: 300 coins from the weekly plan and 1000 from the monthly one make 1300
    // over the starting balance.
    EXPECT_EQ(world.Amount(SkuId::Coins), coins + 1300);
    // For both purchases the started event comes before the purchased one, and only the first
    // purchase of the player is marked as first.
    EXPECT_EQ(world.events->lines, (std::vector<std::string>{"started 11401 coins 300 first", "purchased 11401 1",
                                                             "started 11402 coins 1000 again", "purchased 11402 1"}));

    // The next start reads the count back: a third purchase is not a first one.
    world.Start();
    EXPECT_EQ(world.feature->SubscriptionCount(), 2);
}

TEST(VipBenefitsPurchaseTest, APurchaseHandedOverBeforeTheInitializationIsGrantedOnceWhenItEnds) {
    VipWorld world;
    world.Configure({VipWorld::CampaignOf(1, NotSubscribers, 0)});
    world.Make();
    const std::int64_t coins = world.Amount(SkuId::Coins);
    // The feature refuses to consume yet but still accepts the purchase handed over next. It is
    // held without touching the inventory or the saved state.
    EXPECT_FALSE(world.feature->CanConsumeNow()) << "the store's transaction stays open";
    world.Deliver(11401);
    EXPECT_EQ(world.Amount(SkuId::Coins), coins) << "waits in memory";
    EXPECT_EQ(world.SavedState(), "");
    world.Pump(world.feature->InitializeAsync({}));
    // The grant is checked after the initialization and a turn of the queue. The single started
    // event shows that the waiting purchase is not granted a second time.
    world.queue.Pump();
    EXPECT_EQ(world.Amount(SkuId::Coins), coins + 300);
    EXPECT_EQ(world.feature->SubscriptionCount(), 1);
    EXPECT_EQ(world.started.size(), 1U);
}

TEST(VipBenefitsPurchaseTest, TheCampaignFollowsTheSubscriptionOnTheTurnAfterThePurchase) {
    VipWorld world;
    world.Configure({VipWorld::CampaignOf(1, NotSubscribers, 0), VipWorld::CampaignOf(2, Subscribers, 1.5F)});
    world.Start();
    // Runs what the start has queued, so that the turn after the purchase shows the effect of the
    // purchase alone.
    world.queue.Pump();
    ASSERT_EQ(world.ActiveId(), 1);
    EXPECT_EQ(world.campaignsStarted, std::vector<std::int32_t>{1});

    world.SetSubscribed(11401, true);
    // The player joins the subscriber segment before the hand-over, so campaign 2 is already
    // eligible while campaign 1 stays active. The switch happens in the next queue turn.
    world.segments->members = {{0, 0}, {Subscribers, 0}};
    world.Deliver(11401);
    EXPECT_EQ(world.ActiveId(), 1) << "not inside the purchase flow";
    world.queue.Pump();
    EXPECT_EQ(world.ActiveId(), 2);
    EXPECT_EQ(world.campaignsStarted, (std::vector<std::int32_t>{1, 2}));
    EXPECT_TRUE(world.feature->HasActiveCampaignWithNoAds());
}

TEST(VipBenefitsStateTest, UnreadableSavedTextIsLoggedAndCountsNoSubscription) {
    // The three texts are no JSON, JSON with a word where the count belongs, and nothing at all.
    // The first two are logged as unreadable; the empty one passes as having no state and logs
    // nothing.
    for (const std::string& saved : {std::string("not json"), std::string(R"({"sc":"many"})"), std::string("")}) {
        SCOPED_TRACE(saved);
        VipWorld world;
        world.Configure({});
        world.player->Features().SetValue("VipBenefits", saved);
        world.Start();
        EXPECT_EQ(world.feature->SubscriptionCount(), 0);
        EXPECT_EQ(world.Logged("DeserializeState"), saved.empty() ? 0U : 1U);
        // The feature stays usable after unreadable text: the next purchase counts as the first
        // and overwrites the saved text with a count of 1.
        world.Deliver(11401);
        EXPECT_EQ(world.events->lines.front(), "started 11401 coins 300 first");
        EXPECT_EQ(world.SavedState(), R"({"sc":1})");
    }
}

TEST(VipBenefitsStateTest, TheInitializationLogsTheActiveSubscription) {
    VipWorld world;
    world.Configure({});
    world.Start();
    EXPECT_EQ(world.Logged("No active vip subscription"), 1U);
    // A second world is needed because the subscription must be active before the start for the
    // initialization to log it.
    VipWorld subscribed;
    subscribed.Configure({});
    subscribed.SetSubscribed(11402, true);
    subscribed.Start();
    EXPECT_EQ(subscribed.Logged("Vip subscription is active: Monthly 11402"), 1U);
}

// The store's products may come after the feature has started: the state is logged again once they are known, and
// only where it changed, and the campaign is chosen again.
TEST(VipBenefitsStateTest, TheStoresProductsArrivingLaterLogTheSubscriptionOnceAndSelectAgain) {
    VipWorld world;
    world.Configure({});
    world.Start();
    EXPECT_EQ(world.Logged("No active vip subscription"), 1U);
    // The start may already have asked for selections, so the later check counts from here.
    const std::int32_t requests = world.feature->SelectionRequests();
    world.SetSubscribed(11402, true);
    world.feature->OnStoreInitialized();
    // The second call finds the same subscription and logs nothing new, but it asks for another
    // selection, which makes two requests in all.
    world.feature->OnStoreInitialized();
    EXPECT_EQ(world.Logged("Vip subscription is active: Monthly 11402"), 1U);
    EXPECT_EQ(world.Logged("No active vip subscription"), 1U);
    EXPECT_EQ(world.feature->SelectionRequests(), requests + 2);
}

// --- analytics

TEST(VipBenefitsAnalyticsTest, TheEventsCarryTheFunnelTheOptionAndThePeriodInOrder) {
    VipWorld world;
    world.Configure({VipWorld::CampaignOf(1, NotSubscribers, 2)});
    world.Start();
    auto lines = std::make_shared<Analytics::Testing::AnalyticsEventLines>();
    // Built directly over its own event list, so the events sent by the world's feature do not mix
    // with those checked here.
    VipBenefitsAnalytics analytics(lines, world.pages);
    const auto funnel = Funnel::CreateExplicit("f1", "SubscriptionOfferPopup", "button_clicked", "VIPSubscription");
    const VipBenefitsCampaign* campaign = world.feature->ActiveCampaign().get();
    const auto monthly = world.pages->GetPaymentOption(PaymentPageTypes::VIPSubscription, 11402);
    // The result carries the funnel itself. SendSubscriptionStarted takes no funnel argument, so
    // the funnel text in its events comes from here.
    Store::PurchaseResult bought(11402, "vip.month", "t-1", std::string(), funnel, std::string(),
                                 Store::PurchaseFlags::None);

    analytics.SendOfferOpened(campaign, funnel);
    analytics.SendOfferClicked(monthly.get(), campaign, funnel);
    // With neither option nor campaign nor funnel the event is still sent: the funnel parameters
    // are left out, while subtype and campaign name appear empty.
    analytics.SendOfferClicked(nullptr, nullptr, nullptr);
    analytics.SendOfferPurchased(bought, nullptr, funnel);
    analytics.SendSubscriptionStarted(bought, campaign, SkuBundle(), true);
    // The subscription becomes active between the two started events, and of the two only the
    // second carries a renewal time.
    world.SetSubscribed(11402, true);
    analytics.SendSubscriptionStarted(bought, campaign, SkuBundle(), false);
    analytics.SendCampaignRewardCollected(campaign, SkuBundle(), funnel);

    const std::string funnelText =
        " purchase_funnel_id=f1 source=SubscriptionOfferPopup trigger=button_clicked type=VIPSubscription";
    const std::string option = " payment_page_ID=114 payment_page_TYPE=VIPSubscription payment_option_ID=11402";
    // Seven calls leave six events: the collected reward with an empty bundle sends none.
    ASSERT_EQ(lines->sent.size(), 6U);
    EXPECT_EQ(lines->sent[0], "offer_opened" + funnelText + " type=VIPSubscription campaign_name=vip 1");
    // Searching backwards from position 0 matches only at the start of the text, so this is a
    // prefix test. It leaves room for further option parameters before the type, which is looked
    // up separately.
    EXPECT_EQ(lines->sent[1].rfind("offer_clicked" + funnelText + option, 0), 0U) << lines->sent[1];
    EXPECT_NE(lines->sent[1].find(" type=VIPSubscription subtype=Monthly campaign_name=vip 1"), std::string::npos);
    EXPECT_EQ(lines->sent[2], "offer_clicked type=VIPSubscription subtype= campaign_name=");
    EXPECT_EQ(lines->sent[3].rfind("offer_completed" + funnelText + option, 0), 0U) << lines->sent[3];
    EXPECT_NE(lines->sent[3].find(" subtype=Monthly campaign_name="), std::string::npos);
    EXPECT_EQ(lines->sent[4], "vip_subscription_started" + funnelText + " type=Monthly is_first_subscription=True");
    // The renewal time is expected 7 × 86400 = 604800 seconds after the present, which is one
    // week.
    EXPECT_EQ(lines->sent[5], "vip_subscription_started" + funnelText +
                                  " type=Monthly is_first_subscription=False vip_renewal_ts=" +
                                  std::to_string(NowSeconds() + 7 * 86400));
}

} // namespace
} // namespace Corvella::Tillora::Testing
