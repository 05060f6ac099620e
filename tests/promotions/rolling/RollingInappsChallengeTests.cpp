/*
 * Drives the rolling challenge feature through whole start-ups and checks which campaigns run,
 * what each event counts and shows, and what a restart brings back. A test calls Configure, may
 * then change the saved state, the segments or the clock, and calls Start; Count, Running and
 * ProgressOf read the feature that Start created, so they need it first. A second Start builds a
 * new feature over the same fixture services, which stands for a restart: progress returns through
 * the saved player state.
 */
#include "promotions/rolling/RollingInappsChallengeFeature.h"

#include "features/framework/FrameworkTestSupport.h"

#include "features/framework/product/FeatureContext.h"
#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Corvella::Tillora::Rolling::Testing {
namespace {

using Item = RollingInappItemType;

// Short form of one sub-challenge, expanded by Campaign. With {LevelCompleted, 3, {{1, 101}, {3,
// 103}}} the first completed level shows message 101, the third shows 103, and progress then stays
// at 3.
struct SubDef {
    Item type = Item::LevelCompleted;
    std::int32_t x = 0;
    // Progress value first, message id second. Campaign unpacks the pair by position and both are
    // integers, so a swap would still compile.
    std::vector<std::pair<std::int32_t, std::int32_t>> items;
};

class RollingInappsChallengeTest : public Features::Testing::FrameworkFixture, public ::testing::Test {
protected:
    RollingInappsChallengeTest() {
        services->Add<Data::IDataProvider>(records);
        // The player starts in segments 0 and 586, so campaigns listing only one of these join
        // unless a test replaces the members before Start.
        segments->members = {{0, 0}, {586, 1}};
    }

    std::int64_t Now() const { return clock->UnixSecondsNow(); }

    // The three message ids derive from the campaign id, so an expected value tells where it came
    // from: id 5 gives sid 51, rid 52 and tuid 53. No end date is set here; a test that needs one
    // sets it on the result.
    static RollingInappsChallengeDto Campaign(std::int32_t id, std::vector<std::int32_t> segmentIds,
                                              std::vector<SubDef> subs) {
        RollingInappsChallengeDto campaign;
        campaign.cid = id;
        campaign.segments = std::move(segmentIds);
        campaign.sid = id * 10 + 1;
        campaign.rid = id * 10 + 2;
        campaign.tuid = id * 10 + 3;
        // The list is optional and must exist before push_back. With no subs it stays present but
        // empty, which differs from a campaign whose list was reset.
        campaign.rii.emplace();
        for (const SubDef& def : subs) {
            RollingInappsSubChallengeDto sub;
            sub.type = def.type;
            sub.x = def.x;
            sub.pi.emplace();
            for (const auto& [px, iid] : def.items) {
                sub.pi->push_back(RollingInappsProgressItem{px, iid});
            }
            campaign.rii->push_back(std::move(sub));
        }
        return campaign;
    }
    // Replaces the whole configuration, so one call must pass every campaign of the test. The
    // configuration key begins with a small r, while the player's saved state is kept under a
    // capital R.
    void Configure(std::vector<RollingInappsChallengeDto> campaigns) {
        RollingInappsChallengeConfig config;
        config.campaigns = std::move(campaigns);
        records->Set("rollingInnapsChallenge", config);
    }
    std::shared_ptr<RollingInappsChallengeFeature> Start() {
        // The assignment drops the fixture's hold on the previous feature before the new one
        // initializes. Raw campaign pointers taken from the old feature must not be used after
        // this.
        feature = std::make_shared<RollingInappsChallengeFeature>(std::make_shared<FeatureContext>(services));
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    // The messages of one event; "none" when the feature has no running campaign.
    std::vector<std::int32_t> Count(Item type) {
        std::vector<std::int32_t> ids;
        // The -100 keeps a refused call apart from an empty list, which means that campaigns are
        // running but this event has no message to show.
        if (!feature->TryGetProgressInapps(type, ids)) {
            return {-100};
        }
        return ids;
    }
    // Keeps the order of ValidCampaigns, so comparing with {6, 5} also checks which campaign comes
    // first.
    std::vector<std::int32_t> Running() const {
        std::vector<std::int32_t> ids;
        for (const auto& campaign : feature->ValidCampaigns()) {
            ids.push_back(campaign->Id());
        }
        return ids;
    }
    // The argument is a position in ValidCampaigns, not a campaign id, and it is not
    // range-checked. The result has one value per sub-challenge, in their order.
    std::vector<std::int32_t> ProgressOf(std::size_t running) const {
        std::vector<std::int32_t> progress;
        for (const auto& sub : feature->ValidCampaigns()[running]->SubChallenges()) {
            progress.push_back(sub.Progress());
        }
        return progress;
    }
    std::string Saved() const {
        std::string text;
        player->Features().TryGetValue("RollingInnapsChallenge", text);
        return text;
    }

    std::shared_ptr<RollingInappsChallengeFeature> feature;
};

using Ids = std::vector<std::int32_t>;

TEST_F(RollingInappsChallengeTest, SubChallengesCountOneAfterAnother) {
    Configure(
        {Campaign(5, {586}, {{Item::LevelCompleted, 3, {{1, 101}, {3, 103}}}, {Item::BoosterUsed, 2, {{1, 201}}}})});
    Start();
    // Only the first unfinished sub-challenge counts. Events 0 and 3 are boosters that come too
    // early and are lost; levels at 1, 2 and 4 bring progress to 3, with messages at 1 and 3. The
    // level at 5 finds its sub-challenge finished, boosters at 6 and 7 complete the second one,
    // and event 8 changes nothing.
    struct Step {
        Item type;
        Ids messages;
    } steps[] = {
        {Item::BoosterUsed, {}},    {Item::LevelCompleted, {101}}, {Item::LevelCompleted, {}},
        {Item::BoosterUsed, {}},    {Item::LevelCompleted, {103}}, {Item::LevelCompleted, {}},
        {Item::BoosterUsed, {201}}, {Item::BoosterUsed, {}},       {Item::BoosterUsed, {}},
    };
    int n = 0;
    for (const Step& step : steps) {
        EXPECT_EQ(Count(step.type), step.messages) << "event " << n++;
    }
    EXPECT_EQ(ProgressOf(0), (Ids{3, 2}));
    EXPECT_TRUE(feature->ValidCampaigns()[0]->IsCompleted());
    // Every counted event is saved: a restart holds the same progress.
    Start();
    EXPECT_EQ(ProgressOf(0), (Ids{3, 2}));
}

// An item is matched against the progress after the event. The first event moves it from 0 to 1,
// so the item at 0 is passed by, and the second reaches 2 and shows 102.
TEST_F(RollingInappsChallengeTest, AProgressItemAtZeroIsNeverShown) {
    Configure({Campaign(5, {586}, {{Item::LevelCompleted, 2, {{0, 100}, {2, 102}}}})});
    Start();
    EXPECT_EQ(Count(Item::LevelCompleted), Ids{});
    EXPECT_EQ(Count(Item::LevelCompleted), Ids{102});
}

TEST_F(RollingInappsChallengeTest, ACampaignJoinsOnlyForAPlayerInAllItsSegments) {
    struct Case {
        std::vector<std::pair<std::int32_t, std::int32_t>> members;
        Ids running;
    } cases[] = {
        {{{0, 0}, {586, 1}, {10, 2}}, {}},
        {{{0, 0}, {586, 1}, {10, 2}, {20, 3}}, {7}},
        // Met through both of its segments, it joins once.
        {{{0, 0}, {20, 1}, {10, 2}, {586, 3}}, {7}},
    };
    Configure({Campaign(7, {10, 20}, {{Item::LevelCompleted, 3, {}}})});
    for (const Case& c : cases) {
        // Clears what the previous case may have saved. Otherwise the last case could find
        // campaign 7 restored instead of joining through its segments.
        player->Features().SetValue("RollingInnapsChallenge", std::nullopt);
        segments->members = c.members;
        Start();
        EXPECT_EQ(Running(), c.running);
    }
}

TEST_F(RollingInappsChallengeTest, AnEndedCampaignRestoredCountsNothingAndIsDroppedOnceClosed) {
    auto campaign = Campaign(5, {586}, {{Item::LevelCompleted, 3, {{1, 101}}}});
    // The end is one hour ahead and the clock later moves two, so the second Start happens an hour
    // after the end.
    campaign.ed = Now() + 3600;
    Configure({campaign});
    Start();
    ASSERT_EQ(Count(Item::LevelCompleted), Ids{101});
    clock->Advance(std::chrono::hours(2));
    Start();
    ASSERT_EQ(Running(), Ids{5}) << "restored without a date check";
    EXPECT_FALSE(feature->IsCampaignActive(*feature->ValidCampaigns()[0]));
    // An empty list, not -100: the ended campaign is still held as running, but its progress stays
    // at 1.
    EXPECT_EQ(Count(Item::LevelCompleted), Ids{});
    EXPECT_EQ(ProgressOf(0), Ids{1});
    // The caller shows the closing message (time-up: not completed) and marks it.
    EXPECT_FALSE(feature->ValidCampaigns()[0]->IsCompleted());
    // 53 is the tuid built for id 5 (5 * 10 + 3), expected because the campaign ended at 1 of 3.
    EXPECT_EQ(feature->GetEndInappId(feature->ValidCampaigns()[0].get()), 53);
    // Once marked, the campaign is not restored by the next Start, and with its end passed it does
    // not join again either.
    feature->SetCampaignRewardShowed(feature->ValidCampaigns()[0].get());
    Start();
    EXPECT_EQ(Running(), Ids{});
}

TEST_F(RollingInappsChallengeTest, ACampaignClosedBeforeJoinsAfreshWhileItsWindowIsOpen) {
    Configure({Campaign(5, {586}, {{Item::LevelCompleted, 3, {}}})});
    // The saved entry has progress 2 and both flags set. None of the three may carry over, so the
    // checks below expect progress 0 and both flags false.
    player->Features().SetValue("RollingInnapsChallenge", R"({"rics":[{"cid":5,"pr":[2],"cs":true,"rs":true}]})");
    Start();
    ASSERT_EQ(Running(), Ids{5});
    EXPECT_EQ(ProgressOf(0), Ids{0});
    EXPECT_FALSE(feature->IsCampaignStarted(feature->ValidCampaigns()[0].get()));
    EXPECT_FALSE(feature->IsRewardShowed(feature->ValidCampaigns()[0].get()));
}

TEST_F(RollingInappsChallengeTest, TwoCampaignsCountTheSameEvent) {
    Configure({Campaign(5, {586}, {{Item::RewardedVideosWatched, 2, {{1, 51}}}}),
               Campaign(6, {0}, {{Item::RewardedVideosWatched, 1, {{1, 61}}}})});
    Start();
    // The messages of both campaigns arrive in one list, in running order. This event completes
    // campaign 6 at 1 of 1 and brings campaign 5 to 1 of 2.
    EXPECT_EQ(Count(Item::RewardedVideosWatched), (Ids{51, 61}));
    EXPECT_EQ(Count(Item::RewardedVideosWatched), Ids{}) << "campaign 6 is completed, 5 counts its second";
    EXPECT_EQ(ProgressOf(0), Ids{2});
}

TEST_F(RollingInappsChallengeTest, ARestartKeepsTheOrderTheCampaignsJoinedIn) {
    Configure({Campaign(5, {586}, {{Item::RewardedVideosWatched, 2, {{1, 51}}}}),
               Campaign(6, {0}, {{Item::RewardedVideosWatched, 2, {{1, 61}}}})});
    // Campaign 6 was running before 5 joined: it counts first, before and after a restart, and is saved first.
    player->Features().SetValue("RollingInnapsChallenge", R"({"rics":[{"cid":6,"pr":[0]}]})");
    Start();
    // Restored campaigns come before newly joined ones, so 6 leads although the configuration
    // lists 5 first.
    ASSERT_EQ(Running(), (Ids{6, 5}));
    EXPECT_EQ(Count(Item::RewardedVideosWatched), (Ids{61, 51}));
    const std::string saved = Saved();
    Start();
    EXPECT_EQ(Running(), (Ids{6, 5}));
    // Saves again without a new event. Equal text shows that the restart lost neither order nor
    // progress.
    feature->SaveFeatureState();
    EXPECT_EQ(Saved(), saved);
}

TEST_F(RollingInappsChallengeTest, SavedEntriesAreClampedAndAFirstEntryWins) {
    // The targets are 3 and 2, so [9,7] becomes {3, 2} and [-4,-1] becomes {0, 0}. A list that is
    // too short is filled with 0, and text that cannot be parsed acts as no saved state, so the
    // campaign still joins at zero.
    struct Case {
        const char* name;
        std::string saved;
        Ids progress;
        bool started;
    } cases[] = {
        {"as saved", R"({"rics":[{"cid":5,"pr":[2,1],"cs":true,"rs":false}]})", {2, 1}, true},
        {"above the targets", R"({"rics":[{"cid":5,"pr":[9,7],"cs":false,"rs":false}]})", {3, 2}, false},
        {"negative", R"({"rics":[{"cid":5,"pr":[-4,-1],"cs":false,"rs":false}]})", {0, 0}, false},
        {"short and long lists", R"({"rics":[{"cid":5,"pr":[1],"cs":false,"rs":false}]})", {1, 0}, false},
        {"a second entry of the id", R"({"rics":[{"cid":5,"pr":[1,0],"cs":true},{"cid":5,"pr":[3,2]}]})", {1, 0}, true},
        {"not JSON", R"({"rics":[{"cid":)", {0, 0}, false},
    };
    Configure({Campaign(5, {586}, {{Item::LevelCompleted, 3, {}}, {Item::BoosterUsed, 2, {}}})});
    for (const Case& c : cases) {
        player->Features().SetValue("RollingInnapsChallenge", c.saved);
        Start();
        ASSERT_EQ(Running(), Ids{5}) << c.name;
        EXPECT_EQ(ProgressOf(0), c.progress) << c.name;
        EXPECT_EQ(feature->IsCampaignStarted(feature->ValidCampaigns()[0].get()), c.started) << c.name;
    }
}

// A null sub-challenge or progress item in the configuration is logged and leaves its place empty: the sub-challenge
// after it still counts and keeps its saved progress at its own index, and the item after a null one still shows.
TEST_F(RollingInappsChallengeTest, NullEntriesInTheConfigurationAreLoggedAndKeepTheirPlaces) {
    // Read from JSON because the null entries have to pass through the parser to be tested.
    const auto config = Json::FieldBased::FromJson<RollingInappsChallengeConfig>(R"({"campaigns": [{
        "cid": 5, "segments": [586], "sid": 51,
        "rii": [null, {"type": 1, "x": 2, "pi": [null, {"px": 2, "iid": 502}]}]}]})");
    // These assertions guard the dereferences below, which would be undefined on a missing list.
    ASSERT_TRUE(config.campaigns && config.campaigns->size() == 1u);
    ASSERT_TRUE((*config.campaigns)[0].rii && (*config.campaigns)[0].rii->size() == 2u);
    EXPECT_FALSE((*(*config.campaigns)[0].rii)[0].has_value()) << "a null entry is read as none, not as zeros";
    records->Set("rollingInnapsChallenge", config);
    Start();
    const auto logged = [this](const std::string& text) {
        const auto messages = logs->Messages();
        return std::count_if(messages.begin(), messages.end(),
                             [&text](const std::string& m) { return m.find(text) != std::string::npos; });
    };
    // Exactly one message is expected, so this is checked before the second Start, which reads the
    // same configuration again.
    EXPECT_EQ(logged("[RollingInnapsChallenge] data not valid in RollingInappsItemData.rri index: 0"), 1);
    EXPECT_EQ(logged("[RollingInnapsChallenge] data not valid in RollingInappsItemDto.pi (progress items) index: 0"),
              1);
    ASSERT_EQ(Running(), Ids{5});
    EXPECT_EQ(Count(Item::LevelCompleted), Ids{});
    EXPECT_EQ(Count(Item::LevelCompleted), Ids{502});
    // The null place keeps progress 0 at index 0 and does not hold back completion.
    EXPECT_EQ(ProgressOf(0), (Ids{0, 2}));
    EXPECT_TRUE(feature->ValidCampaigns()[0]->IsCompleted());
    Start();
    EXPECT_EQ(ProgressOf(0), (Ids{0, 2})) << "the saved progress stays at the second place";
}

TEST_F(RollingInappsChallengeTest, CampaignsWithoutSegmentsOrSubChallengesAreSkipped) {
    auto noSegments = Campaign(3, {}, {{Item::LevelCompleted, 1, {}}});
    // Campaign always fills the optional, so passing {} gives an empty list; only reset makes it
    // absent.
    noSegments.segments.reset();
    auto noSubs = Campaign(4, {586}, {});
    noSubs.rii.reset();
    Configure({noSegments, noSubs, Campaign(5, {586}, {{Item::LevelCompleted, 1, {}}})});
    Start();
    // The two incomplete campaigns are left out of Campaigns() itself, not merely kept from
    // running.
    EXPECT_EQ(feature->Campaigns().size(), 1u);
    EXPECT_EQ(Running(), Ids{5});
}

} // namespace
} // namespace Corvella::Tillora::Rolling::Testing
