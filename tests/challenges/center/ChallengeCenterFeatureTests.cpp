// The challenge center's feature over the framework: the campaign a player gets by the days since install, the lists
// selected when it is enabled, the reward written into the player's feature states in the call that pays it (not on
// the feature's next pass), and the saved campaign restored by a later start.

#include "challenges/center/ChallengeCenterEntries.h"
#include "challenges/center/ChallengeCenterFactory.h"
#include "challenges/center/ChallengeCenterFeature.h"
#include "challenges/center/ChallengeCenterMessages.h"

#include "features/framework/FrameworkTestSupport.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"
#include "player/skus/SkuId.h"
#include "support/BuildPaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono_literals;
using FeatureChallengePtr = ChallengeCenterCampaign::ChallengePtr;

// Two campaigns: the default one (1) with three daily challenges of 10 coins each and a bar of 100 coins after two,
// and another one (2) with the same and a general one.
constexpr const char* FeatureTestConfig = R"({"sg":1,"s":[0],"c":[
  {"id":1,"sg":1,"s":[0],"n":"First days","st":1704067200,"et":2082758400,"dc":true,"dcaao":3,"dcmpd":3,"ardchc":2,
   "dcar":{"skus":[1,100]},"c":[
     {"id":"WinXLevels","gId":1,"w":1,"x":3,"r":{"skus":[1,10]}},
     {"id":"CompleteXWords","gId":1,"w":1,"x":15,"r":{"skus":[1,10]}},
     {"id":"FindXBonusWords","gId":1,"w":1,"x":2,"r":{"skus":[1,10]}}]},
  {"id":2,"sg":1,"s":[0],"n":"Later","st":1704067200,"et":2082758400,"dc":false,"dcaao":2,"dcmpd":3,"gcaao":1,
   "ardchc":2,"dcar":{"skus":[1,100]},"c":[
     {"id":"WinXLevels","gId":1,"w":1,"x":3,"r":{"skus":[1,10]}},
     {"id":"CompleteXWords","gId":1,"w":1,"x":15,"r":{"skus":[1,10]}},
     {"id":"WinXLevels","gId":2,"x":5,"r":{"skus":[1,50]}}]}]})";

// A feature context over fakes with the configuration above.
struct ChallengeCenterWorld : Features::Testing::FrameworkFixture {
    ChallengeCenterWorld() {
        AddChallengeCenterChallenges(*factory, {});
        records->Set("ChallengeCenter", Json::FieldBased::FromJson<ChallengeCenterConfig>(FeatureTestConfig));
    }

    std::shared_ptr<ChallengeCenterFeature> Start() {
        ChallengeCenterFeatureServices services;
        services.Random = std::make_shared<SeededRandom>(11);
        auto feature = Features::AbstractFeature::Create<ChallengeCenterFeature>(Context(), factory, nullptr, services);
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    static ChallengeCenterFeature::CampaignPtr CampaignOf(ChallengeCenterFeature& feature) {
        ChallengeCenterFeature::CampaignPtr campaign;
        feature.TryGetCampaign(campaign);
        return campaign;
    }
    // The state text the player's feature states hold for the challenge center (empty: none).
    std::string StoredState() const {
        std::string text;
        player->Features().TryGetValue(ChallengeCenterFeature::Key, text);
        return text;
    }
    // The stored state read back as the feature reads it.
    ChallengeCenterState Stored() const {
        const std::string text = StoredState();
        return text.empty() ? ChallengeCenterState{}
                            : JsonObjectSerializer::Instance().Deserialize<ChallengeCenterState>(text);
    }
    // The unique ids of the stored daily list.
    std::vector<std::string> StoredDailyIds() const {
        std::vector<std::string> ids;
        if (const auto state = Stored(); state.c) {
            for (const auto& challenge : state.c->dcs) {
                ids.push_back(challenge.n);
            }
        }
        return ids;
    }
    std::int64_t Coins() const { return player->Inventory().GetAmount(SkuId::Coins); }

    std::shared_ptr<ChallengeCenterFactory> factory = std::make_shared<ChallengeCenterFactory>(nullptr);
};

class ChallengeCenterFeatureTest : public ::testing::Test, public ChallengeCenterWorld {};

TEST(ChallengeCenterFeatureChoiceTest, TheDefaultCampaignIsOfferedOnTheFirstDayAndTheOtherOneAfterwards) {
    struct Case {
        std::chrono::hours sinceInstall;
        std::int32_t campaign;
        std::size_t daily;
        std::size_t general;
    };
    for (const Case& c : {Case{0h, 1, 3, 0}, Case{24h, 1, 3, 0}, Case{25h, 2, 2, 1}, Case{240h, 2, 2, 1}}) {
        ChallengeCenterWorld fresh;
        fresh.clock->Advance(c.sinceInstall);
        std::vector<std::string> started;
        MessengerExtensions::Register<ChallengeCenterCampaignStartedMessage>(
            *fresh.messenger, started, [](std::vector<std::string>& heard, ChallengeCenterCampaignStartedMessage& m) {
                heard.push_back(m.ToString());
            });
        const auto feature = fresh.Start();
        ASSERT_TRUE(feature->IsInitializedAndEnabled()) << c.sinceInstall.count();
        const auto campaign = ChallengeCenterWorld::CampaignOf(*feature);
        ASSERT_NE(campaign, nullptr) << c.sinceInstall.count();
        EXPECT_EQ(campaign->Id(), c.campaign) << c.sinceInstall.count();
        EXPECT_EQ(started.size(), 1u) << c.sinceInstall.count();
        EXPECT_EQ(feature->HasNonDefaultCampaigns(), c.campaign == 2) << c.sinceInstall.count();
        // Enabled with a campaign: both lists are selected and started at once.
        ASSERT_TRUE(campaign->DailyChallenges());
        EXPECT_EQ(campaign->DailyChallenges()->size(), c.daily) << c.sinceInstall.count();
        EXPECT_EQ(campaign->GeneralChallenges() ? campaign->GeneralChallenges()->size() : 0u, c.general);
        for (const auto& challenge : *campaign->DailyChallenges()) {
            EXPECT_TRUE(challenge->IsActive()) << challenge->UniqueId();
        }
        MessengerExtensions::UnregisterAll(*fresh.messenger, started);
    }
}

TEST_F(ChallengeCenterFeatureTest, ACollectedRewardAndItsCollectedChallengeReachThePlayersStoresInOneCall) {
    const auto feature = Start();
    const auto campaign = CampaignOf(*feature);
    ASSERT_NE(campaign, nullptr);
    const FeatureChallengePtr done = campaign->DailyChallenges()->front();
    ASSERT_TRUE(done->TrySetCompleted(true));
    const std::string id = done->UniqueId();
    // The completion is written on the feature's next pass, as every other change.
    feature->Update();
    ASSERT_THAT(StoredDailyIds(), ::testing::Contains(id));

    const std::int64_t before = Coins();
    std::shared_ptr<const SkuBundle> reward;
    ASSERT_TRUE(campaign->TryCollectChallengeReward(*done, nullptr, reward));
    // No pass in between: a save made now holds the coins and the challenge off the list, both.
    EXPECT_EQ(Coins(), before + 10);
    EXPECT_THAT(StoredDailyIds(), ::testing::Not(::testing::Contains(id))) << StoredState();
    // Asked again, nothing more is paid.
    EXPECT_FALSE(campaign->TryCollectChallengeReward(*done, nullptr, reward));
    EXPECT_EQ(Coins(), before + 10);

    // The bar likewise: two completed daily challenges fill it.
    ASSERT_TRUE(campaign->DailyChallenges()->front()->TrySetCompleted(true));
    ASSERT_TRUE(campaign->TryCollectAdditionalDailyChallengesReward(nullptr, reward));
    EXPECT_EQ(Coins(), before + 110);
    EXPECT_TRUE(Stored().c && Stored().c->isarc) << StoredState();
    EXPECT_FALSE(campaign->TryCollectAdditionalDailyChallengesReward(nullptr, reward));
    EXPECT_EQ(Coins(), before + 110);
}

TEST_F(ChallengeCenterFeatureTest, ALaterStartRestoresTheListsWithTheRewardStillWaiting) {
    std::vector<std::string> ids;
    std::string waiting;
    {
        const auto feature = Start();
        const auto campaign = CampaignOf(*feature);
        ASSERT_NE(campaign, nullptr);
        for (const auto& challenge : *campaign->DailyChallenges()) {
            ids.push_back(challenge->UniqueId());
        }
        ASSERT_TRUE(campaign->DailyChallenges()->back()->TrySetCompleted(true));
        waiting = campaign->DailyChallenges()->back()->UniqueId();
        feature->Update();
    }
    clock->Advance(1h);
    const auto restored = Start();
    const auto campaign = CampaignOf(*restored);
    ASSERT_NE(campaign, nullptr);
    std::vector<std::string> again;
    for (const auto& challenge : *campaign->DailyChallenges()) {
        again.push_back(challenge->UniqueId());
        EXPECT_EQ(challenge->CanCollectReward(), challenge->UniqueId() == waiting) << challenge->UniqueId();
    }
    std::sort(ids.begin(), ids.end());
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, ids);
    EXPECT_EQ(campaign->ActivatedDailyChallengesCount(), 3);
}

// The first day's campaign saved, and the game started again: still on the first day it goes on; days later it gives
// way to the later campaign (a waiting daily reward is gone with its day by then).
TEST(ChallengeCenterFeatureChoiceTest, ASavedDefaultCampaignGivesWayToTheLaterOneAfterTheFirstDay) {
    struct Case {
        std::chrono::hours later;
        std::int32_t campaign;
    };
    for (const Case& c : {Case{6h, 1}, Case{72h, 2}}) {
        ChallengeCenterWorld world;
        {
            const auto feature = world.Start();
            const auto campaign = ChallengeCenterWorld::CampaignOf(*feature);
            ASSERT_NE(campaign, nullptr);
            ASSERT_EQ(campaign->Id(), 1);
            feature->Update();
        }
        ASSERT_FALSE(world.StoredState().empty());
        world.clock->Advance(c.later);
        const auto restarted = world.Start();
        const auto campaign = ChallengeCenterWorld::CampaignOf(*restarted);
        ASSERT_NE(campaign, nullptr) << c.later.count();
        EXPECT_EQ(campaign->Id(), c.campaign) << c.later.count();
        EXPECT_EQ(restarted->HasNonDefaultCampaigns(), c.campaign == 2) << c.later.count();
    }
}

TEST_F(ChallengeCenterFeatureTest, AFeatureWithoutAFactoryIsRefused) {
    EXPECT_THROW(ChallengeCenterFeature(Context(), nullptr, nullptr), ArgumentNullException);
}

#ifdef TILLORA_RESOURCES_DIR
// The built-in configuration as the game ships it: every definition of each campaign makes its challenge (an id the
// game does not know, or a definition it cannot read, would silently shorten the lists), a fresh player gets the
// first campaign and, two days on, the later one, each with its three daily challenges of the day and the general
// list of one random and two plain general challenges.
TEST(ShippedChallengeCenterTest, AFreshPlayerGetsEachBuiltInCampaignWithEveryDefinitionMade) {
    std::ifstream file(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / "ChallengeCenter.json",
                       std::ios::binary);
    ASSERT_TRUE(file) << "no built-in challenge center configuration";
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const Json::JsonValue shipped = Json::JsonValue::parse(text, nullptr, false);
    ASSERT_TRUE(shipped.is_object() && shipped["c"].is_array());
    struct Case {
        std::chrono::hours sinceInstall;
        std::int32_t campaign;
    };
    for (const Case& c : {Case{0h, 1}, Case{48h, 2}}) {
        ChallengeCenterWorld fresh;
        fresh.records->Set("ChallengeCenter", Json::FieldBased::FromJson<ChallengeCenterConfig>(text));
        // Installed while the built-in campaigns are open.
        fresh.clock->SetUtcNow(UtcTime{std::chrono::sys_days{std::chrono::year{2027} / 1 / 4}});
        fresh.player->Initialize();
        fresh.clock->Advance(c.sinceInstall);
        const auto feature = fresh.Start();
        ASSERT_TRUE(feature->IsInitializedAndEnabled()) << c.campaign;
        const auto campaign = ChallengeCenterWorld::CampaignOf(*feature);
        ASSERT_NE(campaign, nullptr) << "a fresh player qualifies for campaign " << c.campaign;
        ASSERT_EQ(campaign->Id(), c.campaign);
        std::size_t definitions = 0;
        for (const auto& record : shipped["c"]) {
            if (record.value("id", 0) == c.campaign) {
                definitions = record["c"].size();
            }
        }
        EXPECT_EQ(campaign->DailyMap().size() + campaign->GeneralMap().size(), definitions) << c.campaign;
        ASSERT_TRUE(campaign->DailyChallenges());
        EXPECT_EQ(campaign->DailyChallenges()->size(), 3u) << c.campaign;
        for (const auto& challenge : *campaign->DailyChallenges()) {
            EXPECT_TRUE(challenge->IsActive()) << challenge->UniqueId();
        }
        ASSERT_TRUE(campaign->GeneralChallenges());
        std::vector<std::string> general;
        for (const auto& challenge : *campaign->GeneralChallenges()) {
            general.push_back(challenge->Id());
            EXPECT_TRUE(challenge->IsActive()) << challenge->UniqueId();
        }
        EXPECT_THAT(general,
                    ::testing::UnorderedElementsAre("PlayForXMinutes", "ReachLevelX", "CompleteCurrentLocation"))
            << c.campaign;
    }
}
#endif

} // namespace
} // namespace Corvella::Tillora
