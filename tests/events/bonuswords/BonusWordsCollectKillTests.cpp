// A bar's reward, the counter's decrease and the bar moved on reach the save file together: a child process plays
// bonus words on a campaign of many bars of two words (25 coins each), saving the player record through a real
// save manager after every counted word and after every collect, and is killed at each step of a collect and at
// random moments. Every restart finds 25 coins for each bar the saved state has passed, and the words counted
// (written beside the state in the frame they were counted) equal two per paid bar plus the saved counter: no bar
// paid twice, none passed unpaid, no word lost or counted twice.
//
// Order of one collect: the grant into the inventory, the counter's decrease, the next bar and the feature's state
// written into the player's feature states happen in one change of the player record; the save that follows
// writes all of them or, killed before it, none.

#include "features/framework/FrameworkTestSupport.h"
#include "save/SaveTestSupport.h"
#include "support/KillRounds.h"

#include "events/bonuswords/BonusWordsFeature.h"
#include "player/skus/SkuId.h"

#include "framework/json/Json.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unistd.h>

namespace Corvella::Tillora::Save::Testing {
namespace {

constexpr std::int64_t CoinsPerBar = 25;
constexpr std::int32_t WordsPerBar = 2;
constexpr std::int32_t BarCount = 4000;
// The key beside the feature's state that counts the words the child has had counted.
constexpr const char* WordsKey = "BonusWordsKillWords";

enum class CollectStep {
    Granted,     // the reward is in the inventory, the change of the record not closed, nothing saved
    BeforeWrite, // the collect done, the save asked for, the file not written yet
    AfterWrite,  // the file holds the collect
};

BonusWordsConfig ManyBarsOfTwoWords() {
    BonusWordsConfig config;
    config.sg = Segments::LogicGate::And;
    config.c.emplace();
    BonusWordsCampaignDto campaign;
    campaign.id = 1;
    campaign.sg = Segments::LogicGate::And;
    campaign.p.emplace();
    for (std::int32_t i = 0; i < BarCount; ++i) {
        BonusWordProgressBar bar;
        bar.mp = WordsPerBar;
        bar.r.skus = std::vector<std::int64_t>{static_cast<std::int64_t>(SkuId::Coins), CoinsPerBar};
        campaign.p->push_back(bar);
    }
    config.c->push_back(campaign);
    return config;
}

// The coins, the feature's state and the words counted, written together as the game's player record writes them.
class BonusWordsKillRecord final : public ISaveable {
public:
    explicit BonusWordsKillRecord(std::shared_ptr<Player2> player) : player_(std::move(player)) {}

    std::string SaveId() const override { return "player"; }
    std::any Save(std::any*) override {
        JsonTreeMap map;
        map["coins"] = player_->Inventory().GetAmount(SkuId::Coins);
        std::string text;
        player_->Features().TryGetValue(BonusWordsFeature::FeatureTag, text);
        map["state"] = text;
        std::string words;
        player_->Features().TryGetValue(WordsKey, words);
        map["words"] = words;
        return map;
    }

private:
    std::shared_ptr<Player2> player_;
};

struct BonusWordsSaved {
    std::int64_t coins = 0;
    std::string state;
    std::int32_t words = 0;
};

BonusWordsSaved ReadBonusWordsSaved(const std::optional<Json::JsonValue>& member) {
    BonusWordsSaved saved;
    if (!member || !member->is_object()) {
        return saved;
    }
    saved.coins = member->value("coins", std::int64_t{0});
    saved.state = member->value("state", std::string());
    const std::string words = member->value("words", std::string());
    saved.words = words.empty() ? 0 : std::stoi(words);
    return saved;
}

class BonusWordsCollectKillTest : public SaveManagerTest {
protected:
    [[noreturn]] void CollectForever(const Corvella::Testing::KillRound<CollectStep>& round, int reportFd) {
        Features::Testing::FrameworkFixture world;
        world.records->Set(BonusWordsFeature::DataSet, ManyBarsOfTwoWords());
        manager = MakeManager();
        manager->Init();
        const BonusWordsSaved saved = ReadBonusWordsSaved(manager->LoadSave("player"));
        if (saved.coins > 0) {
            world.player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), saved.coins), {});
        }
        if (!saved.state.empty()) {
            world.player->Features().SetValue(BonusWordsFeature::FeatureTag, saved.state);
        }
        std::int32_t words = saved.words;
        world.player->Features().SetValue(WordsKey, std::to_string(words));
        manager->Register(std::make_shared<BonusWordsKillRecord>(world.player));
        auto feature = Features::AbstractFeature::Create<BonusWordsFeature>(world.Context());
        world.Pump(feature->InitializeAsync({}));
        std::shared_ptr<BonusWordsCampaign> campaign = feature->ActiveCampaign();
        if (!campaign) {
            ::_exit(5);
        }
        const auto funnel = feature->CreateFunnel("WordGame", "word_selected");

        Corvella::Testing::KillPoint<CollectStep> at(round);
        EventSubscription granted = world.player->Inventory().Changed().Subscribe([&] { at(CollectStep::Granted); });
        Corvella::Testing::KilledChild::Report(reportFd, Corvella::Testing::KilledChild::ReadyReport);
        for (std::int32_t level = 0;; ++level, at.Next()) {
            if (campaign->CurrentProgressBarIndex() >= BarCount - 1) {
                // The last bar repeats and counts no more bars passed: it waits for its kill.
                for (;;) {
                    ::pause();
                }
            }
            // A level's words until the bar is full; the frame writes the feature's state and the words beside it,
            // then the game saves.
            for (std::int32_t w = 0; !campaign->CurrentBar()->CanCollectReward(); ++w) {
                campaign->AddBonusWord("L" + std::to_string(level) + "W" + std::to_string(w), funnel);
                ++words;
                feature->Update();
                world.player->Features().SetValue(WordsKey, std::to_string(words));
                manager->SaveLocal();
            }
            std::shared_ptr<const SkuBundle> reward;
            if (!campaign->TryCollectReward(*campaign->CurrentBar(), funnel, reward)) {
                ::_exit(6);
            }
            at(CollectStep::BeforeWrite);
            manager->SaveLocal();
            at(CollectStep::AfterWrite);
            campaign->ClearFoundBonusWords();
            Corvella::Testing::KilledChild::Report(reportFd, campaign->CurrentProgressBarIndex());
        }
    }

    // The bars the save has passed, checking the coins and the words that come with them.
    std::int32_t Reload() {
        manager = MakeManager();
        manager->Init();
        const BonusWordsSaved saved = ReadBonusWordsSaved(manager->LoadSave("player"));
        if (saved.state.empty()) {
            EXPECT_EQ(saved.coins, 0) << "coins paid without the bonus words' state";
            return 0;
        }
        const BonusWordsState state = ReadBonusWordsState(saved.state).State;
        const std::int32_t passed = state.c ? state.c->i : 0;
        EXPECT_EQ(saved.coins, CoinsPerBar * passed) << "a bar paid twice, or passed unpaid: " << saved.state;
        EXPECT_EQ(saved.words, WordsPerBar * passed + state.bwc) << "the counter lost or kept a paid bar's words";
        return passed;
    }
};

TEST_F(BonusWordsCollectKillTest, KilledAtAnyMomentARestartFindsTheCoinsOfEveryPassedBarAndTheWordsLeftOver) {
    std::filesystem::remove_all(shell->privateDataPath);
    std::filesystem::create_directories(shell->privateDataPath);
    Corvella::Testing::CountedKillTest<CollectStep>{
        .steps = {{CollectStep::Granted, false}, {CollectStep::BeforeWrite, false}, {CollectStep::AfterWrite, true}},
        .seed = 20270103,
        .randomRounds = 40,
        // Three saves a bar: a sanitizer's build on a loaded machine passes few bars within 20 ms.
        .randomUpTo = std::chrono::milliseconds(100),
        // The step rounds leave 8 bars passed in the save; the random ones must add to them.
        .passes = 8,
        .child = [this](const Corvella::Testing::KillRound<CollectStep>& round,
                        int reportFd) { CollectForever(round, reportFd); },
        .restart = [this] { return Reload(); },
    }
        .Run();
}

} // namespace
} // namespace Corvella::Tillora::Save::Testing
