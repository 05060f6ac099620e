/*
 * Checks which ads a player may see, what the checks and shows count, and what the save keeps,
 * with fakes for the ad provider, clock and configuration. The fixtures inherit the same world
 * class: a test edits the world, calls Start to build a feature from it, then asks the feature or
 * reads console lines, events and saved state. Configuration is set before Start, so a test that
 * changes it later starts a second feature. The first fixture covers checks, budgets and restored
 * state, the second banners, MRECs and periods, and the third plays videos and interstitials to
 * their end.
 */
#include "AdsFeatureWorld.h"

#include "ads/rules/AdsMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono_literals;

class AdsFeatureTest : public ::testing::Test, public Testing::AdsFeatureWorld {
protected:
    // The console lines written while the check runs with logging on.
    std::vector<std::string> RewardedLines(AdsFeature& feature, bool& allowed, const std::string& placement = "Moves") {
        // Lines from Start or an earlier check are dropped first, so the returned ones belong to
        // this check alone.
        console->lines.clear();
        double ecpm = 0;
        bool house = false;
        // The true asks for logging, and with it an allowed check takes an impression from the
        // global budget. Calling this helper twice is therefore not the same as calling it once:
        // the second call can meet the gap that the first one opened.
        allowed = feature.CanShowRewardedVideo(placement, true, ecpm, house);
        return console->lines;
    }
    std::vector<std::string> InterstitialLines(AdsFeature& feature, bool& allowed,
                                               const std::string& placement = "LevelCompleted",
                                               bool ignoreCooldown = false) {
        console->lines.clear();
        double ecpm = 0;
        bool house = false;
        allowed = feature.CanShowInterstitial(placement, true, ignoreCooldown, ecpm, house);
        return console->lines;
    }
    // A budget for players in segment 0, with one rewarded tier and its gap in seconds. The same
    // record carries the interstitial cap, so one entry feeds both counters.
    static AdsCampaignDto Budget(std::int32_t rv, std::int32_t is, std::int32_t cd1) {
        AdsCampaignDto budget;
        budget.sg = Segments::LogicGate::Or;
        budget.s = std::vector<std::int32_t>{0};
        budget.rvcap = rv;
        budget.iscap = is;
        budget.cd1 = cd1;
        return budget;
    }
    void CapPlacement(const std::string& placement, std::int32_t cap, AdvertisementTypes type) {
        // The list is optional in the configuration, so the first call creates it and later calls
        // add to it.
        if (!records->config->adCaps) {
            records->config->adCaps.emplace();
        }
        AdCapsDto entry;
        entry.ap = placement;
        entry.s = std::vector<std::int32_t>{0};
        entry.c = cap;
        entry.at = type;
        records->config->adCaps->push_back(entry);
    }
};

TEST_F(AdsFeatureTest, MissingCollaboratorsAreNamed) {
    const auto task = [] { return Task<>::CompletedTask(); };
    const auto inapp = [](std::int32_t) { return Task<>::CompletedTask(); };
    const auto placements = std::make_shared<PlacementCollection>();
    struct Case {
        const char* name;
        std::function<void()> build;
    };
    // One argument is null in each case, so the name in the exception can come from that argument
    // alone.
    const std::vector<Case> cases{
        {"adsApi", [&] { AdsFeature(context, nullptr, placements, task, false, task, inapp); }},
        {"placements", [&] { AdsFeature(context, provider, nullptr, task, false, task, inapp); }},
        {"videoDelegate", [&] { AdsFeature(context, provider, placements, nullptr, false, task, inapp); }},
        {"rewardAction", [&] { AdsFeature(context, provider, placements, task, false, nullptr, inapp); }},
        {"inappAction", [&] { AdsFeature(context, provider, placements, task, false, task, nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.build();
            // Reached when the constructor accepted the null; without this line such a case would
            // pass unnoticed.
            ADD_FAILURE() << "built";
        } catch (const ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), c.name);
        }
    }
}

TEST_F(AdsFeatureTest, RewardedChecksRunInTheirOrderWithTheirLines) {
    // This list excludes: a player in segments 0 and 4 is refused for being in 4, although 0 alone
    // would be allowed.
    records->config->rves = std::vector<std::int32_t>{4};
    records->config->generalCaps = std::vector<AdsCampaignDto>{Budget(2, 2, 60)};
    // A cap of 0 refuses the placement from the first request on, before anything has been
    // watched; it does not mean unlimited.
    CapPlacement("Capped", 0, AdvertisementTypes::RewardVideoAds);
    const std::string prefix = "[Ads] Rewarded video for placement ";
    struct Case {
        const char* name;
        std::function<void(AdsFeatureWorld&)> set;
        std::string placement;
        bool allowed;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {"outside s",
         [](AdsFeatureWorld& w) {
             w.segments->members = {{3, 0}};
         },
         "Moves",
         false,
         {prefix + "Moves skipped because feature is disabled"}},
        {"in rves",
         [](AdsFeatureWorld& w) {
             w.segments->members = {{0, 0}, {4, 0}};
         },
         "Moves",
         false,
         {prefix + "Moves skipped because of RV segment check"}},
        {"placement cap 0",
         [](AdsFeatureWorld&) {},
         "Capped",
         false,
         {"W " + prefix + "Capped skipped because of RV placement caps"}},
        {"nothing loaded, no house videos",
         [](AdsFeatureWorld& w) { w.rewarded->canPresent = false; },
         "Moves",
         false,
         {prefix + "Moves skipped because of provider caps or video availability"}},
        {"allowed", [](AdsFeatureWorld&) {}, "Moves", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case changes the world for good, so the defaults are put back before the next one.
        // Otherwise the segments of the first case would refuse the later ones too, with the wrong
        // line.
        segments->members = {{0, 0}};
        rewarded->canPresent = true;
        // The change comes before Start because the segments also decide, while the feature is
        // built, whether it gets a budget at all.
        c.set(*this);
        auto feature = Start();
        EXPECT_EQ(feature->CanShowRewardedVideo(c.placement), c.allowed);
        // The public check neither logs nor counts.
        const auto counted = [&] { return feature->RewardedCounter() ? feature->RewardedCounter()->Impressions() : 0; };
        // A missing counter reads as 0 here, since the player who is in segment 3 alone is given
        // no budget and the counter is null.
        EXPECT_EQ(counted(), 0);
        bool allowed = false;
        EXPECT_EQ(RewardedLines(*feature, allowed, c.placement), c.lines);
        EXPECT_EQ(allowed, c.allowed);
        // The logged check has taken one impression where it allowed the video; a refusal leaves
        // the budget as it was.
        EXPECT_EQ(counted(), c.allowed ? 1 : 0);
    }
}

TEST_F(AdsFeatureTest, TheGlobalBudgetGapRefusesTheNextVideoAndTheHouseVideosStandInForAMissingAd) {
    records->config->generalCaps = std::vector<AdsCampaignDto>{Budget(2, 2, 60)};
    auto feature = Start();
    double ecpm = 0;
    EXPECT_TRUE(feature->CanShowRewardedVideo("Moves", ecpm));
    EXPECT_DOUBLE_EQ(ecpm, 3.0);
    bool allowed = false;
    // This logged check takes the first of the two impressions and opens the 60 s gap. The public
    // check above took none, or this one would already be refused.
    RewardedLines(*feature, allowed);
    ASSERT_TRUE(allowed);
    clock->Advance(20s);
    // Of the 60 s gap 20 s have passed, which leaves 00:00:40. The refused check counts nothing,
    // so the line shows 1 of 2 used.
    EXPECT_EQ(RewardedLines(*feature, allowed),
              (std::vector<std::string>{
                  "[Ads] Rewarded video for placement Moves skipped because of global RV cap/cooldown (Cooldown: "
                  "00:00:40, Caps: 1/2)"}));
    EXPECT_FALSE(allowed);
    // The gap does not matter here: one of two impressions is used, so one is left, even though a
    // video asked for now would be refused.
    EXPECT_EQ(feature->GetAdsLeftUntilCap("Moves"), 1);

    houseVideos = std::make_shared<Testing::AdsHouseVideos>();
    records->config->videos.emplace();
    // With the network ad gone and both the house player and its configuration in place, an
    // allowed check can only mean a house video, which the last out parameter reports.
    rewarded->canPresent = false;
    auto withVideos = Start();
    bool house = false;
    EXPECT_TRUE(withVideos->CanShowRewardedVideo("Moves", false, ecpm, house));
    EXPECT_TRUE(house);
}

TEST_F(AdsFeatureTest, TheForceFlagEnablesVideosOutsideTheirSegmentsButTheCheckStillRefuses) {
    records->config->rvs = std::vector<std::int32_t>{7};
    force = true;
    auto feature = Start();
    EXPECT_TRUE(feature->IsRvEnabled());
    // Being enabled is not a permission to show: the forced feature still refuses outside its
    // segments and reports no videos left, so a caller has to ask the check as well.
    EXPECT_FALSE(feature->CanShowRewardedVideo("Moves"));
    EXPECT_EQ(feature->GetAdsLeftUntilCap("Moves"), 0);
    force = false;
    EXPECT_FALSE(Start()->IsRvEnabled());
}

TEST_F(AdsFeatureTest, InterstitialChecksRunInTheirOrderWithTheirLines) {
    const std::string prefix = "[Ads] Interstitial for placement ";
    // This setting refuses an interstitial while a level is running and none has been passed
    // today. With inLevel false the other cases get beyond it although levelsToday is 0.
    gameConfig->values["ads_disable_is_until_level_passed"] = "true";
    struct Case {
        const char* name;
        std::function<void(AdsFeatureWorld&, AdsFeature&)> set;
        std::string placement;
        bool allowed;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {"NoInterstitials held",
         [](AdsFeatureWorld& w, AdsFeature&) { Testing::SetBalance(*w.player, SkuId::NoInterstitials, 30); },
         "LevelCompleted",
         false,
         {prefix + "LevelCompleted skipped because NoAds SKU is present (time left is 00:30:00)"}},
        {"VIP",
         [](AdsFeatureWorld&, AdsFeature& f) { f.SetHasVipNoAds([] { return true; }); },
         "LevelCompleted",
         false,
         {prefix + "LevelCompleted skipped because player is VIP Subscriber)"}},
        {"in a level before the first level of the day",
         [](AdsFeatureWorld& w, AdsFeature&) { w.inLevel = true; },
         "LevelCompleted",
         false,
         {prefix + "LevelCompleted skipped because no levels were passed yet"}},
        {"in a level after a level today",
         [](AdsFeatureWorld& w, AdsFeature&) {
             w.inLevel = true;
             w.levelsToday = 1;
         },
         "LevelCompleted",
         true,
         {}},
        {"TaskCompleted with 1 of 3 tasks",
         [](AdsFeatureWorld&, AdsFeature& f) { f.UpdateTaskCompleted(); },
         "TaskCompleted",
         false,
         {prefix + "TaskCompleted skipped because of frequency settings (2 task(s) left)"}},
        {"TaskCompleted with 3 of 3 tasks",
         [](AdsFeatureWorld&, AdsFeature& f) {
             // Three completions reach the default period of 3. The checks do not use them up: the
             // loop asks without logging and then with it, and both answers must be the same.
             f.UpdateTaskCompleted();
             f.UpdateTaskCompleted();
             f.UpdateTaskCompleted();
         },
         "TaskCompleted",
         true,
         {}},
        {"nothing loaded, no house videos",
         [](AdsFeatureWorld& w, AdsFeature&) { w.interstitial->canPresent = false; },
         "LevelCompleted",
         false,
         {prefix + "LevelCompleted skipped because of IronSource caps or video availability"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The balance counts minutes: 30 gives the 00:30:00 in the expected line, and 0 takes away
        // what the first case granted.
        Testing::SetBalance(*player, SkuId::NoInterstitials, 0);
        inLevel = false;
        levelsToday = 0;
        interstitial->canPresent = true;
        auto feature = Start();
        // Here the change follows Start, because some cases act on the feature itself, such as the
        // VIP callback and the completed tasks. The changes to the world work as well, since the
        // check reads the balance, the level state and the loaded ad when it is asked.
        c.set(*this, *feature);
        EXPECT_EQ(feature->CanShowInterstitial(c.placement, false), c.allowed);
        bool allowed = false;
        EXPECT_EQ(InterstitialLines(*feature, allowed, c.placement), c.lines);
        EXPECT_EQ(allowed, c.allowed);
    }
}

TEST_F(AdsFeatureTest, NoInterstitialsRefusesInterstitialsButNotBannersWhileNoAdsRefusesBoth) {
    auto banner = Ads::Testing::FakeAdUnit::Banner();
    provider->Add(banner);
    records->config->bns = std::vector<std::int32_t>{0};
    Testing::SetBalance(*player, SkuId::NoInterstitials, 30);
    auto feature = Start();
    EXPECT_FALSE(feature->CanShowInterstitial("LevelCompleted", false));
    EXPECT_TRUE(feature->CanShowBanner());
    EXPECT_TRUE(feature->BannerUiEnabled());
    Testing::SetBalance(*player, SkuId::NoAds, 30);
    // The running feature changes its answer as soon as the balance does, whereas the question
    // about the banner UI goes to a feature started with NoAds already held.
    EXPECT_FALSE(feature->CanShowBanner());
    EXPECT_FALSE(Start()->BannerUiEnabled());
}

TEST_F(AdsFeatureTest, AHighEcpmBreaksTheCooldownOnlyLongEnoughAfterTheLastInterstitial) {
    // The parts are the segment, the eCPM to reach and the seconds that must have passed since the
    // last interstitial, as the two getters below confirm.
    gameConfig->values["inter_reset_ecpm_cd_segmented"] = "{0,5.0,30}";
    interstitial->Load(6.2);
    auto feature = Start();
    EXPECT_FLOAT_EQ(feature->InterResetEcpm(), 5.0f);
    EXPECT_FLOAT_EQ(feature->InterResetSeconds(), 30.0f);
    // A running cooldown of ten minutes.
    records->config->iscldn = std::vector<AdsCooldownDto>{{std::vector<std::int32_t>{0}, 600}};
    gameConfig->values["interstitial_cooldown_segment"] = "0";
    // The cooldown length and its segment are configuration, so a new feature is needed before the
    // cooldown can be applied.
    feature = Start();
    feature->ApplyIntersittialCooldown();
    ASSERT_GT(feature->NextInterstitialTime(), clock->UtcNow());
    const std::string prefix = "[Ads] Interstitial for placement LevelCompleted";
    bool allowed = true;
    // Before the first interstitial of the launch nothing breaks the cooldown.
    EXPECT_EQ(InterstitialLines(*feature, allowed),
              (std::vector<std::string>{prefix + " skipped because of interstitial cooldown"}));
    EXPECT_FALSE(allowed);
    // The clock stands still, so the ten minutes keep running throughout and only the age of the
    // last interstitial varies. 20 s is short of the required 30 s, so an eCPM of 6.2 above the
    // 5.0 does not help yet.
    feature->SetLastInterstitialTime(clock->UtcNow() - 20s);
    InterstitialLines(*feature, allowed);
    EXPECT_FALSE(allowed);
    // Now both conditions hold, 45 s against 30 s and 6.2 against 5.0, and the line reports the
    // two values that broke the cooldown.
    feature->SetLastInterstitialTime(clock->UtcNow() - 45s);
    EXPECT_EQ(InterstitialLines(*feature, allowed),
              (std::vector<std::string>{prefix + " has broken the cooldown because of high eCPM/CD 6.2/45.00s"}));
    EXPECT_TRUE(allowed);
}

TEST_F(AdsFeatureTest, TheRewardedInterstitialEcpmBreaksARunningCooldown) {
    // Segment 0 with a threshold of 4. Unlike the setting in the test before, it asks for no time
    // since the last interstitial, so the first one of the launch can pass too.
    gameConfig->values["rv_inter_ecpm_segmented"] = "{0,4}";
    records->config->rvcldn = std::vector<AdsCooldownDto>{{std::vector<std::int32_t>{0}, 600}};
    gameConfig->values["interstitial_rv_cooldown_segment"] = "0";
    auto feature = Start();
    feature->ApplyRvIntersittialCooldown();
    bool allowed = false;
    EXPECT_EQ(InterstitialLines(*feature, allowed),
              (std::vector<std::string>{
                  "[Ads] Interstitial for placement LevelCompleted has broken the cooldown because of high eCPM 4"}));
    EXPECT_TRUE(allowed);
    // Just below the threshold of 4 the cooldown holds again, which also shows that breaking it
    // once did not end it.
    interstitial->Load(3.9);
    InterstitialLines(*feature, allowed);
    EXPECT_FALSE(allowed);
    // Ignoring the cooldown skips it, the caps and the global gap.
    InterstitialLines(*feature, allowed, "LevelCompleted", true);
    EXPECT_TRUE(allowed);
}

TEST_F(AdsFeatureTest, OverrideMultipliersGoToTheBiddingProvider) {
    struct Case {
        const char* name;
        Corvella::Testing::MapKeyValueStorage::Values values;
        // The expected multiplier: 0 outside the override segments, 1 inside them, or the
        // segmented value where that is above 0. The -1 in the last case therefore falls back to
        // 1.
        float rvInter;
    };
    const std::vector<Case> cases{
        {"not in rv_override_segments", {}, 0.0f},
        {"in them", {{"rv_override_segments", "0"}}, 1.0f},
        {"segmented",
         {{"rv_override_segments", "0"}, {"rv_interstitial_override_multiplier_segmented", "{0,1.5}"}},
         1.5f},
        {"segmented not above 0",
         {{"rv_override_segments", "0"}, {"rv_interstitial_override_multiplier_segmented", "{0,-1}"}},
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole map is replaced, so no key of an earlier case is left for the next.
        gameConfig->values = c.values;
        auto feature = Start();
        const auto* entry = feature->Bidding().Find("RewardedVideo", "Interstitial");
        // The entry exists even when the override is off; a multiplier of 0 switches it off, not a
        // missing entry.
        ASSERT_NE(entry, nullptr);
        EXPECT_FLOAT_EQ(entry->Multiplier, c.rvInter);
    }
}

TEST_F(AdsFeatureTest, TheInterstitialToRewardedOverrideHasAFilterOnlyWithACooldown) {
    segments->members = {{0, 0}, {12, 1}};
    gameConfig->values["inter_rv_override_segments"] = "12";
    // The parts are the segment, the multiplier and a cooldown in the last place. A cooldown of 0
    // means that no filter is created, so InterRvFilter may be null while the override itself
    // works at 1.5.
    gameConfig->values["inter_rv_override_multiplier_segmented"] = "{12,1.5,0}";
    auto feature = Start();
    const auto* entry = feature->Bidding().Find("Interstitial", "RewardedVideo");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->MultiplierFunc);
    EXPECT_EQ(feature->InterRvFilter(), nullptr);
    EXPECT_FLOAT_EQ(entry->MultiplierFunc(*interstitial, *rewarded), 1.5f);

    gameConfig->values["inter_rv_override_multiplier_segmented"] = "{12,1.5,600}";
    feature = Start();
    // The old pointer led into the bidding of the feature that Start has just replaced, so the
    // entry has to be looked up again.
    entry = feature->Bidding().Find("Interstitial", "RewardedVideo");
    ASSERT_NE(feature->InterRvFilter(), nullptr);
    EXPECT_FLOAT_EQ(entry->MultiplierFunc(*interstitial, *rewarded), 1.5f);
    // Taking the filter's impression starts its cooldown, and the multiplier drops from 1.5 to 0
    // although the configuration is unchanged.
    feature->InterRvFilter()->MoveNext();
    EXPECT_FLOAT_EQ(entry->MultiplierFunc(*interstitial, *rewarded), 0.0f);
}

TEST_F(AdsFeatureTest, APlayerOutsideTheFeatureSegmentsGetsTheCapBooksButNoBudgets) {
    records->config->generalCaps = std::vector<AdsCampaignDto>{Budget(2, 2, 60)};
    CapPlacement("Moves", 2, AdvertisementTypes::RewardVideoAds);
    segments->members = {{3, 0}};
    auto feature = Start();
    EXPECT_TRUE(Logged("Ads are disabled"));
    // The cap book exists even for a player outside the segments, but the budget counter is null,
    // so code that uses the counter must test for that.
    EXPECT_NE(feature->RewardedCaps(), nullptr);
    EXPECT_EQ(feature->RewardedCounter(), nullptr);
    EXPECT_FALSE(feature->CanShowRewardedVideo("Moves"));
    EXPECT_FALSE(feature->CanShowInterstitial("LevelCompleted", true));
}

TEST_F(AdsFeatureTest, TheSavedStateReadsBackAndDayBudgetsComeBackOnlyOnTheSameUtcDay) {
    records->config->generalCaps = std::vector<AdsCampaignDto>{Budget(5, 5, 0)};
    CapPlacement("Moves", 3, AdvertisementTypes::RewardVideoAds);
    // An hour before the clock's time still falls on the same UTC day, so the budget count is
    // restored by the second Start below.
    lastRun = clock->UtcNow() - 1h;
    auto feature = Start();
    bool allowed = false;
    RewardedLines(*feature, allowed);
    ASSERT_TRUE(allowed);
    // The logged check books the global budget but not the placement's cap, so the cap is booked
    // by hand here. The saved state then holds one of each.
    feature->RewardedCaps()->AddWatched("Moves");
    feature->SaveFeatureState();
    const std::string written = SavedState();
    const auto state = Json::FieldBased::FromJson<AdsFeatureState>(written);
    EXPECT_EQ(state.rvcd, 1);
    ASSERT_TRUE(state.RvCaps);

    auto again = Start();
    again->SaveFeatureState();
    // Loading and saving again must give the same text, so nothing is lost, added or counted twice
    // on the way.
    EXPECT_EQ(SavedState(), written);
    // The budget leaves 5 - 1 = 4 and the placement 3 - 1 = 2; the smaller one is the answer.
    EXPECT_EQ(again->GetAdsLeftUntilCap("Moves"), 2);

    // The game last ran yesterday (UTC): the day's budget starts again, the local day's caps stay.
    lastRun = clock->UtcNow() - 24h;
    EXPECT_EQ(Start()->RewardedCounter()->Impressions(), 0);
}

TEST_F(AdsFeatureTest, NegativeSavedCountsReadAsZeroWithAWarning) {
    records->config->generalCaps = std::vector<AdsCampaignDto>{Budget(5, 5, 0)};
    CapPlacement("Moves", 3, AdvertisementTypes::RewardVideoAds);
    // A last run on the same day makes the feature restore the day counts. With an earlier day
    // they would start at 0 anyway, and the negative values would prove nothing.
    lastRun = clock->UtcNow();
    AdsFeatureState state;
    state.rvcd = -3;
    state.icd = -1;
    state.RvCaps = AdCapsState(1, {{"Moves", -7}});
    // The state is written straight into the player's features before Start, since the feature
    // reads it while it is being built.
    player->Features().SetValue(AdsFeature::FeatureTag, Json::FieldBased::ToJson(state));
    auto feature = Start();
    EXPECT_EQ(feature->RewardedCounter()->Impressions(), 0);
    EXPECT_EQ(feature->InterstitialCounter()->Impressions(), 0);
    // With -7 read as 0 all three are left; taken as it stands, it would give 3 + 7 = 10 videos.
    EXPECT_EQ(feature->GetAdsLeftUntilCap("Moves"), 3);
    EXPECT_TRUE(Logged("Saved ads state has a negative rvcd (-3); read as 0"));
    EXPECT_TRUE(Logged("Saved ads state has a negative C (-7); read as 0"));
}

TEST_F(AdsFeatureTest, TriggerWindowsKeepTheFirstOfAKeyAndDropMomentsWithoutPlacements) {
    // A record holds the moment, the frequency, the segment and the ad type. Of the five, one
    // repeats a placement and two have no placement name, which leaves two windows.
    records->config->ads = std::vector<AdsDto>{
        {AdsTriggerTypes::LevelCompleted, 3, 0, AdvertisementTypes::Interstitial},
        {AdsTriggerTypes::LevelCompleted, 5, 0, AdvertisementTypes::Interstitial},
        {AdsTriggerTypes::RevealLevel, 1, 0, AdvertisementTypes::Interstitial},
        {AdsTriggerTypes::DailyWordTimer, 1, 0, AdvertisementTypes::Interstitial},
        {AdsTriggerTypes::QuitLevel, 1, 9, AdvertisementTypes::RewardVideoAds},
    };
    console->lines.clear();
    auto feature = Start();
    // The duplicate is reported, while the two moments without a placement are dropped without a
    // line, so this must be the whole output.
    EXPECT_EQ(console->lines, (std::vector<std::string>{
                                  "W [Ads] Ads configuration for placement LevelCompleted is already registered"}));
    EXPECT_EQ(feature->WindowCount(), 2u);
    AdsData* data = nullptr;
    ASSERT_TRUE(feature->TryGetAdsData("LevelCompleted", data));
    EXPECT_EQ(data->Frequency(), 3);
    // Outside the window's segment the window is still handed out.
    EXPECT_FALSE(feature->TryGetAdsData("LevelQuit", data));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->AdsType(), AdvertisementTypes::RewardVideoAds);
    EXPECT_FALSE(feature->TryGetAdsData("RevealLevel", data));
    EXPECT_EQ(data, nullptr);
}

TEST_F(AdsFeatureTest, ShowingAVideoEndsAtOnceUnwatchedAndPaysNothing) {
    auto feature = Start();
    bool rewarded = false;
    // Optional, so that a callback that did not run can be told from one that ran with false. It
    // is read right after the call, so the callback has to run before ShowRewardedVideo returns.
    std::optional<bool> closed;
    feature->ShowRewardedVideo(
        "Moves", "test", nullptr, [&] { rewarded = true; }, [&](bool watched) { closed = watched; });
    EXPECT_FALSE(rewarded);
    EXPECT_EQ(closed, false);
    EXPECT_EQ(feature->RewardedVideosCompleted(), 0);
}

TEST(AdsFeatureSegmentsTest, IsPlayerSegmentAnyReadsACommaList) {
    Testing::RankedSegments segments;
    segments.members = {{4, 0}, {12, 0}};
    const auto query = segments.Query();
    struct Case {
        std::optional<std::string> text;
        bool any;
    };
    // Spaces after a comma are accepted. An entry that is no number, or one too large for 32 bits,
    // is passed over and the rest is still read, so the 4 is found in both of the last lists.
    const std::vector<Case> cases{{std::nullopt, false}, {"", false},   {"3,5", false},
                                  {"3, 12", true},       {"x,4", true}, {"99999999999,4", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("(none)"));
        EXPECT_EQ(AdsFeature::IsPlayerSegmentAny(c.text, *query), c.any);
    }
}

} // namespace
} // namespace Corvella::Tillora

namespace Corvella::Tillora {
namespace {

class AdsFeatureDisplayTest : public ::testing::Test, public Testing::AdsFeatureWorld {
protected:
    // The units are made here but belong to no group until a test adds them to the provider, which
    // it does before Start.
    std::shared_ptr<Ads::Testing::FakeAdUnit> banner = Ads::Testing::FakeAdUnit::Banner();
    std::shared_ptr<Ads::Testing::FakeAdUnit> mrec =
        std::make_shared<Ads::Testing::FakeAdUnit>("MRec", "mrec-0", 0, Ads::AdUnitFlags::None);
};

TEST_F(AdsFeatureDisplayTest, TheMRecWaitsForItsInterstitialsAndItsFilter) {
    provider->Add(mrec);
    records->config->mrs = std::vector<std::int32_t>{0};
    MrecCampaignDto campaign;
    campaign.id = 5;
    campaign.sg = Segments::LogicGate::Or;
    campaign.s = std::vector<std::int32_t>{0};
    // The MREC stays back until two interstitials have been shown; the filter configured below it
    // is a second condition of its own.
    campaign.iss = 2;
    campaign.f.emplace();
    campaign.f->q = 1;
    campaign.f->c = 1;
    records->config->mrc = std::vector<MrecCampaignDto>{campaign};
    auto feature = Start();
    EXPECT_EQ(feature->MRecMinimum(), 2);
    ASSERT_NE(feature->MRecFilter(), nullptr);
    console->lines.clear();
    EXPECT_FALSE(feature->ShowMRec("Lobby"));
    EXPECT_EQ(console->lines, (std::vector<std::string>{
                                  "[Ads] MREC for placement Lobby skipped because of interstitial counter (0/2)"}));
    // Stands in for two shown interstitials, so that the minimum is met without playing them.
    feature->SetMRecCounter(2);
    // Asked before the show on purpose: had this check used up the filter's impression, the
    // ShowMRec after it would be refused.
    EXPECT_TRUE(feature->CanShowMRec("Lobby", false));
    EXPECT_TRUE(feature->ShowMRec("Lobby"));
    // Showing the MREC starts the count again, so two more interstitials are needed before the
    // next one.
    EXPECT_EQ(feature->MRecCounter(), 0);
    // The filter took its one impression; the check without logging only peeks.
    feature->SetMRecCounter(2);
    EXPECT_FALSE(feature->CanShowMRec("Lobby", false));
    EXPECT_EQ(feature->GetMRecRect().width, 0);
    // Without an MREC group every answer is false.
    provider->groups.erase("MRec");
    EXPECT_FALSE(feature->CanShowMRec("Lobby", false));
}

TEST_F(AdsFeatureDisplayTest, TheBannerStartsWithTheFetchAndGoesWhenNoAdsArrives) {
    provider->Add(banner);
    // Loaded before Start, so that the banner is ready to be presented while the feature starts;
    // the test expects that one presentation without asking for it.
    banner->Load(0.5);
    records->config->bns = std::vector<std::int32_t>{0};
    auto feature = Start();
    EXPECT_TRUE(feature->BannerUiEnabled());
    EXPECT_TRUE(Logged("Banners enabled: True"));
    ASSERT_EQ(banner->presentCalls.size(), 1u);
    EXPECT_EQ(banner->dismissCalls, 0);
    Testing::SetBalance(*player, SkuId::NoAds, 30);
    console->lines.clear();
    // A null placement is accepted and written as an empty name, hence the two spaces in the
    // expected line.
    EXPECT_FALSE(feature->CanLoadBanner(nullptr, true));
    EXPECT_EQ(console->lines,
              (std::vector<std::string>{
                  "[Ads] Banner for placement  skipped because NoAds SKU is present (time left is 00:30:00)"}));
    // The periodic pass dismisses a banner the player may no longer see.
    clock->Advance(6s);
    // The new balance alone dismisses nothing. It is Update that finds the banner no longer
    // allowed, and it does so periodically, so the clock moves first.
    feature->Update();
    EXPECT_EQ(banner->dismissCalls, 1);
}

TEST_F(AdsFeatureDisplayTest, PeriodsComeFromTheFirstTierThatHoldsAPlayerSegment) {
    struct Case {
        const char* name;
        Corvella::Testing::MapKeyValueStorage::Values values;
        std::int32_t tasks;
        std::int32_t levels;
    };
    // Tasks and levels have separate keys, with and without the _tasks ending, and a tier set for
    // one leaves the other at its default of 3. X is tried before Y and Y before Z. In the list
    // 8,0 the player matches through segment 0, while 8 alone does not match and its period of 1
    // is ignored.
    const std::vector<Case> cases{
        {"no tier", {}, 3, 3},
        {"Y before Z",
         {{"interstitial_ads_show_Y_period_segments_tasks", "0"},
          {"interstitial_ads_show_Y_period_tasks", "5"},
          {"interstitial_ads_show_Z_period_segments_tasks", "0"},
          {"interstitial_ads_show_Z_period_tasks", "7"}},
         5,
         3},
        {"X over the others",
         {{"interstitial_ads_show_X_period_segments", "8,0"},
          {"interstitial_ads_show_X_period", "2"},
          {"interstitial_ads_show_Y_period_segments", "0"},
          {"interstitial_ads_show_Y_period", "4"}},
         3,
         2},
        {"a tier for another segment",
         {{"interstitial_ads_show_X_period_segments_tasks", "8"}, {"interstitial_ads_show_X_period_tasks", "1"}},
         3,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameConfig->values = c.values;
        auto feature = Start();
        EXPECT_EQ(feature->TaskPeriod(), c.tasks);
        EXPECT_EQ(feature->LevelPeriod(), c.levels);
    }
}

TEST_F(AdsFeatureDisplayTest, VideosLeftAreTheSmallerOfTheBudgetAndThePlacementAndNeverBelowZero) {
    AdsCampaignDto budget;
    budget.sg = Segments::LogicGate::Or;
    budget.s = std::vector<std::int32_t>{0};
    budget.rvcap = 4;
    records->config->generalCaps = std::vector<AdsCampaignDto>{budget};
    AdCapsDto cap;
    cap.ap = "Moves";
    cap.s = std::vector<std::int32_t>{0};
    cap.c = 2;
    cap.at = AdvertisementTypes::RewardVideoAds;
    records->config->adCaps = std::vector<AdCapsDto>{cap};
    auto feature = Start();
    EXPECT_EQ(feature->GetAdsLeftUntilCap("Moves"), 2);
    // A placement without a cap entry is limited by the budget alone, so all 4 are left.
    EXPECT_EQ(feature->GetAdsLeftUntilCap("Other"), 4);
    // A day's impressions restored above a budget lowered since.
    feature->RewardedCounter()->SetImpressions(9);
    // 4 - 9 would be -5; callers get 0 instead and can use the number without checking its sign.
    EXPECT_EQ(feature->GetAdsLeftUntilCap("Other"), 0);
}

} // namespace
} // namespace Corvella::Tillora

namespace Corvella::Tillora {
namespace {

class AdsShowFlowTest : public ::testing::Test, public Testing::AdsFeatureWorld {
protected:
    // Gives every test of this fixture a house video to play and a placement cap of 3, and starts
    // recording the two events that end a show.
    AdsShowFlowTest() {
        houseVideos = std::make_shared<Testing::AdsHouseVideos>();
        records->config->videos.emplace();
        // No network ad: the house videos play.
        rewarded->canPresent = false;
        interstitial->canPresent = false;
        AdCapsDto cap;
        cap.ap = "Moves";
        cap.s = std::vector<std::int32_t>{0};
        cap.c = 3;
        cap.at = AdvertisementTypes::RewardVideoAds;
        records->config->adCaps = std::vector<AdCapsDto>{cap};
        Record("RewardedAdsCompleted");
        Record("InterstitialAdsClosed");
    }
    AdsFeatureState Saved() const { return Json::FieldBased::FromJson<AdsFeatureState>(SavedState()); }
    // Works through the queue until the task has finished, so that continuations posted there get
    // to run. A task without a value has no result to return, and that branch is then not
    // compiled.
    template <typename T> T Run(Task<T> task) {
        RunUntilComplete(task, queue);
        if constexpr (!std::is_void_v<T>) {
            return task.Result();
        }
    }
};

TEST_F(AdsShowFlowTest, AWatchedVideoPaysOnceAndAClosedOrRefusedOneBooksWhatItsCheckBooked) {
    struct Case {
        const char* name;
        bool has;
        bool watched;
        bool result;
        std::int32_t rvc;
        std::int32_t booked;
        std::vector<std::string> raised;
    };
    // The count of paid videos and the cap book part ways when a video is closed early: it pays
    // nothing but uses up one of the placement's three. A refused request books nothing and raises
    // no event, though its closing callback still gets false.
    const std::vector<Case> cases{
        {"watched", true, true, true, 1, 1, {"RewardedAdsCompleted 1"}},
        {"closed early", true, false, false, 0, 1, {"RewardedAdsCompleted 0"}},
        {"refused: nothing to play", false, true, false, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        houseVideos->has = c.has;
        houseVideos->watched = c.watched;
        raised.clear();
        // Removes what the previous case saved; otherwise its booking would be restored and fewer
        // than three videos would be left at the start.
        player->Features().SetValue(AdsFeature::FeatureTag, std::nullopt);
        auto feature = Start();
        std::int32_t paid = 0;
        std::optional<bool> closed;
        feature->ShowRewardedVideo(
            "Moves", "test", nullptr, [&] { ++paid; }, [&](bool watched) { closed = watched; });
        EXPECT_EQ(closed, c.result);
        EXPECT_EQ(paid, c.result ? 1 : 0);
        EXPECT_EQ(feature->RewardedVideosCompleted(), c.rvc);
        EXPECT_EQ(feature->RewardedCaps()->GetAdsLeftUntilCap("Moves"), 3 - c.booked);
        EXPECT_EQ(raised, c.raised);
        if (c.has) {
            // The paid count and the cap book are in the saved state by the time the flow has ended.
            EXPECT_EQ(Saved().rvc, c.rvc);
        }
    }
}

// What a kill at any moment leaves in the save file: before the paid video's save, neither the grant nor the
// booking; at the save, the grant, the paid count and the cap book together, before anyone hears of the reward.
TEST_F(AdsShowFlowTest, APaidVideoIsSavedAtOnceWithItsGrantAndBookingBeforeItIsAnnounced) {
    // Holds the video open until the test sets its result, so that the state in the middle of the
    // play can be examined.
    houseVideos->pending.emplace();
    auto feature = Start();
    std::int32_t granted = 0;
    std::vector<std::string> heard;
    // Unregisters in its destructor, so the handler is gone even if an ASSERT leaves the test
    // early. The handler writes to heard, which is declared before the listener and therefore
    // outlives it.
    struct Listener {
        std::shared_ptr<IMessenger> messenger;
        ~Listener() { messenger->UnregisterAll(this); }
    } listener{feature->Messenger()};
    MessengerExtensions::Register<RewardedVideoCompletedMessage, Listener>(
        *listener.messenger, listener,
        [&](Listener&, RewardedVideoCompletedMessage& message) { heard.push_back(message.Placement()); });
    struct AtSave {
        AdsFeatureState state;
        std::int32_t granted;
        std::size_t raised;
        std::size_t heard;
    };
    std::vector<AtSave> saves;
    // Takes a snapshot at the moment of the save. Checks made after the flow has ended would see
    // the final values and could not tell in which order the steps ran.
    saveNow = [&] { saves.push_back({Saved(), granted, raised.size(), heard.size()}); };

    Task<bool> flow = feature->ShowRewardedVideoAsync("Moves", nullptr, [&] { ++granted; });
    ASSERT_FALSE(flow.IsCompleted());
    // While the video plays the record holds no booking: the file the game may write now has none.
    EXPECT_EQ(SavedState().find("Moves"), std::string::npos);
    EXPECT_TRUE(saves.empty());
    houseVideos->pending->SetResult(true);
    EXPECT_TRUE(Run(flow));

    // An ASSERT, because front() on an empty vector is undefined; two saves would be wrong as
    // well.
    ASSERT_EQ(saves.size(), 1u);
    const AtSave& at = saves.front();
    // At the save the reward has been granted and counted, and the event and the message are still
    // to come. The order is grant, save, announce: announcing earlier would let listeners act on a
    // reward that a kill could still take back.
    EXPECT_EQ(at.granted, 1);
    EXPECT_EQ(at.state.rvc, 1);
    ASSERT_TRUE(at.state.RvCaps && at.state.RvCaps->Counters);
    EXPECT_EQ(*at.state.RvCaps->Counters, (std::vector<AdWatchCounterState>{{"Moves", 1}}));
    EXPECT_EQ(at.raised, 0u);
    EXPECT_EQ(at.heard, 0u);
    EXPECT_EQ(raised, (std::vector<std::string>{"RewardedAdsCompleted 1"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"Moves"}));

    // A video closed early books its cap but grants nothing and asks for no save of its own.
    houseVideos->pending.reset();
    houseVideos->watched = false;
    EXPECT_FALSE(Run(feature->ShowRewardedVideoAsync("Moves", nullptr, [&] { ++granted; })));
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(saves.size(), 1u);
    ASSERT_TRUE(Saved().RvCaps && Saved().RvCaps->Counters);
    // The record already holds the second booking although no save was asked for, so it reaches
    // the file with the next write of the game.
    EXPECT_EQ(*Saved().RvCaps->Counters, (std::vector<AdWatchCounterState>{{"Moves", 2}}));
}

TEST_F(AdsShowFlowTest, ASecondRequestWhileOneRunsIsRefusedAtOnceAndBooksNothing) {
    houseVideos->pending.emplace();
    auto feature = Start();
    Task<bool> first = feature->ShowRewardedVideoAsync("Moves");
    EXPECT_FALSE(first.IsCompleted());
    Task<bool> second = feature->ShowRewardedVideoAsync("Moves");
    // Checked before any queue is run: the second request must be finished on return, not wait for
    // the first.
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_FALSE(second.Result());
    // One of three is booked while the first video is still playing, and the refused request adds
    // none. This is the book in memory; the saved record gets the booking when the video ends.
    EXPECT_EQ(feature->RewardedCaps()->GetAdsLeftUntilCap("Moves"), 2);
    houseVideos->pending->SetResult(true);
    EXPECT_TRUE(Run(first));
    EXPECT_EQ(feature->RewardedVideosCompleted(), 1);
    // One event for two requests, so the refused one is not announced as an ended video.
    EXPECT_EQ(raised, (std::vector<std::string>{"RewardedAdsCompleted 1"}));
}

TEST_F(AdsShowFlowTest, AnErrorInThePlayStillRaisesTheEndAndMovesTheImpressionTime) {
    AdsCampaignDto budget;
    budget.sg = Segments::LogicGate::Or;
    budget.s = std::vector<std::int32_t>{0};
    budget.rvcap = 5;
    records->config->generalCaps = std::vector<AdsCampaignDto>{budget};
    houseVideos->fail = true;
    auto feature = Start();
    // Moves the time away from the start of the feature, so that an impression time equal to now
    // must have been set by this show.
    clock->Advance(5s);
    // The error does not reach the caller; it ends as an unwatched video, with the event raised
    // and nothing paid.
    EXPECT_FALSE(Run(feature->ShowRewardedVideoAsync("Moves")));
    EXPECT_EQ(raised, (std::vector<std::string>{"RewardedAdsCompleted 0"}));
    EXPECT_EQ(feature->RewardedCounter()->ImpressionTime(), clock->UtcNow());
    EXPECT_EQ(feature->RewardedVideosCompleted(), 0);
}

TEST_F(AdsShowFlowTest, AWindowOfThreeShowsOnTheThirdRequest) {
    auto feature = Start();
    AdsDto record;
    record.tp = AdsTriggerTypes::LevelCompleted;
    record.fr = 3;
    AdsData window(record);
    for (int request = 1; request <= 3; ++request) {
        SCOPED_TRACE(request);
        // The same window is passed each time, because it carries the count from one request to
        // the next.
        Run(feature->ShowInterstitialAsync("LevelCompleted", &window));
        // The count goes 1, 2 and back to 0 with the show, so the next interstitial again takes
        // three requests.
        EXPECT_EQ(window.AdsShownCounter(), request < 3 ? request : 0);
        EXPECT_EQ(feature->NumberOfInterstitialsShown(), request < 3 ? 0 : 1);
    }
    EXPECT_EQ(houseVideos->played, (std::vector<std::string>{"LevelCompleted"}));
    EXPECT_EQ(raised, (std::vector<std::string>{"InterstitialAdsClosed 0"}));
}

// The test's player never recorded a session start: the app-open delay reads it as long ago (the earliest
// time, which must not overflow the elapsed time), and with no app-open ad to present nothing shows.
TEST_F(AdsShowFlowTest, GameUnpausedInTheAppOpenSegmentsPresentsNoInterstitialButStillCounts) {
    houseVideos->has = false;
    // An interstitial is ready, so the check allows the show. That none is presented is then due
    // to the app-open setting and not to a lack of ads.
    interstitial->canPresent = true;
    gameConfig->values["app_open_on_unpaused_segments"] = "0";
    gameConfig->values["app_open_on_unpaused_delay_seconds"] = "600";
    auto feature = Start();
    Run(feature->ShowInterstitialAsync("GameUnpaused"));
    EXPECT_TRUE(interstitial->presentCalls.empty());
    // The show counts and sets the last interstitial time although nothing appeared, so limits
    // based on these values apply as after a real one.
    EXPECT_EQ(feature->NumberOfInterstitialsShown(), 1);
    EXPECT_EQ(feature->LastInterstitialTime(), clock->UtcNow());
    EXPECT_EQ(raised, (std::vector<std::string>{"InterstitialAdsClosed 0"}));
    // Outside the app-open segments the interstitial itself is presented.
    gameConfig->values["app_open_on_unpaused_segments"] = "8";
    Run(Start()->ShowInterstitialAsync("GameUnpaused"));
    EXPECT_EQ(interstitial->presentCalls.size(), 1u);
}

TEST_F(AdsShowFlowTest, ALowValueInterstitialGivesWayToTheInAppMessageAndStillCounts) {
    houseVideos->has = false;
    interstitial->canPresent = true;
    interstitial->Load(1.8);
    // The parts are the segment, the id of the in-app message and the eCPM threshold. An
    // interstitial worth 1.8 is below 2.5, so message 7 is asked for in its place.
    gameConfig->values["inter_inapp_ecpm_segmented"] = "{0,7,2.5}";
    auto feature = Start();
    Run(feature->ShowInterstitialAsync("LevelCompleted"));
    EXPECT_EQ(inApps, (std::vector<std::int32_t>{7}));
    EXPECT_TRUE(interstitial->presentCalls.empty());
    EXPECT_EQ(feature->NumberOfInterstitialsShown(), 1);
    EXPECT_EQ(raised, (std::vector<std::string>{"InterstitialAdsClosed 0"}));
    // Above the threshold the interstitial itself is presented.
    interstitial->Load(2.6);
    inApps.clear();
    Run(feature->ShowInterstitialAsync("LevelCompleted"));
    EXPECT_TRUE(inApps.empty());
    EXPECT_EQ(interstitial->presentCalls.size(), 1u);
}

} // namespace
} // namespace Corvella::Tillora
