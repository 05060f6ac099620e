#include "events/gifts/InGameRVGiftFeature.h"

#include "features/framework/product/FeatureContext.h"
#include "features/framework/product/ProductFeatureTestSupport.h"

#include "framework/common/DateTimeUtility.h"
#include "framework/json/FieldBasedJson.h"
#include "framework/json/JsonText.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono_literals;

// The ads' answer at the gift's placement: a video is ready or not, at a value.
class RvReadyVideos final : public IRewardedVideoAds {
public:
    bool CanShowRewardedVideo(const std::string&) override { return ready; }
    std::int32_t GetAdsLeftUntilCap(const std::string&) override { return ready ? 1 : 0; }
    // Neither shows anything nor runs the callback; the tests report a watched video by calling
    // SetGiftReceived themselves.
    void ShowRewardedVideo(const std::string&, const std::string&, std::shared_ptr<const Funnel>,
                           std::function<void()>) override {}
    // Writes the value even when no video is ready, so a caller has to go by the returned bool.
    bool TryGetRewardedVideoEcpm(const std::string& placement, double& value) override {
        asked.push_back(placement);
        value = ecpm;
        return ready;
    }
    bool ready = true;
    double ecpm = 0.0;
    // One entry for each value request, repeats included, so a test can check that a balloon
    // request asked once and at which placement.
    std::vector<std::string> asked;
};

// The ecpm is the lowest video value that reaches this reward. With popup set, the reward goes to
// popups, and to balloons only in a sticky campaign; closeDelay comes back as seconds from
// GetCloseButtonDelay.
InGameRvGiftRewardDto RvReward(double ecpm, std::int64_t coins, bool popup = false, std::int32_t closeDelay = 0) {
    InGameRvGiftRewardDto reward;
    reward.ecpm = ecpm;
    reward.sx2ap = popup;
    reward.cbd = closeDelay;
    // A SKU id followed by its amount, which BalloonCoins and PopupCoins read back to tell the
    // rewards apart.
    reward.rw.skus = std::vector<std::int64_t>{static_cast<std::int64_t>(SkuId::Coins), coins};
    return reward;
}

// The cap is the number of received gifts after which the campaign moves on to its next item,
// separate from the campaign's own day cap.
InGameRVGiftItemDto RvItem(std::int32_t id, std::int32_t cap, std::vector<InGameRvGiftRewardDto> rewards) {
    InGameRVGiftItemDto item;
    item.id = id;
    item.c = cap;
    item.r = std::move(rewards);
    return item;
}

// A campaign for every player with no cooldowns, a day cap of 10 and x2 popups without limits.
InGameRVGiftCampaignDto RvCampaign(std::int32_t id, std::vector<InGameRVGiftItemDto> items) {
    InGameRVGiftCampaignDto record;
    record.id = id;
    // Segment 0 is among those the world lists, so the gate passes; the feature's own segment is a
    // separate condition.
    record.sg = Segments::LogicGate::Or;
    record.s = std::vector<std::int32_t>{0};
    record.c = 10;
    // Permits popups outside a level; with false they are granted only inside one.
    record.sx2 = true;
    record.items = std::move(items);
    return record;
}

// Keeps what outlasts a single feature: the player, the clock, the records and the ads. Each Start
// works on these same objects, so a restart sees what the previous feature saved.
struct RvGiftWorld : Testing::FeatureTestWorld {
    RvGiftWorld() {
        // The members at the end of the struct have initializers, so segments and records already
        // exist when the constructor body runs.
        Serve(segments, records);
        records->config->c.emplace();
    }
    // Called before Start in these tests, so the campaigns are in place when the feature
    // initializes.
    void Add(InGameRVGiftCampaignDto record) { records->config->c->push_back(std::move(record)); }
    // A start of the game over the player's record: its saved state restored.
    std::shared_ptr<InGameRVGiftFeature> Start() {
        // Each start gets a new context over the same services, so nothing held in the old feature
        // is carried over except through the player record.
        auto feature = std::make_shared<InGameRVGiftFeature>(std::make_shared<FeatureContext>(services), ads);
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    InGameRVGiftFeatureState Saved() const {
        return Json::FieldBased::FromJson<InGameRVGiftFeatureState>(FeatureState(InGameRVGiftFeature::FeatureTag));
    }
    // The coins of the balloon offered now; -1 for none.
    static std::int64_t BalloonCoins(InGameRVGiftFeature& feature) {
        std::shared_ptr<InGameRVGiftItem> item;
        const InGameRvGiftReward* gift = nullptr;
        double ecpm = 0.0;
        bool sticky = false;
        if (!feature.TryGetBalloonItem(item, gift, ecpm, sticky)) {
            EXPECT_EQ(item, nullptr);
            EXPECT_EQ(gift, nullptr);
            return -1;
        }
        return gift->Reward->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins));
    }
    // Not a plain query: a grant takes an impression of the x2 filter and is saved, so a second
    // call can be refused because of the first. The coins are those of the offered reward and are
    // not paid here.
    static std::int64_t PopupCoins(InGameRVGiftFeature& feature, bool outsideLevel = false) {
        std::shared_ptr<InGameRVGiftItem> item;
        const InGameRvGiftReward* gift = nullptr;
        double ecpm = 0.0;
        bool asPopup = false;
        if (!feature.TryGetPopupItem(outsideLevel, item, gift, ecpm, asPopup)) {
            return -1;
        }
        EXPECT_TRUE(asPopup);
        return gift->Reward->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins));
    }
    // One balloon from its entry to its watched video.
    static void WatchBalloon(InGameRVGiftFeature& feature) {
        std::shared_ptr<InGameRVGiftItem> item;
        const InGameRvGiftReward* gift = nullptr;
        double ecpm = 0.0;
        bool sticky = false;
        // A failed ASSERT returns from this helper and not from the test that called it, and it
        // needs a function returning void.
        ASSERT_TRUE(feature.TryGetBalloonItem(item, gift, ecpm, sticky));
        feature.GiftItemShown();
        feature.SetGiftReceived(*gift->Reward);
    }

    // Segment 0 admits the player to the campaigns built by RvCampaign, and FeatureSegment to the
    // feature as a whole.
    std::shared_ptr<Testing::ListedSegments> segments =
        std::make_shared<Testing::ListedSegments>(std::vector<std::int32_t>{0, InGameRVGiftFeature::FeatureSegment});
    std::shared_ptr<Testing::TaggedRecords<InGameRVGiftConfig>> records =
        std::make_shared<Testing::TaggedRecords<InGameRVGiftConfig>>(InGameRVGiftFeature::FeatureTag,
                                                                     std::make_shared<InGameRVGiftConfig>());
    std::shared_ptr<RvReadyVideos> ads = std::make_shared<RvReadyVideos>();
};

TEST(InGameRVGiftFeatureTest, TheReadyVideosValueChoosesTheRewardAndPopupRewardsAreBalloonsOnlyWhenSticky) {
    struct Case {
        const char* name;
        double ecpm;
        bool sticky;
        std::vector<InGameRvGiftRewardDto> rewards;
        std::int64_t balloonCoins;
    };
    // A reward is reached when the value equals its ecpm: 5.0 gives 50 coins, 4.9 falls back to
    // the reward at 0 with 10. In the fifth case 9.0 reaches both rewards, yet the balloon takes
    // the 10 because the 40 belongs to a popup.
    for (const Case& c : {
             Case{"value 5 reaches the reward at 5", 5.0, false, {RvReward(5.0, 50), RvReward(0.0, 10)}, 50},
             Case{"value 4.9 stays below it", 4.9, false, {RvReward(5.0, 50), RvReward(0.0, 10)}, 10},
             Case{"a popup reward is no balloon", 1.0, false, {RvReward(0.0, 40, true)}, -1},
             Case{"a popup reward is a sticky balloon", 1.0, true, {RvReward(0.0, 40, true)}, 40},
             Case{"the balloon skips a better popup reward",
                  9.0,
                  false,
                  {RvReward(0.0, 10), RvReward(5.0, 40, true)},
                  10},
             Case{"every reward needs more", 1.0, false, {RvReward(2.0, 10)}, -1},
         }) {
        SCOPED_TRACE(c.name);
        RvGiftWorld world;
        world.ads->ecpm = c.ecpm;
        auto record = RvCampaign(1, {RvItem(1, 5, c.rewards)});
        record.bst = c.sticky;
        world.Add(record);
        auto feature = world.Start();
        EXPECT_EQ(RvGiftWorld::BalloonCoins(*feature), c.balloonCoins);
        // One balloon request asks for the value once, also where it ends in a refusal, and Start
        // asks for none.
        EXPECT_EQ(world.ads->asked, std::vector<std::string>{"InGameRVGift"});
    }
}

TEST(InGameRVGiftFeatureTest, NothingIsOfferedWithoutAVideoOutsideTheSegmentOrWithoutItems) {
    struct Case {
        const char* name;
        bool ready;
        bool inSegment;
        bool items;
    };
    // Each case takes away one condition and keeps the other two, so the refusal can be traced to
    // it.
    for (const Case& c : {Case{"no video ready", false, true, true}, Case{"not in segment 924", true, false, true},
                          Case{"a campaign without items", true, true, false}}) {
        SCOPED_TRACE(c.name);
        RvGiftWorld world;
        world.ads->ready = c.ready;
        if (!c.inSegment) {
            // Keeps the campaign's segment 0 and drops the feature's, so the refusal does not come
            // from the campaign's own gate.
            world.segments->members = {0};
        }
        // The item has a reward of each kind, so neither -1 below comes from a missing balloon or
        // popup reward.
        world.Add(c.items ? RvCampaign(1, {RvItem(1, 5, {RvReward(0.0, 20), RvReward(0.0, 40, true)})})
                          : RvCampaign(1, {}));
        auto feature = world.Start();
        EXPECT_EQ(RvGiftWorld::BalloonCoins(*feature), -1);
        EXPECT_EQ(RvGiftWorld::PopupCoins(*feature), -1);
    }
}

TEST(InGameRVGiftFeatureTest, EachBalloonRefusalLogsItsLineAndPassesOnceItsTimeIsOver) {
    // Here configure sets the one limit under test, act runs into it, line is the refusal 100 s
    // later, and passesAfter is the further wait until the balloon is back.
    struct Case {
        const char* name;
        std::function<void(InGameRVGiftCampaignDto&)> configure;
        std::function<void(InGameRVGiftFeature&, UtcTime)> act;
        const char* line;
        std::chrono::seconds passesAfter;
    };
    // The waits end exactly on the limit: 100 s + 500 s meets the 600, and 100 s + 200 s meets the
    // 300, so these cooldowns pass on equality. The day cap has no such time; its 12 hours from
    // noon lead into the next day.
    const std::vector<Case> cases{
        Case{"a watched balloon's cooldown", [](auto& r) { r.bt = 600; },
             [](InGameRVGiftFeature& f, UtcTime) { RvGiftWorld::WatchBalloon(f); },
             "Not able to show. Delay before next is not passed 100 / 600.", 500s},
        Case{"the day cap", [](auto& r) { r.c = 2; },
             [](InGameRVGiftFeature& f, UtcTime) {
                 // Showing alone fills the day cap of 2; no video has to be watched.
                 f.GiftItemShown();
                 f.GiftItemShown();
             },
             "Not able to show. Day cap is reached 2 / 2", 12h},
        Case{"a hidden balloon's cooldown", [](auto& r) { r.bhc = 300; },
             [](InGameRVGiftFeature& f, UtcTime now) { f.SetBalloonHideTime(now); },
             "Not able to show. Delay after hide previous balloon not passed 100 / 300.", 200s},
        Case{"the general cooldown after a popup", [](auto& r) { r.gvc = 600; },
             [](InGameRVGiftFeature& f, UtcTime now) { f.SetPopupHideTime(now); },
             "Not able to show. Delay after hide previous popup not passed by general cooldown  100 / 600.", 500s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RvGiftWorld world;
        // An item cap of 100 keeps the change of items out of these cases.
        auto record = RvCampaign(1, {RvItem(1, 100, {RvReward(0.0, 20)})});
        c.configure(record);
        world.Add(record);
        auto feature = world.Start();
        // Besides proving that the balloon was on offer, this request chooses the campaign on
        // which act then records its times.
        ASSERT_EQ(RvGiftWorld::BalloonCoins(*feature), 20);
        c.act(*feature, world.clock->UtcNow());
        world.clock->Advance(100s);
        EXPECT_EQ(RvGiftWorld::BalloonCoins(*feature), -1);
        EXPECT_TRUE(world.Logged(c.line));
        world.clock->Advance(c.passesAfter);
        EXPECT_EQ(RvGiftWorld::BalloonCoins(*feature), 20);
    }
}

TEST(InGameRVGiftFeatureTest, EachPopupRefusalLogsItsLineAndOutsideALevelNeedsTheFarmFlag) {
    RvGiftWorld world;
    // The close delay of 3 is what GetCloseButtonDelay returns once the popup is granted.
    auto record = RvCampaign(1, {RvItem(1, 100, {RvReward(0.0, 40, true, 3)})});
    record.gvc = 60;
    record.pcac = 120;
    record.sx2 = false;
    world.Add(record);
    auto feature = world.Start();
    // The first request chooses the campaign that keeps the times.
    EXPECT_EQ(feature->GetStickyDelay(), 0);

    // The times are set into the past instead of moving the clock: 20 s is short of the general
    // cooldown of 60 s.
    feature->SetBalloonHideTime(world.clock->UtcNow() - 20s);
    EXPECT_EQ(RvGiftWorld::PopupCoins(*feature), -1);
    EXPECT_TRUE(
        world.Logged("Not able to show. Delay after hide previous balloon not passed by general cooldown 20 / 60."));
    // At exactly 60 s the general cooldown has passed, so the next refusal comes from the close
    // button, 100 s of 120.
    feature->SetBalloonHideTime(world.clock->UtcNow() - 60s);
    feature->SetPopupButtonCloseTime(world.clock->UtcNow() - 100s);
    EXPECT_EQ(RvGiftWorld::PopupCoins(*feature), -1);
    EXPECT_TRUE(world.Logged("Not able to show. Delay after hide previous popup close button click 100 / 120."));
    // Exactly 120 s passes as well, which leaves the farm flag as the last obstacle.
    feature->SetPopupButtonCloseTime(world.clock->UtcNow() - 120s);

    std::shared_ptr<InGameRVGiftItem> item;
    const InGameRvGiftReward* gift = nullptr;
    double ecpm = 0.0;
    bool asPopup = false;
    // Called directly and not through PopupCoins, because the values left after a refusal are what
    // is checked here.
    EXPECT_FALSE(feature->TryGetPopupItem(true, item, gift, ecpm, asPopup));
    EXPECT_TRUE(asPopup) << "refused outside the level although the popup tests passed";
    EXPECT_EQ(gift, nullptr);
    EXPECT_EQ(feature->X2Filter().Impressions(), 0) << "the refusal took no impression";

    // The same request inside a level is granted, so the refusal before it came from the flag
    // alone.
    EXPECT_EQ(RvGiftWorld::PopupCoins(*feature), 40);
    EXPECT_FLOAT_EQ(feature->GetCloseButtonDelay(), 3.0F);
    EXPECT_EQ(world.Saved().ac2, 1) << "a granted popup is saved";
}

TEST(InGameRVGiftFeatureTest, TheX2FiltersTakeAndCooldown) {
    struct Case {
        const char* name;
        std::int32_t c2;
        std::int64_t bt2;
        // Seconds before each ask, and whether it is granted.
        std::vector<std::pair<std::int64_t, bool>> asks;
    };
    // In the second case the third ask of the day is refused, and the one 86400 s later is granted
    // on a new day. In the third case 59 s is refused and one more second granted, so a refused
    // ask does not start the minute again; the next ask is refused 30 s after that grant.
    for (const Case& c : {Case{"take 0 is unlimited", 0, 0, {{0, true}, {1, true}, {1, true}, {1, true}, {1, true}}},
                          Case{"take 2 a day", 2, 0, {{0, true}, {1, true}, {1, false}, {86400, true}}},
                          Case{"a minute apart", 0, 60, {{0, true}, {59, false}, {1, true}, {30, false}}}}) {
        SCOPED_TRACE(c.name);
        RvGiftWorld world;
        auto record = RvCampaign(1, {RvItem(1, 1000, {RvReward(0.0, 40, true)})});
        record.c2 = c.c2;
        record.bt2 = c.bt2;
        world.Add(record);
        auto feature = world.Start();
        int index = 0;
        for (const auto& [seconds, granted] : c.asks) {
            SCOPED_TRACE(index++);
            world.clock->Advance(std::chrono::seconds(seconds));
            // Compares two truths, so an ask that should be refused fails the test when it yields
            // the 40 coins, and the other way round.
            EXPECT_EQ(RvGiftWorld::PopupCoins(*feature) == 40, granted);
        }
    }
}

TEST(InGameRVGiftFeatureTest, ItemsRotateAsTheirCapsFillAndTheFirstReturnsAtZero) {
    RvGiftWorld world;
    // Item 7 lasts for two received gifts and item 8 for one. Their coins differ, so an offer
    // tells which item it came from.
    auto record = RvCampaign(1, {RvItem(7, 2, {RvReward(0.0, 20), RvReward(0.0, 40, true)}),
                                 RvItem(8, 1, {RvReward(0.0, 30), RvReward(0.0, 60, true)})});
    // Long enough to refuse the balloon right after a watch that keeps the item, as the clock
    // stands still in the loop.
    record.bt = 600;
    world.Add(record);
    auto feature = world.Start();
    std::vector<std::int32_t> items;
    std::vector<std::int64_t> coins;
    const std::int64_t before = world.Coins();
    for (int i = 0; i < 4; ++i) {
        const std::int64_t offered = RvGiftWorld::BalloonCoins(*feature);
        ASSERT_NE(feature->ActiveCampaign(), nullptr);
        items.push_back(feature->ActiveCampaign()->ActiveItem()->Id());
        coins.push_back(offered);
        // WatchBalloon requires an offered balloon, so the loop ends at the first refusal, here in
        // its second round.
        if (offered < 0) {
            break;
        }
        RvGiftWorld::WatchBalloon(*feature);
    }
    // The second watch of item 7 ends it: its successor is not held back by the cooldown of 600 s, while a
    // watch that keeps its item is.
    EXPECT_EQ(items, (std::vector<std::int32_t>{7, 7}));
    EXPECT_EQ(coins, (std::vector<std::int64_t>{20, -1}));
    world.clock->Advance(600s);
    // The second gift received from item 7 fills its cap of 2, so item 8 becomes active and its
    // balloon is offered without any wait.
    RvGiftWorld::WatchBalloon(*feature);
    EXPECT_EQ(feature->ActiveCampaign()->ActiveItem()->Id(), 8);
    EXPECT_EQ(RvGiftWorld::BalloonCoins(*feature), 30);
    // The empty bundle pays nothing but still counts as received, which fills item 8's cap of 1
    // and leads back to item 7.
    feature->SetGiftReceivedX2(SkuBundle());
    EXPECT_EQ(feature->ActiveCampaign()->ActiveItem()->Id(), 7) << "after the last item the first";
    EXPECT_EQ(feature->ActiveCampaign()->ActiveItem()->NumberOfImpressions(), 0);
    // Two watches of item 7 at 20 coins each; the x2 gift added none.
    EXPECT_EQ(world.Coins(), before + 40);
}

TEST(InGameRVGiftFeatureTest, AStateOfTheSameDayIsRestoredAndOneOfYesterdayRestartsTheBalloonCount) {
    struct Case {
        const char* name;
        std::chrono::seconds later;
        std::int32_t noi;
    };
    // The clock begins at noon UTC: 3 hours later is 15:00 of the same day, 13 hours later is
    // 01:00 of the next. The noi here is the expected balloon count of the campaign, not the
    // item's count of that name in the state.
    for (const Case& c : {Case{"the same day", 3h, 2}, Case{"the next day", 13h, 0}}) {
        SCOPED_TRACE(c.name);
        RvGiftWorld world;
        auto record = RvCampaign(1, {RvItem(7, 5, {RvReward(0.0, 20), RvReward(0.0, 40, true)})});
        // Two watches fill this day cap, so the balloon is refused before the restart and offered
        // again only on the new day.
        record.c = 2;
        world.Add(record);
        {
            auto feature = world.Start();
            RvGiftWorld::WatchBalloon(*feature);
            RvGiftWorld::WatchBalloon(*feature);
            EXPECT_EQ(RvGiftWorld::PopupCoins(*feature), 40);
            feature->SetPopupButtonCloseTime(world.clock->UtcNow());
            EXPECT_EQ(RvGiftWorld::BalloonCoins(*feature), -1) << "the day cap";
        }
        const auto saved = world.Saved();
        EXPECT_EQ(saved.cid, 1);
        EXPECT_EQ(saved.iid, 7);
        // The campaign's balloon count for the day. The item's noi below is also 2, since both
        // watches came from item 7, and the popup is counted apart in ac2.
        EXPECT_EQ(saved.ac, 2);
        EXPECT_EQ(saved.noi, 2);
        EXPECT_EQ(saved.ac2, 1);
        EXPECT_EQ(saved.pcat, DateTimeUtility::ToUnixTimestamp(world.clock->UtcNow()));
        world.clock->Advance(c.later);
        auto restarted = world.Start();
        // Set without a prior request, because Start restored the campaign from the saved state.
        const auto& campaign = restarted->ActiveCampaign();
        ASSERT_NE(campaign, nullptr);
        EXPECT_EQ(campaign->NumberOfImpressions(), c.noi);
        // The item's count, the x2 count and the close time are expected unchanged in both cases;
        // a new day restarts just the campaign's balloon count on restoring.
        EXPECT_EQ(campaign->ActiveItem()->NumberOfImpressions(), 2);
        EXPECT_EQ(restarted->X2Filter().Impressions(), 1);
        EXPECT_EQ(campaign->PopupButtonCloseTime, DateTimeUtility::FromUnixTimestamp(saved.pcat));
        // The balloon returns exactly where the day count was restarted: 2 of 2 is refused on the
        // same day, 0 of 2 is offered on the next.
        EXPECT_EQ(RvGiftWorld::BalloonCoins(*restarted) == 20, c.noi == 0);
    }
}

// Unlike the restart case, one feature lives through the change of day, so the count has to start
// again while it runs.
TEST(InGameRVGiftFeatureTest, ARunAcrossMidnightStartsTheBalloonCountAgain) {
    RvGiftWorld world;
    // 23:59 UTC.
    world.clock->SetUtcNow(Testing::TestNow() + 11h + 59min);
    auto record = RvCampaign(1, {RvItem(7, 100, {RvReward(0.0, 20)})});
    record.c = 2;
    world.Add(record);
    auto feature = world.Start();
    RvGiftWorld::WatchBalloon(*feature);
    RvGiftWorld::WatchBalloon(*feature);
    EXPECT_EQ(RvGiftWorld::BalloonCoins(*feature), -1);
    // From 23:59 to 00:01: two minutes are enough, as the day is that of the calendar and not 24
    // hours after the first balloon.
    world.clock->Advance(2min);
    EXPECT_EQ(RvGiftWorld::BalloonCoins(*feature), 20) << "yesterday's cap is not today's";
    feature->GiftItemShown();
    // The balloon just shown is the first of the new day, and its time replaces that of the day
    // before.
    EXPECT_EQ(feature->ActiveCampaign()->NumberOfImpressions(), 1);
    EXPECT_EQ(feature->ActiveCampaign()->FirstImpressionInDay, world.clock->UtcNow());
}

TEST(InGameRVGiftFeatureTest, ADuplicateCampaignIdIsLoggedAndTheFirstKept) {
    RvGiftWorld world;
    world.Add(RvCampaign(3, {RvItem(1, 5, {RvReward(0.0, 20)})}));
    // Pays 90 where the first campaign pays 20, so the offer shows which of the two was kept.
    world.Add(RvCampaign(3, {RvItem(2, 5, {RvReward(0.0, 90)})}));
    auto feature = world.Start();
    EXPECT_EQ(RvGiftWorld::BalloonCoins(*feature), 20);
    EXPECT_TRUE(world.Logged("[inGameRVGift] campaign id 3 appears twice; the first one is kept"));
}

TEST(InGameRVGiftFeatureTest, AWatchedBalloonPaysAndSavesItsCountsInTheSameChange) {
    RvGiftWorld world;
    world.Add(RvCampaign(1, {RvItem(1, 5, {RvReward(0.0, 20)})}));
    auto feature = world.Start();
    // Gives the level an offer that ends in 20 s, so that the ltf of 0 below can only come from
    // the watch.
    feature->SetLevelTimerFinish(world.clock->UtcNow() + 20s);
    const std::int64_t before = world.Coins();
    std::vector<std::string> seen;
    // Each change of the player record notes the coins gained and the saved count at that moment,
    // as in "20 1". The lambda reads the live objects, and the subscription is held in a variable
    // so that it lasts through the watch.
    const auto subscription = world.player->Changed().Subscribe(
        [&] { seen.push_back(std::to_string(world.Coins() - before) + " " + std::to_string(world.Saved().ac)); });
    RvGiftWorld::WatchBalloon(*feature);
    EXPECT_EQ(world.Coins(), before + 20);
    // Without a noted change the loop below would check nothing and pass.
    EXPECT_FALSE(seen.empty());
    for (const std::string& change : seen) {
        // A "20 0" would mean that the coins were in the record before the count, so a stop
        // between the two could keep the payment and lose the impression.
        EXPECT_NE(change, "20 0") << "the coins were seen without the count";
    }
    EXPECT_EQ(world.Saved().ac, 1);
    EXPECT_EQ(world.Saved().ltf, 0) << "the level's offer ended with the watch";
    EXPECT_EQ(world.Saved().lat, DateTimeUtility::ToUnixTimestamp(world.clock->UtcNow()));
}

// Returns the whole content of the file, read in binary mode so that the bytes stay as shipped; a
// file that cannot be opened gives an empty text.
std::string ShippedVideoGiftDataSet(const char* name) {
    std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// As the game ships it: every player is in the feature's segment, and a fresh player with any ready video (a value
// of 0) is offered the double gift of 40 coins and the balloon of 20, each 5 s after it is chosen and for 20 s.
TEST(InGameRVGiftFeatureTest, TheShippedCampaignOffersAFreshPlayerTheDoubleGiftAndTheBalloonAtAnyAdValue) {
    const Json::JsonValue segments = Json::JsonText::Parse(ShippedVideoGiftDataSet("segments.json"));
    const auto segment = std::find_if(segments["segments"].begin(), segments["segments"].end(),
                                      [](const auto& s) { return s["id"] == InGameRVGiftFeature::FeatureSegment; });
    // Has to end the test on failure, because the lines below dereference the iterator.
    ASSERT_NE(segment, segments["segments"].end()) << "segment 924 is shipped";
    EXPECT_EQ((*segment)["e"], "true");
    EXPECT_EQ((*segment)["p"], 0);

    RvGiftWorld world;
    // Replaces the empty config made in the constructor, and does so before Start, which
    // initializes the feature from it.
    world.records->config = std::make_shared<InGameRVGiftConfig>(
        Json::FieldBased::FromJson<InGameRVGiftConfig>(ShippedVideoGiftDataSet("inGameRVGift.json")));
    // Any day of the years the game is played.
    world.clock->Advance(std::chrono::hours(24 * 1028));
    auto feature = world.Start();
    EXPECT_EQ(RvGiftWorld::PopupCoins(*feature), 40);
    EXPECT_EQ(RvGiftWorld::PopupCoins(*feature), -1) << "the next double gift 20 minutes later";
    // The popup just granted does not hold the balloon back; the tests above start the general
    // cooldown with SetPopupHideTime, which is not called here.
    EXPECT_EQ(RvGiftWorld::BalloonCoins(*feature), 20);
    ASSERT_NE(feature->ActiveCampaign(), nullptr);
    const auto& item = feature->ActiveCampaign()->ActiveItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->DelaySeconds(), 5);
    EXPECT_EQ(item->DurationSeconds(), 20);
    EXPECT_EQ(feature->GetCloseButtonDelay(), 3.0f);
}

} // namespace
} // namespace Corvella::Tillora
