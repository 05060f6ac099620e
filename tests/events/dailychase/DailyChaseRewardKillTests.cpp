// A chase's reward and its completed state reach the save file together: a child process plays daily-chase
// campaigns one after another (a feature over the "daily_chase" data set, the player record saved through a real
// save manager), collecting every bee and the reward of each, and is killed at random moments and at each step of
// a payment; every restart finds 400 coins (50 % and 100 % milestones and the chase's own reward) for each campaign
// the saved state holds completed, and a campaign killed before its write is paid again, once.

#include "features/framework/FrameworkTestSupport.h"
#include "save/CoinsAndFeatureRecord.h"
#include "save/SaveTestSupport.h"
#include "support/KillRounds.h"

#include "events/dailychase/DailyChaseFeature.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unistd.h>

namespace Corvella::Tillora::Save::Testing {
namespace {

constexpr std::int64_t CoinsPerChase = 400;
constexpr std::int32_t ChaseItems = 7;
// Campaign n runs for the n-th hour after this time.
constexpr std::int64_t ChaseBase = 1710000000;
constexpr std::int32_t ChaseCampaigns = 2000;

enum class ChaseStep {
    Granted,     // the reward is in the inventory, nothing saved yet
    BeforeWrite, // the save asked for, the file not written yet
    AfterWrite,  // the file holds the payment
};

DailyChaseConfig HourlyChases() {
    DailyChaseConfig config;
    config.sg = Segments::LogicGate::And;
    config.c.emplace();
    for (std::int32_t id = 1; id <= ChaseCampaigns; ++id) {
        DailyChaseCampaignDto campaign;
        campaign.id = id;
        campaign.sg = Segments::LogicGate::And;
        campaign.st = ChaseBase + (id - 1) * 3600;
        campaign.et = ChaseBase + id * 3600;
        campaign.lfn = "chase_1";
        campaign.drw.skus = std::vector<std::int64_t>{1, 200};
        DailyChaseMilestoneDto half;
        half.itcp = 50;
        half.rw.skus = std::vector<std::int64_t>{1, 50};
        DailyChaseMilestoneDto full;
        full.itcp = 100;
        full.rw.skus = std::vector<std::int64_t>{1, 150};
        campaign.m = std::vector<DailyChaseMilestoneDto>{half, full};
        config.c->push_back(campaign);
    }
    return config;
}

// The campaigns a saved state holds completed: all before its campaign, and that one when its reward was paid.
std::int32_t CompletedChases(const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    const DailyChaseFeatureState state = ReadDailyChaseState(text);
    if (!state.c) {
        return 0;
    }
    return state.c->isc ? state.c->cid : state.c->cid - 1;
}

class DailyChaseRewardKillTest : public SaveManagerTest {
protected:
    [[noreturn]] void ChaseForever(const Corvella::Testing::KillRound<ChaseStep>& round, int reportFd) {
        Features::Testing::FrameworkFixture world;
        world.records->Set(DailyChaseFeature::DataSet, HourlyChases());
        manager = MakeManager();
        manager->Init();
        RestoreCoinsAndState(*world.player, DailyChaseFeature::FeatureTag, manager->LoadSave("player"));
        manager->Register(std::make_shared<CoinsAndFeatureRecord>(world.player, DailyChaseFeature::FeatureTag));

        Corvella::Testing::KillPoint<ChaseStep> at(round);
        EventSubscription granted = world.player->Inventory().Changed().Subscribe([&] { at(ChaseStep::Granted); });
        Corvella::Testing::KilledChild::Report(reportFd, Corvella::Testing::KilledChild::ReadyReport);
        for (;; at.Next()) {
            std::string saved;
            world.player->Features().TryGetValue(DailyChaseFeature::FeatureTag, saved);
            const std::int32_t next = CompletedChases(saved) + 1;
            if (next > ChaseCampaigns) {
                // Every chase done (a quick build gets there within a random round): it waits for its kill.
                for (;;) {
                    ::pause();
                }
            }
            world.clock->SetUtcNow(UtcTime{std::chrono::seconds{ChaseBase + (next - 1) * 3600 + 60}});
            world.context.reset();
            DailyChaseOptions options;
            options.TutorialLevelName = "0";
            auto feature = Features::AbstractFeature::Create<DailyChaseFeature>(world.Context(), nullptr, options);
            world.Pump(feature->InitializeAsync({}));
            const auto campaign = feature->Campaign();
            if (!campaign || campaign->Id() != next) {
                ::_exit(5);
            }
            // The framework's own write of the running campaign, and the game's save about once a second.
            feature->Update();
            manager->SaveLocal();
            campaign->ResetCollectedItems(0, ChaseItems);
            for (std::int32_t i = 0; i < ChaseItems; ++i) {
                campaign->CollectItem();
            }
            SkuBundle reward;
            if (!feature->TryCollectReward(*campaign, reward)) {
                ::_exit(6);
            }
            at(ChaseStep::BeforeWrite);
            manager->SaveLocal();
            at(ChaseStep::AfterWrite);
            Corvella::Testing::KilledChild::Report(reportFd, next);
        }
    }

    std::int32_t Reload() {
        manager = MakeManager();
        manager->Init();
        const SavedCoinsAndState saved = ReadCoinsAndState(manager->LoadSave("player"));
        const std::int32_t completed = CompletedChases(saved.state);
        EXPECT_EQ(saved.coins, CoinsPerChase * completed) << "a chase paid twice, or completed unpaid";
        return completed;
    }
};

TEST_F(DailyChaseRewardKillTest, KilledAtAnyMomentARestartFindsTheCoinsOfEveryCompletedChaseAndNoMore) {
    std::filesystem::remove_all(shell->privateDataPath);
    std::filesystem::create_directories(shell->privateDataPath);
    Corvella::Testing::CountedKillTest<ChaseStep>{
        .steps = {{ChaseStep::Granted, false}, {ChaseStep::BeforeWrite, false}, {ChaseStep::AfterWrite, true}},
        .seed = 20270102,
        .randomRounds = 40,
        // A chase is a long piece of work under the sanitizers: the random moments reach up to 200 ms.
        .randomUpTo = std::chrono::milliseconds(200),
        // The step rounds leave 8 chases in the save; the random ones must add to them.
        .passes = 8,
        .child = [this](const Corvella::Testing::KillRound<ChaseStep>& round,
                        int reportFd) { ChaseForever(round, reportFd); },
        .restart = [this] { return Reload(); },
    }
        .Run();
}

} // namespace
} // namespace Corvella::Tillora::Save::Testing
