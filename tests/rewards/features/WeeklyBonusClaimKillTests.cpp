// The weekly bonus's claim reaches the save file with its reward: a child process restores a completed campaign from
// a real save file (the coins and the feature's state, written by the save manager whenever the player record
// changes, as the game writes it), claims the reward and is killed at each step of the claim and at random moments.
// Every restart finds either no coins and the claim still open, or the reward's coins with the claim marked; a
// claim after the restart pays only what the file lacks, so the reward is paid exactly once.

#include "features/framework/FrameworkTestSupport.h"
#include "rewards/features/WeeklyBonusFeature.h"
#include "save/CoinsAndFeatureRecord.h"
#include "save/SaveTestSupport.h"
#include "support/KillRounds.h"

#include "player/skus/SkuCatalog.h"
#include "player/skus/SkuId.h"

#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Save::Testing {
namespace {

constexpr std::int64_t WeeklyKillReward = 750;

// The moments of a claim at which the child can be made to die.
enum class ClaimStep {
    Granted,     // the reward is in the inventory, the claim not yet marked
    BeforeWrite, // the record changed, the file not written yet
    AfterWrite,  // the file holds the claim
};

// One start of the game over the save file: the feature restored from what the file holds.
struct WeeklyKillGame : Features::Testing::FrameworkFixture {
    WeeklyKillGame() {
        services->Add<Data::IDataProvider>(records);
        segments->members = {{0, 0}, {WeeklyBonusFeature::FeatureSegment, 0}};
        WeeklyBonusConfig config;
        config.letters.emplace();
        config.letters->push_back({1, "O", ""});
        config.letters->push_back({2, "N", ""});
        config.c.emplace();
        WeeklyBonusCampaignDto campaign;
        campaign.id = 4;
        campaign.s = std::vector<std::int32_t>{0};
        campaign.ldp = std::vector<std::int32_t>{100};
        campaign.set = std::vector<std::string>{"en", "ON"};
        campaign.r.skus = {static_cast<std::int64_t>(SkuId::Coins), WeeklyKillReward};
        config.c->push_back(campaign);
        records->Set("weeklyBonus", config);
    }
    void Start() {
        feature =
            std::make_shared<WeeklyBonusFeature>(std::make_shared<FeatureContext>(services), SkuCatalog::Default(), "");
        Pump(feature->InitializeAsync({}));
    }
    bool Claim() {
        const auto& campaign = feature->CurrentCampaign();
        return campaign && feature->SetRewardClaimed(*campaign->Reward(), nullptr);
    }
    std::shared_ptr<WeeklyBonusFeature> feature;
};

class WeeklyBonusClaimKillTest : public SaveManagerTest {
protected:
    // The file before every round: both letters received, the reward not claimed, no coins.
    void PrepareFile() {
        WeeklyBonusFeatureState state;
        state.cid = 4;
        state.li = std::vector<std::int32_t>{1, 2};
        state.lc = "en";
        WeeklyKillGame game;
        game.player->Features().SetValue(WeeklyBonusFeature::FeatureTag, Json::FieldBased::ToJson(state));
        manager = MakeManager();
        manager->Init();
        manager->Register(std::make_shared<CoinsAndFeatureRecord>(game.player, WeeklyBonusFeature::FeatureTag));
        manager->SaveLocal();
    }

    // The child: restores the file, claims with the file written at each change of the record, then waits to die.
    [[noreturn]] void ClaimAndDie(const Corvella::Testing::KillRound<ClaimStep>& round, int reportFd) {
        WeeklyKillGame game;
        manager = MakeManager();
        manager->Init();
        RestoreCoinsAndState(*game.player, WeeklyBonusFeature::FeatureTag, manager->LoadSave("player"));
        manager->Register(std::make_shared<CoinsAndFeatureRecord>(game.player, WeeklyBonusFeature::FeatureTag));
        game.Start();
        // Watched from here on: the claim is the only change left.
        Corvella::Testing::KillPoint<ClaimStep> at(round);
        EventSubscription granted = game.player->Inventory().Changed().Subscribe([&] { at(ClaimStep::Granted); });
        EventSubscription written = game.player->Changed().Subscribe([&] {
            at(ClaimStep::BeforeWrite);
            manager->SaveLocal();
            at(ClaimStep::AfterWrite);
        });
        Corvella::Testing::KilledChild::Report(reportFd, Corvella::Testing::KilledChild::ReadyReport);
        const bool claimed = game.Claim();
        Corvella::Testing::KilledChild::Report(reportFd, claimed ? 1 : 0);
        for (;;) {
            ::pause();
        }
    }

    // A restart: what the file holds must agree with itself, and one more claim completes the payment once.
    void Restart(const Corvella::Testing::KillRound<ClaimStep>& round, const Corvella::Testing::KilledChild& died) {
        manager = MakeManager();
        manager->Init();
        const SavedCoinsAndState saved = ReadCoinsAndState(manager->LoadSave("player"));
        ASSERT_TRUE(saved.found);
        const auto state = Json::FieldBased::FromJson<WeeklyBonusFeatureState>(saved.state);
        if (saved.coins == 0) {
            EXPECT_FALSE(state.rc) << "the claim marked without its coins";
        } else {
            EXPECT_EQ(saved.coins, WeeklyKillReward);
            EXPECT_TRUE(state.rc) << "the coins saved without the claim's mark: the next start pays again";
        }
        if (round.step) {
            EXPECT_EQ(saved.coins != 0, *round.step == ClaimStep::AfterWrite) << "only the written claim is kept";
        } else if (died.lastReport == 1) {
            EXPECT_EQ(saved.coins, WeeklyKillReward) << "a claim reported done was lost";
        }

        WeeklyKillGame game;
        RestoreCoinsAndState(*game.player, WeeklyBonusFeature::FeatureTag, manager->LoadSave("player"));
        game.Start();
        EXPECT_EQ(game.Claim(), saved.coins == 0) << "a claim after the restart pays only an unpaid reward";
        EXPECT_EQ(game.player->Inventory().GetAmount(SkuId::Coins), WeeklyKillReward) << "paid exactly once";
    }
};

TEST_F(WeeklyBonusClaimKillTest, KilledAtAnyMomentOfAClaimTheRewardIsPaidExactlyOnceAcrossTheRestart) {
    Corvella::Testing::RunKillRoundsFromFreshStarts(
        {ClaimStep::Granted, ClaimStep::BeforeWrite, ClaimStep::AfterWrite}, 20270102, 12, [this] { PrepareFile(); },
        [this](const Corvella::Testing::KillRound<ClaimStep>& r, int fd) { ClaimAndDie(r, fd); },
        [this](const Corvella::Testing::KillRound<ClaimStep>& r, const Corvella::Testing::KilledChild& died) {
            Restart(r, died);
        });
}

} // namespace
} // namespace Corvella::Tillora::Save::Testing
