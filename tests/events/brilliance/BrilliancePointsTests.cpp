/*
 * Runs the points feature against a fixture player and checks what is earned, paid, logged and
 * stored. A test puts one campaign into the records, starts the feature, takes the campaign from
 * it and then plays words through BeginLevel, AddPointsForWord and EndLevel. Points earned in a
 * level stay in the level balance until a win pays them into the inventory, which is where a
 * reward modifier can add its extra. The later tests cover the one-time grant by player level, the
 * flying points shown for words in a row and the lobby counter that lags behind the balance.
 * Expected numbers depend on the player being at level 7.
 */
#include "events/brilliance/BrilliancePointsFeature.h"
#include "events/brilliance/BrilliancePointsRewardModifier.h"
#include "events/brilliance/BrilliancePresentation.h"

#include "features/framework/FrameworkTestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "player/skus/SkuId.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

constexpr auto Brilliance = static_cast<std::uint16_t>(SkuId::Brilliance);

// Stands in for the source of the multiplier. An empty value plays the case of no multiplier: the
// call returns false and leaves the caller's variable untouched, so a caller must check the result
// before reading it.
class FixedMultiplier final : public IBrilliancePointsMultiplier {
public:
    explicit FixedMultiplier(std::optional<float> value) : value_(value) {}
    bool TryGetBrilliancePointsMultiplier(float& multiplier) const override {
        if (!value_) {
            return false;
        }
        multiplier = *value_;
        return true;
    }

private:
    std::optional<float> value_;
};

// Changes the reward first and throws afterwards, so a test can tell whether a half-applied change
// gets paid. With the throw alone, a leaked change would go unnoticed.
class ThrowingModifier final : public Features::IFeatureRewardModifier {
public:
    void Apply(SkuBundle& reward, const std::shared_ptr<const Funnel>&) override {
        reward.Add(SkuItem(Brilliance, 100));
        throw InvalidOperationException("no VIP service");
    }
};

// Start reads what Configure stored, so a test calls Configure first. Level 7 shows up twice in
// the expectations: as the level field of the analytics events and as the 7 points granted at the
// first start.
class BrilliancePointsTest : public ::testing::Test, public Features::Testing::FrameworkFixture {
protected:
    BrilliancePointsTest() {
        // The analytics member already exists here, because default member initializers run before
        // the constructor body. The provider has to be registered before Start creates the
        // feature.
        services->Add<Analytics::IAnalyticsProvider>(analytics);
        player->SetLevel(7);
    }

    void Configure(BrilliancePointsCampaignDto campaign) {
        BrilliancePointsConfig config;
        config.sg = Segments::LogicGate::And;
        // The campaign list is optional and has to be created before push_back can go through it.
        config.c.emplace();
        config.c->push_back(std::move(campaign));
        records->Set("brilliance_points", config);
    }
    // Only the two word values must be given: ppw is the base for a word and si the step added per
    // streak index. The task value ppt and the choice values ppcc and ppec stay 0 in tests that
    // don't use them.
    static BrilliancePointsCampaignDto Values(std::int32_t ppw, std::int32_t si, std::int32_t ppt = 0,
                                              std::int32_t ppcc = 0, std::int32_t ppec = 0) {
        BrilliancePointsCampaignDto campaign;
        campaign.id = 1;
        campaign.sg = Segments::LogicGate::And;
        campaign.ppw = ppw;
        campaign.si = si;
        campaign.ppt = ppt;
        campaign.ppcc = ppcc;
        campaign.ppec = ppec;
        return campaign;
    }
    // The level grant has already reached the inventory when this returns, which is why tests take
    // their starting balance after Start and not before it.
    std::shared_ptr<BrilliancePointsFeature> Start() {
        auto feature = Features::AbstractFeature::Create<BrilliancePointsFeature>(Context());
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    std::shared_ptr<BrilliancePointsCampaign> Campaign(BrilliancePointsFeature& feature) {
        std::shared_ptr<BrilliancePointsCampaign> campaign;
        // EXPECT is used because the fatal ASSERT macros need a function that returns void. A
        // failed lookup is therefore reported, yet the pointer is still returned.
        EXPECT_TRUE(feature.TryGetCampaign(campaign));
        return campaign;
    }
    // Counts paid points only. Points still pending in a level are seen through LevelBalance, or
    // through Balance, which adds them to the paid ones.
    std::int64_t Points() const { return player->Inventory().GetAmount(SkuId::Brilliance); }
    std::shared_ptr<const Funnel> LevelFunnel() const { return Funnel::Create("Level", "Start", "BrilliancePoints"); }

    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
};

TEST_F(BrilliancePointsTest, WordPointsFollowTheStreakAndValuesAtOrBelowZeroKeepTheirDefaults) {
    struct Case {
        std::int32_t ppw, si, streakIndex, expected;
    };
    // A word earns ppw + streakIndex * si. With 3 and 2 at index 3 that is 3 + 3 * 2 = 9. Both
    // values fall back to 1 when they are 0 or negative, so -4 and -1 at index 2 give 1 + 2 * 1 =
    // 3.
    for (const Case c : {Case{0, 0, 0, 1}, Case{0, 0, 3, 4}, Case{3, 2, 0, 3}, Case{3, 2, 3, 9}, Case{-4, -1, 2, 3}}) {
        // The fixture outlives a round, so the old records and context are dropped before the next
        // campaign is configured and started.
        records->records.clear();
        context.reset();
        Configure(Values(c.ppw, c.si));
        auto feature = Start();
        auto campaign = Campaign(*feature);
        ASSERT_NE(campaign, nullptr);
        campaign->BeginLevel(LevelFunnel());
        EXPECT_EQ(campaign->AddPointsForWord(c.streakIndex, LevelFunnel()), c.expected)
            << "ppw " << c.ppw << ", si " << c.si << ", streak index " << c.streakIndex;
        EXPECT_EQ(campaign->LevelBalance(), c.expected);
    }
}

TEST_F(BrilliancePointsTest, AWonLevelReportsItsPointsAndPaysThemWithTheVipExtra) {
    Configure(Values(2, 1));
    auto feature = Start();
    feature->SetRewardModifier(
        std::make_shared<BrilliancePointsRewardModifier>(std::make_shared<FixedMultiplier>(1.25F)));
    auto campaign = Campaign(*feature);
    const std::int64_t before = Points();
    // The event list is compared as a whole below, so anything recorded during the start must be
    // gone first.
    analytics->Clear();

    campaign->BeginLevel(LevelFunnel());
    // Four words, the last three in a row and then one more: 2 + 3 + 4 + 3.
    campaign->AddPointsForWord(0, LevelFunnel());
    campaign->AddPointsForWord(1, LevelFunnel());
    campaign->AddPointsForWord(2, LevelFunnel());
    campaign->AddPointsForWord(1, LevelFunnel());
    ASSERT_EQ(campaign->LevelBalance(), 12);
    EXPECT_EQ(Points(), before) << "nothing is paid before the level ends";
    EXPECT_EQ(campaign->Balance(), before + 12);

    campaign->EndLevel(true, LevelFunnel());
    // The multiplier adds only its part above 1: 12 * 0.25 = 3, so 15 are paid. The event still
    // reports 12, the points before the extra, split into 4 words * 2 = 8 base points and 4 from
    // the streaks.
    EXPECT_EQ(Points(), before + 15);
    EXPECT_EQ(campaign->LevelBalance(), 0);
    EXPECT_EQ(analytics->EventTexts(),
              (std::vector<std::string>{"genius_points_awarded(source=level, points_awarded=12, level=7, "
                                        "level_base_points=8, level_extra_points=4, level_words_found=4, "
                                        "level_word_in_streaks_cnt=0, level_highest_streak=2)"}));
    EXPECT_TRUE(HasFlag(feature->Flags(), Features::StateFlags::Changed));
    EXPECT_EQ(campaign->WordsFound(), 0) << "the counters start again from 0";
}

TEST_F(BrilliancePointsTest, VipMultiplierRoundsItsExtraHalfToEvenAndLeavesOtherRewardsAlone) {
    struct Case {
        std::optional<float> multiplier;
        std::int64_t points;
        std::int64_t paid;
    };
    // The extra is points * (multiplier - 1), rounded half to even: 5 * 0.5 = 2.5 becomes 2 and
    // pays 7, while 3 * 0.5 = 1.5 becomes 2 and pays 5. The pair rules out both rounding halves
    // up, which would pay 8 for the first, and truncation, which would pay 4 for the second.
    // Multipliers of 1 or less, or none at all, leave the points as they are.
    for (const Case c : {Case{1.5F, 5, 7}, Case{1.5F, 3, 5}, Case{1.25F, 12, 15}, Case{1.0F, 9, 9}, Case{0.5F, 9, 9},
                         Case{std::nullopt, 9, 9}}) {
        BrilliancePointsRewardModifier modifier(std::make_shared<FixedMultiplier>(c.multiplier));
        SkuBundle reward(SkuItem(Brilliance, c.points));
        modifier.Apply(reward, nullptr);
        EXPECT_EQ(reward.GetSkuAmount(Brilliance), c.paid) << c.multiplier.value_or(-1) << " x " << c.points;
    }
    BrilliancePointsRewardModifier modifier(std::make_shared<FixedMultiplier>(2.0F));
    SkuBundle coins(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 50));
    modifier.Apply(coins, nullptr);
    EXPECT_EQ(coins.ToString(), SkuBundle(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 50)).ToString());
    // The second argument makes the bundle read-only. The multiplier of 2 gives an extra to add,
    // and adding it to such a bundle throws instead of being dropped silently.
    SkuBundle readOnly(SkuItem(Brilliance, 4), true);
    EXPECT_THROW(modifier.Apply(readOnly, nullptr), InvalidOperationException);
}

// An empty optional plays a player without an active VIP campaign: the call returns false and the
// output stays unwritten.
class FixedVipBenefits final : public IVipBenefits {
public:
    explicit FixedVipBenefits(std::optional<VipCampaignBenefits> campaign) : campaign_(campaign) {}
    bool TryGetActiveCampaign(VipCampaignBenefits& campaign) const override {
        if (campaign_) {
            campaign = *campaign_;
        }
        return campaign_.has_value();
    }

private:
    std::optional<VipCampaignBenefits> campaign_;
};

TEST_F(BrilliancePointsTest, TheVipMultiplierIsTheActiveVipCampaignsOwn) {
    VipCampaignBenefits doubled;
    doubled.brilliancePointsMultiplier = 2;
    // An active campaign with multiplier 2 turns 5 points into 10. Without one the adapter offers
    // no multiplier and the 5 points pass unchanged.
    for (const auto& [campaign, paid] : {std::pair{std::optional<VipCampaignBenefits>(doubled), 10},
                                         std::pair{std::optional<VipCampaignBenefits>(), 5}}) {
        BrilliancePointsRewardModifier modifier(
            std::make_shared<VipBenefitsBrilliancePointsMultiplier>(std::make_shared<FixedVipBenefits>(campaign)));
        SkuBundle reward(SkuItem(Brilliance, 5));
        modifier.Apply(reward, nullptr);
        EXPECT_EQ(reward.GetSkuAmount(Brilliance), paid);
    }
}

TEST_F(BrilliancePointsTest, AThrowingModifierIsLoggedAndThePointsArePaidWithoutTheExtra) {
    Configure(Values(3, 1));
    auto feature = Start();
    feature->SetRewardModifier(std::make_shared<ThrowingModifier>());
    auto campaign = Campaign(*feature);
    const std::int64_t before = Points();
    campaign->BeginLevel(LevelFunnel());
    campaign->AddPointsForWord(0, LevelFunnel());
    campaign->EndLevel(true, LevelFunnel());
    // Only the 3 points of the word arrive. The 100 that the modifier added before throwing are
    // discarded, otherwise the balance would rise by 103.
    EXPECT_EQ(Points(), before + 3);
    EXPECT_EQ(CountOf("BrilliancePoints", "RewardModifier.Apply failed"), 1U);
}

TEST_F(BrilliancePointsTest, AQuitLevelPaysNothingAndTheNextLevelCountsFromZero) {
    Configure(Values(1, 1));
    auto feature = Start();
    auto campaign = Campaign(*feature);
    const std::int64_t before = Points();
    analytics->Clear();
    campaign->BeginLevel(LevelFunnel());
    campaign->AddPointsForWord(0, LevelFunnel());
    campaign->AddPointsForWord(1, LevelFunnel());
    // Ending with false drops the 1 + 2 = 3 pending points and sends no event, so the single event
    // counted at the end of the test belongs to the second level.
    campaign->EndLevel(false, LevelFunnel());
    EXPECT_EQ(Points(), before);
    EXPECT_TRUE(analytics->EventTexts().empty());

    campaign->BeginLevel(LevelFunnel());
    EXPECT_EQ(campaign->LevelBalance(), 0);
    EXPECT_EQ(campaign->WordsFound(), 0);
    campaign->AddPointsForWord(0, LevelFunnel());
    campaign->EndLevel(true, LevelFunnel());
    EXPECT_EQ(Points(), before + 1);
    EXPECT_EQ(analytics->EventTexts().size(), 1U);
}

TEST_F(BrilliancePointsTest, AnActivationDuringALevelKeepsTheLevelsPoints) {
    Configure(Values(4, 1));
    auto feature = Start();
    auto campaign = Campaign(*feature);
    const std::int64_t before = Points();
    campaign->BeginLevel(LevelFunnel());
    campaign->AddPointsForWord(0, LevelFunnel());
    // Activation comes in the middle of the level, between two words of 4 points each. Were the
    // pending points reset here, the win would pay 4 instead of 8.
    campaign->OnActivate(clock->UtcNow());
    EXPECT_EQ(campaign->LevelBalance(), 4);
    campaign->AddPointsForWord(0, LevelFunnel());
    campaign->EndLevel(true, LevelFunnel());
    EXPECT_EQ(Points(), before + 8);

    // The next level starts from a clean manager.
    campaign->BeginLevel(LevelFunnel());
    EXPECT_EQ(campaign->Transactions().ItemCount(), 0);
}

TEST_F(BrilliancePointsTest, TasksChoicesAndWordsOutsideALevelArePaidAtOnce) {
    Configure(Values(2, 1, 5, 3, 9));
    auto feature = Start();
    auto campaign = Campaign(*feature);
    const std::int64_t before = Points();
    analytics->Clear();
    // No BeginLevel has run and the funnel is null, so each call pays directly: 5 + 3 + 9 + 3 =
    // 20. The word gives 2 + 1 * 1 = 3 and, unlike the task and the choices, leaves no event in
    // the list below.
    EXPECT_EQ(campaign->AddPointsForTask(nullptr), 5);
    EXPECT_EQ(campaign->AddPointsForChoice(false, nullptr), 3);
    EXPECT_EQ(campaign->AddPointsForChoice(true, nullptr), 9);
    EXPECT_EQ(campaign->AddPointsForWord(1, nullptr), 3);
    EXPECT_EQ(Points(), before + 20);
    EXPECT_EQ(analytics->EventTexts(),
              (std::vector<std::string>{"genius_points_awarded(source=task, points_awarded=5, level=7)",
                                        "genius_points_awarded(source=choice, points_awarded=3, level=7)",
                                        "genius_points_awarded(source=choice, points_awarded=9, level=7)"}));
}

TEST_F(BrilliancePointsTest, ThePlayersLevelIsGrantedOnceAndRemembered) {
    Configure(Values(1, 1));
    auto first = Start();
    EXPECT_EQ(Points(), 7);
    EXPECT_TRUE(first->IsBalanceAdjusted());
    first->Update();
    std::string saved;
    ASSERT_TRUE(player->Features().TryGetValue("BrilliancePoints", saved));
    EXPECT_EQ(saved, R"({"ba":true})");

    auto second = Start();
    EXPECT_EQ(Points(), 7) << "a state with ba true never grants again";
    // A fetch is a second path on which the grant must not repeat, so the balance is checked again
    // after it.
    Pump(second->FetchAsync({}));
    EXPECT_EQ(Points(), 7);
}

// A game killed right after the grant keeps the record as its next save wrote it: the flag is in the feature store
// with the points, before any frame of the feature, so the next start grants nothing more.
TEST_F(BrilliancePointsTest, TheGrantsFlagIsStoredWithThePointsBeforeTheFeaturesNextFrame) {
    Configure(Values(1, 1));
    auto first = Start();
    ASSERT_EQ(Points(), 7);
    std::string saved;
    ASSERT_TRUE(player->Features().TryGetValue("BrilliancePoints", saved)) << "no frame ran: the flag is there already";
    EXPECT_EQ(saved, R"({"ba":true})");
    // The feature is dropped without an Update, so the restart can rely only on what the grant
    // itself has stored.
    first.reset();

    auto restarted = Start();
    EXPECT_EQ(Points(), 7);
}

TEST_F(BrilliancePointsTest, TheSecondWordInARowFliesWithPraiseAndNothingFliesBeforeTheFirstWonLevel) {
    Configure(Values(10, 2));
    auto feature = Start();
    auto campaign = Campaign(*feature);
    campaign->BeginLevel(LevelFunnel());
    struct Case {
        std::int32_t streak;
        std::int32_t lastWon;
        std::optional<BrillianceWordFly> fly;
    };
    // The cases share one level and build on each other, so their order matters. Streak 1 is index
    // 0 and earns 10, streak 2 earns 12 and streak 3 earns 14. The first case shows no fly but
    // still adds its 10, which is why the second flies from 10 to 20. Praise belongs to streak 2
    // alone, and the level ends at 10 + 10 + 12 + 14 = 46.
    for (const Case& c :
         {Case{1, 0, std::nullopt}, Case{1, 3, BrillianceWordFly{10, 10, 20, false}},
          Case{2, 3, BrillianceWordFly{12, 20, 32, true}}, Case{3, 3, BrillianceWordFly{14, 32, 46, false}}}) {
        SCOPED_TRACE("streak " + std::to_string(c.streak) + ", last won level " + std::to_string(c.lastWon));
        const auto fly = BrillianceLevelPoints::OnWordsInRow(campaign.get(), c.streak, c.lastWon, LevelFunnel());
        ASSERT_EQ(fly.has_value(), c.fly.has_value());
        if (fly) {
            EXPECT_EQ(std::tie(fly->Value, fly->Current, fly->Final, fly->Praise),
                      std::tie(c.fly->Value, c.fly->Current, c.fly->Final, c.fly->Praise));
        }
    }
    EXPECT_EQ(campaign->LevelBalance(), 46) << "the points of a word without a fly count too";
    // A null campaign is accepted and gives no fly.
    EXPECT_EQ(BrillianceLevelPoints::OnWordsInRow(nullptr, 1, 3, LevelFunnel()), std::nullopt);
}

TEST_F(BrilliancePointsTest, TheLobbyCounterHoldsTheLastSeenBalanceUntilTheCatchUpAfterAWonLevel) {
    Configure(Values(5, 1));
    auto feature = Start();
    auto campaign = Campaign(*feature);
    BrillianceLobbyCounter counter;
    // The lambda holds its own shared pointer, so the campaign lives at least as long as the
    // counter's source. The balance is read at each call, not fixed here.
    counter.SetBalanceSource([campaign] { return std::optional<std::int64_t>(campaign->Balance()); });
    EXPECT_FALSE(BrillianceLobbyCounter::IsShown(0)) << "a balance of 0 hides the labels";

    // Leaving the lobby stores the current balance as last seen. This has to happen before the
    // level is played, since the later difference is measured from it.
    counter.OnLobbyLeft(campaign.get());
    EXPECT_EQ(counter.LastSeenBalance(), 7) << "the grant of the player's level";
    // Back to the lobby with nothing new: the award runs and has nothing to fly.
    auto back = BrillianceBackToLobby::Choose(counter, std::nullopt);
    EXPECT_EQ(back.What, BrillianceBackToLobby::Kind::Award);
    EXPECT_EQ(counter.CatchUp(campaign.get()), std::nullopt);

    campaign->BeginLevel(LevelFunnel());
    campaign->AddPointsForWord(0, LevelFunnel());
    campaign->AddPointsForWord(1, LevelFunnel());
    campaign->EndLevel(true, LevelFunnel());
    // Holds the label at the last seen 7 although the win has paid 5 + 6 = 11 and the balance is
    // 18. The hold lasts until OnCatchUpEnded.
    counter.SetDoNotUpdateCounter(true);
    EXPECT_EQ(counter.ShownBalance(*campaign), 7) << "the lobby keeps showing the old value";
    EXPECT_EQ(counter.GetChangedBrillianceBalance(), 11);

    // A VIP multiplier of exactly 1 keeps the plain award; above 1 the double popup takes the points gained.
    back = BrillianceBackToLobby::Choose(counter, 1.0F);
    EXPECT_EQ(back.What, BrillianceBackToLobby::Kind::Award);
    back = BrillianceBackToLobby::Choose(counter, 1.25F);
    EXPECT_EQ(back.What, BrillianceBackToLobby::Kind::VipDouble);
    EXPECT_EQ(back.Points, 11);
    // The skip is used up by the next Choose, so the two identical calls below give different
    // results.
    counter.SetSkipAwardAnimation(true);
    EXPECT_EQ(BrillianceBackToLobby::Choose(counter, 1.25F).What, BrillianceBackToLobby::Kind::Nothing);
    EXPECT_EQ(BrillianceBackToLobby::Choose(counter, 1.25F).What, BrillianceBackToLobby::Kind::VipDouble)
        << "the skip holds for one way back";

    const auto catchUp = counter.CatchUp(campaign.get());
    ASSERT_TRUE(catchUp);
    EXPECT_EQ(std::tie(catchUp->Value, catchUp->From, catchUp->To), std::make_tuple(11, 7, 18));
    // Finishing the catch-up makes 18 the new last seen balance and lifts the hold, which leaves
    // no difference to animate next time.
    counter.OnCatchUpEnded(catchUp->To);
    EXPECT_FALSE(counter.DoNotUpdateCounter());
    EXPECT_EQ(counter.ShownBalance(*campaign), 18);
    EXPECT_EQ(counter.GetChangedBrillianceBalance(), 0);
}

} // namespace
} // namespace Corvella::Tillora
