// A word played on a main level that carries the item plugins (in-level rewards, collections, bubble gift,
// seasonal quest and beetles, every feature running) beside the same words on the same level without them,
// and on the bare game without any plugin. Each iteration solves the six-word garden board word by word; the
// items-per-second figure is words per second. "PlayWord" times the played word alone (the model's move and
// every plugin's OnMove); "PlayWordAndCollect" adds what the level screen does after each word: the revealed
// cells show their letters (the items are collected and paid, beetle rewards into the player's inventory) and
// the items shuffle.

#include "puzzle/plugins/PluginTestSupport.h"

#include "puzzle/plugins/TilloraPuzzlePlugin.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Corvella;
using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Testing;
using Corvella::WordPuzzle::WordPuzzleGame;

const std::vector<std::string> kWords{"garden", "grape", "nest", "ant", "eat", "owl"};

// Board views that do nothing, so that only the plugins' own work is measured.
class QuietRewardView final : public IInGameRewardItemController {
public:
    void SetCollectableSkuItem(SkuItem skuItem, const std::optional<std::string>&) override { shown_ = skuItem; }
    void CollectSkuItem(SkuItem, bool) override {}
    void HideCollectableSku() override {}
    void UpdateJumps(std::int32_t) override {}
    void RunCollectSkuAnimation() override {}
    void HideRewardItem() override {}
    void PlayLoseItemAnimation() override {}
    SkuItem ShownSkuItem() const override { return shown_; }

private:
    SkuItem shown_;
};

class QuietGiftView final : public IBubbleGiftItemView {
public:
    void EnableView() override {}
    void DisableView() override {}
};

class QuietCell final : public IWordBoardCell {
public:
    QuietCell(std::int32_t col, std::int32_t row) : col_(col), row_(row) {}
    std::int32_t Row() const override { return row_; }
    std::int32_t Col() const override { return col_; }
    WordBoardCellState CurrentState() const override { return WordBoardCellState::Blank; }
    void SetCurrentState(WordBoardCellState) override {}
    void SetState(WordBoardCellState, bool, std::chrono::duration<float>) override {}
    void SetCollectableItem(const std::shared_ptr<const CollectableItem>& item, bool) override {
        shown_ = item != nullptr;
    }
    bool IsCollectableItemShown() const override { return shown_; }
    void CollectItem() override { shown_ = false; }
    IInGameRewardItemController* RewardItemView() override { return &reward_; }
    IBubbleGiftItemView* BubbleGiftItemView() override { return &gift_; }

private:
    std::int32_t col_;
    std::int32_t row_;
    bool shown_ = false;
    QuietRewardView reward_;
    QuietGiftView gift_;
};

class QuietBoard final : public IWordBoardGrid {
public:
    explicit QuietBoard(WordPuzzleGame& game) {
        for (const auto& cell : game.Grid()) {
            cells_.push_back(std::make_unique<QuietCell>(cell.X(), cell.Y()));
        }
    }
    IWordBoardCell* GetWordBoardCell(const WordPuzzle::WordPuzzleCell& cell) override {
        return cells_[static_cast<std::size_t>(cell.Index())].get();
    }

private:
    std::vector<std::unique_ptr<QuietCell>> cells_;
};

enum class PluginSet { None, WithoutItems, WithItems };

// The plugins of a new main level without saves, with or without the item plugins.
std::vector<WordPuzzle::PluginPtr> Plugins(PluginServices& services, PluginSet set) {
    static const std::set<std::string> kItemPlugins{"Beetle", "InGameRewards", "Collections", "SeasonalQuest",
                                                    "BubbleGift"};
    std::vector<WordPuzzle::PluginPtr> plugins;
    if (set == PluginSet::None) {
        return plugins;
    }
    for (auto& plugin : NewLevelPlugins(services, /*withSave*/ false)) {
        if (set == PluginSet::WithItems || !kItemPlugins.contains(plugin->Id())) {
            plugins.push_back(std::move(plugin));
        }
    }
    return plugins;
}

void PlayGardenLevel(benchmark::State& state, PluginSet set, bool screenSteps) {
    // The game's own minimum level: trace and debug lines are not written.
    auto services = std::make_shared<PluginServices>(Logging::LogLevel::Information);
    RunEveryItemFeature(*services);
    const auto level = LevelOf(GardenRecord());
    auto random = std::make_shared<SeededRandom>(1);
    std::int64_t words = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = WordPuzzleGame::Create(level, Plugins(*services, set), "bench", random, services->clock);
        game->Start(0);
        QuietBoard board(*game);
        TilloraPuzzlePluginHooks::OnBoardSetup(*game, &board);
        services->wordGame->charged.clear();
        services->analytics->Clear();
        state.ResumeTiming();
        for (const auto& word : kWords) {
            benchmark::DoNotOptimize(game->PlayWord(word));
            if (!screenSteps) {
                continue;
            }
            for (auto* cell : game->History().back()->Result().CellsRevealed()) {
                TilloraPuzzlePluginHooks::OnCanCollect(*game, board.GetWordBoardCell(*cell), &board);
            }
            TilloraPuzzlePluginHooks::OnShuffleItems(*game, &board);
        }
        words += static_cast<std::int64_t>(kWords.size());
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(words);
}

void BM_PlayWord_BareGame(benchmark::State& state) {
    PlayGardenLevel(state, PluginSet::None, false);
}
void BM_PlayWord_MainLevelWithoutItemPlugins(benchmark::State& state) {
    PlayGardenLevel(state, PluginSet::WithoutItems, false);
}
void BM_PlayWord_MainLevelWithItemPlugins(benchmark::State& state) {
    PlayGardenLevel(state, PluginSet::WithItems, false);
}
void BM_PlayWordAndCollect_MainLevelWithoutItemPlugins(benchmark::State& state) {
    PlayGardenLevel(state, PluginSet::WithoutItems, true);
}
void BM_PlayWordAndCollect_MainLevelWithItemPlugins(benchmark::State& state) {
    PlayGardenLevel(state, PluginSet::WithItems, true);
}

BENCHMARK(BM_PlayWord_BareGame);
BENCHMARK(BM_PlayWord_MainLevelWithoutItemPlugins);
BENCHMARK(BM_PlayWord_MainLevelWithItemPlugins);
BENCHMARK(BM_PlayWordAndCollect_MainLevelWithoutItemPlugins);
BENCHMARK(BM_PlayWordAndCollect_MainLevelWithItemPlugins);

} // namespace
