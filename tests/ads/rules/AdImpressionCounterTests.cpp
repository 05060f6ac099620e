/*
 * Drives an impression counter through a day's budget with a manual clock, so that gaps of minutes
 * pass without waiting. The tests build a budget of up to three tiers, hand it to a counter that
 * shares the clock, then move the clock between attempts and compare what is admitted, counted and
 * left. The last test turns to trigger windows, checking the placement names they derive from
 * their type and how many requests they hold back.
 */
#include "ads/rules/AdImpressionCounter.h"

#include "ads/rules/AdsData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono_literals;

AdsCampaignDto Budget(std::int32_t cap1, std::int32_t cap2, std::int32_t cap3, std::int32_t cd1 = 60,
                      std::int32_t cd2 = 300, std::int32_t cd3 = 900) {
    AdsCampaignDto budget;
    budget.rvcap = cap1;
    budget.rvcap2 = cap2;
    budget.rvcap3 = cap3;
    // The interstitial cap is 100 above the first rewarded cap, so a counter that reads the wrong
    // one shows it. The sum is made in 64 bits and clamped, as INT32_MAX + 100 would overflow.
    budget.iscap = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{cap1} + 100, INT32_MAX));
    budget.cd1 = cd1;
    budget.cd2 = cd2;
    budget.cd3 = cd3;
    return budget;
}

class AdImpressionCounterTest : public ::testing::Test {
protected:
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
};

TEST_F(AdImpressionCounterTest, TiersGiveTheirGapsOverSixAttempts) {
    AdImpressionCounter counter(Budget(2, 3, 0), true, clock);
    EXPECT_EQ(counter.Cap(), 5);
    struct Step {
        std::chrono::seconds wait;
        bool slot;
        bool counted;
    };
    // The first passes at once; the second needs 60 s; the third to fifth 300 s each; the sixth finds none left.
    const std::vector<Step> steps{{0s, true, true},   {59s, true, false}, {1s, true, true},   {60s, true, false},
                                  {240s, true, true}, {300s, true, true}, {300s, true, true}, {900s, false, false}};
    std::int32_t counted = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        // Refused attempts do not restart the gap: 59 s and 1 s add up to the 60 s, and 60 s and
        // 240 s to the 300 s.
        clock->Advance(steps[i].wait);
        // GetNext foresees the result without counting, so it is asked first; once MoveNext has
        // counted, a new gap would be running.
        EXPECT_EQ(counter.GetNext(false), steps[i].counted);
        EXPECT_EQ(counter.MoveNext(), steps[i].slot);
        EXPECT_EQ(counter.Current(), steps[i].counted);
        counted += steps[i].counted ? 1 : 0;
        EXPECT_EQ(counter.Impressions(), counted);
    }
    EXPECT_EQ(counter.ImpressionsLeft(), 0);
}

TEST_F(AdImpressionCounterTest, CooldownsByTierAndWhatIsLeftOfTheGap) {
    AdImpressionCounter skipsFirstTier(Budget(0, 3, 0), true, clock);
    // A tier with cap 0 is passed over, so the second tier's 300 s apply from the start. After its
    // three impressions the last tier's gap is given, although that cap is 0 too.
    EXPECT_EQ(skipsFirstTier.GetCooldown(0), 300s);
    EXPECT_EQ(skipsFirstTier.GetCooldown(2), 300s);
    EXPECT_EQ(skipsFirstTier.GetCooldown(3), 900s);

    AdImpressionCounter counter(Budget(2, 3, 0), true, clock);
    EXPECT_EQ(counter.CooldownLeft(), 0s);
    ASSERT_TRUE(counter.MoveNext());
    clock->Advance(20s);
    EXPECT_EQ(counter.CooldownLeft(), 40s);
    // Inside the gap MoveNext answers that a slot is left but counts nothing.
    EXPECT_TRUE(counter.MoveNext());
    EXPECT_FALSE(counter.Current());
    EXPECT_EQ(counter.Impressions(), 1);
    // True ignores the gap, of which 40 s are left, and counts the impression.
    EXPECT_TRUE(counter.MoveNext(true));
    EXPECT_TRUE(counter.Current());
    EXPECT_EQ(counter.Impressions(), 2);
    counter.Reset();
    EXPECT_EQ(counter.Impressions(), 0);
    EXPECT_EQ(counter.ImpressionTime(), UtcTime{});
}

TEST_F(AdImpressionCounterTest, ABudgetWithoutCapsNeverAdmitsAndHugeTiersDoNotOverflow) {
    AdImpressionCounter none(Budget(0, 0, 0), true, clock);
    EXPECT_FALSE(none.GetNext(true));
    EXPECT_FALSE(none.MoveNext(true));
    EXPECT_FALSE(none.Current());
    // The interstitial caps are read for the other format.
    AdImpressionCounter interstitials(Budget(0, 0, 0), false, clock);
    EXPECT_EQ(interstitials.Cap(), 100);

    const std::int32_t max = std::numeric_limits<std::int32_t>::max();
    AdImpressionCounter huge(Budget(max, max, max), true, clock);
    EXPECT_EQ(huge.Cap(), 3 * static_cast<std::int64_t>(max));
    EXPECT_TRUE(huge.GetNext(false));
    // The count stays within 32 bits: at its maximum a further impression is refused, although the
    // cap of 6442450941 is far from reached.
    huge.SetImpressions(max);
    EXPECT_FALSE(huge.MoveNext(true));
    EXPECT_EQ(huge.Impressions(), max);
    huge.SetImpressions(-4);
    EXPECT_EQ(huge.Impressions(), 0);
}

TEST(AdsDataTest, WindowsTakeTheirPlacementNamesAndMomentsWithoutThemHaveNone) {
    struct Case {
        std::int32_t type;
        const char* rewarded;
        const char* interstitial;
    };
    const std::vector<Case> cases{
        {0, "DailyBonus", "DailyBonusClose"}, {3, "PersonalOffer", "PersonalOfferClose"}, {8, "", ""},  {10, "", ""},
        {15, "LevelQuit", "LevelQuit"},       {16, "LevelRetry", "LevelRetry"},           {17, "", ""}, {-1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        AdsDto record;
        record.tp = static_cast<AdsTriggerTypes>(c.type);
        record.fr = 3;
        record.s = 7;
        const AdsData data(record);
        EXPECT_EQ(data.RewardedVideoPlacement(), c.rewarded);
        EXPECT_EQ(data.InterstitialPlacement(), c.interstitial);
    }
    AdsDto record;
    record.tp = AdsTriggerTypes::LevelCompleted;
    record.fr = 3;
    AdsData data(record);
    EXPECT_FALSE(data.IsAdsCanTrigger());
    // With a frequency of 3 two increments are enough, because the third request is the one that
    // may show.
    data.IncrementAdsShownCounter();
    data.IncrementAdsShownCounter();
    EXPECT_TRUE(data.IsAdsCanTrigger());
}

} // namespace
} // namespace Corvella::Tillora
