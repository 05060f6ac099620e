// A challenge's reward reaches the save file with its collected mark: a child process restores a campaign whose
// completed daily challenge waits to be collected from a real save file (the coins and the challenge center's state,
// written by the save manager at every change of the player record, a stricter rhythm than the game's once a frame),
// collects it and is killed at each step of the collection and at random moments. Every restart finds either no
// reward and the challenge still waiting, or the reward's coins with the challenge collected; a collection after the
// restart pays only what the file lacks, so the reward is paid exactly once.

#include "challenges/center/ChallengeCenterEntries.h"
#include "challenges/center/ChallengeCenterFactory.h"
#include "challenges/center/ChallengeCenterFeature.h"

#include "features/framework/FrameworkTestSupport.h"
#include "save/CoinsAndFeatureRecord.h"
#include "save/SaveTestSupport.h"
#include "support/KillRounds.h"

#include "framework/json/FieldBasedJson.h"
#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Save::Testing {
namespace {

constexpr std::int64_t CollectKillReward = 40;

// One default campaign of two daily challenges paying 40 coins each.
constexpr const char* CollectKillConfig = R"({"sg":1,"s":[0],"c":[
  {"id":1,"sg":1,"s":[0],"n":"First days","st":1704067200,"et":2082758400,"dc":true,"dcaao":2,"dcmpd":2,"ardchc":5,
   "c":[{"id":"WinXLevels","gId":1,"w":1,"x":3,"r":{"skus":[1,40]}},
        {"id":"CompleteXWords","gId":1,"w":1,"x":15,"r":{"skus":[1,40]}}]}]})";

// The moments of a collection at which the child can be made to die.
enum class CollectStep {
    Granted,     // the reward is in the inventory
    BeforeWrite, // the record changed, the file not written yet
    AfterWrite,  // the file holds what changed
};

// One start of the game: the challenge center over the player record as the file left it.
struct ChallengeCollectKillGame : Features::Testing::FrameworkFixture {
    ChallengeCollectKillGame() {
        AddChallengeCenterChallenges(*factory, {});
        records->Set("ChallengeCenter", Json::FieldBased::FromJson<ChallengeCenterConfig>(CollectKillConfig));
    }
    void Start() {
        feature = Features::AbstractFeature::Create<ChallengeCenterFeature>(Context(), factory, nullptr,
                                                                            ChallengeCenterFeatureServices{});
        Pump(feature->InitializeAsync({}));
        feature->TryGetCampaign(campaign);
    }
    // The daily challenge whose reward waits; none when none waits.
    ChallengeCenterCampaign::ChallengePtr Waiting() const {
        if (campaign && campaign->DailyChallenges()) {
            for (const auto& challenge : *campaign->DailyChallenges()) {
                if (challenge->CanCollectReward()) {
                    return challenge;
                }
            }
        }
        return nullptr;
    }
    bool Collect() {
        const auto challenge = Waiting();
        std::shared_ptr<const SkuBundle> reward;
        return challenge && challenge->TryCollectReward(nullptr, reward);
    }
    std::int64_t Coins() const { return player->Inventory().GetAmount(SkuId::Coins); }

    std::shared_ptr<ChallengeCenterFactory> factory = std::make_shared<ChallengeCenterFactory>(nullptr);
    std::shared_ptr<ChallengeCenterFeature> feature;
    ChallengeCenterFeature::CampaignPtr campaign;
};

class ChallengeCenterCollectKillTest : public SaveManagerTest {
protected:
    // The file before every round: the first daily challenge completed, its reward waiting.
    void PrepareFile() {
        ChallengeCollectKillGame game;
        game.Start();
        ASSERT_NE(game.campaign, nullptr);
        ASSERT_TRUE(game.campaign->DailyChallenges() && !game.campaign->DailyChallenges()->empty());
        const auto done = game.campaign->DailyChallenges()->front();
        ASSERT_TRUE(done->TrySetCompleted(true));
        waitingId = done->UniqueId();
        baseCoins = game.Coins();
        manager = MakeManager();
        manager->Init();
        manager->Register(std::make_shared<CoinsAndFeatureRecord>(game.player, ChallengeCenterFeature::Key));
        manager->SaveLocal();
    }

    // The child: restores the file, collects with the file written at each change of the record, then waits to die.
    [[noreturn]] void CollectAndDie(const Corvella::Testing::KillRound<CollectStep>& round, int reportFd) {
        ChallengeCollectKillGame game;
        Tillora::Testing::SetBalance(*game.player, SkuId::Coins, 0);
        manager = MakeManager();
        manager->Init();
        RestoreCoinsAndState(*game.player, ChallengeCenterFeature::Key, manager->LoadSave("player"));
        manager->Register(std::make_shared<CoinsAndFeatureRecord>(game.player, ChallengeCenterFeature::Key));
        game.Start();
        // Watched from here on: the collection is the only change left.
        Corvella::Testing::KillPoint<CollectStep> at(round);
        EventSubscription granted = game.player->Inventory().Changed().Subscribe([&] { at(CollectStep::Granted); });
        EventSubscription written = game.player->Changed().Subscribe([&] {
            at(CollectStep::BeforeWrite);
            manager->SaveLocal();
            at(CollectStep::AfterWrite);
        });
        Corvella::Testing::KilledChild::Report(reportFd, Corvella::Testing::KilledChild::ReadyReport);
        const bool collected = game.Collect();
        Corvella::Testing::KilledChild::Report(reportFd, collected ? 1 : 0);
        for (;;) {
            ::pause();
        }
    }

    // Whether the saved state still offers the challenge's reward.
    bool StillWaiting(const std::string& stateText) const {
        if (stateText.empty()) {
            return false;
        }
        const auto state = JsonObjectSerializer::Instance().Deserialize<ChallengeCenterState>(stateText);
        if (!state.c) {
            return false;
        }
        for (const auto& saved : state.c->dcs) {
            if (saved.n == waitingId) {
                return saved.et > 0 && !saved.rc;
            }
        }
        return false;
    }

    // A restart: what the file holds must agree with itself, and one more collection completes the payment once.
    void Restart(const Corvella::Testing::KillRound<CollectStep>& round, const Corvella::Testing::KilledChild& died) {
        manager = MakeManager();
        manager->Init();
        const SavedCoinsAndState saved = ReadCoinsAndState(manager->LoadSave("player"));
        ASSERT_TRUE(saved.found);
        const bool waiting = StillWaiting(saved.state);
        if (saved.coins == baseCoins) {
            EXPECT_TRUE(waiting) << "the challenge collected without its coins: " << round.Describe();
        } else {
            EXPECT_EQ(saved.coins, baseCoins + CollectKillReward) << round.Describe();
            EXPECT_FALSE(waiting) << "the coins saved with the challenge still waiting, the next start pays again: "
                                  << round.Describe();
        }
        if (!round.step && died.lastReport == 1) {
            EXPECT_EQ(saved.coins, baseCoins + CollectKillReward) << "a collection reported done was lost";
        }

        ChallengeCollectKillGame game;
        // The restored coins are the file's; the test player's own start balance is not counted twice.
        Tillora::Testing::SetBalance(*game.player, SkuId::Coins, 0);
        RestoreCoinsAndState(*game.player, ChallengeCenterFeature::Key, manager->LoadSave("player"));
        game.Start();
        EXPECT_EQ(game.Collect(), waiting) << "a collection after the restart pays only an unpaid reward";
        EXPECT_EQ(game.Coins(), baseCoins + CollectKillReward) << "paid exactly once: " << round.Describe();
    }

    std::string waitingId;
    std::int64_t baseCoins = 0;
};

TEST_F(ChallengeCenterCollectKillTest, KilledAtAnyMomentOfACollectionTheRewardIsPaidExactlyOnceAcrossTheRestart) {
    Corvella::Testing::RunKillRoundsFromFreshStarts(
        {CollectStep::Granted, CollectStep::BeforeWrite, CollectStep::AfterWrite}, 20270103, 12,
        [this] { PrepareFile(); },
        [this](const Corvella::Testing::KillRound<CollectStep>& r, int fd) { CollectAndDie(r, fd); },
        [this](const Corvella::Testing::KillRound<CollectStep>& r, const Corvella::Testing::KilledChild& died) {
            Restart(r, died);
        });
}

} // namespace
} // namespace Corvella::Tillora::Save::Testing
