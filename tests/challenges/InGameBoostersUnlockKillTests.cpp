// A booster's first charges reach the save file with its unlock: a child process starts the in-game boosters over
// a real save file (the hammers and the feature's state, written by the save manager at every change of the player
// record, a stricter rhythm than the game's once a frame), plays the level that unlocks the Hammer and is killed at
// each step of the unlock and at random moments. Every restart finds either no hammers and no unlock, or the
// charges with the unlock; playing the level again after the restart grants only what the file lacks.

#include "challenges/InGameBoostersFeature.h"

#include "features/framework/FrameworkTestSupport.h"
#include "save/SaveTestSupport.h"
#include "support/KillRounds.h"

#include "framework/json/FieldBasedJson.h"
#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace Corvella::Tillora::Save::Testing {
namespace {

constexpr std::int64_t UnlockKillCharges = 3;
constexpr std::int32_t UnlockKillLevel = 10;

constexpr const char* UnlockKillConfig = R"({"sg": 1, "c": [{"id": 1, "sg": 1, "bs": [
    {"bt": 0, "minl": 10, "maxl": 20, "fra": 3, "ibp": 0}]}]})";

// The moments of an unlock at which the child can be made to die.
enum class UnlockStep {
    Granted,     // the charges are in the inventory
    BeforeWrite, // the record changed, the file not written yet
    AfterWrite,  // the file holds what changed
};

// The part of the record this test saves: the hammers and the feature's state text.
class HammersAndBoostersRecord final : public ISaveable {
public:
    explicit HammersAndBoostersRecord(std::shared_ptr<Player2> player) : player_(std::move(player)) {}
    std::string SaveId() const override { return "player"; }
    std::any Save(std::any*) override {
        JsonTreeMap map;
        map["hammers"] = player_->Inventory().GetAmount(SkuId::Hammer);
        std::string state;
        player_->Features().TryGetValue(InGameBoostersFeature::FeatureTag, state);
        map["state"] = state;
        return map;
    }

private:
    std::shared_ptr<Player2> player_;
};

struct SavedHammersAndBoosters {
    std::int64_t hammers = 0;
    std::string state;
    bool unlocked = false;
};

SavedHammersAndBoosters ReadHammersAndBoosters(const std::optional<Json::JsonValue>& member) {
    SavedHammersAndBoosters saved;
    if (!member || !member->is_object()) {
        return saved;
    }
    if (const auto hammers = member->find("hammers"); hammers != member->end() && hammers->is_number_integer()) {
        saved.hammers = hammers->get<std::int64_t>();
    }
    if (const auto state = member->find("state"); state != member->end() && state->is_string()) {
        saved.state = state->get<std::string>();
    }
    if (!saved.state.empty()) {
        const auto ab = Json::FieldBased::FromJson<InGameBoostersFeatureState>(saved.state).ab;
        saved.unlocked = std::find(ab.begin(), ab.end(), static_cast<std::int32_t>(SkuId::Hammer)) != ab.end();
    }
    return saved;
}

// One start of the game: the feature over the player record as the file left it.
struct BoostersUnlockKillGame : Features::Testing::FrameworkFixture {
    BoostersUnlockKillGame() {
        records->Set("inGameBoosters", Json::FieldBased::FromJson<InGameBoostersConfig>(UnlockKillConfig));
    }
    void Restore(const std::optional<Json::JsonValue>& member) {
        const SavedHammersAndBoosters saved = ReadHammersAndBoosters(member);
        if (saved.hammers > 0) {
            player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::Hammer), saved.hammers), {});
        }
        player->Features().SetValue(InGameBoostersFeature::FeatureTag, saved.state);
    }
    void Start() {
        feature = Features::AbstractFeature::Create<InGameBoostersFeature>(Context());
        Pump(feature->InitializeAsync({}));
    }
    std::int64_t Hammers() const { return player->Inventory().GetAmount(SkuId::Hammer); }

    std::shared_ptr<InGameBoostersFeature> feature;
};

class InGameBoostersUnlockKillTest : public SaveManagerTest {
protected:
    // The file before every round: a player without hammers or unlocks.
    void PrepareFile() {
        BoostersUnlockKillGame game;
        Tillora::Testing::SetBalance(*game.player, SkuId::Hammer, 0);
        manager = MakeManager();
        manager->Init();
        manager->Register(std::make_shared<HammersAndBoostersRecord>(game.player));
        manager->SaveLocal();
    }

    // The child: restores the file, plays the unlocking level with the file written at each change, then waits.
    [[noreturn]] void UnlockAndDie(const Corvella::Testing::KillRound<UnlockStep>& round, int reportFd) {
        BoostersUnlockKillGame game;
        Tillora::Testing::SetBalance(*game.player, SkuId::Hammer, 0);
        manager = MakeManager();
        manager->Init();
        game.Restore(manager->LoadSave("player"));
        manager->Register(std::make_shared<HammersAndBoostersRecord>(game.player));
        game.Start();
        Corvella::Testing::KillPoint<UnlockStep> at(round);
        EventSubscription granted = game.player->Inventory().Changed().Subscribe([&] { at(UnlockStep::Granted); });
        EventSubscription written = game.player->Changed().Subscribe([&] {
            at(UnlockStep::BeforeWrite);
            manager->SaveLocal();
            at(UnlockStep::AfterWrite);
        });
        Corvella::Testing::KilledChild::Report(reportFd, Corvella::Testing::KilledChild::ReadyReport);
        const bool unlocked = game.feature->TryActivateBooster(SkuId::Hammer, UnlockKillLevel);
        Corvella::Testing::KilledChild::Report(reportFd, unlocked ? 1 : 0);
        for (;;) {
            ::pause();
        }
    }

    void Restart(const Corvella::Testing::KillRound<UnlockStep>& round, const Corvella::Testing::KilledChild& died) {
        manager = MakeManager();
        manager->Init();
        const SavedHammersAndBoosters saved = ReadHammersAndBoosters(manager->LoadSave("player"));
        if (saved.hammers == 0) {
            EXPECT_FALSE(saved.unlocked) << "unlocked without its charges: " << round.Describe();
        } else {
            EXPECT_EQ(saved.hammers, UnlockKillCharges) << round.Describe();
            EXPECT_TRUE(saved.unlocked) << "the charges saved without the unlock, the next start grants again: "
                                        << round.Describe();
        }
        if (!round.step && died.lastReport == 1) {
            EXPECT_EQ(saved.hammers, UnlockKillCharges) << "an unlock reported done was lost";
        }

        BoostersUnlockKillGame game;
        Tillora::Testing::SetBalance(*game.player, SkuId::Hammer, 0);
        game.Restore(manager->LoadSave("player"));
        game.Start();
        EXPECT_TRUE(game.feature->TryActivateBooster(SkuId::Hammer, UnlockKillLevel));
        EXPECT_EQ(game.Hammers(), UnlockKillCharges) << "granted exactly once: " << round.Describe();
    }
};

TEST_F(InGameBoostersUnlockKillTest, KilledAtAnyMomentOfAnUnlockTheFirstChargesComeExactlyOnceAcrossTheRestart) {
    Corvella::Testing::RunKillRoundsFromFreshStarts(
        {UnlockStep::Granted, UnlockStep::BeforeWrite, UnlockStep::AfterWrite}, 20270103, 12, [this] { PrepareFile(); },
        [this](const Corvella::Testing::KillRound<UnlockStep>& r, int fd) { UnlockAndDie(r, fd); },
        [this](const Corvella::Testing::KillRound<UnlockStep>& r, const Corvella::Testing::KilledChild& died) {
            Restart(r, died);
        });
}

} // namespace
} // namespace Corvella::Tillora::Save::Testing
