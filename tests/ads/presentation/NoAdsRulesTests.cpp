/*
 * Checks the no-ads display rules as plain functions: facts, spans and settings go in, and a text
 * or a visibility comes out, with no scene or feature started. The button tests fill a fresh
 * NoAdsButtonFacts for each table row, so no row depends on an earlier one. The timer test needs
 * segment membership as well, which MemberOf supplies through a real DefaultSegmentQuery. The last
 * test fixes the text form of the message that reports the house banner's state.
 */
#include "ads/presentation/DefaultBannerMessage.h"
#include "ads/presentation/NoAdsRules.h"

#include "features/segments/DefaultSegmentQuery.h"
#include "features/segments/Segment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono_literals;
using Days = std::chrono::days;

// Builds a query over one segment per id; the segments differ in nothing but the id, so the tests
// can reason about membership by id alone.
std::shared_ptr<const Segments::ISegmentQuery> MemberOf(std::vector<std::int32_t> ids) {
    std::vector<std::shared_ptr<const Segments::Segment>> segments;
    for (const std::int32_t id : ids) {
        segments.push_back(Segments::Segment::FromValue(id, "", 0, true));
    }
    return std::make_shared<const Segments::DefaultSegmentQuery>(segments);
}

TEST(NoAdsTimerText, AnUnlimitedPeriodShowsInfinityAndAnyOtherItsTimeLeft) {
    EXPECT_EQ(NoAdsRules::TimerText(SkuDuration::max(), nullptr), "∞") << "the largest span is unlimited";
    EXPECT_TRUE(NoAdsRules::IsUnlimited(SkuDuration::max()));
    // Only the exact maximum is unlimited. One hour below it, or 100000 days, is still a limited
    // period, so the check must not become a "very long" threshold.
    EXPECT_FALSE(NoAdsRules::IsUnlimited(SkuDuration::max() - 1h));
    EXPECT_FALSE(NoAdsRules::IsUnlimited(Days(100000)));
    // Two units are shown, starting from the largest: 6 days, 23 hours and 5 minutes drop the
    // minutes, while 2 hours 30 minutes keep them.
    EXPECT_EQ(NoAdsRules::TimerText(Days(6) + 23h + 5min, nullptr), "6d 23h");
    EXPECT_EQ(NoAdsRules::TimerText(2h + 30min, nullptr), "2h 30m");
}

// Either banner is enough, the house one or the mediation one. Each of the hidden rows lacks one
// need: a banner, a player without no-ads, a campaign with the button, or a ready store.
TEST(NoAdsCloseBanner, ShowsOverABannerWhileTheCampaignSellsAndThePlayerHasNoNoAds) {
    NoAdsButtonFacts selling;
    selling.HasCampaign = true;
    selling.CampaignShowsCloseBanner = true;
    selling.StoreReady = true;
    const struct {
        const char* name;
        bool owns;
        bool house;
        bool mediation;
        bool icb;
        bool ready;
        bool visible;
    } cases[] = {
        {"house banner only", false, true, false, true, true, true},
        {"mediation banner", false, false, true, true, true, true},
        {"no banner", false, false, false, true, true, false},
        {"no-ads bought", true, false, true, true, true, false},
        {"campaign without the button", false, true, true, false, true, false},
        {"store not ready", false, true, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The row overwrites the button and store facts again, so HasCampaign is the one value
        // that every case keeps from selling.
        NoAdsButtonFacts facts = selling;
        facts.OwnsNoAds = c.owns;
        facts.HouseBannerEnabled = c.house;
        facts.MediationBannerVisible = c.mediation;
        facts.CampaignShowsCloseBanner = c.icb;
        facts.StoreReady = c.ready;
        EXPECT_EQ(NoAdsRules::CloseBannerVisible(facts), c.visible);
    }
}

// On the farm an available timer keeps the view visible even for an owner. Without it, ownership
// hides the view, as with 45 days left, and a player who owns nothing sees the offer with no
// timer. In a level the available timer changes nothing: the owner in the last row sees neither.
TEST(NoAdsDirectPurchase, OnTheFarmItShowsTheTimeLeftElseItSellsWhereTheCampaignPlacesIt) {
    const struct {
        const char* name;
        bool farm;
        bool timerAvailable;
        const char* timerText;
        bool owns;
        bool placed;
        bool view;
        bool timer;
    } cases[] = {
        {"farm, 5 days left", true, true, "5d 0h", true, true, true, true},
        {"farm, 45 days left", true, false, "", true, true, false, false},
        {"farm, nothing bought", true, false, "", false, true, true, false},
        {"level, not placed there", false, false, "", false, false, false, false},
        {"level, bought", false, true, "5d 0h", true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NoAdsButtonFacts facts;
        facts.HasCampaign = true;
        facts.StoreReady = true;
        facts.OnFarm = c.farm;
        facts.TimerAvailable = c.timerAvailable;
        facts.TimerText = c.timerText;
        facts.OwnsNoAds = c.owns;
        facts.CampaignShowsHere = c.placed;
        const DirectPurchaseLook look = NoAdsRules::DirectPurchase(facts);
        EXPECT_EQ(look.ViewVisible, c.view);
        EXPECT_EQ(look.TimerVisible, c.timer);
        // The text matters only while the timer is visible, so rows without a timer leave it
        // unchecked.
        if (c.timer) {
            EXPECT_EQ(look.TimerText, c.timerText);
        }
    }
    // A ready store is not enough by itself to show the offer.
    NoAdsButtonFacts withoutCampaign;
    withoutCampaign.StoreReady = true;
    EXPECT_FALSE(NoAdsRules::DirectPurchase(withoutCampaign).ViewVisible);
}

TEST(NoAdsBoostersTimer, ShowsAfterAnInterstitialForThePlayersSegmentsOnly) {
    // The player is in segments 0 and 12, and one match in the setting is enough: "x,12" matches
    // through 12 and "0" through 0, while "7" matches neither.
    const auto inTwelve = MemberOf({0, 12});
    EXPECT_TRUE(NoAdsRules::TimerVisible(Days(3), 1, std::string("x,12"), *inTwelve)) << "the entry x is skipped";
    EXPECT_TRUE(NoAdsRules::TimerVisible(Days(3), 1, std::string("0"), *inTwelve));
    EXPECT_FALSE(NoAdsRules::TimerVisible(Days(3), 1, std::string("7"), *inTwelve));
    EXPECT_FALSE(NoAdsRules::TimerVisible(Days(3), 1, std::string(""), *inTwelve));
    // A missing setting behaves like an empty one: nobody sees the timer.
    EXPECT_FALSE(NoAdsRules::TimerVisible(Days(3), 1, std::nullopt, *inTwelve));
    EXPECT_FALSE(NoAdsRules::TimerVisible(Days(3), 0, std::string("12"), *inTwelve)) << "no interstitial yet";
    // Segment and interstitial count both pass here, so the zero time left is what hides the
    // timer.
    EXPECT_FALSE(NoAdsRules::TimerVisible(SkuDuration::zero(), 1, std::string("12"), *inTwelve));
}

TEST(DefaultBannerMessage, TellsWhetherTheHouseBannerIsEnabled) {
    EXPECT_EQ(DefaultBannerMessage(true).ToString(), "DefaultBannerMessage(True)");
    EXPECT_EQ(DefaultBannerMessage(false).ToString(), "DefaultBannerMessage(False)");
}

} // namespace
} // namespace Corvella::Tillora
