/*
 * Checks how a level rush moves through its stages, what it pays and announces, and what survives
 * a restart. A test configures campaigns, builds a feature with Start, begins its campaign with
 * Started, then adds progress or asks for the reward and compares the campaign's figures, the
 * messages, the coins and the saved state. The saved state sits in the player's feature states
 * under FeatureTag and outlives the feature that wrote it. Reload relies on that, while the tests
 * that loop over cases clear or overwrite the entry before each Start so that no round restores
 * the one before it.
 */
#include "LevelRushTestSupport.h"

#include "framework/json/DefaultSettingsJson.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

class LevelRushFeatureTest : public ::testing::Test, public RushFixture {
protected:
    // Saves the feature's state and starts a new feature from it.
    std::shared_ptr<LevelRushFeature> Reload(LevelRushFeature& feature) {
        // Stages the current state in the player's feature states first, because the new feature
        // restores itself from there. The old feature stays alive in the caller, so both exist for
        // the rest of the test.
        feature.Update();
        return Start();
    }
    std::string Saved() const {
        std::string text;
        // The lookup's answer is dropped, so a caller has to check for an empty text before
        // parsing it.
        player->Features().TryGetValue(LevelRushFeature::FeatureTag, text);
        return text;
    }
};

TEST_F(LevelRushFeatureTest, TheStreakWalksTheStagesAndIsCappedInTheSave) {
    struct Case {
        std::int32_t streak;
        std::int32_t stageIndex;
        std::int32_t progress;
    };
    // The stages are 3, 5 and 7 levels long, so they end at streaks 3, 8 and 15. A streak of 7 is
    // still in the second stage (index 1), 8 opens the third, and 20 stays in the third with its
    // progress held at 15.
    for (const Case c : {Case{0, 0, 0}, Case{2, 0, 2}, Case{3, 1, 3}, Case{7, 1, 7}, Case{8, 2, 8}, Case{20, 2, 15}}) {
        player->Features().SetValue(LevelRushFeature::FeatureTag, std::nullopt);
        Configure({RushCampaign(1, LevelRushTypes::SKU, ThreeFiveSeven())});
        auto feature = Start();
        auto campaign = Started(*feature);
        ASSERT_NE(campaign, nullptr);
        for (std::int32_t i = 0; i < c.streak; ++i) {
            campaign->AddProgress(1, LevelFunnel());
        }
        EXPECT_EQ(campaign->CurrentStageIndex(), c.stageIndex) << "streak " << c.streak;
        // The running campaign keeps the uncapped streak: after 20 levels Streak is 20 while
        // Progress is 15. The cap reaches the streak through the save, as the restored campaign
        // shows below.
        EXPECT_EQ(campaign->Streak(), c.streak);
        EXPECT_EQ(campaign->Progress(), c.progress);

        auto reloaded = Reload(*feature);
        std::shared_ptr<LevelRushCampaign> restored;
        ASSERT_TRUE(reloaded->TryGetCampaign(restored)) << "streak " << c.streak;
        EXPECT_EQ(restored->Streak(), c.progress) << "the saved streak is the capped one";
        EXPECT_EQ(restored->Progress(), c.progress);
        EXPECT_EQ(restored->CurrentStageIndex(), c.stageIndex);
        EXPECT_TRUE(restored->IsStarted());
    }
}

TEST_F(LevelRushFeatureTest, TheLastLevelOfAStageSendsItsRewardThenTheUnlockAndARestoreSendsNeither) {
    Configure({RushCampaign(1, LevelRushTypes::SKU, ThreeFiveSeven())});
    auto feature = Start();
    auto campaign = Started(*feature);
    ASSERT_NE(campaign, nullptr);
    // Two of the first stage's three levels are done before the log is opened, so the log starts
    // with the level that completes the stage.
    campaign->AddProgress(2, LevelFunnel());
    {
        RushMessageLog log(*messenger);
        campaign->AddProgress(1, LevelFunnel());
        // The third level moves the campaign to the second stage, yet its message carries 50, the
        // reward of the stage it belonged to. The amount therefore has to be settled before the
        // stage index moves on.
        EXPECT_EQ(log.texts, (std::vector<std::string>{"progress 50", "unlock"}));
        log.texts.clear();
        campaign->AddProgress(1, LevelFunnel());
        EXPECT_EQ(log.texts, (std::vector<std::string>{"progress 75"})) << "the next level is paid by stage 2";
    }
    // A fresh log opened just before the reload, so a message in it could come from saving or
    // restoring alone. The restored campaign is already in its second stage, and getting there
    // must not announce the unlock again.
    RushMessageLog log(*messenger);
    auto reloaded = Reload(*feature);
    std::shared_ptr<LevelRushCampaign> restored;
    ASSERT_TRUE(reloaded->TryGetCampaign(restored));
    EXPECT_EQ(restored->CurrentStageIndex(), 1);
    EXPECT_TRUE(log.texts.empty());
}

TEST_F(LevelRushFeatureTest, AResetGoesBackToTheFirstStageWithoutAnUnlock) {
    struct Case {
        std::vector<RushStage> stages;
        std::int32_t streak;
    };
    // One case is a single stage left at 2 of 3 levels, where the index is 0 before and after. The
    // other has a streak of 9, past the border at 8, so the reset has to come back from the third
    // stage.
    for (const Case& c : {Case{{{3, 4, 60, 100, 50}}, 2}, Case{ThreeFiveSeven(), 9}}) {
        player->Features().SetValue(LevelRushFeature::FeatureTag, std::nullopt);
        Configure({RushCampaign(1, LevelRushTypes::SKU, c.stages)});
        auto feature = Start();
        auto campaign = Started(*feature);
        ASSERT_NE(campaign, nullptr);
        campaign->AddProgress(c.streak, LevelFunnel());
        // Raises the seen progress above 0, otherwise the checks that the reset clears it would
        // pass without the reset doing anything.
        campaign->SetProgressViewed();
        RushMessageLog log(*messenger);
        campaign->ResetProgress(LevelFunnel());
        EXPECT_EQ(log.texts, (std::vector<std::string>{"progress 0"})) << c.stages.size() << " stages";
        EXPECT_EQ(campaign->CurrentStageIndex(), 0);
        EXPECT_EQ(campaign->Progress(), 0);
        EXPECT_EQ(campaign->LastSeenProgress(), 0);
        EXPECT_EQ(campaign->LastSeenStageIndex(), 0);
        EXPECT_TRUE(campaign->IsEverFailed());
        // In the player's feature states at once, not at the feature's next frame: a game closed right after the
        // failure must not find the streak again.
        const std::string stored = Saved();
        ASSERT_FALSE(stored.empty());
        const auto state = Json::DefaultSettings::FromJson<LevelRushFeatureFeatureState>(stored);
        EXPECT_EQ(state.p, 0) << stored;
        EXPECT_EQ(state.lsp, 0) << stored;
        EXPECT_TRUE(state.isef) << stored;
    }
}

// The seen stage is worked out from the seen progress and not from the current one: after 3 levels
// the campaign is in its second stage, but the seen index stays 0 until SetProgressViewed is
// called.
TEST_F(LevelRushFeatureTest, TheSeenStageFollowsTheSeenProgress) {
    Configure({RushCampaign(1, LevelRushTypes::SKU, ThreeFiveSeven())});
    auto feature = Start();
    auto campaign = Started(*feature);
    ASSERT_NE(campaign, nullptr);
    campaign->AddProgress(3, LevelFunnel());
    EXPECT_EQ(campaign->LastSeenStageIndex(), 0) << "not shown yet";
    campaign->SetProgressViewed();
    EXPECT_EQ(campaign->LastSeenProgress(), 3);
    EXPECT_EQ(campaign->LastSeenStageIndex(), 1);
    // The streak is now 33, but what gets marked as seen is the capped progress, 15, which still
    // belongs to the last stage, index 2.
    campaign->AddProgress(30, LevelFunnel());
    campaign->SetProgressViewed();
    EXPECT_EQ(campaign->LastSeenProgress(), 15);
    EXPECT_EQ(campaign->LastSeenStageIndex(), 2);
}

TEST_F(LevelRushFeatureTest, ACampaignIsHandedOutOnceStartedAndOnlyOfAPayingType) {
    struct Case {
        LevelRushTypes type;
        bool soloActive;
        bool teamActive;
        bool handedOut;
    };
    // A SKU rush needs no tournament, a TROPHY rush needs at least one of the two running, and a
    // GAE rush is not handed out even with both.
    for (const Case c :
         {Case{LevelRushTypes::SKU, false, false, true}, Case{LevelRushTypes::GAE, true, true, false},
          Case{LevelRushTypes::TROPHY, false, false, false}, Case{LevelRushTypes::TROPHY, true, false, true},
          Case{LevelRushTypes::TROPHY, false, true, true}}) {
        player->Features().SetValue(LevelRushFeature::FeatureTag, std::nullopt);
        solo->tournament = std::make_shared<RushTournament>();
        solo->tournament->active = c.soloActive;
        // The two tournaments are idle in different ways: the solo one exists with its active flag
        // off, while the team one is absent altogether.
        team->tournament = c.teamActive ? std::make_shared<RushTournament>() : nullptr;
        Configure({RushCampaign(1, c.type, ThreeFiveSeven())});
        auto feature = Start();
        std::shared_ptr<LevelRushCampaign> campaign;
        // Being current is not enough: before TryStartCampaign the lookup fails and leaves the
        // pointer null, though CurrentCampaign already answers the campaign.
        EXPECT_FALSE(feature->TryGetCampaign(campaign)) << "current but not started";
        EXPECT_EQ(campaign, nullptr);
        ASSERT_NE(feature->CurrentCampaign(), nullptr);
        feature->TryStartCampaign();
        EXPECT_EQ(feature->TryGetCampaign(campaign), c.handedOut) << static_cast<int>(c.type);
        EXPECT_EQ(campaign != nullptr, c.handedOut);
    }
}

TEST_F(LevelRushFeatureTest, ATrophyRewardGoesToBothTournamentsAndOfflineOnlyToTheSoloOne) {
    // Both rounds pay the first stage's 50, as no progress was added. Offline, the solo tournament
    // still gets its score and the team's list stays empty.
    for (const bool online : {true, false}) {
        player->Features().SetValue(LevelRushFeature::FeatureTag, std::nullopt);
        solo->tournament = std::make_shared<RushTournament>();
        team->tournament = std::make_shared<RushTournament>();
        reachability->reachable = online;
        Configure({RushCampaign(1, LevelRushTypes::TROPHY, ThreeFiveSeven())});
        auto feature = Start();
        ASSERT_NE(Started(*feature), nullptr);
        const std::int64_t coins = Coins();
        feature->RewardPlayer(LevelFunnel());
        EXPECT_EQ(solo->tournament->scores, std::vector<std::int32_t>{50});
        EXPECT_EQ(team->tournament->scores, online ? std::vector<std::int32_t>{50} : std::vector<std::int32_t>{});
        EXPECT_EQ(Coins(), coins) << "a trophy rush pays no item";
    }
}

TEST_F(LevelRushFeatureTest, AnItemRewardReachesTheInventoryAndIsAnnounced) {
    Configure({RushCampaign(1, LevelRushTypes::SKU, ThreeFiveSeven())});
    auto feature = Start();
    auto campaign = Started(*feature);
    ASSERT_NE(campaign, nullptr);
    campaign->AddProgress(3, LevelFunnel());
    // Taken after the progress, so the difference belongs to RewardPlayer alone. Three levels have
    // opened the second stage, and the reward paid from there is 75, not the 50 of the stage just
    // completed.
    const std::int64_t coins = Coins();
    RushMessageLog log(*messenger);
    feature->RewardPlayer(LevelFunnel());
    EXPECT_EQ(Coins(), coins + 75);
    EXPECT_EQ(log.texts, (std::vector<std::string>{"reward 75"}));
}

TEST_F(LevelRushFeatureTest, AnExpiredCampaignTakesNoProgressPaysNothingAndSellsNoTime) {
    auto record = RushCampaign(1, LevelRushTypes::SKU, ThreeFiveSeven());
    // The campaign runs for 60 seconds from its start, and the clock is moved 61 further below,
    // just past the end.
    record.d = 60;
    Configure({record});
    auto feature = Start();
    auto campaign = Started(*feature);
    ASSERT_NE(campaign, nullptr);
    // With 1000 coins the player can afford the extra time, so the refusal below comes from the
    // expiry and not from the balance.
    player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 1000), SkuTransactionContext());
    clock->Advance(std::chrono::seconds(61));
    const std::int64_t coins = Coins();
    RushMessageLog log(*messenger);
    campaign->AddProgress(1, LevelFunnel());
    feature->RewardPlayer(LevelFunnel());
    EXPECT_FALSE(feature->TryBuyExtraTime(LevelFunnel()));
    EXPECT_EQ(campaign->Streak(), 0);
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(log.texts.empty());
}

TEST_F(LevelRushFeatureTest, ExtraTimeIsSoldForTheStagePriceAndNotWhenShortOfCoins) {
    Configure({RushCampaign(1, LevelRushTypes::SKU, ThreeFiveSeven())});
    auto feature = Start();
    ASSERT_NE(Started(*feature), nullptr);
    constexpr auto Coin = static_cast<std::uint16_t>(SkuId::Coins);
    // Adds the difference, so the balance is exactly 99 whatever a fresh player holds. That is one
    // coin short of the price of 100: the first try fails and takes nothing, and one more coin
    // lets the purchase through and leaves 0.
    player->Inventory().Add(SkuItem(Coin, 99 - Coins()), SkuTransactionContext());
    ASSERT_EQ(Coins(), 99);
    EXPECT_FALSE(feature->TryBuyExtraTime(LevelFunnel()));
    EXPECT_EQ(Coins(), 99);
    player->Inventory().Add(SkuItem(Coin, 1), SkuTransactionContext());
    EXPECT_TRUE(feature->TryBuyExtraTime(LevelFunnel()));
    EXPECT_EQ(Coins(), 0);
}

TEST_F(LevelRushFeatureTest, ACampaignWithoutStagesIsSkippedWithALog) {
    // The empty campaign comes first in the list, so the feature has to pass over it to reach
    // campaign 2 instead of ending up with none.
    Configure({RushCampaign(1, LevelRushTypes::SKU, {}), RushCampaign(2, LevelRushTypes::SKU, ThreeFiveSeven())});
    auto feature = Start();
    auto campaign = Started(*feature);
    ASSERT_NE(campaign, nullptr);
    EXPECT_EQ(campaign->Id(), 2);
    EXPECT_EQ(CountOf("LevelRush", "Level rush campaign 1 has no stages and is skipped"), 1U);
}

TEST_F(LevelRushFeatureTest, ABadSavedStateIsClampedOrDroppedWithALog) {
    struct Case {
        const char* text;
        bool restored;
        std::int32_t progress;
        std::int32_t seen;
        const char* log;
    };
    // Progress is clamped to 0 to 15, the sum of the stages. Seen progress is clamped to 0 up to
    // the progress itself, so a seen 9 with a progress of 4 becomes 4. A state naming an unknown
    // campaign is dropped whole.
    for (const Case& c : {
             Case{R"({"id":1,"iss":true,"p":-4,"lsp":0,"isef":false})", true, 0, 0,
                  "The saved level rush progress -4 is outside 0 to 15; it is clamped"},
             Case{R"({"id":1,"iss":true,"p":40,"lsp":2,"isef":false})", true, 15, 2,
                  "The saved level rush progress 40 is outside 0 to 15; it is clamped"},
             Case{R"({"id":1,"iss":true,"p":4,"lsp":9,"isef":true})", true, 4, 4,
                  "The saved level rush seen progress 9 is outside 0 to 4; it is clamped"},
             Case{R"({"id":1,"iss":true,"p":4,"lsp":-1,"isef":true})", true, 4, 0,
                  "The saved level rush seen progress -1 is outside 0 to 4; it is clamped"},
             Case{R"({"id":7,"iss":true,"p":4,"lsp":0,"isef":true})", false, 0, 0,
                  "The saved level rush names campaign 7, which is not configured; it is dropped"},
         }) {
        // The logs carry over between rounds, and the count of exactly one below holds for this
        // round's message only if they are emptied first.
        logs->Clear();
        player->Features().SetValue(LevelRushFeature::FeatureTag, c.text);
        Configure({RushCampaign(1, LevelRushTypes::SKU, ThreeFiveSeven())});
        // No call to start the campaign follows: the saved "iss" of true is what lets
        // TryGetCampaign hand it out straight after the restore.
        auto feature = Start();
        std::shared_ptr<LevelRushCampaign> campaign;
        EXPECT_EQ(feature->TryGetCampaign(campaign), c.restored) << c.text;
        EXPECT_EQ(CountOf("LevelRush", c.log), 1U) << c.text;
        // Null in the dropped case, whose progress and seen values are therefore not compared.
        if (campaign) {
            EXPECT_EQ(campaign->Progress(), c.progress) << c.text;
            EXPECT_EQ(campaign->LastSeenProgress(), c.seen) << c.text;
        }
    }
}

// The cheats come with the feature and name it; they outlive no feature, as they do not keep it alive.
TEST_F(LevelRushFeatureTest, TheCheatsHoldTheirFeatureWithoutKeepingItAlive) {
    Configure({RushCampaign(1, LevelRushTypes::SKU, ThreeFiveSeven())});
    auto feature = Start();
    const std::weak_ptr<LevelRushFeature> weak = feature;
    LevelRushCheats& cheats = feature->Cheats();
    EXPECT_EQ(cheats.Feature.get(), feature.get());
    EXPECT_EQ(cheats.ToString(), "LevelRush");
    // Releases the test's own pointer. If the cheats held a shared one back to their feature, the
    // two would keep each other alive and the weak pointer would not expire. The cheats reference
    // is not used past this point.
    feature.reset();
    EXPECT_TRUE(weak.expired()) << "the cheats own no feature";
}

} // namespace
} // namespace Corvella::Tillora::Testing
