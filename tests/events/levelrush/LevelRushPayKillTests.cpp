// A won rush level pays once across a kill: a child process plays rush levels one after another over a real save
// file (the coins and the rush's state as the player record writes them, and the level in progress with its rush
// data as the level's save writes it), and is killed at each step of a paid level and at random moments. Every
// restart finds 50 coins per level of the saved streak, and the streak counts the finished levels plus the level
// in progress only when that level's saved rush data says it was paid; a restored paid level pays nothing again.

#include "LevelRushTestSupport.h"

#include "events/levelrush/WordPuzzleLevelRushPlugin.h"

#include "puzzle/plugins/PluginTestSupport.h"
#include "save/CoinsAndFeatureRecord.h"
#include "save/SaveTestSupport.h"
#include "support/KillRounds.h"

#include "framework/json/DefaultSettingsJson.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <unistd.h>

namespace Corvella::Tillora::Save::Testing {
namespace {

using RushPlugin = WordPuzzleLevelRushPlugin;

constexpr std::int64_t CoinsPerLevel = 50;

enum class RushStep {
    Paid,        // the reward and the streak in the player record, nothing saved yet
    BeforeWrite, // the level's save taken with its paid data, the file not written yet
    AfterWrite,  // the file holds the payment
};

// The level in progress as the level's save holds it (its rush plugin's state; empty: none) and the levels finished.
class RushLevelRecord final : public ISaveable {
public:
    std::string SaveId() const override { return "level"; }
    std::any Save(std::any*) override {
        JsonTreeMap map;
        map["rush"] = text;
        map["finished"] = finished;
        return map;
    }
    std::string text;
    std::int64_t finished = 0;
};

void RestoreLevel(RushLevelRecord& level, const std::optional<Json::JsonValue>& member) {
    if (!member || !member->is_object()) {
        return;
    }
    if (const auto rush = member->find("rush"); rush != member->end() && rush->is_string()) {
        level.text = rush->get<std::string>();
    }
    if (const auto finished = member->find("finished"); finished != member->end() && finished->is_number_integer()) {
        level.finished = finished->get<std::int64_t>();
    }
}

std::int32_t SavedStreak(const std::string& state) {
    return state.empty() ? 0 : Json::DefaultSettings::FromJson<LevelRushFeatureFeatureState>(state).p;
}

class LevelRushPayKillTest : public SaveManagerTest {
protected:
    [[noreturn]] void PlayForever(const Corvella::Testing::KillRound<RushStep>& round, int reportFd) {
        Tillora::Testing::RushFixture world;
        // One long stage: every level pays the same.
        world.Configure({Tillora::Testing::RushCampaign(1, LevelRushTypes::SKU, {{1000000, 4, 60, 100, 50}})});
        manager = MakeManager();
        manager->Init();
        RestoreCoinsAndState(*world.player, LevelRushFeature::FeatureTag, manager->LoadSave("player"));
        auto level = std::make_shared<RushLevelRecord>();
        RestoreLevel(*level, manager->LoadSave("level"));
        manager->Register(std::make_shared<CoinsAndFeatureRecord>(world.player, LevelRushFeature::FeatureTag));
        manager->Register(level);

        auto feature = world.Start();
        world.Started(*feature);
        auto services = std::make_shared<Tillora::Testing::PluginServices>();
        services->registry.Add<LevelRushFeature>(feature);
        services->player->Tutorials().Add(RushPlugin::TutorialName);

        Corvella::Testing::KillPoint<RushStep> at(round);
        // One level: the restored one when the save holds one, else a new one saved at its start.
        const auto play = [&](const std::function<void(RushStep)>& step) {
            std::optional<RushPlugin::State> restored;
            if (!level->text.empty()) {
                restored = Json::DefaultSettings::FromJson<RushPlugin::State>(level->text);
            }
            auto plugin = std::make_shared<RushPlugin>(services->ServiceProvider(), restored);
            auto game = Tillora::Testing::ItemGame(*services, Tillora::Testing::CatTopJson(), {plugin});
            game->Start(0);
            if (!restored) {
                level->text = Json::DefaultSettings::ToJson(*plugin->GetState());
                manager->SaveLocal();
            }
            const std::int64_t coins = world.Coins();
            game->PlayWord("cat");
            game->PlayWord("top");
            if (world.Coins() != coins) {
                step(RushStep::Paid);
            }
            level->text = Json::DefaultSettings::ToJson(*plugin->GetState());
            step(RushStep::BeforeWrite);
            manager->SaveLocal();
            step(RushStep::AfterWrite);
            level->text.clear();
            level->finished += 1;
            manager->SaveLocal();
        };
        // A level saved after its payment is finished first, outside the counted ones: it must pay nothing.
        if (!level->text.empty() && Json::DefaultSettings::FromJson<RushPlugin::State>(level->text).ld.rwa > 0) {
            const std::int64_t coins = world.Coins();
            play([](RushStep) {});
            if (world.Coins() != coins) {
                ::_exit(5);
            }
        }
        Corvella::Testing::KilledChild::Report(reportFd, Corvella::Testing::KilledChild::ReadyReport);
        for (;; at.Next()) {
            play([&](RushStep step) {
                at(step);
                if (step == RushStep::AfterWrite) {
                    Corvella::Testing::KilledChild::Report(reportFd, feature->CurrentCampaign()->Streak());
                }
            });
        }
    }

    std::int32_t Reload() {
        manager = MakeManager();
        manager->Init();
        const SavedCoinsAndState saved = ReadCoinsAndState(manager->LoadSave("player"));
        RushLevelRecord level;
        RestoreLevel(level, manager->LoadSave("level"));
        const std::int32_t streak = SavedStreak(saved.state);
        EXPECT_EQ(saved.coins, CoinsPerLevel * streak) << "a level paid without its count, or counted unpaid";
        const bool inProgressPaid =
            !level.text.empty() && Json::DefaultSettings::FromJson<RushPlugin::State>(level.text).ld.rwa > 0;
        EXPECT_EQ(streak, level.finished + (inProgressPaid ? 1 : 0)) << "a level paid twice, or paid and not saved";
        return streak;
    }
};

TEST_F(LevelRushPayKillTest, KilledAtAnyMomentARestartFindsEveryPaidLevelOnceAndPaysARestoredPaidLevelNoMore) {
    std::filesystem::remove_all(shell->privateDataPath);
    std::filesystem::create_directories(shell->privateDataPath);
    Corvella::Testing::CountedKillTest<RushStep>{
        .steps = {{RushStep::Paid, false}, {RushStep::BeforeWrite, false}, {RushStep::AfterWrite, true}},
        .seed = 20270103,
        .randomRounds = 40,
        .randomUpTo = std::chrono::milliseconds(200),
        .passes = 8,
        .child = [this](const Corvella::Testing::KillRound<RushStep>& round,
                        int reportFd) { PlayForever(round, reportFd); },
        .restart = [this] { return Reload(); },
    }
        .Run();
}

} // namespace
} // namespace Corvella::Tillora::Save::Testing
