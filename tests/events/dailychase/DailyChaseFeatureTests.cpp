#include "events/dailychase/DailyChaseFeature.h"

#include "events/dailychase/DailyChaseProgressChangedMessage.h"
#include "features/framework/FrameworkTestSupport.h"
#include "player/tools/ProductMessages.h"
#include "support/BuildPaths.h"

#include "player/skus/SkuId.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

// 2024-03-10 12:00 UTC, the fixture's now.
constexpr std::int64_t ChaseNow = 1710072000;

// Milestones of the level's items: 50 % pays 50 coins (+1 with free bees), 100 % pays 150 (+2); the chase 200.
std::string ChaseRecord(const std::string& campaignExtra = {}) {
    return R"({"c": [{"id": 3, "lfn": "chase_1", "drw": {"skus": [1, 200]}, "fbe": true, "fba": 3,
        "m": [{"itcp": 50, "fbca": 1, "rw": {"skus": [1, 50]}}, {"itcp": 100, "fbca": 2, "rw": {"skus": [1, 150]}}])" +
           campaignExtra + "}]}";
}

class DailyChaseFeatureTest : public ::testing::Test, public Features::Testing::FrameworkFixture {
protected:
    DailyChaseFeatureTest() {
        MessengerExtensions::Register<DailyChaseProgressChangedMessage>(
            *messenger, *this, [](DailyChaseFeatureTest& test, DailyChaseProgressChangedMessage& m) {
                test.sent.push_back(m.ToString() + " seen at " + std::to_string(test.Collected()));
            });
        MessengerExtensions::Register<DailyChaseCampaignStartedMessage>(
            *messenger, *this,
            [](DailyChaseFeatureTest& test, DailyChaseCampaignStartedMessage&) { test.sent.push_back("started"); });
    }
    ~DailyChaseFeatureTest() override { MessengerExtensions::UnregisterAll(*messenger, *this); }

    void Configure(const std::string& text) {
        auto config = Json::FieldBased::FromJson<DailyChaseConfig>(text);
        // Open to the fixture's player whatever segments the record names (the shipped one gates the chase by the
        // player's level: that gate is the game's test, over the shipped segments).
        config.sg = Segments::LogicGate::And;
        config.s.reset();
        if (config.c) {
            for (auto& campaign : *config.c) {
                if (campaign && campaign->sg == Segments::LogicGate::Nop) {
                    campaign->sg = Segments::LogicGate::And;
                }
            }
        }
        records->Set(DailyChaseFeature::DataSet, config);
    }
    void Saved(const std::optional<std::string>& text) {
        player->Features().SetState(DailyChaseFeature::FeatureTag, text);
    }
    std::optional<std::string> Saved() const {
        std::string text;
        return player->Features().TryGetValue(DailyChaseFeature::FeatureTag, text) ? std::optional(text) : std::nullopt;
    }
    std::shared_ptr<DailyChaseFeature> Start(std::string tutorial = "0") {
        context.reset();
        DailyChaseOptions options;
        options.TutorialLevelName = std::move(tutorial);
        feature = Features::AbstractFeature::Create<DailyChaseFeature>(Context(), nullptr, options);
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    std::shared_ptr<DailyChaseCampaign> Campaign() const { return feature ? feature->Campaign() : nullptr; }
    std::int32_t Collected() const {
        const auto campaign = Campaign();
        return campaign ? campaign->CollectedItemsCount() : -1;
    }
    std::int64_t Coins() const { return player->Inventory().GetAmount(SkuId::Coins); }
    // Collects `count` of the level's `maximum` items.
    void Play(std::int32_t count, std::int32_t maximum) {
        auto campaign = Campaign();
        ASSERT_NE(campaign, nullptr);
        campaign->ResetCollectedItems(0, maximum);
        for (std::int32_t i = 0; i < count; ++i) {
            campaign->CollectItem();
        }
    }

    std::shared_ptr<DailyChaseFeature> feature;
    std::vector<std::string> sent;
};

TEST_F(DailyChaseFeatureTest, TheCampaignPlaysTheTutorialLevelUntilTheFirstRewardThenItsOwnFile) {
    struct Case {
        const char* name;
        std::string record;
        std::optional<std::string> saved;
        std::string tutorial;
        std::string level;
    };
    const std::string noFile = R"({"c": [{"id": 3, "lfn": ""}]})";
    const std::string doneBefore = R"({"v": 1, "itc": true})";
    for (const Case& c :
         {Case{"tutorial not played", ChaseRecord(), std::nullopt, "0", "0"},
          Case{"tutorial played", ChaseRecord(), doneBefore, "0", "chase_1"},
          Case{"empty lfn", noFile, doneBefore, "0", "1"}, Case{"no tutorial name", noFile, std::nullopt, "", "1"}}) {
        SCOPED_TRACE(c.name);
        Configure(c.record);
        Saved(c.saved);
        Start(c.tutorial);
        ASSERT_NE(Campaign(), nullptr);
        EXPECT_EQ(Campaign()->LevelFileName(), c.level);
        EXPECT_FALSE(Campaign()->IsLevelDataLoaded()) << "nothing downloaded, no built-in files";
    }
}

TEST_F(DailyChaseFeatureTest, MilestonesNeedTheCeilingOfTheirShareOfTheItems) {
    struct Case {
        std::int32_t maximum;
        std::int32_t percentage;
        std::int32_t items;
    };
    for (const Case c : {Case{7, 0, 0}, Case{7, 50, 4}, Case{15, 100, 15}, Case{3, 33, 1}, Case{10, 30, 3},
                         Case{0, 50, 0}, Case{7, -5, 0}, Case{2147483647, 100, 2147483647}}) {
        SCOPED_TRACE(std::to_string(c.percentage) + " % of " + std::to_string(c.maximum));
        EXPECT_EQ(DailyChaseMilestone::ItemsToCollect(c.maximum, c.percentage), c.items);
    }
    Configure(ChaseRecord());
    Start();
    Play(0, 15);
    const auto& milestones = Campaign()->DailyChaseMilestones();
    ASSERT_EQ(milestones.size(), 2u);
    EXPECT_EQ(milestones[1]->GetItemsCountToCollect(), 15) << "the last milestone can be reached";
    EXPECT_EQ(milestones[0]->Progress(), IntProgress(50, 100));
}

TEST_F(DailyChaseFeatureTest, TheRewardPaysTheMilestonesReachedAndTheChaseOnceWithTheStateWrittenBesideIt) {
    struct Case {
        const char* name;
        std::int32_t collected;
        std::int32_t maximum;
        bool freeBees;
        std::int64_t coins;
    };
    // A level that counted no items to collect (its chase was never set up) reaches no milestone, free bees or
    // not: only the chase's own reward is paid.
    for (const Case c :
         {Case{"4 of 7 reach 50 %", 4, 7, false, 250}, Case{"3 of 7 reach nothing", 3, 7, false, 200},
          Case{"all 7 with free bees", 7, 7, true, 200 + 51 + 152}, Case{"nothing to collect", 0, 0, false, 200},
          Case{"nothing to collect, free bees", 0, 0, true, 200}}) {
        SCOPED_TRACE(c.name);
        Configure(ChaseRecord());
        Saved(std::nullopt);
        Start();
        Play(c.collected, c.maximum);
        if (c.freeBees) {
            Campaign()->UnlockMilestonesExtraReward();
        }
        const std::int64_t before = Coins();
        SkuBundle reward;
        ASSERT_TRUE(feature->TryCollectReward(*Campaign(), reward));
        EXPECT_EQ(reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), c.coins);
        EXPECT_EQ(Coins() - before, c.coins);
        // The state beside the grant, before any save of the framework's.
        const auto saved = Saved();
        ASSERT_TRUE(saved);
        const auto state = ReadDailyChaseState(*saved);
        ASSERT_TRUE(state.c);
        EXPECT_TRUE(state.c->isc);
        EXPECT_TRUE(state.itc);
        EXPECT_EQ(state.v, 1);
        // A paid milestone's extra coins are spent.
        for (const auto& milestone : Campaign()->DailyChaseMilestones()) {
            if (milestone->IsCompleted(c.collected)) {
                EXPECT_FALSE(milestone->IsAdditionalCoinsUnlocked());
            }
        }

        SkuBundle again;
        again.Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 1));
        EXPECT_FALSE(feature->TryCollectReward(*Campaign(), again));
        EXPECT_TRUE(again.IsEmpty());
        EXPECT_EQ(Coins() - before, c.coins) << "paid once";

        // A new run restores the completed campaign: nothing to pay.
        Start();
        ASSERT_NE(Campaign(), nullptr);
        EXPECT_TRUE(Campaign()->IsCompleted());
        EXPECT_TRUE(feature->IsTutorialLevelCompleted());
        EXPECT_FALSE(feature->TryCollectReward(*Campaign(), again));
        EXPECT_EQ(Coins() - before, c.coins);
    }
}

TEST_F(DailyChaseFeatureTest, EachItemSendsItsProgressBeforeTheCountGrows) {
    Configure(ChaseRecord());
    Start();
    sent.clear();
    Play(2, 7);
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "DailyChaseProgressChangedMessage(PreviousProgress=0, AddedProgress=1, CurrentProgress=1, "
                        "MaxProgress=7) seen at 0",
                        "DailyChaseProgressChangedMessage(PreviousProgress=1, AddedProgress=1, CurrentProgress=2, "
                        "MaxProgress=7) seen at 1"}));
    EXPECT_EQ(Collected(), 2);
}

TEST_F(DailyChaseFeatureTest, SavedStatesRestoreTheirCampaign) {
    struct Case {
        const char* name;
        std::string record;
        std::optional<std::string> saved;
        bool restored;
        bool completed;
        bool legacy;
    };
    const std::string now = std::to_string(ChaseNow - 60);
    const std::string ended = R"(, "st": 1700000000, "et": )" + std::to_string(ChaseNow - 1);
    for (const Case& c :
         {Case{"first form, last completed", ChaseRecord(), R"({"cid": 3, "lccid": 3})", true, true, true},
          Case{"first form, other completed", ChaseRecord(), R"({"cid": 3, "lccid": 2})", true, false, true},
          Case{"current form", ChaseRecord(), R"({"v": 1, "c": {"cid": 3, "tsa": )" + now + R"(, "isc": true}})", true,
               true, false},
          Case{"outside the window", ChaseRecord(ended), R"({"v": 1, "c": {"cid": 3, "tsa": )" + now + "}}", false,
               false, false}}) {
        SCOPED_TRACE(c.name);
        Configure(c.record);
        Saved(c.saved);
        logs->Clear();
        sent.clear();
        Start();
        const auto active = feature->ActiveCampaign();
        if (c.restored) {
            ASSERT_NE(active, nullptr);
            EXPECT_EQ(active->IsCompleted(), c.completed);
            EXPECT_TRUE(sent.empty()) << "a restored campaign did not start";
        } else {
            EXPECT_EQ(active, nullptr);
        }
        EXPECT_EQ(CountOf("DailyChase", "[DailyChase] State is loaded from the legacy save."), c.legacy ? 1u : 0u);
    }
}

TEST_F(DailyChaseFeatureTest, ANewCampaignSaysSoAndSavesTheCurrentForm) {
    Configure(ChaseRecord());
    Saved(std::nullopt);
    Start();
    EXPECT_EQ(sent, std::vector<std::string>{"started"});
    const auto state = feature->CurrentState();
    ASSERT_TRUE(state);
    const std::string text = WriteDailyChaseState(*state);
    EXPECT_EQ(text.find("lccid"), std::string::npos);
    const auto read = ReadDailyChaseState(text);
    ASSERT_TRUE(read.c);
    EXPECT_EQ(read.c->cid, 3);
    EXPECT_EQ(read.c->tsa, ChaseNow);
    EXPECT_FALSE(read.c->isc);
}

TEST_F(DailyChaseFeatureTest, TheShippedCampaignPlaysTheTutorialFirstThenChaseOneAndPaysFourHundredCoins) {
    std::ifstream file(std::string(TILLORA_RESOURCES_DIR) + "/configuration/daily_chase.json");
    std::ostringstream text;
    text << file.rdbuf();
    ASSERT_FALSE(text.str().empty());
    Configure(text.str());
    Saved(std::nullopt);
    Start();
    ASSERT_NE(Campaign(), nullptr);
    EXPECT_EQ(Campaign()->LevelFileName(), "0");
    EXPECT_TRUE(Campaign()->LobbyButtonVisible());
    EXPECT_TRUE(Campaign()->NeedToShowTooltip());
    EXPECT_TRUE(Campaign()->IsFreeBeesAvailable());
    EXPECT_EQ(Campaign()->FreeBeesAmount(), 3);
    Play(7, 7);
    SkuBundle reward;
    ASSERT_TRUE(feature->TryCollectReward(*Campaign(), reward));
    EXPECT_EQ(reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), 400);

    // A day later the next campaign (cooldown 0) plays the campaign's own file.
    clock->Advance(std::chrono::hours(24) + std::chrono::seconds(1));
    Start();
    ASSERT_NE(Campaign(), nullptr);
    EXPECT_FALSE(Campaign()->IsCompleted());
    EXPECT_EQ(Campaign()->LevelFileName(), "chase_1");
}

} // namespace
} // namespace Corvella::Tillora
