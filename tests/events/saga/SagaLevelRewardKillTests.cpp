// A saga level's reward and the level stored with it reach the save file together: a child process wins saga
// levels one after another (a feature over a "saga" record whose every level pays 100 coins, the player record
// saved through a real save manager, a new feature over the save for each level as after a restart) and is killed
// at random moments and at each step of a win; every restart finds 100 coins for each level the saved state holds
// passed and no more, and a level killed before its write is won and paid again, once.

#include "SagaTestSupport.h"

#include "save/CoinsAndFeatureRecord.h"
#include "save/SaveTestSupport.h"
#include "support/KillRounds.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace Corvella::Tillora::Save::Testing {
namespace {

constexpr std::int64_t CoinsPerLevel = 100;
constexpr std::int32_t RewardedLevels = 3000;

enum class WinStep {
    Granted,     // the reward is in the inventory, nothing saved yet
    BeforeWrite, // the save asked for, the file not written yet
    AfterWrite,  // the file holds the win
};

std::string EveryLevelPays() {
    std::string rewards;
    for (std::int32_t level = 1; level <= RewardedLevels; ++level) {
        rewards += (level > 1 ? ", " : "") + std::string(R"({"id": )") + std::to_string(level) + R"(, "lvl": )" +
                   std::to_string(level) + R"(, "r": {"skus": [1, 100]}})";
    }
    return R"({"lr": [)" + rewards + R"(], "c": [{"id": 1, "tr": false, "ml": 0}]})";
}

std::int32_t PassedLevels(const std::string& text) {
    return text.empty() ? 0 : ReadSagaState(text).lvl;
}

class SagaLevelRewardKillTest : public SaveManagerTest {
protected:
    [[noreturn]] void WinForever(const Corvella::Testing::KillRound<WinStep>& round, int reportFd) {
        SagaTesting::SagaWorld world;
        world.Configure(EveryLevelPays());
        manager = MakeManager();
        manager->Init();
        RestoreCoinsAndState(*world.player, SagaFeature::FeatureTag, manager->LoadSave("player"));
        manager->Register(std::make_shared<CoinsAndFeatureRecord>(world.player, SagaFeature::FeatureTag));

        Corvella::Testing::KillPoint<WinStep> at(round);
        EventSubscription granted = world.player->Inventory().Changed().Subscribe([&] { at(WinStep::Granted); });
        Corvella::Testing::KilledChild::Report(reportFd, Corvella::Testing::KilledChild::ReadyReport);
        for (;; at.Next()) {
            const auto feature = world.Start();
            const std::int32_t next = feature->Level() + 1;
            if (next > RewardedLevels) {
                // Every level won (a quick build gets there within a random round): it waits for its kill.
                for (;;) {
                    ::pause();
                }
            }
            // The framework's own write, and the game's save about once a second.
            feature->Update();
            manager->SaveLocal();
            if (world.Win(next).IsEmpty()) {
                ::_exit(6);
            }
            at(WinStep::BeforeWrite);
            manager->SaveLocal();
            at(WinStep::AfterWrite);
            Corvella::Testing::KilledChild::Report(reportFd, next);
        }
    }

    std::int32_t Reload() {
        manager = MakeManager();
        manager->Init();
        const SavedCoinsAndState saved = ReadCoinsAndState(manager->LoadSave("player"));
        const std::int32_t passed = PassedLevels(saved.state);
        EXPECT_EQ(saved.coins, CoinsPerLevel * passed) << "a level paid twice, or stored unpaid";
        return passed;
    }
};

TEST_F(SagaLevelRewardKillTest, KilledAtAnyMomentARestartFindsTheRewardOfEveryPassedLevelAndNoMore) {
    std::filesystem::remove_all(shell->privateDataPath);
    std::filesystem::create_directories(shell->privateDataPath);
    Corvella::Testing::CountedKillTest<WinStep>{
        .steps = {{WinStep::Granted, false}, {WinStep::BeforeWrite, false}, {WinStep::AfterWrite, true}},
        .seed = 20270103,
        .randomRounds = 40,
        // A restart over a record of 3000 level rewards is long under the sanitizers.
        .randomUpTo = std::chrono::milliseconds(200),
        // The step rounds leave 8 levels in the save; the random ones must add to them.
        .passes = 8,
        .child = [this](const Corvella::Testing::KillRound<WinStep>& round,
                        int reportFd) { WinForever(round, reportFd); },
        .restart = [this] { return Reload(); },
    }
        .Run();
}

} // namespace
} // namespace Corvella::Tillora::Save::Testing
