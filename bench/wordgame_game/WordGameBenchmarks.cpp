// One accepted word on the level screen, from the wheel's release (OnWordSelectedEvent) to the board's cells
// shown as found, game logic only (the board's views without a letter strip, no frame run), beside the raw
// puzzle model's play of the same word. The level is 12 x 12 with six 12-letter words across and three down;
// each iteration plays the next word across, and a new game is set up (outside the timing) when all six are
// found. Goal: under 50 microseconds for the screen's path.

#include "common/TwelveByTwelveBoard.h"
#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "framework/globalization/Culture.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"
#include "puzzle/engine/WordPuzzleLevelBuilder.h"
#include "puzzle/plugins/WordPuzzleLetterWheelPlugin.h"
#include "puzzle/plugins/WordPuzzleLevelConfigPlugin.h"
#include "wordgame/game/WordGame.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Corvella;
using Tillora::WordBoardCell;
using Tillora::WordBoardGrid;

// The config plugin reads the inventory only for the coin top-up, which these levels do not have.
class EmptyInventory final : public Tillora::IPlayerInventory {
public:
    bool Add(const Tillora::SkuBundle&, const Tillora::SkuTransactionContext&) override { return false; }
    bool Add(Tillora::SkuItem, const Tillora::SkuTransactionContext&) override { return false; }
    bool Consume(Tillora::SkuItem, const Tillora::SkuTransactionContext&) override { return false; }
    bool Trade(Tillora::SkuItem, const Tillora::SkuBundle&, const Tillora::SkuTransactionContext&) override {
        return false;
    }
    bool Contains(Tillora::SkuId) const override { return false; }
    std::int64_t GetAmount(Tillora::SkuId) const override { return 0; }
    Tillora::SkuDuration GetTimer(Tillora::SkuId) const override { return {}; }
    std::int32_t Count() const override { return 0; }
    std::vector<Tillora::SkuItem> SkuItems() const override { return {}; }
    Event<>& Changed() override { return changed_; }

private:
    Event<> changed_;
};

std::shared_ptr<WordPuzzle::WordPuzzleGame> NewGame() {
    Tillora::WordPuzzleLevelConfigPlugin::State config;
    config.cid = 40;
    std::vector<WordPuzzle::PluginPtr> plugins{
        std::make_shared<Tillora::WordPuzzleLevelConfigPlugin>(std::make_shared<EmptyInventory>(), config),
        std::make_shared<Tillora::WordPuzzleLetterWheelPlugin>(Tillora::WordPuzzleLetterWheelPlugin::State{{"a"}})};
    auto game = WordPuzzle::WordPuzzleGame::Create(Bench::TwelveByTwelve(1000), std::move(plugins), "bench",
                                                   std::make_shared<SeededRandom>(1), std::make_shared<ManualClock>());
    return game;
}

struct LevelScene : Bench::ScreenScene {
    LevelScene() : ScreenScene("wordgame_game", 1080, 1920) {
        Engine::GameObject* root = Rect("Board", canvas, 1000);
        board = root->AddComponent<WordBoardGrid>();
        board->_grid.Reset(Rect("Grid", root, 1000)->AddComponent<Engine::UI::GridLayoutGroup>());
        board->wordBoardCellPrefab.Reset(Bench::MakeBoardCellTemplate(root));
        board->SetServices(std::make_shared<Tillora::WordBoardServices>());

        Engine::GameObject* screen = Rect("WordGame", canvas, 1000);
        screen->SetActive(false);
        game = screen->AddComponent<Tillora::WordGame>();
        game->wordBoardGrid.Reset(board);
        game->SetServices({});
        screen->SetActive(true);
        game->Initialize();
    }
    // A new game on the screen, its board set up, and the previous game's delayed calls and tweens run out.
    void NewLevel() {
        for (int i = 0; i < 40; ++i) {
            runtime->RunFrame(0.25f);
        }
        game->StartLevel(NewGame(), false);
        while (!board->IsReadyToUse()) {
            runtime->RunFrame(0.016f);
        }
    }

    WordBoardGrid* board = nullptr;
    Tillora::WordGame* game = nullptr;
};

void BM_WordGameAcceptedWordFromWheelRelease(benchmark::State& state) {
    LevelScene scene;
    const std::vector<std::string> words = Bench::WordsAcross();
    std::size_t next = words.size();
    for (auto _ : state) {
        if (next == words.size()) {
            state.PauseTiming();
            scene.NewLevel();
            next = 0;
            state.ResumeTiming();
        }
        scene.game->OnWordSelectedEvent(words[next++]);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WordGameAcceptedWordFromWheelRelease)->Unit(benchmark::kMicrosecond);

void BM_RawPuzzlePlayWord(benchmark::State& state) {
    const std::vector<std::string> words = Bench::WordsAcross();
    std::size_t next = words.size();
    std::shared_ptr<WordPuzzle::WordPuzzleGame> game;
    for (auto _ : state) {
        if (next == words.size()) {
            state.PauseTiming();
            game = NewGame();
            game->Start(0);
            next = 0;
            state.ResumeTiming();
        }
        auto result = game->PlayWord(words[next++]);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawPuzzlePlayWord)->Unit(benchmark::kMicrosecond);

} // namespace
