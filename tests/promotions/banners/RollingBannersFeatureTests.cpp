/*
 * Checks how the rolling banners pick a group of offers for the level-completed popup and how that
 * choice survives a restart. A test configures campaigns, may save a state, calls Start, and then
 * moves the player's level between lookups. Take spends one unit of a group's capacity, while Peek
 * spends nothing; both answer with the campaign id and the group's index. Whether a group is given
 * depends on its capacity and its level period, and the default campaign steps in when the active
 * one gives nothing. The last tests cover the targets that say whether a banner's offer is
 * available.
 */
#include "promotions/banners/RollingBannerTargets.h"
#include "promotions/banners/RollingBannersWorld.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Corvella::Tillora::Banners::Testing {
namespace {

using Type = RollingBannersCTAType;
using Pick = std::pair<std::int32_t, int>;
const Pick None{0, -1};

class RollingBannersTest : public RollingBannersWorld, public ::testing::Test {
protected:
    // Level 10 is the starting point of the expected first levels below, and a saved first level
    // must not lie above it.
    RollingBannersTest() { player->SetLevel(10); }
    // The campaign must be configured, as the pointer is used unchecked; a wrong index throws. The
    // reference belongs to the current feature, so fetch it again after each Start.
    RollingBannersOffersGroup& GroupOf(std::int32_t campaignId, std::size_t index) {
        std::shared_ptr<RollingBannersCampaign> campaign;
        banners->Campaigns().TryGetCampaign(campaignId, campaign);
        return *campaign->OffersGroups().at(index);
    }
};

// Capacities 2 and 1 allow three takes: A, A, B. The fourth finds nothing left, refills the groups
// to 2 and 1 and takes from A, which leaves 1 and 1.
TEST_F(RollingBannersTest, GroupsTakeTurnsByCapacityAndAllRefillAfterTheLast) {
    Configure({Campaign(1, {{.cap = 2}, {.cap = 1, .banners = {Type::Mp, Type::ThreePo, Type::Store}}})});
    Start();
    EXPECT_EQ(Take(), Pick(1, 0));
    EXPECT_EQ(Take(), Pick(1, 0));
    EXPECT_EQ(Take(), Pick(1, 1));
    EXPECT_EQ(Take(), Pick(1, 0)) << "the fourth take refills every group first";
    EXPECT_EQ(GroupOf(1, 0).Capacity(), 1);
    EXPECT_EQ(GroupOf(1, 1).Capacity(), 1);
    const auto selected = SelectedEvents();
    ASSERT_EQ(selected.size(), 4u);
    // Index 2 is the third take, the only one from group B. The text is cut before the funnel id,
    // whose value the test does not fix.
    EXPECT_EQ(selected[2].substr(0, selected[2].find(", purchase_funnel_id")),
              "rolling_banners_offers_group_selected(campaign_id=1, rolling_banners_offers=Mp,ThreePo,Store");
    EXPECT_NE(selected[2].find("source=RollingBanners, trigger=LevelCompletedPopup, type=RollingBanners"),
              std::string::npos)
        << selected[2];
}

TEST_F(RollingBannersTest, APeriodCountsFromTheFirstLookedAtLevelAndBlocksLaterGroups) {
    Configure({Campaign(1, {{.cap = 1, .imp = 3}, {.cap = 1, .imp = 1}})});
    Start();
    // Even a peek fixes the first level. That level counts as the first of the period of 3, so
    // from 10 the group is due on 12, not on 13.
    EXPECT_EQ(Peek(), None) << "level 10 is the first level itself";
    EXPECT_EQ(GroupOf(1, 0).InitialLevel(), 10);
    EXPECT_EQ(Take(), None);
    player->SetLevel(11);
    EXPECT_EQ(Peek(), None);
    EXPECT_EQ(Take(), None) << "group B is not asked while A has capacity";
    player->SetLevel(12);
    EXPECT_EQ(Take(), Pick(1, 0));
    // The take before this one spent A's only unit, which lets B be asked for the first time.
    EXPECT_EQ(Take(), Pick(1, 1)) << "B is first looked at on 12 and its period is 1";
    EXPECT_EQ(GroupOf(1, 1).InitialLevel(), 12);
}

struct PeriodRow {
    std::int32_t imp;
    std::int32_t initialLevel;
    std::int32_t level;
    bool passed;
};

// A period has passed when the number of levels, counting the first, is a multiple of imp. From 10
// with imp 3, level 12 is the third and 15 the sixth, so both pass; 13 is the fourth and does not.
// An imp of 0 or less never passes, nor does a level below the first, even where the division
// would come out even, as with imp 2 at level 7.
TEST_F(RollingBannersTest, IsXPlayerLevelsPassedFollowsThePeriod) {
    const PeriodRow rows[] = {
        {1, 10, 10, true}, {1, 10, 9, false},  {3, 10, 10, false},  {3, 10, 12, true}, {3, 10, 13, false},
        {3, 10, 15, true}, {0, 10, 10, false}, {-2, 10, 11, false}, {2, 10, 7, false},
    };
    Configure({Campaign(1, {{.cap = 1}})});
    Start();
    for (const PeriodRow& row : rows) {
        RollingBannersOffersGroupDto dto;
        dto.cap = 1;
        dto.imp = row.imp;
        // The group is built directly, outside any campaign; the feature started above is there
        // because the constructor needs one.
        RollingBannersOffersGroup group(*banners, *player, dto, "");
        group.SetInitialLevel(row.initialLevel);
        // The second call offers a level 5 higher and must be ignored, or the period would start
        // over.
        group.SetInitialLevel(row.initialLevel + 5);
        player->SetLevel(row.level);
        EXPECT_EQ(group.InitialLevel(), row.initialLevel) << "set once";
        EXPECT_EQ(group.IsXPlayerLevelsPassed(), row.passed)
            << "imp " << row.imp << " from " << row.initialLevel << " at " << row.level;
    }
}

// With imp 0 the first group never comes due, so it keeps its capacity and holds back the group
// with capacity 5. The active campaign gives nothing, and the take goes to campaign 9, though 1
// stays the active one.
TEST_F(RollingBannersTest, ABlockedActiveCampaignYieldsToTheDefaultCampaign) {
    Configure({Campaign(1, {{.cap = 1, .imp = 0}, {.cap = 5}}), Campaign(9, {{.cap = 2}}, true)});
    Start();
    EXPECT_EQ(banners->ActiveCampaign()->Id(), 1) << "a default campaign is never the active one";
    EXPECT_EQ(Take(), Pick(9, 0));
    EXPECT_EQ(banners->DefaultCampaign()->Id(), 9);
    EXPECT_EQ(GroupOf(1, 1).Capacity(), 5) << "the group behind imp 0 is never reached";
    ASSERT_EQ(SelectedEvents().size(), 1u);
    EXPECT_NE(SelectedEvents()[0].find("campaign_id=9"), std::string::npos);
}

TEST_F(RollingBannersTest, APeekFixesTheFirstLevelOnlyAndReportsNothing) {
    Configure({Campaign(1, {{.cap = 2}})});
    Start();
    // Saving first keeps whatever Start itself leaves to be written out of the comparison below.
    SaveNow();
    const std::string before = Saved();
    EXPECT_EQ(Peek(), Pick(1, 0));
    EXPECT_TRUE(banners->HasAvailableCtaOffer("LevelCompletedPopup"));
    SaveNow();
    EXPECT_EQ(Saved(), before) << "a peek alone marks nothing to save";
    EXPECT_EQ(GroupOf(1, 0).Capacity(), 2);
    EXPECT_EQ(GroupOf(1, 0).InitialLevel(), 10);
    EXPECT_TRUE(SelectedEvents().empty());
    // Target availability does not decide which group is given: the check for an available offer
    // turns false, yet the take still succeeds and spends a unit.
    store->available = false;
    EXPECT_FALSE(banners->HasAvailableCtaOffer("LevelCompletedPopup")) << "no banner's target is available";
    EXPECT_EQ(Take(), Pick(1, 0));
    EXPECT_EQ(GroupOf(1, 0).Capacity(), 1);
}

TEST_F(RollingBannersTest, TheTakenPagesCarryTheBannersForThePopup) {
    auto campaign = Campaign(1, {{.cap = 1, .banners = {Type::Store, Type::Gae}}});
    (*(*campaign.og)[0].o)[1].ctatxt = "";
    (*(*campaign.og)[0].o)[1].ctaid = 4;
    Configure({campaign});
    Start();
    const auto pages = banners->TryGetActiveOffersGroup("LevelCompletedPopup", true);
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->campaignId, 1);
    EXPECT_EQ(pages->autoSwipeInSeconds, 6);
    ASSERT_EQ(pages->banners.size(), 2u);
    EXPECT_EQ(pages->banners[0].backgroundImageUrl, "https://cdn.test/end_of_level_banner/b10.png");
    EXPECT_TRUE(pages->banners[0].ctaAvailable);
    EXPECT_EQ(pages->banners[1].ctaId, 4);
    EXPECT_FALSE(pages->banners[1].ctaAvailable) << "Gae has no target";
    // This banner's button text was emptied above. Visibility and target availability are separate
    // answers: in a later test a missing text hides the button of a Store banner too.
    EXPECT_FALSE(GroupOf(1, 0).Offers()[1]->CtaButtonVisible());
    EXPECT_TRUE(GroupOf(1, 0).Offers()[0]->CtaButtonVisible());
}

// The game's configuration names the folder as a path of the content server ("{BASE_URL}/..." read without its
// base): the pictures are asked for under the content base, where the content loader finds them.
TEST_F(RollingBannersTest, ARelativePicturesFolderLiesUnderTheContentBase) {
    picturesFolder = "end_of_level_banner/";
    Configure({Campaign(1, {{.cap = 1}})});
    Start();
    // Content base, folder and picture name are joined as they stand, since the first two already
    // end in a slash.
    EXPECT_EQ(GroupOf(1, 0).Offers()[0]->BackgroundImageUrl(), "https://content.test/end_of_level_banner/b10.png");
}

TEST_F(RollingBannersTest, AMissingPictureLeavesTheFolderAndMissingGroupsYieldNothing) {
    auto campaign = Campaign(1, {{.cap = 1}});
    (*(*campaign.og)[0].o)[0].bgi.reset();
    (*(*campaign.og)[0].o)[0].ctatxt.reset();
    auto empty = Campaign(2, {}, true);
    empty.og.reset();
    Configure({campaign, empty});
    Start();
    EXPECT_EQ(GroupOf(1, 0).Offers()[0]->BackgroundImageUrl(), "https://cdn.test/end_of_level_banner/");
    EXPECT_FALSE(GroupOf(1, 0).Offers()[0]->CtaButtonVisible());
    std::shared_ptr<RollingBannersCampaign> defaultCampaign;
    banners->Campaigns().TryGetCampaign(2, defaultCampaign);
    // A campaign without groups has nothing left to give, so it counts as completed, and a take
    // must return null instead of waiting for a refill.
    EXPECT_TRUE(defaultCampaign->IsCompleted());
    EXPECT_EQ(defaultCampaign->TryGetCurrentOffersGroup(true), nullptr);
}

// --- the saved state

struct RestartRow {
    const char* name;
    // The clock starts at 12:00 UTC: 11 hours later it is 23:00 on the same day, 13 hours later
    // 01:00 on the next.
    std::chrono::hours later;
    // Two takes from a capacity of 3 leave 1 on the same day; a new day brings back the full 3.
    std::int32_t capacityAfter;
};

TEST_F(RollingBannersTest, CapacitiesContinueOnTheSameUtcDayAndStartAgainOnTheNext) {
    const RestartRow rows[] = {{"same day", std::chrono::hours(11), 1}, {"next day", std::chrono::hours(13), 3}};
    for (const RestartRow& row : rows) {
        // Clock and saved state are put back for each row, or the second row would start from what
        // the first one left.
        clock->SetUtcNow(Tillora::Testing::TestNow());
        Save({});
        Configure({Campaign(1, {{.cap = 3, .imp = 2}})});
        Start();
        // The row before left the player at level 11, so the level has to return to 10 before the
        // first peek fixes it.
        player->SetLevel(10);
        EXPECT_EQ(Peek(), None) << row.name << ": the period of 2 starts at level 10";
        player->SetLevel(11);
        EXPECT_EQ(Take(), Pick(1, 0)) << row.name;
        EXPECT_EQ(Take(), Pick(1, 0)) << row.name;
        SaveNow();
        clock->Advance(row.later);
        Start();
        EXPECT_EQ(GroupOf(1, 0).Capacity(), row.capacityAfter) << row.name;
        // 0 means that no first level is fixed yet: a new day forgets the level together with the
        // spent capacity.
        EXPECT_EQ(GroupOf(1, 0).InitialLevel(), row.capacityAfter == 1 ? 10 : 0) << row.name;
    }
}

struct DroppedStateRow {
    const char* name;
    const char* groups;
};

TEST_F(RollingBannersTest, ASavedStateThatDoesNotFitIsDroppedAndTheGroupsStartFromTheConfiguration) {
    // The saved time is the present, so no row is dropped merely for coming from an earlier day.
    const std::int64_t tsa = DateTimeUtility::ToUnixTimestamp(Tillora::Testing::TestNow());
    const DroppedStateRow rows[] = {
        {"two groups for three", R"([{"cap":0,"il":3},{"cap":1,"il":4}])"},
        {"a capacity above the configured one", R"([{"cap":9,"il":3},{"cap":1,"il":4},{"cap":1,"il":4}])"},
        {"a negative capacity", R"([{"cap":-1,"il":3},{"cap":1,"il":4},{"cap":1,"il":4}])"},
        {"a first level above the player's", R"([{"cap":1,"il":5000},{"cap":1,"il":4},{"cap":1,"il":4}])"},
        {"no groups", R"([])"},
    };
    for (const DroppedStateRow& row : rows) {
        Configure({Campaign(1, {{.cap = 2}, {.cap = 1}, {.cap = 1}})});
        Save(std::string(R"({"c":{"cid":1,"tsa":)") + std::to_string(tsa) + R"(,"og":)" + row.groups + "}}");
        Start();
        ASSERT_TRUE(banners->ActiveCampaign()) << row.name;
        for (std::size_t i = 0; i < 3; ++i) {
            // One bad group discards the whole state: the groups whose saved values would fit also
            // return to the configured capacity and to first level 0.
            EXPECT_EQ(GroupOf(1, i).Capacity(), i == 0 ? 2 : 1) << row.name;
            EXPECT_EQ(GroupOf(1, i).InitialLevel(), 0) << row.name;
        }
        EXPECT_EQ(Take(), Pick(1, 0)) << row.name;
    }
    // Three rows have the right number of groups but a bad value: capacity 9 over 2, capacity -1,
    // and first level 5000 over the player's 10. The rows with two groups or none are dropped
    // without this message.
    std::size_t warnings = 0;
    for (const auto& message : Messages("RollingBanners")) {
        warnings += message.find("does not fit") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 3u) << "the misfits of a fitting shape are logged";
}

TEST_F(RollingBannersTest, AFittingSavedStateIsTakenAsSaved) {
    const std::int64_t tsa = DateTimeUtility::ToUnixTimestamp(Tillora::Testing::TestNow());
    Configure({Campaign(1, {{.cap = 2}, {.cap = 1}})});
    // Both entries fit: the capacities are within 2 and 1, and a first level of 10 is not above
    // the player's level.
    Save(R"({"c":{"cid":1,"tsa":)" + std::to_string(tsa) + R"(,"og":[{"cap":0,"il":10},{"cap":1,"il":0}]}})");
    Start();
    EXPECT_EQ(Take(), Pick(1, 1));
    SaveNow();
    // The take fixed the second group's first level at 10 and spent its unit. Both capacities stay
    // saved as 0, because the refill waits for the next take.
    EXPECT_NE(Saved().find(R"("og":[{"cap":0,"il":10},{"cap":0,"il":10}])"), std::string::npos) << Saved();
}

// --- the targets

TEST_F(RollingBannersTest, TheFirstTargetOfATypeWinsAndUnregisteredTypesAreNeverAvailable) {
    Configure({Campaign(1, {{.cap = 1}})});
    Start();
    // The second target answers false, so a true answer below can only come from the first one
    // registered.
    auto second = std::make_shared<SettableBannerTarget>(false);
    banners->RegisterCtaOffer(Type::Store, second);
    EXPECT_EQ(banners->CtaOffer(Type::Store), store);
    EXPECT_TRUE(banners->IsCtaOfferAvailable(Type::Store, 7));
    EXPECT_EQ(store->asked, (std::vector<std::int32_t>{7}));
    EXPECT_TRUE(second->asked.empty());
    // A null target still enters the type in the list checked below, but the type is never
    // available.
    banners->RegisterCtaOffer(Type::PiggyBank, nullptr);
    for (const Type type : {Type::None, Type::Promotion, Type::Gae, Type::PiggyBank, Type::Mp}) {
        EXPECT_FALSE(banners->IsCtaOfferAvailable(type, 0)) << static_cast<int>(type);
    }
    EXPECT_EQ(banners->CtaTypes(), (std::vector<Type>{Type::Store, Type::PiggyBank}));
}

TEST_F(RollingBannersTest, ALookupOnADisabledFeatureFindsNothingAndChangesNothing) {
    // The record is built by hand because Configure takes only campaigns, and this test has to set
    // the feature flag.
    auto config = RollingBannersConfig{};
    config.f = Features::FeatureFlags::Disabled;
    config.c.emplace();
    config.c->push_back(Campaign(1, {{.cap = 1}}));
    records->Set("rollingBanners", config);
    Start();
    EXPECT_EQ(Take(), None);
    EXPECT_FALSE(banners->HasAvailableCtaOffer("LevelCompletedPopup"));
    EXPECT_TRUE(SelectedEvents().empty());
    EXPECT_EQ(banners->DefaultCampaign(), nullptr);
}

struct TournamentRow {
    const char* name;
    bool running;
    bool current;
    bool paused;
    bool noAds;
    bool solo;
    bool teams;
};

// The solo target needs a running feature, a current tournament and no pause. The teams target
// does not ask whether the feature is running: it needs a current tournament and, during a pause,
// a no-ads player.
TEST(RollingBannersTournamentTest, TheTournamentTargetsDifferOnlyForAPausedNoAdsPlayer) {
    const TournamentRow rows[] = {
        {"running, current, not paused", true, true, false, false, true, true},
        {"no current tournament", true, false, false, true, false, false},
        {"not running", false, true, false, false, false, true},
        {"paused without no-ads", true, true, true, false, false, false},
        {"paused with no-ads", true, true, true, true, false, true},
    };
    for (const TournamentRow& row : rows) {
        TournamentBannerSource source;
        source.InitializedAndEnabled = [&row] { return row.running; };
        source.HasCurrentTournament = [&row] { return row.current; };
        source.Paused = [&row] { return row.paused; };
        TournamentRollingBannerOffer solo(source);
        TeamsTournamentRollingBannerOffer teams(source, [&row] { return row.noAds; });
        EXPECT_EQ(solo.IsOfferAvailable(0), row.solo) << row.name;
        EXPECT_EQ(teams.IsOfferAvailable(3), row.teams) << row.name;
    }
    // A source whose callbacks are all unset must count as unavailable instead of being called.
    EXPECT_FALSE(TournamentRollingBannerOffer({}).IsOfferAvailable(0)) << "no answers";
}

} // namespace
} // namespace Corvella::Tillora::Banners::Testing
