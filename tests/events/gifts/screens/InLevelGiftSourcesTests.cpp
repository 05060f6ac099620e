/*
 * Checks the balloon, x2 popup and install gift sources on top of the gift features they draw
 * from, with test doubles around them. A source is asked for its setup, gives the finish of its
 * countdown, is told that its gift was shown, and on a click starts a video or opens the install
 * popup. For a video, the callback handed to the ads pays the coins and then presents the reward.
 * GiftSourceWorld prepares the campaign and services for the two video sources, while the install
 * test builds its own.
 */
#include "events/gifts/screens/InLevelGiftSources.h"

#include "features/framework/FrameworkTestSupport.h"
#include "features/framework/product/FeatureContext.h"
#include "features/framework/product/ProductFeatureTestSupport.h"

#include "framework/json/FieldBasedJson.h"
#include "support/AnalyticsEventLines.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono_literals;

// Videos that play at once and pay out unless told otherwise; the reward callback is kept to be run later when
// `deferred`.
class InstantVideos final : public IRewardedVideoAds {
public:
    bool CanShowRewardedVideo(const std::string&) override { return true; }
    std::int32_t GetAdsLeftUntilCap(const std::string&) override { return 1; }
    // The placement is recorded before the reward is decided, so a video that pays nothing is
    // still listed. `deferred` is looked at first, and a kept callback ignores `watched`. With
    // both off the callback is dropped, as for a video left early.
    void ShowRewardedVideo(const std::string& placement, const std::string&, std::shared_ptr<const Funnel>,
                           std::function<void()> onReward) override {
        placements.push_back(placement);
        if (deferred) {
            pending = std::move(onReward);
        } else if (watched) {
            onReward();
        }
    }
    bool watched = true;
    bool deferred = false;
    // Holds the latest deferred callback only; it stays empty until a deferred video is shown.
    std::function<void()> pending;
    std::vector<std::string> placements;
};

// A world with one campaign whose single item carries two rewards, 20 coins for the balloon and 40
// for the x2 popup. The member initialisers run before the constructor body, so the segments and
// records already exist when they are served.
struct GiftSourceWorld : Testing::FeatureTestWorld {
    GiftSourceWorld() {
        // The records are shared, so the campaign added below still reaches the feature, which is
        // not created until Start.
        Serve(segments, records);
        InGameRvGiftRewardDto balloon;
        // The list holds a SKU id followed by its amount, here 20 coins.
        balloon.rw.skus = std::vector<std::int64_t>{static_cast<std::int64_t>(SkuId::Coins), 20};
        InGameRvGiftRewardDto doubled = balloon;
        // The marked copy is the one the x2 popup source pays out, 40 coins; the balloon source
        // pays the unmarked 20.
        doubled.sx2ap = true;
        doubled.rw.skus = std::vector<std::int64_t>{static_cast<std::int64_t>(SkuId::Coins), 40};
        InGameRVGiftItemDto item;
        item.id = 1;
        item.c = 100;
        item.r = std::vector<InGameRvGiftRewardDto>{balloon, doubled};
        InGameRVGiftCampaignDto campaign;
        campaign.id = 1;
        campaign.sg = Segments::LogicGate::Or;
        campaign.s = std::vector<std::int32_t>{0};
        campaign.c = 10;
        // The balloon source reports these two as its delay of 5 and its duration of 20.
        campaign.adls = 5;
        campaign.adrs = 20;
        campaign.items = std::vector<InGameRVGiftItemDto>{item};
        records->config->c.emplace();
        records->config->c->push_back(campaign);
    }
    std::shared_ptr<InGameRVGiftFeature> Start() {
        // Each call builds a new feature on the same services, so a second call acts like a
        // restart of the game in which only the world's state carries over.
        auto feature = std::make_shared<InGameRVGiftFeature>(std::make_shared<FeatureContext>(services), ads);
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    InLevelGiftServices Services(std::shared_ptr<InGameRVGiftFeature> feature) {
        InLevelGiftServices made;
        made.VideoGift = std::move(feature);
        made.Ads = ads;
        made.Clock = clock;
        // Takes a snapshot at the moment the reward is presented: the coins paid so far and the
        // count in the saved state. If payment came later, the line would read "20 shown with 0
        // coins paid". The lambda captures the world, which must therefore outlive the services.
        made.PresentReward = [this](const SkuBundle& reward) {
            const auto saved =
                Json::FieldBased::FromJson<InGameRVGiftFeatureState>(FeatureState(InGameRVGiftFeature::FeatureTag));
            presented.push_back(std::to_string(reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins))) +
                                " shown with " + std::to_string(Coins() - baseCoins) + " coins paid, count " +
                                std::to_string(saved.ac));
        };
        return made;
    }

    std::shared_ptr<Testing::ListedSegments> segments =
        std::make_shared<Testing::ListedSegments>(std::vector<std::int32_t>{0, InGameRVGiftFeature::FeatureSegment});
    std::shared_ptr<Testing::TaggedRecords<InGameRVGiftConfig>> records =
        std::make_shared<Testing::TaggedRecords<InGameRVGiftConfig>>(InGameRVGiftFeature::FeatureTag,
                                                                     std::make_shared<InGameRVGiftConfig>());
    std::shared_ptr<InstantVideos> ads = std::make_shared<InstantVideos>();
    std::vector<std::string> presented;
    // Read while the world is built, before a gift can pay, so the later difference is what the
    // gifts added.
    std::int64_t baseCoins = Coins();
};

TEST(InLevelGiftSourcesTest, ABalloonCountdownRestartedWithinItsTimeKeepsItsFinish) {
    GiftSourceWorld world;
    const auto source = std::make_shared<BalloonGiftSource>(world.Services(world.Start()));
    std::int32_t delay = 0;
    std::int32_t duration = 0;
    // Both flags start as true, so the false values checked below must have been written by the
    // call.
    bool asPopup = true;
    bool sticky = true;
    ASSERT_TRUE(source->TryGetSetup(delay, duration, asPopup, sticky));
    EXPECT_EQ(delay, 5);
    EXPECT_EQ(duration, 20);
    EXPECT_FALSE(asPopup);
    EXPECT_FALSE(sticky);
    const UtcTime finish = source->GetFinishTime(duration);
    EXPECT_EQ(finish, world.clock->UtcNow() + 20s);
    world.clock->Advance(8s);
    // Feature and source are both new, so the finish can only come from state the world kept.
    // After 8 of the 20 seconds, the countdown has 12 left instead of a fresh 20.
    const auto restarted = std::make_shared<BalloonGiftSource>(world.Services(world.Start()));
    EXPECT_EQ(restarted->GetFinishTime(20), finish);
    // Skipping drops the kept finish, so the next one counts the full 20 s from the present time.
    restarted->ItemSkipped();
    EXPECT_EQ(restarted->GetFinishTime(20), world.clock->UtcNow() + 20s) << "a skipped offer starts anew";
}

TEST(InLevelGiftSourcesTest, AWatchedVideoGiftIsPaidAndCountedBeforeItIsShownAndAGoneSourcePaysNothing) {
    struct Case {
        const char* name;
        bool popup;
        bool sourceGone;
        std::vector<std::string> presented;
        std::int64_t coins;
    };
    for (const Case& c : {Case{"balloon", false, false, {"20 shown with 20 coins paid, count 1"}, 20},
                          Case{"x2 popup", true, false, {"40 shown with 40 coins paid, count 1"}, 40},
                          Case{"balloon whose level closed during the video", false, true, {}, 0}}) {
        SCOPED_TRACE(c.name);
        GiftSourceWorld world;
        // Holding the callback back lets the test drop the source between the click and the
        // reward.
        world.ads->deferred = true;
        const auto feature = world.Start();
        // Taken after the start, so whatever initialisation does to the balance is not counted as
        // a reward.
        const std::int64_t before = world.Coins();
        std::shared_ptr<IInLevelGiftSource> source;
        if (c.popup) {
            source = std::make_shared<X2PopupGiftSource>(world.Services(feature));
        } else {
            source = std::make_shared<BalloonGiftSource>(world.Services(feature));
        }
        std::int32_t delay = 0;
        std::int32_t duration = 0;
        bool asPopup = false;
        bool sticky = false;
        ASSERT_TRUE(source->TryGetSetup(delay, duration, asPopup, sticky));
        EXPECT_EQ(asPopup, c.popup);
        source->GiftButtonClickHandler();
        // With the test's reference gone, the callback must neither keep the source alive nor pay:
        // no coins and no presentation. The placement is still recorded, because the video had
        // already started.
        if (c.sourceGone) {
            source.reset();
        }
        // Asserted first, because calling an empty std::function throws.
        ASSERT_TRUE(world.ads->pending);
        world.ads->pending();
        EXPECT_EQ(world.ads->placements, std::vector<std::string>{"InGameRVGift"});
        EXPECT_EQ(world.Coins() - before, c.coins);
        EXPECT_EQ(world.presented, c.presented);
    }
}

TEST(InLevelGiftSourcesTest, TheInstallSourceOffersItsCampaignsShowtimeOnceTheSessionIsOldEnough) {
    Features::Testing::FrameworkFixture world;
    InGameInstallGiftCampaignDto record;
    record.id = 2;
    record.sg = Segments::LogicGate::And;
    record.pn = "com.example.garden";
    // These two come back as the delay of 3 and the duration of 9.
    record.adls = 3;
    record.adrs = 9;
    record.dbs = 1;
    record.sc = 1;
    record.dc = 3;
    InGameInstallGiftConfig config;
    config.sg = Segments::LogicGate::And;
    config.c = std::vector<std::optional<InGameInstallGiftCampaignDto>>{record};
    world.records->Set("inGameInstallGift", config);
    auto feature = Features::AbstractFeature::Create<InGameInstallGiftFeature>(world.Context());
    world.Pump(feature->InitializeAsync({}));
    // The source reads this through a lambda that captures it by reference, so assigning to it
    // moves the session on. 59.9 counts as 59 whole seconds and is refused; 60.0 is accepted.
    double session = 59.9;
    std::vector<std::int32_t> opened;
    InLevelGiftServices services;
    services.InstallGift = feature;
    services.Clock = world.clock;
    services.SecondsFromStart = [&session] { return session; };
    services.OpenInstallPopup = [&opened](std::shared_ptr<InGameInstallGiftCampaign> campaign) {
        opened.push_back(campaign->Id());
    };
    InstallGiftSource source(services);
    // The starting values differ from what a refusal reports, so the zero delay and the cleared
    // popup flag below prove that it writes its outputs.
    std::int32_t delay = -1;
    std::int32_t duration = -1;
    bool asPopup = true;
    bool sticky = true;
    EXPECT_FALSE(source.TryGetSetup(delay, duration, asPopup, sticky)) << "59 whole seconds of the session";
    EXPECT_EQ(delay, 0);
    EXPECT_FALSE(asPopup);
    session = 60.0;
    ASSERT_TRUE(source.TryGetSetup(delay, duration, asPopup, sticky));
    EXPECT_EQ(delay, 3);
    EXPECT_EQ(duration, 9);
    EXPECT_EQ(source.GetFinishTime(duration), world.clock->UtcNow() + 9s);
    EXPECT_EQ(source.Reward().GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), 0) << "the record has none";
    source.ItemShown();
    source.GiftButtonClickHandler();
    EXPECT_EQ(opened, std::vector<std::int32_t>{2});
    EXPECT_FALSE(source.TryGetSetup(delay, duration, asPopup, sticky)) << "one per session";
    // The refused setup also lets go of the campaign offered before, so this tap opens nothing and
    // the list keeps its one entry.
    source.GiftButtonClickHandler();
    EXPECT_EQ(opened, std::vector<std::int32_t>{2}) << "no campaign after a refused setup";
}

} // namespace
} // namespace Corvella::Tillora

namespace Corvella::Tillora {
namespace {

// The events each video source sends on the way: the balloon's and the x2 popup's appearance and click (the
// popup is the high-value one and says it is a popup), each with the offer's own id, and the x2 popup's close.
TEST(InLevelGiftSourcesTest, TheVideoSourcesTellTheirAppearanceClickAndCloseWithTheOffersId) {
    GiftSourceWorld world;
    const auto events = std::make_shared<Analytics::Testing::AnalyticsEventLines>();
    InLevelGiftServices services = world.Services(world.Start());
    services.Analytics = events;
    int offers = 0;
    // A counter makes the ids predictable: the balloon's offer becomes offer1 and the popup's
    // offer2. The balloon's click carries offer1 again, so an id has to be taken once per offer
    // and not once per event.
    services.NewEventId = [&offers] { return "offer" + std::to_string(++offers); };
    services.LevelConfigId = [] { return std::optional<std::string>("1042"); };

    const auto balloon = std::make_shared<BalloonGiftSource>(services);
    std::int32_t delay = 0;
    std::int32_t duration = 0;
    bool asPopup = false;
    bool sticky = false;
    ASSERT_TRUE(balloon->TryGetSetup(delay, duration, asPopup, sticky));
    // Called for its effect: it fixes the finish 20 s from now. The click comes 5 s later, which
    // gives the time_left of 20 - 5 = 15 checked below.
    balloon->GetFinishTime(duration);
    balloon->ItemShown();
    world.clock->Advance(5s);
    // The video is not deferred here, so the reward is paid inside this call.
    balloon->GiftButtonClickHandler();

    const auto popup = std::make_shared<X2PopupGiftSource>(services);
    ASSERT_TRUE(popup->TryGetSetup(delay, duration, asPopup, sticky));
    popup->ItemShown();
    // The funnel is a temporary that this statement owns, so the pointer is only good for the
    // duration of the call.
    popup->SendClosed(Funnel::Create("WordGame", "RVGift", std::string("inGameRVGift")).get());

    // Searching backwards from position 0 can match only at the start of the line, which makes
    // this a prefix filter. It keeps the order of sending, and the indexes below rely on that.
    const auto named = [&events](const std::string& prefix) {
        std::vector<std::string> found;
        for (const std::string& line : events->sent) {
            if (line.rfind(prefix, 0) == 0) {
                found.push_back(line);
            }
        }
        return found;
    };
    const auto appeared = named("ingame_rv_gift_appeared");
    // An assertion that stops the test, since the checks below index into the list.
    ASSERT_EQ(appeared.size(), 2u) << ::testing::PrintToString(events->sent);
    // Both fields are matched as one piece, so their order within the line is checked as well.
    EXPECT_NE(appeared[0].find("event_id=offer1 is_high_cpm=False"), std::string::npos) << appeared[0];
    EXPECT_NE(appeared[0].find("level_config_id=1042"), std::string::npos) << appeared[0];
    EXPECT_NE(appeared[1].find("event_id=offer2 is_high_cpm=True"), std::string::npos) << appeared[1];
    EXPECT_NE(appeared[1].find("is_popup=True"), std::string::npos) << appeared[1];
    const auto clicked = named("ingame_rv_gift_clicked");
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_NE(clicked[0].find("event_id=offer1"), std::string::npos) << clicked[0];
    EXPECT_NE(clicked[0].find("time_left=15"), std::string::npos) << clicked[0];
    const auto iconClicked = named("icon_clicked");
    EXPECT_EQ(iconClicked.size(), 0u) << "the feature's own analytics, not the sources'";
    const auto closed = named("ingame_rv_gift_closed");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_NE(closed[0].find("source=WordGame trigger=RVGift"), std::string::npos) << closed[0];
}

} // namespace
} // namespace Corvella::Tillora
